// The prefs writer against the prefs reader: what one writes the other reads back
// and passes its checks, line for line; the file's layout and checksum; the error
// log; a preferences folder that cannot be written; and the settings surviving a
// quit and a new start of the program.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/APP.h"
#include "symbols/linear/ISBNModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "update/UpdateModule.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "resources/Adler32.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/PrefsWarning.h"
#include "ui/WindowTwo.h"

extern char** environ;

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

class PrefsWriter : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("TZ", "UTC0", 1);
        // A first start, with no prefs an earlier test of the same process wrote.
        setenv("XDG_CONFIG_HOME", vrxtest::scratchDir("prefs-writer-prefs").c_str(), 1);
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        fw::clearShownMessages();
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    static std::string prefsText() { return readFile(Module1::myPrefsFilePath()); }
};

// The file: N + 1 colours of nine lines, the rest after them, the checksum of
// everything before it as the last line with no line end after it.
TEST_F(PrefsWriter, FactoryFileHasTheLayoutAndChecksum) {
    APP::SavePrefs("prefs", "", "App", "Test");  // the mode in any letter case
    const std::string text = prefsText();
    const auto lines = fw::SplitB(text, "\r");
    ASSERT_EQ(lines.size(), 152u);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    EXPECT_EQ(lines.at(25), "5");  // line 26: the last colour row
    EXPECT_EQ(lines.at(27 + 9 * 0 + 5 - 1), "Black");
    EXPECT_EQ(lines.at(80), "0");  // line 81: the bar colour row
    EXPECT_EQ(lines.at(0), std::to_string(Module1::CodeTypeNumber));
    // Lines 140 to 143: a new user's exports, JPEG at 900 dpi and quality 100,
    // TIFF at 900 dpi compressed.
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 139, lines.begin() + 143),
              (std::vector<std::string>{"900", "100", "900", "True"}));
    const std::string body = text.substr(0, text.size() - 8);
    EXPECT_EQ(lines.back(), Adler32().Checksum(body));
    EXPECT_EQ(Module1::thePrefsBlock + "\r", body);
    // Each write hands the preference-list store this write's keys alone.
    EXPECT_EQ(SettingsModule::thePrefsPListKeys.size(), 0u) << "flushed and emptied";
    APP::SavePrefs("Prefs", "", "App", "Test");
    EXPECT_EQ(prefsText(), text);
}

// Write, read back through the start-up's second stage (reader, checks, code
// type, palettes), write again: the
// same file, and not one line fails its check. Once with the factory values and
// once with a changed set (a seventh colour, other data, extra texts, a moved
// window, other switches).
TEST_F(PrefsWriter, WhatIsWrittenReadsBackTheSame) {
    for (int round = 0; round < 2; ++round) {
        if (round == 1) {
            Module1::CMYKArray.RedimPreserve(6, 8);
            const char* green[9] = {"3", "0.1", "0.2", "0.3", "0.4", "Spot & Green", "", "", ""};
            for (int c = 0; c < 9; ++c) Module1::CMYKArray.at(6, c) = green[c];
            Module1::CurrentBarColorRow = 6;
            CodeWindow::instance().DataField.setText("4006381333931");
            CodeWindow::instance().setBounds(40, 60, 500, 420);
            Module1::mag = 150;  // with the narrow bar the palette works out from it
            Module1::NarrowBarMM = 0.33 * 1.5;
            Module1::NarrowBarInches = Module1::NarrowBarMM / 25.4;
            Module1::ratio = 2.75;
            // Typed into the palette, so that the record is built from it.
            Module1::Window3().Text1Field.setText("Batch 7");
            Module1::Window3().ETStringMaker("");
            state::theDesign.texts.rotation1 = 2;
            ISBNModule::CheckHyphenation = true;
            // A width of one's own: the recommended width is off.
            APP::BearAdj = 5.5;
            APP::BearAdjIn = 5.5 / 25.4;
            APP::RecBearer = false;
        }
        APP::SavePrefs("Prefs", "", "App", "Test");
        const std::string first = prefsText();
        const auto lines = fw::SplitB(first, "\r");
        APP::Open2();
        ASSERT_TRUE(Module1::PrefsFound) << "round " << round << ": " << ::testing::PrintToString(Module1::PrefsErrors);
        EXPECT_TRUE(Module1::PrefsErrors.empty()) << ::testing::PrintToString(Module1::PrefsErrors);
        if (round == 1) {
            ASSERT_EQ(lines.size(), 161u);
            EXPECT_EQ(lines.at(89), "6");  // the bar colour row moves down by 9
            EXPECT_EQ(fw::NthField(lines.at(54 + 65 - 1), "\t", 3), "Batch 7");
            EXPECT_EQ(fw::NthField(lines.at(54 + 65 - 1), "\t", 11), "2");
            EXPECT_EQ(Module1::CMYKArray(6, 5), "Spot & Green");
            EXPECT_EQ(CodeWindow::instance().DataField.text(), "4006381333931");
            EXPECT_DOUBLE_EQ(Module1::SavedMag, 150);
            EXPECT_DOUBLE_EQ(Module1::ratio, 2.75);
            EXPECT_TRUE(ISBNModule::CheckHyphenation);
            EXPECT_DOUBLE_EQ(APP::BearAdj, 5.5);
            EXPECT_EQ(CodeWindow::instance().left(), 40);
        }
        Module1::mag = Module1::SavedMag;  // the palette's field would hand it on
        APP::SavePrefs("Prefs", "", "App", "Test");
        const auto again = fw::SplitB(prefsText(), "\r");
        ASSERT_EQ(again.size(), lines.size()) << "round " << round;
        for (size_t i = 0; i < lines.size(); ++i)
            EXPECT_EQ(again[i], lines[i]) << "round " << round << ", line " << i + 1;
    }
}

