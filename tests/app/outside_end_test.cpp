// The program ended from outside as a user's desktop ends it, beside its own
// quit: a signal (SIGTERM at a logout or from kill, SIGHUP when its terminal
// closes, SIGINT from Ctrl+C), the display going away under the windowed
// program, and a signal in the middle of a save and of a batch run. The
// program is started as a user starts it (headless, and with windows on an X
// server of the test's own), a preference is changed just before the end, and
// after it: the exit status is that end's and never a crash, the preference is
// there at the next start, no scratch file and no socket is left, what was
// being written is whole (the old file or the new one, never half), and the
// next start works.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTimer>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"
#include "support/fresh_process.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr double kDeadline = 120;  // seconds: only ends a hang

// The folders a start of the program uses, the case's own: prefs, documents
// and the runtime folder that holds the socket and the run's private folder.
struct Profile {
    fs::path config, docs, runtime;

    explicit Profile(const std::string& name) {
        const fs::path root = fs::path(std::getenv("HOME")) / ("end-" + name);
        fs::remove_all(root);
        config = root / "c";
        docs = root / "d";
        // Short, wherever the checkout is: the socket's path must fit.
        runtime = vrxtest::runtimeFolder();
        fs::create_directories(config / "VRX");
        fs::create_directories(docs);
        // Nothing a test starts asks the update server.
        std::ofstream(config / "VRX" / "VRX Update Settings") << "Check: Off\n";
    }
    std::string socket() const { return (runtime / ("vrx-" + std::to_string(::getuid()) + ".socket")).string(); }

    // This process's environment with the program's folders in place of its
    // own; `display` empty: none (the headless program needs none).
    std::vector<std::string> environment(const std::string& display) const {
        std::vector<std::string> env;
        for (char** e = environ; *e != nullptr; ++e) {
            const std::string var = *e;
            const std::string name = var.substr(0, var.find('='));
            if (name == "XDG_CONFIG_HOME" || name == "XDG_DOCUMENTS_DIR" || name == "XDG_RUNTIME_DIR" ||
                name == "VRX_SOCKET" || name == "DISPLAY" || name == "WAYLAND_DISPLAY" || name == "QT_QPA_PLATFORM" ||
                name == "SESSION_MANAGER")
                continue;
            env.push_back(var);
        }
        env.push_back("XDG_CONFIG_HOME=" + config.string());
        env.push_back("XDG_DOCUMENTS_DIR=" + docs.string());
        env.push_back("XDG_RUNTIME_DIR=" + runtime.string());
        if (!display.empty()) {
            env.push_back("DISPLAY=" + display);
            env.push_back("QT_QPA_PLATFORM=xcb");
        }
        return env;
    }
};

// What a start of another program is given: its argument list (no shell),
// its environment, its output and errors going to `log`, and `dupTo3` as its
// descriptor 3. The call itself names the program:
//   Launch l(args, env, log);
//   const pid_t pid = l.started(posix_spawnp(&l.pid, "Xvfb", &l.files, &l.attributes, l.argv(), l.envp()));
class Launch {
public:
    Launch(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log,
           int dupTo3 = -1)
        : args_(args), env_(env) {
        for (std::string& a : args_) argv_.push_back(a.data());
        argv_.push_back(nullptr);
        for (std::string& e : env_) envp_.push_back(e.data());
        envp_.push_back(nullptr);
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (dupTo3 >= 0) posix_spawn_file_actions_adddup2(&files, dupTo3, 3);
        // The signals the cases send reach the program as from a terminal or
        // a desktop, whatever this process was started with (a background
        // job ignores SIGINT, and a program keeps a signal it was started
        // ignoring).
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        for (const int signal : {SIGTERM, SIGHUP, SIGINT}) sigaddset(&defaults, signal);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        sigset_t none;
        sigemptyset(&none);
        posix_spawnattr_setsigmask(&attributes, &none);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    }
    ~Launch() {
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&files);
    }
    Launch(const Launch&) = delete;
    Launch& operator=(const Launch&) = delete;
    char* const* argv() { return argv_.data(); }
    char* const* envp() { return envp_.data(); }
    // The started program's process id, -1 when the start failed.
    pid_t started(int spawnResult) const { return spawnResult == 0 ? pid : -1; }

    pid_t pid = -1;
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;

private:
    std::vector<std::string> args_, env_;
    std::vector<char*> argv_, envp_;
};

