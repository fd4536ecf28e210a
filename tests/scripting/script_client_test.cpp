// The scripting client (`vrx --send`) sends a script's data and commands only
// to a program of the same user: the socket's folder must be the user's and
// closed to others, the socket the user's, and the program at the other end
// (its credentials on the connection) the user's. Another local user's
// listener, planted where the client looks, gets nothing and its reply is
// never printed. And a program the client started that ended at once is
// noticed at once.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <grp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#include "framework/files.h"
#include "framework/localmessage.h"
#include "scripting/AEModule.h"
#include "support/apart.h"
#include "support/decode_check.h"
#include "support/other_user.h"

namespace {

// A listener in a process of its own that answers every message "True", as a
// fake program would. The socket is bound as root or as the other user, its
// file may be handed to the other user, and it listens as the other user.
// Arguments: the socket's path, "other" to bind as the other user, "give" to
// hand the file to them; it writes "x" once it listens.
VRX_APART_STEP(fakeListener) {
    const std::string& path = args.at(0);
    const bool bindAsOther = args.at(1) == "other", giveFileToOther = args.at(2) == "give";
    auto drop = [] {
        return ::setgroups(0, nullptr) == 0 &&
               ::setresgid(vrxtest::kOtherGroup, vrxtest::kOtherGroup, vrxtest::kOtherGroup) == 0 &&
               ::setresuid(vrxtest::kOtherUser, vrxtest::kOtherUser, vrxtest::kOtherUser) == 0;
    };
    if (bindAsOther && !drop()) return 3;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    std::strncpy(addr.sun_path, path.c_str(), sizeof addr.sun_path - 1);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) return 4;
    ::chmod(path.c_str(), 0777);
    if (giveFileToOther && ::chown(path.c_str(), vrxtest::kOtherUser, vrxtest::kOtherGroup) != 0) return 5;
    if (!bindAsOther && !drop()) return 3;
    if (::listen(fd, 8) != 0) return 6;
    (void)!::write(1, "x", 1);
    for (;;) {
        const int c = ::accept(fd, nullptr, nullptr);
        if (c < 0) continue;
        unsigned char head[4];
        while (::read(c, head, 4) == 4) {
            const uint32_t n =
                (uint32_t(head[0]) << 24) | (uint32_t(head[1]) << 16) | (uint32_t(head[2]) << 8) | head[3];
            std::string body(n, '\0');  // read and dropped
            uint32_t got = 0;
            while (got < n) {
                const ssize_t part = ::read(c, body.data() + got, n - got);
                if (part <= 0) break;
                got += uint32_t(part);
            }
            if (got < n) break;
            const char reply[] = {0, 0, 0, 5, 1, 'T', 'r', 'u', 'e'};
            (void)!::write(c, reply, sizeof reply);
        }
        ::close(c);
    }
}

struct FakeListener {
    vrxtest::Apart step;
    bool listening = false;
    FakeListener(const std::string& path, bool bindAsOther, bool giveFileToOther)
        : step(vrxtest::startApart("fakeListener",
                                   {path, bindAsOther ? "other" : "root", giveFileToOther ? "give" : "keep"})) {
        listening = step.pid > 0 && vrxtest::readFromStep(step, 1) == "x";
    }
    ~FakeListener() { vrxtest::endStep(step); }
};

struct SendResult {
    int status = -1;
    std::string out, err;
    double seconds = 0;
};

// `vrx --send get pTNm` with the runtime folder given.
SendResult sendWith(const std::string& runtime) {
    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.remove("VRX_SOCKET");
    client.setProcessEnvironment(env);
    const auto start = std::chrono::steady_clock::now();
    client.start(VRX_PROGRAM, {"--send", "get", "pTNm"});
    SendResult r;
    if (!client.waitForStarted(10000) || !client.waitForFinished(60000)) return r;
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    r.status = client.exitCode();
    r.out = client.readAllStandardOutput().toStdString();
    r.err = client.readAllStandardError().toStdString();
    return r;
}