// Prefs that are on the disk as they are now are left alone (a rewrite is a
// sync, which is what made quitting after a script wait for a busy disk); a
// change is written.
TEST_F(PrefsWriter, UnchangedPrefsAreNotWrittenAgain) {
    auto inode = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 ? st.st_ino : ino_t(0);
    };
    APP::SavePrefs("Prefs", "", "App", "Test");
    const std::string prefs = Module1::myPrefsFilePath(), keys = SettingsModule::myPrefsPListPath();
    const ino_t prefsFile = inode(prefs), keysFile = inode(keys);
    ASSERT_NE(prefsFile, 0u);
    ASSERT_NE(keysFile, 0u);
    APP::SavePrefs("Prefs", "", "App", "Quit");
    EXPECT_EQ(inode(prefs), prefsFile);
    EXPECT_EQ(inode(keys), keysFile);

    CodeWindow::instance().DataField.setText("4006381333931");
    APP::SavePrefs("Prefs", "", "App", "Quit");
    EXPECT_NE(inode(prefs), prefsFile);
    EXPECT_NE(prefsText().find("4006381333931"), std::string::npos);
}

TEST_F(PrefsWriter, CodeDataAndAnEmptyCodeTypeAsWritten) {
    CodeWindow::instance().DataField.setText("AB\rC\nD");
    Module1::CodeTypeName = "";
    APP::SavePrefs("Prefs", "", "App", "Test");
    const auto lines = fw::SplitB(prefsText(), "\r");
    EXPECT_EQ(lines.at(0), "5");
    EXPECT_EQ(lines.at(1), "Code 39");
    EXPECT_EQ(lines.at(2), "ABC\nD");
    EXPECT_EQ(Module1::CodeTypeName, "Code 39");
    EXPECT_EQ(APP::RemCR("a\rb\r\nc"), "ab\nc");
    // QR Code data keeps its line breaks, as TABs.
    Module1::CodeTypeNumber = 11;
    Module1::CodeTypeName = "QR Code";
    CodeWindow::instance().DataField.setText("first\rsecond");
    APP::SavePrefs("Prefs", "", "App", "Test");
    EXPECT_EQ(fw::SplitB(prefsText(), "\r").at(2), "first\tsecond");
}