// The program itself, with `args` after its name.
pid_t startProgram(const std::vector<std::string>& args, const std::vector<std::string>& env, const fs::path& log) {
    std::vector<std::string> all = {VRX_PROGRAM};
    all.insert(all.end(), args.begin(), args.end());
    Launch l(all, env, log);
    return l.started(posix_spawn(&l.pid, VRX_PROGRAM, &l.files, &l.attributes, l.argv(), l.envp()));
}

// The status of a started program once it has ended; a program still running
// at the deadline is killed and gives nothing.
std::optional<int> waitFor(pid_t pid, double seconds = kDeadline) {
    const auto until = Clock::now() + std::chrono::duration<double>(seconds);
    int status = 0;
    while (Clock::now() < until) {
        const pid_t got = ::waitpid(pid, &status, WNOHANG);
        if (got == pid) return status;
        if (got < 0) return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return std::nullopt;
}

std::string statusText(int status) {
    if (WIFEXITED(status)) return "exit status " + std::to_string(WEXITSTATUS(status));
    if (WIFSIGNALED(status))
        return std::string("ended by signal ") + strsignal(WTERMSIG(status)) +
               (WCOREDUMP(status) ? " (core dumped)" : "");
    return "status " + std::to_string(status);
}

std::string readAll(const fs::path& p) { return fw::ReadWholeFile(fw::FolderItem(p.string())).value_or(""); }

// An X server of the test's own (Xvfb chooses a free display) and a window
// manager on it, as the program meets them on a desktop.
class XDisplay {
public:
    // Empty when it started; otherwise why it could not.
    std::string start(const fs::path& log) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC) != 0) return "no pipe";
        {
            Launch l({"Xvfb", "-displayfd", "3", "-nolisten", "tcp", "-screen", "0", "1280x1024x24"},
                     {"PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")}, log, fds[1]);
            xvfb_ = l.started(posix_spawnp(&l.pid, "Xvfb", &l.files, &l.attributes, l.argv(), l.envp()));
        }
        ::close(fds[1]);
        if (xvfb_ < 0) {
            ::close(fds[0]);
            return "Xvfb could not be started";
        }
        // Xvfb writes its display number once it takes connections; one that
        // hangs is given up at the deadline.
        std::string number;
        char c = 0;
        pollfd ready{fds[0], POLLIN, 0};
        while (::poll(&ready, 1, int(kDeadline * 1000)) == 1 && ::read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        ::close(fds[0]);
        if (number.empty()) {
            stop();
            return "Xvfb started no display: " + readAll(log);
        }
        name_ = ":" + number;
        Launch l({"openbox"},
                 {"DISPLAY=" + name_, "HOME=" + std::string(std::getenv("HOME")),
                  "PATH=" + std::string(std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin")},
                 log);
        wm_ = l.started(posix_spawnp(&l.pid, "openbox", &l.files, &l.attributes, l.argv(), l.envp()));
        return "";
    }
    const std::string& name() const { return name_; }
    // Ends the X server as a remote or virtual display ends; the window
    // manager goes with it.
    void stop() {
        if (xvfb_ > 0) {
            ::kill(xvfb_, SIGTERM);
            waitFor(xvfb_, 30);
            xvfb_ = -1;
        }
        if (wm_ > 0) {
            ::kill(wm_, SIGTERM);
            waitFor(wm_, 30);
            wm_ = -1;
        }
    }
    ~XDisplay() { stop(); }

private:
    pid_t xvfb_ = -1, wm_ = -1;
    std::string name_;
};

// The program's socket, from this process: events go one connection.
class Script {
public:
    // Connects once the program serves; false when it ended first or never did.
    bool connect(const std::string& socket, pid_t program) {
        const auto until = Clock::now() + std::chrono::duration<double>(kDeadline);
        while (Clock::now() < until) {
            if (fs::exists(socket) && client_.Connect(socket, 2000)) return true;
            if (::waitpid(program, &ended_, WNOHANG) == program) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }
    // Sends the event without waiting for its reply.
    bool post(const std::string& line) {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), folder, &why);
        return event && client_.Post(AEModule::myWriteMessage(*event), 60000, &why);
    }
    std::string reply() {
        const auto r = client_.Receive(600000);
        return r ? r->text : "<no reply>";
    }
    std::string send(const std::string& line) { return post(line) ? reply() : "<not sent>"; }
    // The next reply, or nothing once the program's end has closed the
    // connection.
    std::optional<std::string> nextReply() {
        const auto r = client_.Receive(int(kDeadline * 1000));
        return r ? std::optional(r->text) : std::nullopt;
    }
    std::string folder;

private:
    fw::LocalMessageClient client_;
    int ended_ = 0;
};

