// The prefs line checks and their report: each damaged line is recorded under
// its own entry (its number in a one-colour file), the report picks the heading
// and the lines, and damaged files at start-up fall back without hanging,
// flooding or staying silent.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/StartupConstants.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/PrefsWarning.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// The value lines of the seven-colour fixture (a = 54), line 1 first.
std::vector<std::string> fixtureLines() {
    auto lines = fw::SplitB(readFile(std::string(VRX_FIXTURES) + "/state/prefs-seven-colours.txt"), "\r");
    lines.pop_back();  // the checksum
    return lines;
}

// The checks over the given lines, with the shipped code table.
std::vector<int64_t> check(const std::vector<std::string>& lines) {
    Module1::DataPark = res::_x_CodeDat::CodeDat();
    Module1::myParseCodeTable();
    Module1::thePrefsArray.assign(1, "");
    Module1::thePrefsArray.insert(Module1::thePrefsArray.end(), lines.begin(), lines.end());
    Module1::CodeTypeNumber = fw::ValInt(Module1::thePrefsArray.at(1));
    Module1::ValidatePrefs();
    return Module1::PrefsErrors;
}

constexpr int a = 54;

struct LineCase {
    int line;
    std::string value;
    std::vector<int64_t> entries;
    // A setting stored in both units is brought within its limits instead
    // (the fixture shows inches): what the line then holds.
    std::string kept = "";
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << "line " << c.line << " = \"" << c.value << "\""; }

class PrefsLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(PrefsLine, RecordsItsEntryOrPasses) {
    const LineCase& c = GetParam();
    auto lines = fixtureLines();
    ASSERT_TRUE(check(lines).empty()) << ::testing::PrintToString(Module1::PrefsErrors);
    lines.at(size_t(c.line - 1)) = c.value;
    EXPECT_EQ(check(lines), c.entries);
    EXPECT_EQ(Module1::PrefsBrought.empty(), c.kept.empty()) << ::testing::PrintToString(Module1::PrefsBrought);
    if (!c.kept.empty()) EXPECT_EQ(Module1::thePrefsArray.at(size_t(c.line)), c.kept);
}

const std::string kCodeRecord = "1\t0\tBatch 7\t2\t0\t0\t0\tArial\t8\tArial\t1";
// The first family number no family has.
const std::string kNoFamily = std::to_string(family::kCount + 1);

INSTANTIATE_TEST_SUITE_P(
    Lines, PrefsLine,
    ::testing::Values(
        LineCase{1, kNoFamily, {1}}, LineCase{4, "300", {}}, LineCase{4, "300.5", {4}}, LineCase{4, "12", {4}},
        LineCase{4, "0", {4}}, LineCase{4, "1e308", {4}}, LineCase{4, "1e999", {4}}, LineCase{4, "-1e308", {4}},
        LineCase{4, "12abc", {4}}, LineCase{4, "abc", {4}}, LineCase{5, "0", {}, "25.5016"}, LineCase{5, "1e999", {5}},
        LineCase{6, "0.09", {}, "0.095"}, LineCase{7, "TRUE", {}}, LineCase{7, "1", {7}}, LineCase{9, "", {9}},
        LineCase{10, "2", {10}}, LineCase{11, "9", {11}}, LineCase{11, "10", {}}, LineCase{11, "1910", {}},
        LineCase{11, "1911", {11}}, LineCase{15, "2147483647", {15}}, LineCase{16, "-5", {16}},
        LineCase{17, "49", {17}}, LineCase{17, "50", {}}, LineCase{18, "99999", {18}}, LineCase{20, "2", {20}},
        LineCase{21, "0.1", {}, "0.4953"}, LineCase{21, "", {}}, LineCase{21, "0", {}}, LineCase{22, "1", {}, "0.13"},
        LineCase{23, "3.5", {23}}, LineCase{25, "x1", {}}, LineCase{25, "2", {25}},
        // colour 6: its cyan line, then its red line
        LineCase{27 + 54 + 1, "1.5", {28}}, LineCase{27 + 54 + 1, "", {}}, LineCase{27 + 54, "4", {27}},
        LineCase{27 + 54 + 6, "256", {33}}, LineCase{a + 36, "6", {}}, LineCase{a + 36, "7", {36}},
        LineCase{a + 37, "-1", {37}}, LineCase{a + 43, "4", {43}}, LineCase{a + 47, "301", {}, "15"},
        LineCase{a + 54, "7501", {54}}, LineCase{a + 65, "1\t0\tBatch 7\t2\t0\t0\t0\tArial\t300\tArial\t1", {206}},
        LineCase{a + 65, "2\t2\tBatch 7\t9\t0\t0\t0\tArial\t-1", {200, 202, 204, 206}}, LineCase{a + 66, "1\t0\tX", {}},
        LineCase{a + 66, "1\t0\tX\t4", {205}}, LineCase{a + 70, "4", {70}}, LineCase{a + 81, "1", {81}},
        LineCase{a + 82, "yes", {82}}, LineCase{a + 93, "%Q", {93}}, LineCase{a + 93, "%x", {}},
        LineCase{a + 95, "0", {95}}, LineCase{a + 96, "102", {96}}, LineCase{a + 99, "11", {99}},
        LineCase{a + 100, "0", {}, "5.4991"}, LineCase{a + 101, "inf", {}, "0.0389763779527559"},
        LineCase{a + 102, "", {102}},
        // lines nothing checks
        LineCase{2, "", {}}, LineCase{a + 51, "", {}}, LineCase{a + 106, "", {}}));

