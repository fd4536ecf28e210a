#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/StartupConstants.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "document/DocumentModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "ui/DelimWarning.h"
#include "support/decode_check.h"
#include "ui/SetCMYKWindow.h"
#include "ui/CodeWindow.h"
#include "ui/RestoreDocument.h"
#include "ui/PrefsWarning.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh preferences folder for this test and the small code table.
void startUp(const std::string& testName, const std::string& zone = "UTC0") {
    std::string dir = vrxtest::scratchDir(testName);
    setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    setenv("TZ", zone.c_str(), 1);
    tzset();
    Module1::DataPark = readFile(std::string(VRX_FIXTURES) + "/state/CodeDat-small.txt");
    SettingsModule::myTempDefaults();
}

void writePrefs(const std::string& text) {
    std::string path = Module1::myPrefsFilePath();
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

std::string goodPrefs() { return readFile(std::string(VRX_FIXTURES) + "/state/prefs-seven-colours.txt"); }

// What one control of the code window or a palette shows, as text: a field its
// text, a menu its row index, a box or triangle "on"/"off", "@bounds" the window's
// left, top, width and height, "@title" its title, "@rows" a list's row count.
std::string shown(const std::string& window, const std::string& control) {
    fw::Window& w = window == "CodeWindow"  ? static_cast<fw::Window&>(CodeWindow::instance())
                    : window == "WindowTwo" ? static_cast<fw::Window&>(Module1::Window2())
                                            : static_cast<fw::Window&>(Module1::Window3());
    if (control == "@bounds")
        return std::to_string(w.left()) + "," + std::to_string(w.top()) + "," + std::to_string(w.width()) + "," +
               std::to_string(w.height());
    if (control == "@title") return w.title();
    const std::string name = fw::NthField(control, "@", 1);
    fw::Control& c = w.control(name);
    if (fw::NthField(control, "@", 2) == "enabled") return c.enabled() ? "on" : "off";
    if (auto* t = dynamic_cast<fw::TextControl*>(&c)) return t->text();
    if (auto* m = dynamic_cast<fw::PopupMenu*>(&c)) return std::to_string(m->listIndex());
    if (auto* b = dynamic_cast<fw::CheckBox*>(&c)) return b->value() ? "on" : "off";
    if (auto* d = dynamic_cast<fw::DisclosureTriangle*>(&c)) return d->value() ? "on" : "off";
    if (auto* l = dynamic_cast<fw::ListBox*>(&c)) {
        if (fw::NthField(control, "@", 2) == "rows") return std::to_string(l->rowCount());
        if (fw::NthField(control, "@", 2) == "widths") return l->columnWidths();
        return l->rowCount() ? l->cell(l->rowCount() - 1, 0) : std::string();
    }
    return "?";
}

struct Shows {
    const char* window;
    const char* control;
    std::string expected;
};

void expectShown(const std::vector<Shows>& table) {
    for (const auto& s : table) EXPECT_EQ(shown(s.window, s.control), s.expected) << s.window << "." << s.control;
}

}  // namespace

TEST(DefaultCodeType, ChosenByTruncatedTimeZoneOffset) {
    struct Case {
        double hours;
        const char* type;
    };
    for (Case c : {Case{-5, "UPC-A"},
                   {-4, "UPC-A"},
                   {-9, "UPC-A"},
                   {-9.5, "UPC-A"},
                   {-3, "EAN-13 Alternative"},
                   {-3.5, "EAN-13 Alternative"},
                   {-10, "EAN-13 Alternative"},
                   {0, "EAN-13 Alternative"},
                   {1, "EAN-13 Alternative"},
                   {5.5, "EAN-13 Alternative"}})
        EXPECT_EQ(Module1::myDefaultCodeType(c.hours), c.type) << c.hours;
}

TEST(StartUpDefaults, NoPrefsInNewYorkGivesUpcA) {
    startUp("defaults-newyork", "EST5EDT,M3.2.0,M11.1.0");
    Module1::SETDEFAULTS();
    EXPECT_FALSE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeTypeName, "UPC-A");
    EXPECT_EQ(Module1::CodeTypeNumber, 4);
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "000000000000");
    EXPECT_EQ(Module1::SavedBCLen, 12);
}