// What no end may leave: a hidden scratch file of a write beside the
// documents or the prefs, an error log, and anything in the runtime folder
// (the socket, the run's private folder).
void expectNothingLeft(const Profile& p) {
    for (const fs::path& folder : {p.docs, p.config / "VRX"})
        for (const auto& e : fs::directory_iterator(folder)) {
            const std::string name = e.path().filename().string();
            EXPECT_NE(name.front(), '.') << "a scratch file is left: " << e.path();
            EXPECT_EQ(name.rfind("Error Log", 0), std::string::npos) << "an error log was written: " << e.path();
        }
    for (const auto& e : fs::directory_iterator(p.runtime)) ADD_FAILURE() << "left behind: " << e.path();
}

// A document is whole: its PostScript runs to its last line and its settings
// match their checksum.
void expectWhole(const fs::path& file) {
    const std::string text = readAll(file);
    std::string problem;
    EXPECT_EQ(document::documentCutProblem(text), "") << file;
    EXPECT_TRUE(document::checkedSettingsBlock(text, problem).has_value()) << file << ": " << problem;
}

// The next start of the program on the same prefs: it serves, has the unit the
// ended program was given, and quits as asked. `also` runs on its socket first.
void expectTheNextStart(const Profile& p, const std::function<void(Script&)>& also = {}) {
    const pid_t next = startProgram({"--headless"}, p.environment(""), p.config / "next.log");
    ASSERT_GT(next, 0);
    Script s;
    s.folder = p.docs.string();
    ASSERT_TRUE(s.connect(p.socket(), next)) << "the next start did not serve:\n" << readAll(p.config / "next.log");
    EXPECT_EQ(s.send("get pUnt"), "inches") << "the unit set before the end is gone; the ended program said:\n"
                                            << readAll(p.config / "program.log");
    if (also) also(s);
    EXPECT_EQ(s.send("quit"), "True");
    const auto status = waitFor(next);
    ASSERT_TRUE(status.has_value()) << "the next start did not quit";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << statusText(*status);
    expectNothingLeft(p);
}

enum class Start { Headless, Windowed, InThisProgram };
enum class Way { Quit, Signal, DisplayEnds, SessionEnds };
enum class During { Nothing, Save, Batch };

struct Case {
    const char* name;
    Start start;
    Way way;
    int signal;
    During during;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"HeadlessQuit", Start::Headless, Way::Quit, 0, During::Nothing},
    {"HeadlessSIGTERM", Start::Headless, Way::Signal, SIGTERM, During::Nothing},
    {"HeadlessSIGHUP", Start::Headless, Way::Signal, SIGHUP, During::Nothing},
    {"HeadlessSIGINT", Start::Headless, Way::Signal, SIGINT, During::Nothing},
    {"HeadlessSIGTERMDuringSaves", Start::Headless, Way::Signal, SIGTERM, During::Save},
    {"WindowedQuit", Start::Windowed, Way::Quit, 0, During::Nothing},
    {"WindowedSIGTERM", Start::Windowed, Way::Signal, SIGTERM, During::Nothing},
    {"WindowedSIGHUP", Start::Windowed, Way::Signal, SIGHUP, During::Nothing},
    {"WindowedSIGINT", Start::Windowed, Way::Signal, SIGINT, During::Nothing},
    {"WindowedSIGINTDuringSaves", Start::Windowed, Way::Signal, SIGINT, During::Save},
    {"WindowedDisplayEnds", Start::Windowed, Way::DisplayEnds, 0, During::Nothing},
    {"WindowedDisplayEndsDuringSaves", Start::Windowed, Way::DisplayEnds, 0, During::Save},
    {"SIGTERMDuringABatch", Start::InThisProgram, Way::Signal, SIGTERM, During::Batch},
    {"SessionEnds", Start::InThisProgram, Way::SessionEnds, 0, During::Nothing},
};