// A value may begin with a line feed (Code 128 data, a file name): the writer's
// CR-ended file keeps it; a file whose every line ends in CR LF, or in LF
// alone, still reads line for line.
TEST_F(PrefsWriter, ALineFeedBeginningAValueStaysWithIt) {
    Module1::CodeTypeNumber = 7;
    Module1::CodeTypeName = "Code 128";
    CodeWindow::instance().DataField.setText("\nAB");
    CodeWindow::instance().setTitle("\nT");
    APP::SavePrefs("Prefs", "", "App", "Test");
    APP::Open2();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_TRUE(Module1::PrefsErrors.empty()) << ::testing::PrintToString(Module1::PrefsErrors);
    EXPECT_EQ(Module1::thePrefsArray.at(3), "\nAB");
    EXPECT_EQ(CodeWindow::instance().title(), "\nT");

    CodeWindow::instance().DataField.setText("AB");
    CodeWindow::instance().setTitle("T");
    APP::SavePrefs("Prefs", "", "App", "Test");
    const std::string plain = prefsText();
    for (const char* end : {"\r\n", "\n"}) {
        SCOPED_TRACE(end == std::string("\n") ? "LF" : "CR LF");
        std::ofstream(Module1::myPrefsFilePath(), std::ios::binary | std::ios::trunc)
            << fw::ReplaceAllB(plain, "\r", end);
        Module1::myReadPrefs();
        ASSERT_TRUE(Module1::PrefsFound);
        EXPECT_TRUE(Module1::PrefsErrors.empty()) << ::testing::PrintToString(Module1::PrefsErrors);
        EXPECT_EQ(Module1::thePrefsArray.at(3), "AB");
        EXPECT_EQ(Module1::thePrefsArray.at(24), "T");
    }
}

// The lines the prefs take from the windows (the code window's data and add-on,
// the settings palette's height and units) come from the fields while the
// windows are open and from the copies kept of them once they are gone. Data
// Matrix is the code type whose height is the palette's, not the one drawn.
TEST_F(PrefsWriter, TheWindowsFieldsWhileOpenTheirCopiesOnceClosed) {
    Module1::CodeTypeNumber = family::DataMatrix;
    Module1::CodeTypeName = "Data Matrix";
    CodeWindow::instance().DataField.setText("SHOWN");
    CodeWindow::instance().AddonField.setText("12");
    WindowTwo& w2 = Module1::Window2();
    if (w2.MeasUnits.listIndex() != 0) w2.MeasUnits.setListIndex(0);
    w2.HeightField.setText("12.5");
    Module1::myheight = 3.3;  // the symbol's own size
    auto keepCopies = [] {
        APP::DataField_prf = "STORED";
        APP::AddonField_prf = "34";
        APP::Window2MeasUnits_prf = 1;
        SettingsModule::secondWindow_prf.assign(10, "");
        SettingsModule::secondWindow_prf[7] = "0.5";
        SettingsModule::secondWindow_prf[9] = "1";
    };
    keepCopies();
    struct Row {
        size_t line;
        std::string open, closed;
    };
    const std::vector<Row> rows = {
        {3, "SHOWN", "STORED"},
        {5, "12.5", fw::StrExact(25.4 * 0.5)},
        {6, fw::StrExact(12.5 / 25.4), "0.5"},
        {19, "12", "34"},
        {20, "0", "1"},
    };
    const auto open = APP::myPrefsLines();
    fw::destroyAllWindows();
    ASSERT_FALSE(CodeWindow::exists());
    ASSERT_FALSE(WindowTwo::exists());
    keepCopies();
    const auto closed = APP::myPrefsLines();
    ASSERT_EQ(open.size(), closed.size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.line);
        EXPECT_EQ(open.at(r.line), r.open);
        EXPECT_EQ(closed.at(r.line), r.closed);
    }
    EXPECT_FALSE(CodeWindow::exists()) << "the prefs made a window";
}

// No code window, no prefs file: only the error log is written then.
TEST_F(PrefsWriter, ErrorLogListsWhereItFailedTheStackAndEverySetting) {
    CodeWindow::instance().Close();
    fw::collectClosedWindows();
    ASSERT_FALSE(Module1::CodeWindowExists);
    const std::string before = prefsText();
    APP::SavePrefs("Prefs", "", "App", "Test");
    EXPECT_EQ(prefsText(), before);
    Module1::VersNo = "4.8.0";
    APP::SavePrefs("Exception", "<Stack>\rframe one\rframe two</STACK>", "myGetCustomFormats", "App");
    std::string log;
    for (const auto& e : fs::directory_iterator(fs::path(Module1::myPrefsFilePath()).parent_path()))
        if (e.path().filename().string().rfind("Error Log ", 0) == 0) log = readFile(e.path());
    ASSERT_FALSE(log.empty());
    const auto lines = fw::SplitB(log, "\r");
    EXPECT_EQ(lines.at(0), "App");
    EXPECT_EQ(lines.at(1), "myGetCustomFormats");
    EXPECT_EQ(lines.at(2), "<Stack>");
    EXPECT_EQ(lines.at(4), "frame two</STACK>");
    EXPECT_EQ(lines.at(5), "Version: 4.8.0");
    EXPECT_EQ(lines.at(6), "");
    EXPECT_EQ(lines.at(7), "\t\t");
    EXPECT_EQ(fw::NthField(lines.at(8), "\t\t", 2), "CodeTypeNumber");
    EXPECT_EQ(lines.back(), "") << "one CR after the last setting";
    EXPECT_NE(lines.at(lines.size() - 2), "");
}