TEST(StartUpDefaults, NoPrefsGivesTheFactoryValues) {
    startUp("defaults-factory");
    Module1::Window2().MeasUnits.setListIndex(1);  // the palette showed inches
    Module1::HasSavedFile = true;
    Module1::SETDEFAULTS();
    EXPECT_FALSE(Module1::PrefsFound);
    EXPECT_TRUE(Module1::VanillaPrefs);
    EXPECT_EQ(Module1::CodeTypeName, "EAN-13 Alternative");
    EXPECT_EQ(Module1::CodeTypeNumber, 1);
    EXPECT_EQ(Module1::myInfoSource, "EAN-13 Alternative");
    EXPECT_EQ(Module1::SavedBCLen, 13);
    ASSERT_EQ(Module1::CMYKArray.Ubound1(), 5);
    EXPECT_EQ(Module1::CMYKArray(0, 5), "Black");
    EXPECT_EQ(Module1::CMYKArray(3, 1), "1");
    EXPECT_EQ(Module1::CMYKArray(5, 8), "");
    EXPECT_TRUE(Module1::Microns);
    EXPECT_EQ(Module1::Window2left, 425);
    EXPECT_EQ(Module1::Window2top, 100);
    EXPECT_EQ(Module1::Window3left, 425);
    EXPECT_EQ(Module1::Window3top, 300);  // not reset by the colour check
    expectShown({
        {"CodeWindow", "DataField", "0000000000000"},
        {"CodeWindow", "AddonField", ""},
        {"CodeWindow", "@title", "untitled"},
        {"CodeWindow", "@bounds", "15,100,400,370"},
        {"CodeWindow", "DisclosureTriangle1", "off"},
        {"WindowTwo", "WNField", "2.5"},
        {"WindowTwo", "MagField", "100"},
        {"WindowTwo", "HeightField", ".000"},
        {"WindowTwo", "HeightField@enabled", "off"},
        {"WindowTwo", "HeightArrows@enabled", "off"},
        {"WindowTwo", "BWAField", "0"},
        {"WindowTwo", "DevCompField", "0"},
        {"WindowTwo", "MeasUnits", "0"},
        {"WindowTwo", "VerifyMenu", "0"},
        // Ticking the recommended width puts its own text in the field.
        {"WindowTwo", "BearerField", "4.80"},
        {"WindowTwo", "RecBearerCheck", "on"},
        {"WindowThree", "GripField", "0"},
        {"WindowThree", "DisclosureTriangle1", "off"},
        {"WindowThree", "ColorTabListBox@rows", "6"},
        {"WindowThree", "ColorTabListBox@widths", "70%,30%"},
    });
    EXPECT_FALSE(CodeWindow::instance().Separator2.visible());
    EXPECT_EQ(CodeWindow::instance().hScrollBar.lineStep, 50);
    EXPECT_EQ(CodeWindow::instance().vScrollBar.lineStep, 50);
    EXPECT_EQ(Module1::ET1String, "0\t0\t\t2\t0\t0\t0\tArial\t6.3\tArial");
    EXPECT_EQ(Module1::ET2String, "0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial");
    EXPECT_DOUBLE_EQ(Module1::ratio, 2.5);
    EXPECT_DOUBLE_EQ(Module1::mag, 100.0);
    EXPECT_EQ(Module1::theSep, "\t");
    EXPECT_EQ(Module1::theCR, "\r");
    // The controls' handlers ran, but filling them at start-up is no edit.
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_FALSE(Module1::DetectChange);
    EXPECT_TRUE(HRCModule::theUseOutlines);
    EXPECT_DOUBLE_EQ(APP::BearAdj, 4.8);
    EXPECT_DOUBLE_EQ(APP::BearAdjIn, 0.189);
    EXPECT_TRUE(APP::RecBearer);
    EXPECT_EQ(FullASCIIModule::theC39FullASCIIDelSetting, "%T");
    EXPECT_FALSE(DelimWarning::exists() && DelimWarning::instance().visible());
    EXPECT_TRUE(Module1::thePrefsArray.empty());
    EXPECT_EQ(Module1::GlobalPrefs, "");
}