class OutsideEnd : public ::testing::TestWithParam<Case> {
protected:
    // The program started as a user starts it, ended the case's way.
    void startedAndEnded(const Case& c) {
        const Profile p(c.name);
        XDisplay display;
        if (c.start == Start::Windowed) {
            const std::string why = display.start(p.config / "display.log");
            if (!why.empty()) GTEST_SKIP() << "no X server can start here, so no windowed program: " << why;
        }
        const pid_t program = startProgram(
            c.start == Start::Windowed ? std::vector<std::string>{} : std::vector<std::string>{"--headless"},
            p.environment(display.name()), p.config / "program.log");
        ASSERT_GT(program, 0);
        Script s;
        s.folder = p.docs.string();
        ASSERT_TRUE(s.connect(p.socket(), program)) << "it never served:\n" << readAll(p.config / "program.log");
        // Two designs saved over one document in turn: whichever save the end
        // meets, the file is one of them. A large QR Code takes a while to
        // draw and write, so the end meets a save under way. Otherwise the
        // design is changed after its save: nobody is asked, so the change
        // is written nowhere but into the prefs, untitled.
        const std::string first = "VRX-" + std::string(1500, 'A'), second = "VRX-" + std::string(1500, 'B');
        const std::string saved = "VRX-SAVED", unsaved = "VRX-UNSAVED";
        ASSERT_EQ(s.send("new"), "untitled");
        if (c.during == During::Save) {
            ASSERT_EQ(s.send("set pTNm \"QR Code\""), "True");
            ASSERT_EQ(s.send("set pCdt " + first), "True");
            ASSERT_EQ(s.send("save label.eps"), "True");
        } else {
            ASSERT_EQ(s.send("set pTNm \"Code 128\""), "True");
            ASSERT_EQ(s.send("set pCdt " + saved), "True");
            ASSERT_EQ(s.send("save label.eps"), "True");
            ASSERT_EQ(s.send("set pCdt " + unsaved), "True");
        }
        // The change the end must keep: the headless program would also write
        // it once scripts pause, so the end comes at once after it.
        ASSERT_EQ(s.send("set pUnt inches"), "True");
        // During saves, the program is kept busy: a score of saves is always
        // waiting behind the one it writes, so the end meets one under way
        // however fast the machine is.
        int posted = 0, served = 0;
        auto postSave = [&] {
            s.post("set pCdt " + (posted % 4 == 0 ? second : first));
            s.post("save label.eps");
            posted += 2;
        };
        if (c.during == During::Save) {
            for (int i = 0; i < 20; ++i) postSave();
            for (int i = 0; i < 20; ++i) {
                s.reply();
                s.reply();
                served += 2;
                postSave();
            }
        }
        switch (c.way) {
            case Way::Quit:
                EXPECT_EQ(s.send("quit"), "True");
                break;
            case Way::Signal:
                ::kill(program, c.signal);
                break;
            case Way::DisplayEnds:
                display.stop();
                break;
            case Way::SessionEnds:  // tried in this program, as Qt brings it
                FAIL() << "a started program's session end is not tried";
        }
        const auto status = waitFor(program);
        ASSERT_TRUE(status.has_value()) << "the program did not end:\n" << readAll(p.config / "program.log");
        if (c.during == During::Save) {
            // Ended from outside, it takes on no event after the one in hand:
            // the rest are refused, and the saves the end met are fewer than
            // were asked for.
            int refused = 0;
            while (const auto r = s.nextReply()) ++(*r == "True" ? served : refused);
            EXPECT_LT(served, posted) << "the end came after the saves, not during them";
            if (c.way == Way::Signal) EXPECT_GT(refused, 0) << "the events after the end were served";
        }
        switch (c.way) {
            case Way::Quit:
                EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << statusText(*status);
                break;
            case Way::Signal:
                // Ended by the signal itself, raised again once the program has
                // cleaned up: whoever started it learns how it ended.
                EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == c.signal && !WCOREDUMP(*status))
                    << statusText(*status) << "\n"
                    << readAll(p.config / "program.log");
                break;
            case Way::DisplayEnds:
                EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << statusText(*status) << "\n"
                                                                             << readAll(p.config / "program.log");
                break;
            case Way::SessionEnds:
                break;
        }
        display.stop();
        expectNothingLeft(p);
        expectWhole(p.docs / "label.eps");
        expectTheNextStart(p, [&](Script& next) {
            if (c.during != During::Save) {
                EXPECT_EQ(next.send("get pCdt"), unsaved);
                // A script's own quit keeps the name, as it always has.
                if (c.way != Way::Quit) EXPECT_EQ(next.send("get pNam"), "untitled");
            }
            EXPECT_EQ(next.send("open label.eps"), "True");
            const std::string data = next.send("get pCdt");
            if (c.during == During::Save)
                EXPECT_TRUE(data == first || data == second) << data.substr(0, 40);
            else
                EXPECT_EQ(data, saved);
        });
    }

    // The program's start-up in this (new) process, and its end: a batch run
    // from its window and a signal once its first files are written (the
    // batch has no scripted start, so the run is begun as its window's Run
    // begins it), or the desktop's session ending at a logout, which comes to
    // the application as Qt's session manager brings it, a Quit event.
    void endedInThisProgram(const Case& c) {
        if (vrxtest::ranInAFreshProcess()) return;
        const Profile p(c.name);
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR", "XDG_RUNTIME_DIR"}) ::unsetenv(name);
        ::setenv("XDG_CONFIG_HOME", p.config.c_str(), 1);
        ::setenv("XDG_DOCUMENTS_DIR", p.docs.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", p.runtime.c_str(), 1);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::buildMenuBar();
        APP::myInstallDocumentMenuHandlers();
        APP::installMenuHandlers();
        APP::watchEnds();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        Module1::Window2().MeasUnits.setListIndex(1);  // inches, as the user picks them
        ASSERT_TRUE(EventModule::myAESetProp("pTNm", "\"Code 128\""));
        if (c.way == Way::SessionEnds) {
            QTimer::singleShot(0, [] {
                QEvent quit(QEvent::Quit);
                QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
            });
            QTimer::singleShot(int(kDeadline * 1000), [] { QCoreApplication::exit(99); });
            EXPECT_EQ(QCoreApplication::exec(), 0) << "the program's end did not come";
            EXPECT_TRUE(fw::quitAsked());
            endAsTheProgramDoes(p);
            return;
        }

        const fs::path out = p.docs / "run";
        fs::create_directories(out);
        fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional(fw::FolderItem(out.string())); });
        std::string records;
        constexpr int kRecords = 5000;
        for (int n = 1; n <= kRecords; ++n) records += "VRX-" + std::to_string(100000 + n) + "\r";
        CodeWindow::instance().DataField.setText("VRX-1");
        BatchWindow::ShowFromMenu();
        BatchWindow& w = BatchWindow::instance();
        w.importBytes(records);
        auto written = [&] { return std::distance(fs::directory_iterator(out), fs::directory_iterator()); };
        // The signal comes while the run writes: its body runs inside the
        // event loop, and this timer between its records.
        bool signalled = false;
        QTimer whenWriting;
        QObject::connect(&whenWriting, &QTimer::timeout, [&] {
            if (!signalled && written() >= 3) {
                signalled = true;
                ::kill(::getpid(), c.signal);
            }
        });
        whenWriting.start(5);
        QTimer::singleShot(int(kDeadline * 1000), [] { QCoreApplication::exit(99); });
        QTimer::singleShot(0, [&] { w.RunButton.Push(); });
        const int status = QCoreApplication::exec();
        EXPECT_TRUE(signalled);
        EXPECT_EQ(status, 0) << "the program's end did not come";
        EXPECT_TRUE(fw::quitAsked());
        // The run stopped at a record, long before its end; each file is whole.
        const auto files = written();
        EXPECT_GE(files, 3);
        EXPECT_LT(files, kRecords);
        for (const auto& e : fs::directory_iterator(out)) {
            EXPECT_NE(e.path().filename().string().front(), '.') << "a scratch file is left: " << e.path();
            expectWhole(e.path());
        }
        endAsTheProgramDoes(p);
    }

    // What the program's own end does after its event loop, then the checks
    // of what it leaves.
    void endAsTheProgramDoes(const Profile& p) {
        fw::setMessageAnswerer(nullptr);
        fw::setFileChooser(nullptr);
        fw::destroyAllWindows();
        AEModule::StopScriptServer();
        fw::SpecialFolder::RemovePrivateTemporary();
        expectNothingLeft(p);
        expectTheNextStart(p);
    }
};

TEST_P(OutsideEnd, EndsAsItsQuitDoes) {
    const Case& c = GetParam();
    if (c.start == Start::InThisProgram)
        endedInThisProgram(c);
    else
        startedAndEnded(c);
}

INSTANTIATE_TEST_SUITE_P(EachWay, OutsideEnd, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
