// A scripted design is complete when the event that changes it answers: the
// program that paints its windows (here a headless program that builds its
// widgets offscreen, VRX_HEADLESS_VIEWS=1) and the headless program, which has
// no widgets and draws only what it writes, write the same documents as this
// process, which never paints and draws everything. The cases run one after
// another in each, so what a symbol leaves behind meets the next one.

#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "app/APP.h"
#include "render/Pass.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/localmessage.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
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

// A headless program in a home and runtime folder of its own, with or without
// its widgets built and painted offscreen.
struct Program {
    QProcess process;
    fw::LocalMessageClient client;
    bool up = false;
    Program(const std::string& dir, bool paints) {
        const std::string home = dir + "/home", runtime = vrxtest::runtimeFolder();
        fs::create_directories(home + "/config/VRX");
        std::ofstream(home + "/config/VRX/VRX Update Settings") << "Check: Off\n";
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", QString::fromStdString(home));
        env.insert("XDG_CONFIG_HOME", QString::fromStdString(home + "/config"));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime));
        if (paints)
            env.insert("VRX_HEADLESS_VIEWS", "1");
        else
            env.remove("VRX_HEADLESS_VIEWS");
        env.remove("VRX_SOCKET");
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(VRX_PROGRAM, {"--headless"});
        if (!process.waitForStarted(10000)) return;
        const std::string socket = runtime + "/vrx-" + std::to_string(::getuid()) + ".socket";
        for (int i = 0; i < 1200 && !up; ++i) {
            up = fs::exists(socket) && client.Connect(socket, 200);
            if (!up) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    // One event at a time, each answered before the next is sent.
    std::string send(const std::string& line, const std::string& dir) {
        std::string why;
        const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
        if (!event) return "unreadable: " + why;
        const auto reply = client.Send(AEModule::myWriteMessage(*event), 120000, &why);
        return !reply ? why : reply->ok ? "" : reply->text;
    }
    ~Program() {
        if (up) {
            std::string why;
            (void)client.Send(AEModule::myWriteMessage(*AEModule::myEventFromWords({"quit"}, "/", &why)), 10000, &why);
        }
        if (!process.waitForFinished(60000)) process.kill();
    }
};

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
        {"EAN-13", "4006381333931", ""},
    };
    const std::string dir = vrxtest::scratchDir("paintless_design");
    // The program that paints, the program without widgets (it draws no
    // preview, and a save right after a data change writes what that change
    // drew), and this process, which never paints and draws everything.
    Program painting(dir + "/a", true), plain(dir + "/b", false);
    ASSERT_TRUE(painting.up && plain.up) << "a headless program never served its socket";
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    for (const char* sub : {"/painted", "/plain", "/here"}) fs::create_directories(dir + sub);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        const std::string name = std::to_string(i) + ".eps";
        for (const std::string& line : linesOf(c, dir + "/painted", name)) {
            ASSERT_EQ(painting.send(line, dir), "") << line;
            // The program's windows have their turn to paint before the next line.
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
        }
        for (const std::string& line : linesOf(c, dir + "/plain", name)) ASSERT_EQ(plain.send(line, dir), "") << line;
        for (const std::string& line : linesOf(c, dir + "/here", name)) {
            std::string why;
            const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
            ASSERT_TRUE(event) << why;
            const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
            ASSERT_TRUE(r.ok) << line << ": " << r.text;
        }
        const std::string here = withoutDate(dir + "/here/" + name);
        ASSERT_FALSE(here.empty());
        for (const char* sub : {"/painted/", "/plain/"}) {
            const std::string other = withoutDate(dir + sub + name);
            EXPECT_TRUE(other == here) << sub << ": the documents differ from byte "
                                       << std::mismatch(other.begin(), other.end(), here.begin(), here.end()).first -
                                              other.begin();
        }
    }
    fw::destroyAllWindows();
}