TEST(StartUpDefaults, PrefsFileGivesTheStoredValues) {
    startUp("defaults-prefs");
    writePrefs(goodPrefs());
    Module1::HasSavedFile = true;
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound) << ::testing::PrintToString(Module1::PrefsErrors);
    EXPECT_TRUE(Module1::PrefsErrors.empty());
    EXPECT_EQ(Module1::thePrefsArray.size(), 161u);  // element 0 and 160 value lines
    EXPECT_EQ(Module1::CodeTypeNumber, 7);
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");  // the old name, mapped
    EXPECT_EQ(Module1::thePrefsArray.at(2), "GS1-128");
    EXPECT_EQ(Module1::myInfoSource, "GS1-128");
    EXPECT_DOUBLE_EQ(Module1::SavedMag, 150);
    EXPECT_DOUBLE_EQ(Module1::SavedHeight, 25.5);
    EXPECT_EQ(Module1::RecommendedHeightCheck, "false");
    EXPECT_EQ(Module1::MagOrNarrowBarSelected, "1");
    EXPECT_TRUE(Module1::BarHeightSelected);  // "TRUE"
    EXPECT_EQ(Module1::Window2left, 500);
    EXPECT_EQ(Module1::Window3top, 330);
    expectShown({
        {"CodeWindow", "DataField", "(01)12345678901231"},
        {"CodeWindow", "AddonField", "12345"},
        {"CodeWindow", "@title", "Label One"},
        // The stored height, not the pane's 72 added to it: the pane opens first.
        {"CodeWindow", "@bounds", "30,140,420,390"},
        {"CodeWindow", "DisclosureTriangle1", "on"},
        {"WindowTwo", "MeasUnits", "1"},
        {"WindowTwo", "XtraQZField", "3"},
        {"WindowTwo", "WNField", "2.5"},
        {"WindowTwo", "MagField", "100"},
        {"WindowTwo", "BWAField", "0"},
        {"WindowTwo", "DevCompField", "0"},
        {"WindowTwo", "HeightField@enabled", "off"},
        {"WindowThree", "GripField", "0"},
        {"WindowThree", "ColorTabListBox@rows", "7"},
        {"WindowThree", "ColorTabListBox", "Spot Green"},
    });
    EXPECT_TRUE(CodeWindow::instance().Separator2.visible());
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_FALSE(Module1::Microns);
    EXPECT_DOUBLE_EQ(Module1::ratio, 2.75);
    EXPECT_EQ(APP::CodeWindowTitle_prf, "Label One");
    ASSERT_EQ(Module1::CMYKArray.Ubound1(), 6);
    EXPECT_EQ(Module1::CMYKArray(6, 5), "Spot Green");
    EXPECT_EQ(Module1::CMYKArray(6, 4), "0.4");
    EXPECT_EQ(SetCMYKWindow::instance().ColorListBox.rowCount(), 7);
    EXPECT_EQ(Module1::CurrentBarColorRow, 6);
    EXPECT_EQ(Module1::CurrentBGColorRow, 1);
    EXPECT_EQ(Module1::SavedBearerBars, 2);
    EXPECT_EQ(Module1::SavedDevComp, -10);
    EXPECT_DOUBLE_EQ(Module1::SavedDCInches, -0.4);
    EXPECT_EQ(Module1::SavedLabelFont, "Times");
    EXPECT_EQ(Module1::SavedVerifyMenuSelection, 2);
    EXPECT_EQ(Module1::InfoOpen, 1);
    EXPECT_EQ(Module1::SpecialCheck, 1);
    EXPECT_EQ(Module1::ET1String, "1\t0\tBatch 7\t2\t0\t0\t0\tArial\t8\tArial");
    EXPECT_EQ(state::theDesign.texts.rotation1, 1);
    EXPECT_EQ(Module1::ET2String, "");  // ten fields: no rotation, no record
    EXPECT_EQ(state::theDesign.texts.rotation2, 0);
    EXPECT_EQ(Module1::CodeStyle, "3");
    EXPECT_FALSE(Module1::theHideHRC);  // only "1" hides
    EXPECT_EQ(Module1::LabelStyle, "2");
    EXPECT_EQ(Module1::From1Data, 3);
    EXPECT_FALSE(Module1::Counting1Data);
    EXPECT_TRUE(Module1::Export1On);
    EXPECT_TRUE(Module1::Counting2Data);
    EXPECT_TRUE(Module1::ShortNames);
    EXPECT_TRUE(ISBNModule::CheckHyphenation);
    EXPECT_FALSE(ISBNModule::theAddonCheck);
    EXPECT_TRUE(Module1::RemoveAddon);
    EXPECT_EQ(FullASCIIModule::theC39FullASCIIDelSetting, "%X");
    EXPECT_FALSE(HRCModule::theUseOutlines);
    EXPECT_EQ(TIFFModule::theJPEGquality, 80);
    EXPECT_FALSE(TIFFModule::theTIFFComp);
    EXPECT_EQ(APP::XtraQZ, 3);
    EXPECT_DOUBLE_EQ(APP::BearAdj, 5.5);
    EXPECT_FALSE(APP::RecBearer);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 2);
    EXPECT_TRUE(UpdateModule::theCheckOne);  // both off: the reminder comes back on
    EXPECT_FALSE(UpdateModule::theCheckTwo);
    EXPECT_EQ(UpdateModule::theCheckVersionOld, "4.9.1");
    EXPECT_EQ(Module1::GlobalPrefs.substr(0, 8), "  #   \t7");
}