// A preferences folder that cannot be written: one message, the program goes on
// and the earlier prefs stay as they were.
TEST_F(PrefsWriter, AnUnwritablePrefsFolderIsReportedOnce) {
    APP::SavePrefs("Prefs", "", "App", "Test");
    const std::string before = prefsText();
    // A file where the folder's temporary would go makes every write fail, for
    // the superuser too.
    const fs::path folder = fs::path(Module1::myPrefsFilePath()).parent_path();
    const fs::path moved = folder.string() + ".real";
    fs::rename(folder, moved);
    std::ofstream(folder.string()) << "not a folder";
    fw::clearShownMessages();
    CodeWindow::instance().DataField.setText("4006381333931");
    APP::SavePrefs("Prefs", "", "App", "Test");
    APP::SavePrefs("Prefs", "", "App", "Test");
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_NE(fw::shownMessages().at(0).message.find("could not be saved"), std::string::npos);
    EXPECT_TRUE(CodeWindow::exists());
    fs::remove(folder);
    fs::rename(moved, folder);
    EXPECT_EQ(prefsText(), before);
}

// ---- a quit and a new start -------------------------------------------------

// Run in a child: start, change the settings as a user would, quit.
TEST(PrefsAtQuit, ChildChangesAndQuits) {
    const char* dir = std::getenv("VRX_QUIT_TEST_CONFIG");
    if (!dir) GTEST_SKIP() << "run by PrefsAtQuit.WhatTheUserSetIsThereAtTheNextStart";
    setenv("XDG_CONFIG_HOME", dir, 1);
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    CodeWindow& w = CodeWindow::instance();
    w.DataField.setText("4006381333931");
    w.setBounds(77, 88, 450, 400);
    Module1::mag = 175;
    Module1::Window2().MeasUnits.setListIndex(1);
    Module1::Microns = false;  // as the palette's change of units leaves it
    // The data typed above is not saved: the quit stops at the caution, and the
    // user lets the data go.
    EXPECT_FALSE(fw::quitApplication());
    ASSERT_TRUE(UnsavedCaution::Up());
    UnsavedCaution::instance().DontSaveButton.Push();
    EXPECT_FALSE(CodeWindow::exists()) << "the program quit";
}

TEST(PrefsAtQuit, WhatTheUserSetIsThereAtTheNextStart) {
    const std::string dir = vrxtest::scratchDir("prefs-at-quit");
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    env.push_back("VRX_QUIT_TEST_CONFIG=" + dir);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string self = fs::read_symlink("/proc/self/exe").string();
    std::string filter = "--gtest_filter=PrefsAtQuit.ChildChangesAndQuits";
    char* argv[] = {self.data(), filter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, self.c_str(), nullptr, nullptr, argv, envp.data()), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the first run failed";

    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    ASSERT_TRUE(fs::exists(Module1::myPrefsFilePath())) << "nothing was written at quit";
    APP::OpenZero();
    EXPECT_TRUE(Module1::PrefsFound) << ::testing::PrintToString(Module1::PrefsErrors);
    EXPECT_TRUE(Module1::PrefsErrors.empty()) << ::testing::PrintToString(Module1::PrefsErrors);
    EXPECT_FALSE(PrefsWarning::exists() && PrefsWarning::instance().visible());
    CodeWindow& w = CodeWindow::instance();
    EXPECT_EQ(w.DataField.text(), "4006381333931");
    EXPECT_EQ(w.left(), 77);
    EXPECT_EQ(w.top(), 88);
    EXPECT_DOUBLE_EQ(Module1::SavedMag, 175);
    EXPECT_EQ(Module1::Window2().MeasUnits.listIndex(), 1);
    fw::destroyAllWindows();
}

}  // namespace
