// A scripted design is complete when the event that changes it answers: the
// program that paints its windows (here a headless program that builds its
// widgets offscreen, VRX_HEADLESS_VIEWS=1) writes the same documents as one
// that never paints (this process: no widgets at all). The cases run one after
// another in each, so what a symbol leaves behind meets the next one.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/localmessage.h"
#include "framework/text.h"
#include "framework/window.h"
#include "scripting/AEModule.h"
#include "support/decode_check.h"

namespace {

namespace fs = std::filesystem;

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

std::string withoutDate(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), {});
    std::string out;
    for (const std::string& line : fw::SplitB(fw::ReplaceAllB(bytes, "\n", "\r"), "\r"))
        if (line.find("CreationDate") == std::string::npos) out += line + "\r";
    return out;
}

struct Case {
    std::string type, data, addon;
};

// The lines of one case; the document is saved as `name` in `folder`.
std::vector<std::string> linesOf(const Case& c, const std::string& folder, const std::string& name) {
    std::vector<std::string> lines = {"new", "set pTNm " + quoted(c.type), "set pCdt " + quoted(c.data)};
    if (!c.addon.empty()) lines.push_back("set pAdt " + quoted(c.addon));
    lines.push_back("save " + quoted(folder + "/" + name));
    return lines;
}

TEST(PaintlessDesign, APaintingProgramWritesWhatOneThatNeverPaintsWrites) {
    const std::vector<Case> cases = {
        {"EAN-13 + 5", "4006381333931", "52495"},
        {"Data Matrix", "ABC123", ""},
        {"Code 39", "ABC123", ""},
        {"GS1-Datamatrix", "(01)09501101530003(10)AB12", ""},
        {"POSTNET", "12345", ""},
        {"QR Code", "https://example.com/vrx 0123456789", ""},
        {"Intelligent Mail", "01234567094987654321", ""},
        {"Code 128 Subset A", "ABC123", ""},
        {"ISBN 13 + 5", "978-0-306-40615-7", "52495"},
    };
    const std::string dir = vrxtest::scratchDir("paintless_design");
    const std::string home = dir + "/home", runtime = dir + "/runtime";
    fs::create_directories(home + "/config/VRX");
    fs::create_directories(runtime);
    ::chmod(runtime.c_str(), 0700);
    std::ofstream(home + "/config/VRX/VRX Update Settings") << "Check: Off\n";

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", QString::fromStdString(home));
    env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/config"));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
    env.insert("VRX_HEADLESS_VIEWS", "1");
    env.remove("VRX_SOCKET");
    QProcess program;
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(VRX_PROGRAM, {"--headless"});
    ASSERT_TRUE(program.waitForStarted(10000));
    const std::string socket = runtime + "/vrx-" + std::to_string(::getuid()) + ".socket";
    fw::LocalMessageClient client;
    bool up = false;
    for (int i = 0; i < 300 && !up; ++i) {
        up = fs::exists(socket) && client.Connect(socket, 200);
        if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ASSERT_TRUE(up) << "the painting program never served " << socket;

    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        const std::string name = std::to_string(i) + ".eps";
        fs::create_directories(dir + "/painted");
        fs::create_directories(dir + "/unpainted");
        for (const std::string& line : linesOf(c, dir + "/painted", name)) {
            std::string why;
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
            ASSERT_TRUE(event) << why;
            const auto reply = client.Send(AEModule::myWriteMessage(*event), 120000, &why);
            ASSERT_TRUE(reply && reply->ok) << line << ": " << (reply ? reply->text : why);
            // The program's windows have their turn to paint before the next line.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        for (const std::string& line : linesOf(c, dir + "/unpainted", name)) {
            std::string why;
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
            ASSERT_TRUE(event) << why;
            const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
            ASSERT_TRUE(r.ok) << line << ": " << r.text;
        }
        const std::string painted = withoutDate(dir + "/painted/" + name);
        const std::string unpainted = withoutDate(dir + "/unpainted/" + name);
        ASSERT_FALSE(painted.empty());
        EXPECT_TRUE(painted == unpainted) << "the documents differ from byte "
                                          << std::mismatch(painted.begin(), painted.end(), unpainted.begin(),
                                                           unpainted.end()).first - painted.begin();
    }
    fw::destroyAllWindows();
    std::string why;
    (void)client.Send(AEModule::myWriteMessage(*AEModule::myEventFromWords({"quit"}, dir, &why)), 10000, &why);
    if (!program.waitForFinished(60000)) program.kill();
}

}  // namespace