TEST(ScriptClient, TrustsOnlyAProgramOfTheSameUser) {
    if (!vrxtest::canBecomeOtherUser()) GTEST_SKIP() << vrxtest::kNeedsRoot;
    std::string unreachable;
    const std::string base =
        vrxtest::sharedScratchFolder("script_client", &unreachable);  // the other user reaches the folders below
    if (base.empty()) GTEST_SKIP() << unreachable;
    struct Case {
        const char* what;
        mode_t folderMode;
        bool bindAsOther, giveFileToOther;
        const char* says;
    };
    const Case cases[] = {
        {"a listener in a runtime folder anyone may write", 01777, true, false, "may be written by other users"},
        {"a socket of another user in the user's folder", 0700, false, true, "belongs to another user"},
        {"the user's socket served by another user's program", 0700, false, false, "program serving"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string folder = base + "/run" + std::to_string(++n);
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ::chmod(folder.c_str(), c.folderMode);
        const std::string path = folder + "/vrx-" + std::to_string(::getuid()) + ".socket";
        FakeListener listener(path, c.bindAsOther, c.giveFileToOther);
        ASSERT_TRUE(listener.listening);

        fw::LocalMessageClient client;
        std::string why;
        EXPECT_FALSE(client.Connect(path, 2000, &why));
        EXPECT_NE(why.find(c.says), std::string::npos) << why;

        // The client program says why, prints no reply and ends at once.
        const SendResult r = sendWith(folder);
        EXPECT_EQ(r.status, 2) << r.out << r.err;
        EXPECT_EQ(r.out.find("True"), std::string::npos) << r.out;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_LT(r.seconds, 15.0);
    }
}

// The program the client starts may end at once (here it is one that does
// nothing); the client says so then, instead of waiting its half minute out.
TEST(ScriptClient, NoticesAtOnceThatTheProgramItStartedHasEnded) {
    ::setenv("VRX_SOCKET", (vrxtest::runtimeFolder() + "/vrx.socket").c_str(), 1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(AEModule::RunSend({"get", "pTNm"}, "/bin/true"), 2);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 10.0);
    ::unsetenv("VRX_SOCKET");
}

// A runtime folder too deep for a socket (a socket's path holds 107 bytes):
// the headless program says so in words, names the folder and ends, where it
// said only Qt's "Name error".
TEST(ScriptClient, HeadlessSaysWhenItsRuntimeFolderIsTooDeepForASocket) {
    std::string deep = vrxtest::runtimeFolder();
    while (deep.size() < 120) deep += "/a-folder-of-a-deep-checkout";
    ASSERT_TRUE(fw::FolderItem(deep).CreateAsFolder());
    ::chmod(deep.c_str(), 0700);
    const std::string home = vrxtest::scratchDir("deep_runtime");
    ASSERT_TRUE(fw::FolderItem(home + "/config/VRX").CreateAsFolder());
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(home + "/config/VRX/VRX Update Settings"), "Check: Off\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/config"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(deep));
    env.remove("VRX_SOCKET");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VRX_PROGRAM, {"--headless"});
    ASSERT_TRUE(program.waitForFinished(120000)) << "the program went on without a socket";
    EXPECT_EQ(program.exitCode(), 2);
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_NE(err.find("the folder " + deep + " lies too deep"), std::string::npos) << err;
    EXPECT_EQ(err.find("Name error"), std::string::npos) << err;
}

// Without a display the prefs warning window is seen by nobody: prefs that were
// damaged and replaced by the factory values are told on the error stream.
TEST(ScriptClient, HeadlessSaysOnTheErrorStreamThatThePrefsWereReset) {
    const std::string home = vrxtest::scratchDir("headless_prefs");
    const std::string config = home + "/config", runtime = vrxtest::runtimeFolder();
    ASSERT_TRUE(fw::FolderItem(config + "/VRX").CreateAsFolder());
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(config + "/VRX/VRX4.8 Prefs"), "damaged\rprefs\r"));
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(config + "/VRX/VRX Update Settings"), "Check: Off\n"));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.remove("VRX_SOCKET");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VRX_PROGRAM, {"--headless"});
    ASSERT_TRUE(program.waitForStarted(10000));
    const std::string socket = runtime + "/vrx-" + std::to_string(::getuid()) + ".socket";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fw::FolderItem(socket).Exists() && std::chrono::steady_clock::now() < until) program.waitForFinished(100);
    EXPECT_TRUE(fw::FolderItem(socket).Exists()) << "the program never served scripts";
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(VRX_PROGRAM, {"--send", "quit"});
    EXPECT_TRUE(client.waitForFinished(60000));
    if (!program.waitForFinished(60000)) program.kill();
    const std::string err = program.readAllStandardError().toStdString();
    EXPECT_NE(err.find("reset to default values"), std::string::npos) << err;
}

// A program with windows that was given a damaged document on its command
// line shows why and waits for the OK; a script's quit ends it all the same
// (it used to reach no program: scripts were served only after that OK).
TEST(ScriptClient, QuitEndsAProgramWhoseOpenMessageIsShowing) {
    const std::string home = vrxtest::scratchDir("quit_over_message");
    const std::string config = home + "/config", runtime = vrxtest::runtimeFolder();
    ASSERT_TRUE(fw::FolderItem(config + "/VRX").CreateAsFolder());
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(config + "/VRX/VRX Update Settings"), "Check: Off\n"));
    const auto good = fw::ReadWholeFile(fw::FolderItem(std::string(VRX_FIXTURES) + "/document/ean13.eps"));
    ASSERT_TRUE(good);
    std::string damaged = *good;
    const std::string line = "\r%%vrx 4006381333931\r%%vrx 100\r";
    ASSERT_NE(damaged.find(line), std::string::npos);
    damaged.replace(damaged.find(line), line.size(), "\r%%vrx 4006381333931\r%%vrx abc\r");
    const std::string document = home + "/damaged.eps";
    ASSERT_TRUE(fw::WriteFileAtomic(fw::FolderItem(document), damaged));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(config));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.remove("VRX_SOCKET");
    QProcess program;
    program.setProcessEnvironment(env);
    program.start(VRX_PROGRAM, {QString::fromStdString(document)});
    ASSERT_TRUE(program.waitForStarted(10000));
    const std::string socket = runtime + "/vrx-" + std::to_string(::getuid()) + ".socket";
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (!fw::FolderItem(socket).Exists() && std::chrono::steady_clock::now() < until) program.waitForFinished(100);
    ASSERT_TRUE(fw::FolderItem(socket).Exists()) << "the program never served scripts";
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(VRX_PROGRAM, {"--send", "quit"});
    ASSERT_TRUE(client.waitForFinished(120000));
    EXPECT_EQ(client.readAllStandardOutput().toStdString(), "True\n");
    const bool ended = program.waitForFinished(120000);
    if (!ended) program.kill();
    EXPECT_TRUE(ended) << "the program went on after the quit";
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
}

}  // namespace