// A ratio of 0 is what a code type without wide bars stores; for one with wide
// bars it fails, as it would draw bars of no width.
TEST(PrefsChecks, RatioZeroPassesOnlyForCodeTypesWithoutARatio) {
    auto lines = fixtureLines();
    lines.at(1) = "GS1-128";
    lines.at(22) = "0";
    EXPECT_EQ(check(lines), std::vector<int64_t>{}) << "GS1-128 has no wide bars";
    lines.at(0) = "5";
    lines.at(1) = "Code 39";
    EXPECT_EQ(check(lines), std::vector<int64_t>{23});
    lines.at(22) = "";
    EXPECT_EQ(check(lines), std::vector<int64_t>{23});
    lines.at(22) = "2.5";
    EXPECT_EQ(check(lines), std::vector<int64_t>{});
}

TEST(PrefsChecks, AnEmptyTitleBecomesUntitled) {
    auto lines = fixtureLines();
    lines.at(23) = "";
    EXPECT_TRUE(check(lines).empty());
    EXPECT_EQ(Module1::thePrefsArray.at(24), "untitled");
}

// Older files end early: a file that ends just before a group passes, one that
// ends inside a group fails the lines it lacks.
TEST(PrefsChecks, ShortFilesFailOnlyTheGroupsTheyEndIn) {
    auto upTo = [](int last) {
        auto lines = fixtureLines();
        lines.resize(size_t(last));
        return lines;
    };
    EXPECT_EQ(check(upTo(a + 74)), std::vector<int64_t>{});
    EXPECT_EQ(check(upTo(a + 80)), (std::vector<int64_t>{81, 82, 83, 84, 85, 86, 87, 88}));
    EXPECT_EQ(check(upTo(a + 89)), std::vector<int64_t>{90});
    EXPECT_EQ(check(upTo(a + 63)), (std::vector<int64_t>{208, 209, 67, 68, 69, 70, 71, 72, 73, 74}));
}

// A colour count far beyond the file, or beyond a 64-bit integer, costs one set
// of colour entries and no time: the walk ends with the lines the file holds.
TEST(PrefsChecks, HugeColourCountsEndWithTheFile) {
    for (const char* count : {"99999999999999999999", "2049638230412172402", "1e300"}) {
        auto lines = fixtureLines();
        lines.at(25) = count;
        const auto start = std::chrono::steady_clock::now();
        const auto entries = check(lines);
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 30.0) << count;
        ASSERT_FALSE(entries.empty()) << count;
        EXPECT_EQ(entries.front(), 26) << count;
        EXPECT_LT(entries.size(), 200u) << count;
    }
}

struct ReportCase {
    std::vector<int64_t> entries;
    std::string text;  // "" = no text is set
    bool prefsFound;
};