namespace {

std::string withLine(const std::string& prefs, int k, const std::string& v) {
    auto lines = fw::SplitB(prefs, "\r");
    lines.at(size_t(k - 1)) = v;
    std::string out;
    for (size_t i = 0; i < lines.size(); ++i) out += (i ? "\r" : "") + lines[i];
    return out;
}
std::string firstLines(const std::string& prefs, int n) {
    auto lines = fw::SplitB(prefs, "\r");
    std::string out;
    for (int i = 0; i < n; ++i) out += lines.at(size_t(i)) + "\r";
    return out + "00000000";
}

}  // namespace

TEST(StartUpDefaults, CrLfPrefsReadTheSameAsCr) {
    startUp("defaults-crlf");
    writePrefs(fw::ReplaceAllB(goodPrefs(), "\r", "\r\n"));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");
    EXPECT_EQ(Module1::CMYKArray(6, 5), "Spot Green");
    EXPECT_DOUBLE_EQ(APP::BearAdj, 5.5);
}

TEST(StartUpDefaults, PrefsEndingBeforeTheOptionalGroupsReadWhatTheyHold) {
    startUp("defaults-upto-a99");
    writePrefs(firstLines(goodPrefs(), 54 + 99));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    // The file ends before the bearer group: its fallback values.
    EXPECT_DOUBLE_EQ(APP::BearAdj, 4.8);
    EXPECT_DOUBLE_EQ(APP::BearAdjIn, 0.189);
    EXPECT_TRUE(APP::RecBearer);
    EXPECT_EQ(Module1::DMShapeMenuIndex, 0);
    EXPECT_EQ(APP::XtraQZ, 3);
}

TEST(StartUpDefaults, PrefsEndingInsideTheExtraTextGroupAreRefused) {
    startUp("defaults-upto-a73");
    writePrefs(firstLines(goodPrefs(), 54 + 73));
    Module1::SETDEFAULTS();
    EXPECT_FALSE(Module1::PrefsFound);
    EXPECT_EQ(Module1::PrefsErrors, std::vector<int64_t>{74});
    startUp("defaults-upto-a74");
    writePrefs(firstLines(goodPrefs(), 54 + 74));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeStyle, "3");
    EXPECT_EQ(Module1::LabelStyle, "2");
}

struct DamagedCase {
    const char* what;
    std::string (*make)(const std::string& good);
    int64_t reported;  // a line number the validation reports
};