// The windows of a program that paints where nobody sees them stand where the
// program puts them, as they do in one without widgets: its first start, a
// document opened, a new design and a restart write the palettes' places the
// other writes (the offscreen views kept the text palette clear of a title bar
// no window manager drew, and wrote 303 or 325 where the program put 300).
TEST(PaintlessDesign, AnUnseenPaintingProgramWritesThePlacesTheOtherWrites) {
    const std::string dir = vrxtest::scratchDir("unseen_places");
    const std::string opened = dir + "/opened.eps";
    {
        // A document of an ITF-14 design (a taller settings palette), with the
        // palettes one under the other.
        Program plain(dir + "/made", false);
        ASSERT_TRUE(plain.up) << "a headless program never served its socket";
        for (const std::string& line : linesOf({"ITF-14", "15400141288763", ""}, dir, "opened.eps"))
            ASSERT_EQ(plain.send(line, dir), "") << line;
    }
    struct Step {
        const char* label;
        std::vector<std::string> lines;
    };
    // Each run a start of both programs, the first a first start.
    const std::vector<std::vector<Step>> runs = {
        {{"the first start", {}},
         {"a document opened", {"open " + quoted(opened)}},
         {"a new design", {"new", "set pTNm \"EAN-13\"", "set pCdt 4006381333931"}}},
        {{"a restart", {}}, {"a document opened after it", {"open " + quoted(opened)}}},
        {{"a restart after the document", {}}},
    };
    for (const char* sub : {"/painted", "/plain"}) fs::create_directories(dir + sub);
    int saved = 0;
    for (const std::vector<Step>& run : runs) {
        Program painting(dir + "/a", true), plain(dir + "/b", false);
        ASSERT_TRUE(painting.up && plain.up) << "a headless program never served its socket";
        for (const Step& step : run) {
            SCOPED_TRACE(step.label);
            const std::string name = std::to_string(saved++) + ".eps";
            for (const std::string& line : step.lines) {
                ASSERT_EQ(painting.send(line, dir), "") << line;
                ASSERT_EQ(plain.send(line, dir), "") << line;
            }
            ASSERT_EQ(painting.send("save " + quoted(dir + "/painted/" + name), dir), "");
            ASSERT_EQ(plain.send("save " + quoted(dir + "/plain/" + name), dir), "");
            const std::string x = withoutDate(dir + "/painted/" + name), y = withoutDate(dir + "/plain/" + name);
            ASSERT_FALSE(y.empty());
            const size_t at = size_t(std::mismatch(x.begin(), x.end(), y.begin(), y.end()).first - x.begin());
            const size_t from = at > 30 ? at - 30 : 0;
            EXPECT_TRUE(x == y) << "the documents differ from byte " << at << ": \"" << x.substr(from, 40)
                                << "\" where the other has \"" << y.substr(from, 40) << "\"";
        }
    }
}

// The headless program writes its prefs when a script pauses, with the
// script's files; the quit that follows finds them as they are and writes
// nothing more (it used to write and sync both prefs files, which on a busy
// disk kept a script waiting for seconds).
TEST(PaintlessDesign, AQuitAfterAPauseWritesNoPrefs) {
    const std::string dir = vrxtest::scratchDir("quit_after_pause");
    fs::create_directories(dir + "/out");
    struct stat before {
    }, after{};
    const std::string prefs = dir + "/home/config/VRX/VRX4.8 Prefs";
    {
        Program plain(dir, false);
        ASSERT_TRUE(plain.up) << "a headless program never served its socket";
        for (const std::string& line : linesOf({"EAN-13", "4006381333931", ""}, dir + "/out", "a.eps"))
            ASSERT_EQ(plain.send(line, dir), "") << line;
        // The script pauses: a tenth of a second, and then some.
        auto held = [&] {
            std::ifstream in(prefs, std::ios::binary);
            return std::string((std::istreambuf_iterator<char>(in)), {}).find("4006381333931") != std::string::npos;
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (!held() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        ASSERT_TRUE(held()) << "the prefs were not written at the pause";
        ASSERT_EQ(::stat(prefs.c_str(), &before), 0);
    }  // quits
    ASSERT_EQ(::stat(prefs.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "the quit wrote the prefs again";
}

// Without a window the symbol is never drawn into the display picture (nor
// its add-on, nor a later pass asked for); what is written comes from the
// pictures the documents read, and stays the same.
TEST(PaintlessDesign, AnUnseenDisplayGetsNoSymbol) {
    const std::vector<Case> cases = {
        {"EAN-13 + 5", "4006381333931", "52495"},
        {"Code 128 Subset A", "ABC123", ""},
        {"QR Code", "https://example.com/vrx 0123456789", ""},
        {"GS1-Datamatrix", "(01)09501101530003(10)AB12", ""},
        {"GS1-Databar Omnidirectional", "09501101530003", ""},
        {"POSTNET", "12345", ""},
        {"Code 39", "ABC123", ""},
    };
    const std::string dir = vrxtest::scratchDir("unseen_display");
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    ASSERT_TRUE(Drawing::miniPict && !Drawing::miniPict->isNull());
    // The verification wipes the display for its messages; a symbol is dark.
    auto inked = [] {
        const fw::Picture& p = *Drawing::miniPict;
        for (int64_t y = 0; y < p.Height(); y += 2)
            for (int64_t x = 0; x < p.Width(); x += 2)
                if (p.Pixel(x, y).r < 100) return true;
        return false;
    };
    for (const char* sub : {"/shown", "/unseen"}) fs::create_directories(dir + sub);
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.type);
        const std::string name = std::to_string(i) + ".eps";
        for (const bool shown : {true, false}) {
            Drawing::thePreviewShown = shown;
            for (const std::string& line : linesOf(c, dir + (shown ? "/shown" : "/unseen"), name)) {
                std::string why;
                const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), dir, &why);
                ASSERT_TRUE(event) << why;
                const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
                ASSERT_TRUE(r.ok) << line << ": " << r.text;
            }
            if (shown) {
                EXPECT_TRUE(inked()) << "a shown display gets the symbol";
                while (Drawing::RunPendingRedraw()) {}
            } else {
                EXPECT_FALSE(Drawing::RunPendingRedraw()) << "a later pass was asked for";
                EXPECT_FALSE(inked());
            }
        }
        Drawing::thePreviewShown = true;
        const std::string shownDoc = withoutDate(dir + "/shown/" + name);
        ASSERT_FALSE(shownDoc.empty());
        EXPECT_TRUE(withoutDate(dir + "/unseen/" + name) == shownDoc) << "the documents differ";
    }
    fw::destroyAllWindows();
}

}  // namespace