TEST(PrefsReport, HeadingsLinesAndWindowPlaces) {
    const std::string one =
        "An error was found in your settings. All settings have been reset to default values. The cause of the "
        "error was:\r";
    const std::string several =
        "Errors were found in your settings. All settings have been reset to default values. The causes of the "
        "errors were:\r";
    const std::string close = "\r\rIf problems persist, please send a report to Tolvarin.";
    const std::vector<ReportCase> cases = {
        {{4}, one + "Invalid Magnification\r" + close, false},
        {{4, 5, 6, 7},
         several + "Invalid Magnification\rInvalid Height\rInvalid Imperial Height\rInvalid Recommended Height\r" +
             close,
         false},
        {{4, 5, 6, 7, 8},
         "Errors were found in your settings. All settings have been reset to default values. Multiple Errors were "
         "found." +
             close,
         false},
        {{4, 200, 201}, one + "Invalid Magnification\rPadChar1ET1NotZero\rPadChar1ET2NotZero\r" + close, false},
        {{28, 28}, several + "Invalid Cyan Value\rInvalid Cyan Value\r" + close, false},
        {{24}, one + close, false},
        {{12, 4}, one + "Invalid Magnification\r" + close, false},
        {{12}, "", true},
        {{200, 0, 150}, "", true},
    };
    for (const auto& c : cases) {
        Module1::PrefsFound = true;
        Module1::PrefsErrors = c.entries;
        PrefsWarning::instance().WarningText.setText("");
        CodeWindow::instance().setBounds(300, 300, 500, 500);
        Module1::Window3top = 0;
        EXPECT_TRUE(Module1::ManagePrefsErrors());
        const std::string label = ::testing::PrintToString(c.entries);
        EXPECT_EQ(PrefsWarning::instance().WarningText.text(), c.text) << label;
        EXPECT_EQ(Module1::PrefsFound, c.prefsFound) << label;
        const bool windowsOnly = c.entries == std::vector<int64_t>{12};
        EXPECT_EQ(CodeWindow::instance().left(), windowsOnly ? 15 : 300) << label;
        if (windowsOnly) {
            EXPECT_EQ(CodeWindow::instance().top(), 100);
            EXPECT_EQ(CodeWindow::instance().width(), 400);
            EXPECT_EQ(Module1::TempCWHeight, 370);
            EXPECT_EQ(Module1::Window2left, 425);
            EXPECT_EQ(Module1::Window2top, 100);
            EXPECT_EQ(Module1::Window3top, 250);
        }
        EXPECT_EQ(Module1::myPrefsWarningDue(), !c.text.empty()) << label;
    }
}

// ---- damaged files at start-up ------------------------------------------------

void startUpWith(const std::string& name) {
    const std::string dir = vrxtest::scratchDir(name);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    Module1::DataPark = readFile(std::string(VRX_FIXTURES) + "/state/CodeDat-small.txt");
    SettingsModule::myTempDefaults();
    fs::create_directories(fs::path(Module1::myPrefsFilePath()).parent_path());
}

// Whatever stands under the prefs file's name, the start goes on at once with
// the factory values and says what was wrong.
TEST(DamagedPrefsFile, NoFileOfPrefsFallsBackAtOnceWithAMessage) {
    struct Kind {
        const char* what;
        void (*make)(const std::string& path);
        const char* says;
    };
    const Kind kinds[] = {
        {"fifo", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, "not a file"},
        {"zero", [](const std::string& p) { fs::create_symlink("/dev/zero", p); }, "not a file"},
        {"folder", [](const std::string& p) { fs::create_directory(p); }, "not a file"},
        {"huge", [](const std::string& p) { std::ofstream(p) << std::string(1024 * 1024 + 1, '1'); }, "too large"},
        {"dangling", [](const std::string& p) { fs::create_symlink("/nonexistent/prefs", p); }, "could not be read"},
    };
    for (const Kind& k : kinds) {
        startUpWith(std::string("damaged-file-") + k.what);
        k.make(Module1::myPrefsFilePath());
        const auto start = std::chrono::steady_clock::now();
        Module1::SETDEFAULTS();
        EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 60.0) << k.what;
        EXPECT_FALSE(Module1::PrefsFound) << k.what;
        EXPECT_EQ(Module1::CodeTypeName, "EAN-13 Alternative") << k.what;
        EXPECT_TRUE(Module1::myPrefsWarningDue()) << k.what;
        EXPECT_NE(PrefsWarning::instance().WarningText.text().find(k.says), std::string::npos)
            << k.what << ": " << PrefsWarning::instance().WarningText.text();
    }
}

TEST(DamagedPrefsFile, EmptyShortAndNulFilesAreReported) {
    for (const std::string& text : {std::string(), std::string("7\r"), std::string("7\0\0\r\r\r", 6)}) {
        startUpWith("damaged-short");
        std::ofstream(Module1::myPrefsFilePath(), std::ios::binary) << text;
        Module1::SETDEFAULTS();
        EXPECT_FALSE(Module1::PrefsFound);
        EXPECT_TRUE(Module1::myPrefsWarningDue());
        EXPECT_FALSE(PrefsWarning::instance().WarningText.text().empty());
    }
}

// A bad extra-text record alone keeps the other settings, leaves that record at
// its factory value and shows no warning.
TEST(DamagedPrefsFile, ABadExtraTextRecordIsNotTakenOver) {
    startUpWith("damaged-extra-text");
    auto lines = fixtureLines();
    lines.at(a + 65 - 1) = "5\t0\tBad\t2\t0\t0\t0\tArial\t8\tArial\t1";
    std::string text;
    for (const auto& l : lines) text += l + "\r";
    std::ofstream(Module1::myPrefsFilePath(), std::ios::binary) << text + "00000000";
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(Module1::PrefsErrors, std::vector<int64_t>{200});
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");
    EXPECT_EQ(fw::NthField(Module1::ET1String, "\t", 3), "");
    EXPECT_FALSE(Module1::myPrefsWarningDue());
}

}  // namespace