inline void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedPrefs : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedPrefs, FallBackToFactoryValuesAndReportTheLine) {
    const auto& c = GetParam();
    std::string name = std::string("damaged-") + c.what;
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '-';
    startUp(name);
    writePrefs(c.make(goodPrefs()));
    Module1::SETDEFAULTS();
    EXPECT_FALSE(Module1::PrefsFound) << c.what;
    EXPECT_EQ(Module1::CodeTypeName, "EAN-13 Alternative") << c.what;
    EXPECT_EQ(Module1::CMYKArray.Ubound1(), 5) << c.what;
    EXPECT_NE(std::find(Module1::PrefsErrors.begin(), Module1::PrefsErrors.end(), c.reported),
              Module1::PrefsErrors.end())
        << c.what << ": " << ::testing::PrintToString(Module1::PrefsErrors);
    EXPECT_FALSE(PrefsWarning::instance().WarningText.text().empty()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPrefs,
    ::testing::Values(
        DamagedCase{"huge colour count", [](const std::string& g) { return withLine(g, 26, "99999999999"); }, 26},
        DamagedCase{"negative colour count", [](const std::string& g) { return withLine(g, 26, "-3"); }, 26},
        DamagedCase{"cut off in the colours", [](const std::string& g) { return firstLines(g, 40); }, 33},
        DamagedCase{"only three lines", [](const std::string& g) { return firstLines(g, 3); }, 4},
        DamagedCase{"magnification not a number", [](const std::string& g) { return withLine(g, 4, "big"); }, 4},
        DamagedCase{"bar colour row past the table", [](const std::string& g) { return withLine(g, 54 + 36, "40"); },
                    36},
        DamagedCase{"colour value not a fraction",
                    [](const std::string& g) { return withLine(g, 27 + 9 * 6 + 2, "7"); }, 29},
        DamagedCase{"binary rubbish", [](const std::string&) { return std::string("\x01\x02\xff\xfe\r\r\r"); }, 1}));

TEST(StartUpDefaults, OversizedPrefsFileIsNotRead) {
    startUp("defaults-oversized");
    writePrefs(goodPrefs() + std::string(2 * 1024 * 1024, 'x'));
    Module1::SETDEFAULTS();
    EXPECT_FALSE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeTypeName, "EAN-13 Alternative");
    EXPECT_TRUE(Module1::myPrefsWarningDue());
    EXPECT_NE(PrefsWarning::instance().WarningText.text().find("too large"), std::string::npos);
}

TEST(StartUpDefaults, OnlyWindowLinesFailingKeepsTheOtherSettings) {
    startUp("defaults-window-only");
    writePrefs(withLine(goodPrefs(), 17, "wide"));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_GE(Module1::screenerrors, 1);
    EXPECT_EQ(shown("CodeWindow", "@bounds"), "15,100,400,370");
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");
    EXPECT_DOUBLE_EQ(Module1::SavedMag, 150);
}

TEST(StartUpDefaults, UnknownCodeTypeInPrefsGivesFactoryValues) {
    startUp("defaults-unknown-type");
    writePrefs(withLine(goodPrefs(), 2, "No Such Code"));
    Module1::SETDEFAULTS();
    EXPECT_FALSE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeTypeName, "EAN-13 Alternative");
}

TEST(StartUpDefaults, ColourRowZeroNotBlackRunsTheFactoryReset) {
    startUp("defaults-colour-check");
    writePrefs(withLine(goodPrefs(), 27 + 5, "Ink"));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeTypeName, "Code 39");
    EXPECT_EQ(Module1::CodeTypeNumber, 5);
    ASSERT_EQ(Module1::CMYKArray.Ubound1(), 5);
    EXPECT_EQ(Module1::Window3top, 250);
    expectShown({
        {"CodeWindow", "DataField", ""},
        {"CodeWindow", "AddonField", ""},
        {"WindowTwo", "MeasUnits", "0"},  // the prefs' inches, back to metric
        {"WindowTwo", "BearerField", "4.80"},
        {"WindowTwo", "BearerField@enabled", "off"},
        {"WindowTwo", "BearerArrows@enabled", "off"},
        {"WindowTwo", "RecBearerCheck", "on"},
    });
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_DOUBLE_EQ(APP::BearAdj, 4.8);
    EXPECT_DOUBLE_EQ(APP::BearAdjIn, 0.2165);  // kept
    // The bar colour named the seventh row, which is gone.
    EXPECT_LE(Module1::CurrentBarColorRow, 5);
}

TEST(StartUpDefaults, BlackInAnyLetterCasePassesTheColourCheck) {
    startUp("defaults-black-case");
    writePrefs(withLine(goodPrefs(), 27 + 5, "bLACK"));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");
    EXPECT_EQ(Module1::CMYKArray.Ubound1(), 6);
}

TEST(StartUpDefaults, QrDataTabsBecomeLineBreaks) {
    startUp("defaults-qr");
    std::string p = withLine(withLine(goodPrefs(), 1, "11"), 2, "QR Code");
    writePrefs(withLine(p, 3, "first\tsecond"));
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(CodeWindow::instance().DataField.text(), "first\rsecond");
}

TEST(StartUpDefaults, CrAfterTheChecksumLeavesTheChecksumAsALastValueLine) {
    startUp("defaults-trailing-cr");
    writePrefs(goodPrefs() + "\r");
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_EQ(Module1::thePrefsArray.size(), 162u);
    EXPECT_EQ(UpdateModule::theCheckVersionOld, "4.9.1");
}

TEST(StartUpDefaults, ShippedCodeTableHoldsTheRowTheStartUpLoads) {
    for (const char* zone : {"UTC0", "EST5"}) {
        startUp(std::string("defaults-shipped-") + zone, zone);
        Module1::DataPark = res::_x_CodeDat::CodeDat();
        Module1::SETDEFAULTS();
        bool found = false;
        for (int64_t i = 1; i <= Module1::RetCount; ++i)
            found = found || Module1::BCArray(2, i) == Module1::myInfoSource;
        EXPECT_TRUE(found) << Module1::myInfoSource;
    }
}

// The whole start-up as the application runs it: the stored settings end in the
// palettes' controls, the settings block reads them back from there, and the
// document is not marked unsaved.
TEST(StartUpDefaults, StoredSettingsReachThePalettesAndTheSettingsBlock) {
    startUp("defaults-whole-start-up");
    Module1::DataPark = res::_x_CodeDat::CodeDat();
    writePrefs(goodPrefs());
    Module1::HasSavedFile = true;
    Module1::PrefsLoading = true;
    Module1::SETDEFAULTS();
    ASSERT_TRUE(Module1::PrefsFound);
    EXPECT_TRUE(Module1::HasSavedFile);
    Module1::SetCodeParams();
    EXPECT_TRUE(Module1::HasSavedFile);
    Module1::PrefsLoading = false;
    Module1::RestoreColors();
    Module1::RestoreCodeSpecifics();
    expectShown({
        {"WindowTwo", "MeasUnits", "1"},     // inches and thousandths
        {"WindowTwo", "MagMenu", "1"},       // the size as a narrow bar
        {"WindowTwo", "MagField", ".0394"},  // the stored 150 % capped at GS1-128's widest bar, 1 mm
        {"WindowTwo", "HeightField", "1.004"},
        {"WindowTwo", "WNField", "2.75"},
        {"WindowTwo", "BWAField", "0.6"},
        {"WindowTwo", "DevCompField", "-0.4"},
        {"WindowTwo", "VerifyMenu", "2"},
        {"WindowTwo", "XtraQZField", "3"},
        {"WindowTwo", "BearerField", "0.2165"},
        {"WindowTwo", "RecBearerCheck", "off"},
        {"CodeWindow", "DataField", "(01)12345678901231"},
        {"CodeWindow", "@bounds", "30,140,420,390"},
        {"WindowThree", "ColorTabListBox", "Spot Green"},
    });

    // The settings block of a document saved now reads the same controls.
    Module1::SaveFileData();
    const auto v = document::settingsValues(Module1::SaveList);
    ASSERT_EQ(v.size(), 139u);  // seven colours
    EXPECT_EQ(v.at(3), "(01)12345678901231");
    EXPECT_EQ(v.at(6), "1.004");  // the height field, in inches
    EXPECT_NEAR(fw::Val(v.at(5)), 1.004 * 25.4, 1e-9);
    EXPECT_EQ(v.at(15) + "," + v.at(16) + "," + v.at(17) + "," + v.at(18), "30,140,420,390");
    EXPECT_EQ(v.at(20), "1");  // the units menu
    const std::string codeFont = Module1::Window3().FontMenu.text();
    EXPECT_FALSE(codeFont.empty());
    EXPECT_EQ(v.at(26 + 9 * 7 + 14), codeFont);
}
