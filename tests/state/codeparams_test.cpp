// Loading a code type: the control states per family, the heights and sizes the
// palettes show, the extra-text fields, the key filter, and loads that must stay
// sound with values carried over from another variant or made by a script.

#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <vector>

#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "framework/window.h"
#include "resources/ResourceText.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeParams.h"
#include "state/FontTables.h"
#include "app/APP.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "batch/BatchState.h"
#include "app/GraphicsModule.h"
#include "ui/BCSelWindow.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

using namespace codeparams;

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(VRX_FIXTURES) + "/codeparams/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Four installed families, plain faces only; Helvetica also has a bold face.
void installFonts() {
    const char* names[] = {"", "Arial", "Helvetica", "OCR-B", "Trevanor"};
    EPSModule::theFontlist.Redim(4, 2);
    SettingsModule::theFontArray.Redim(5, 9);
    for (int r = 1; r <= 4; ++r) {
        EPSModule::theFontlist.at(r, 1) = names[r];
        for (int c : {1, 3, 5}) SettingsModule::theFontArray.at(r, c) = names[r];
        SettingsModule::theFontArray.at(r, 6) = fw::Str(r);
        for (int c : {7, 8, 9}) SettingsModule::theFontArray.at(r, c) = "OFF";
    }
    // Bold Helvetica, listed next to its plain face.
    SettingsModule::theFontArray.Redim(5, 9);
    const char* rows[][9] = {{"Arial", "", "Arial", "", "Arial", "1", "OFF", "OFF", "OFF"},
                             {"Helvetica", "", "Helvetica", "", "Helvetica", "2", "OFF", "OFF", "OFF"},
                             {"Helvetica", "", "Helvetica Bold", "", "Helvetica", "2", "ON", "OFF", "OFF"},
                             {"OCR-B", "", "OCR-B", "", "OCR-B", "3", "OFF", "OFF", "OFF"},
                             {"Trevanor", "", "Trevanor", "", "Trevanor", "4", "OFF", "OFF", "OFF"}};
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 9; ++c) SettingsModule::theFontArray.at(r, c) = rows[r - 1][c - 1];
}

// The state start-up leaves: separators, units, the tables, a quiet load.
void setUpTables(const std::string& codeTable) {
    Module1::theSep = "\t";
    Module1::theCR = "\r";
    SettingsModule::thePointFac = 72.0 / 25.4;
    Module1::DataPark = codeTable;
    Module1::myParseCodeTable();
    Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
    installFonts();
    Module1::DetectChange = false;
    Module1::MicronText = "1";
    Module1::Microns = true;
    Module1::SavedMag = 100;
    Module1::BarHeightSelected = true;
    Module1::RecommendedHeightCheck = "true";
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
}

bool load(const std::string& name) {
    Module1::myInfoSource = name;
    return Module1::SetCodeParams();
}

fw::Window& w2() { return Module1::Window2(); }
fw::Window& w3() { return Module1::Window3(); }
fw::Window& cw() { return CodeWindow::instance(); }
fw::PopupMenu& menu(fw::Window& w, const char* n) { return w.controlAs<fw::PopupMenu>(n); }
std::string text(fw::Window& w, const char* n) { return w.controlAs<fw::TextControl>(n).text(); }

// The windows a load creates go before the Qt application does, as at the
// program's end.
class WindowsGoFirst : public ::testing::Environment {
public:
    void TearDown() override { fw::destroyAllWindows(); }
};
const auto* const kWindowsGoFirst = ::testing::AddGlobalTestEnvironment(new WindowsGoFirst);

}  // namespace

// ---------------------------------------------------------------- one row per family

struct FamilyCase {
    const char* name;
    int64_t family;
    const char* tab;           // caption of the symbology-specific tab
    bool quietZone;            // extra quiet-zone field enabled
    bool fnc1, hyphenate;      // code window buttons shown
    const char* ratioCaption;  // WNText caption, "" when hidden
    bool quality, matrix;      // QR quality menu, Data Matrix size menu shown
    bool edit, format, coupon;
    bool bearer;  // bearer popup enabled
    int64_t bearerRow;
    bool gauges;  // gauge check box enabled
    int64_t dataKind;
    bool dataKindFixed;
    int64_t algorithmRows;
};

inline void PrintTo(const FamilyCase& c, std::ostream* os) { *os << c.name; }

class LoadFamily : public ::testing::TestWithParam<FamilyCase> {};

TEST_P(LoadFamily, SetsTheControlsOfItsVariant) {
    const FamilyCase& c = GetParam();
    setUpTables(readFixture("CodeDat-families.txt"));
    APP::XtraQZ = 3;
    ASSERT_TRUE(load(c.name));
    ASSERT_EQ(Module1::CodeTypeFound, 1);
    EXPECT_EQ(Module1::CodeTypeNumber, c.family);
    EXPECT_EQ(w3().controlAs<fw::TabPanel>("TabPanel1").caption(2), c.tab);
    // Quiet zone: a new code type starts without an extra quiet zone.
    EXPECT_EQ(w2().control("XtraQZField").enabled(), c.quietZone);
    EXPECT_EQ(w2().control("XtraQZArrows").enabled(), c.quietZone);
    EXPECT_EQ(text(w2(), "XtraQZField"), "0");
    EXPECT_EQ(APP::XtraQZ, 0);
    EXPECT_EQ(cw().control("FNC1Button").visible(), c.fnc1);
    EXPECT_EQ(cw().control("HyphenateButton").visible(), c.hyphenate);
    // Dimension layout.
    const auto& wn = w2().controlAs<fw::StaticText>("WNText");
    EXPECT_EQ(wn.visible(), std::string(c.ratioCaption) != "");
    if (wn.visible()) { EXPECT_EQ(wn.text(), c.ratioCaption); }
    EXPECT_EQ(w2().control("QtySizeMenu").visible(), c.quality);
    EXPECT_EQ(w2().control("DMSizeMenu").visible(), c.matrix);
    EXPECT_EQ(cw().control("QREditButton").visible(), c.edit);
    EXPECT_EQ(cw().control("FormatMenu").visible(), c.format);
    EXPECT_EQ(cw().control("CouponButton").visible(), c.coupon);
    const bool heightRows = c.family != 11 && c.family != 13;
    EXPECT_EQ(w2().control("HeightField").visible(), heightRows);
    EXPECT_EQ(w2().control("RecHeightCheck").visible(), heightRows);
    // Bearer bars and gauges.
    EXPECT_EQ(w3().control("BBPopup").enabled(), c.bearer);
    EXPECT_EQ(menu(w3(), "BBPopup").listIndex(), c.bearerRow);
    EXPECT_EQ(w3().controlAs<fw::StaticText>("BBText").textColor(), c.bearer ? kLabelBlack : kLabelGrey);
    EXPECT_EQ(w3().control("HGuageCheck").enabled(), c.gauges);
    // Check algorithm and data kind.
    EXPECT_EQ(menu(w2(), "AlogorithmPopup").rowCount(), c.algorithmRows);
    EXPECT_EQ(menu(w2(), "AlogorithmPopup").listIndex(), c.algorithmRows - 1);
    EXPECT_EQ(menu(w2(), "DataKindPopup").listIndex(), c.dataKind);
    EXPECT_EQ(w2().control("DataKindPopup").enabled(), !c.dataKindFixed);
    // The load leaves the palettes for the caller to show.
    EXPECT_FALSE(w2().visible());
    EXPECT_FALSE(w3().visible());
}

INSTANTIATE_TEST_SUITE_P(
    Fixture, LoadFamily,
    ::testing::Values(
        //            name                         fam tab               qz    fnc1   hyph   ratio caption         qty
        //            dm     edit   fmt    coupon bearer row gauges kind fixed algo
        FamilyCase{"EAN-13", 1, "EAN", true, false, false, "Wide/Narrow Ratio", false, false, false, false, false, true,
                   0, true, 0, true, 1},
        FamilyCase{"ITF-14 + 6 Wide", 2, "ITF", true, false, false, "Wide/Narrow Ratio", false, false, false, false,
                   false, false, 3, true, 0, true, 1},
        FamilyCase{"ISBN 13", 3, "ISBN", true, false, true, "Wide/Narrow Ratio", false, false, false, false, false,
                   true, 0, true, 0, true, 1},
        FamilyCase{"UPC-A", 4, "UPC", true, false, false, "Wide/Narrow Ratio", false, false, false, false, false, true,
                   0, true, 0, true, 1},
        FamilyCase{"Code 39", 5, "Code 39", true, false, false, "Wide/Narrow Ratio", false, false, false, false, false,
                   true, 0, true, 1, true, 1},
        FamilyCase{"Intelligent Mail", 6, "Int. Mail", false, false, false, "Wide/Narrow Ratio", false, false, true,
                   false, false, false, -1, false, 0, true, 1},
        FamilyCase{"Code 128", 7, "Code 128", true, true, false, "Wide/Narrow Ratio", false, false, false, false, false,
                   true, 0, true, 1, false, 1},
        FamilyCase{"Code 128 Subset A", 7, "Code 128", true, true, false, "Wide/Narrow Ratio", false, false, false,
                   false, false, true, 0, true, 1, true, 1},
        FamilyCase{"GS1-128 Kaldor 1", 7, "Code 128", true, true, false, "Wide/Narrow Ratio", false, false, false,
                   false, false, true, 0, true, 0, true, 2},
        FamilyCase{"ISSN", 8, "ISSN", true, false, false, "Wide/Narrow Ratio", false, false, false, false, false, true,
                   0, true, 0, true, 1},
        FamilyCase{"Codabar", 9, "Codabar", true, false, false, "Wide/Narrow Ratio", false, false, false, false, false,
                   true, 0, true, 1, true, 1},
        FamilyCase{"Royal Mail 4-State", 10, "Royal Mail", false, false, false, "Wide/Narrow Ratio", false, false,
                   false, false, false, false, -1, false, 1, true, 1},
        FamilyCase{"QR Code", 11, "QR Code", false, false, false, "", true, false, true, true, false, false, -1, false,
                   1, false, 1},
        FamilyCase{"GS1-Databar Limited", 12, "Databar", true, false, false, "Segments Wide", false, false, false,
                   false, false, true, 0, true, 0, true, 1},
        FamilyCase{"GS1-Databar Expanded Stacked", 12, "Databar", true, false, false, "Segments Wide", false, false,
                   false, false, false, true, 0, true, 1, true, 1},
        FamilyCase{"GS1-Databar US Coupon", 12, "Databar", true, false, false, "Segments Wide", false, false, false,
                   false, true, true, 0, true, 0, true, 1},
        FamilyCase{"Data Matrix", 13, "D-matrix", false, false, false, "Matrix Size ", false, true, false, false, false,
                   false, -1, false, 1, false, 1}));

TEST(LoadSpecialCases, Code128SubsetAHidesItsTextAndKeepsTheKeyboardCompanion) {
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("Code 39"));
    cw().controlAs<fw::TextField>("AddonField").setText("abc");
    ASSERT_TRUE(load("Code 128 Subset A"));
    const auto& hide = w3().controlAs<fw::CheckBox>("HideHRCcheck");
    EXPECT_TRUE(hide.value());
    EXPECT_FALSE(hide.enabled());
    EXPECT_TRUE(Module1::theHideHRC);
    EXPECT_FALSE(cw().control("AddonField").visible());
    EXPECT_EQ(text(cw(), "AddonField"), "abc");
    // Any other variant without add-on empties the field and shows the text.
    ASSERT_TRUE(load("Code 128"));
    EXPECT_EQ(text(cw(), "AddonField"), "");
    EXPECT_FALSE(w3().controlAs<fw::CheckBox>("HideHRCcheck").value());
    EXPECT_FALSE(Module1::theHideHRC);
}

TEST(LoadSpecialCases, DataBarSegmentsRowPerVariant) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::ratio = 22;  // a stored value beyond the largest choice
    ASSERT_TRUE(load("GS1-Databar US Coupon"));
    EXPECT_EQ(text(w2(), "DBExpSkdRowsField"), "20");
    EXPECT_TRUE(w2().control("DBExpSkdRowsField").enabled());
    EXPECT_EQ(DatabarModule::GlobalSegsAcross, "20");
    EXPECT_TRUE(Module1::CanAlterWNRatio);
    ASSERT_TRUE(load("GS1-Databar Limited"));
    EXPECT_EQ(text(w2(), "DBExpSkdRowsField"), "");
    EXPECT_FALSE(w2().control("DBExpSkdRowsField").enabled());
    EXPECT_FALSE(w2().control("DBExpSkdArrows").enabled());
    EXPECT_EQ(DatabarModule::GlobalSegsAcross, "");
    EXPECT_EQ(w2().controlAs<fw::StaticText>("WNText").textColor(), kLabelGrey);
    EXPECT_FALSE(Module1::CanAlterWNRatio);
}

TEST(LoadSpecialCases, IssnTakesTheLabelFontAndItsFifthPieceFont) {
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("ISSN"));
    EXPECT_EQ(Module1::LabelFont, "OCR-B");
    EXPECT_EQ(menu(w3(), "LabelFontMenu").text(), "OCR-B");
    EXPECT_TRUE(w3().controlAs<fw::CheckBox>("ShowLabelCheck").value());
    EXPECT_EQ(w3().controlAs<fw::StaticText>("LabelFontText").textColor(), kLabelBlack);
    const auto line = HRCModule::theHRCinfo;
    EXPECT_EQ(Module1::HRCCodeFont, fw::NthFieldB(line, "\t", 57));
}

// ---------------------------------------------------------------- the shipped table

TEST(ShippedTable, EveryRowLoadsIntoTheProgramsWindowsWithoutAnEdit) {
    setUpTables(res::_x_CodeDat::CodeDat());
    ASSERT_GT(Module1::RetCount, 30);
    // Every failure a handler swallows still reaches the reporter.
    std::vector<std::string> failures;
    fw::setExceptionReporter([&](const std::exception* e, const std::string& where, const std::string& routine) {
        failures.push_back(where + "." + routine + ": " + (e ? e->what() : "?"));
    });
    std::vector<std::string> names;
    for (int64_t row = 1; row <= Module1::RetCount; ++row) names.push_back(Module1::BCArray.at(2, row));
    // Forward, then backward: each variant also follows a different one, with the
    // values that one left behind.
    std::vector<std::string> order(names);
    order.insert(order.end(), names.rbegin(), names.rend());
    bool saved = true;
    for (const std::string& name : order) {
        SCOPED_TRACE(name);
        Module1::DetectChange = false;
        saved = !saved;  // both states of the saved flag must come through unchanged
        Module1::HasSavedFile = saved;
        ASSERT_TRUE(load(name));
        EXPECT_EQ(Module1::CodeTypeFound, 1);
        EXPECT_EQ(Module1::HasSavedFile, saved);
        EXPECT_TRUE(failures.empty()) << failures.front();
        failures.clear();
    }
    fw::setExceptionReporter(nullptr);
    // The load hid the palettes.
    EXPECT_FALSE(Module1::Window2().visible());
    EXPECT_FALSE(Module1::Window3().visible());
}

// ---------------------------------------------------------------- lookup and columns

TEST(RowLookup, FormerGs1NamesLoadUnderTheirCurrentNames) {
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("ean/ucc-128"));
    EXPECT_EQ(Module1::CodeTypeFound, 1);
    EXPECT_EQ(Module1::CodeTypeName, "GS1-128");
    EXPECT_EQ(Module1::myInfoSource, "GS1-128");
    EXPECT_EQ(Module1::PrevCodeName, "GS1-128");
    EXPECT_EQ(Module1::CharsAllowed.substr(Module1::CharsAllowed.size() - 2), fw::Chr(185));
}

TEST(RowLookup, AnUnknownNameLaysTheWindowsOutForTheUnchangedVariant) {
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("code 39"));
    EXPECT_EQ(Module1::CodeTypeName, "Code 39");
    EXPECT_TRUE(load("No Such Code"));
    EXPECT_EQ(Module1::CodeTypeFound, 0);
    EXPECT_EQ(Module1::CodeTypeName, "Code 39");
    EXPECT_EQ(Module1::myInfoSource, "No Such Code");
}

TEST(RowLookup, ATableNarrowerThanItsColumnsFailsTheLoad) {
    setUpTables("1\tShort\tinfo\r");
    EXPECT_FALSE(load("Short"));
}

TEST(RowLookup, InitialMagnificationFollowsTheRowBeingLoaded) {
    std::string table = readFixture("CodeDat-families.txt");
    // A copy of the EAN-13 row that starts at 80 %.
    std::string ean = fw::NthFieldB(table, "\r", 1);
    std::string row80;
    for (int64_t i = 1; i <= fw::CountFieldsB(ean, "\t"); ++i) {
        std::string f = fw::NthFieldB(ean, "\t", i);
        if (i == 2) f = "EAN-13 Small";
        if (i == 6) f = "80";
        row80 += (i > 1 ? "\t" : "") + f;
    }
    setUpTables(table + row80 + "\r");
    Module1::SavedMag = 0;  // show the variant's own starting size
    ASSERT_TRUE(load("EAN-13"));
    EXPECT_EQ(Module1::InitialMag, 100);
    ASSERT_TRUE(load("EAN-13 Small"));
    EXPECT_EQ(Module1::InitialMag, 80);
    EXPECT_EQ(Module1::mag, 80);
    EXPECT_EQ(text(w2(), "MagField"), "80.0");  // one-row size menu: percent display
}

// ---------------------------------------------------------------- sound loads

TEST(SoundLoads, QrQualityFromAnotherFamilysBearerValueStaysOnTheMenu) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::SavedBearerBars = 3;  // "Horizontal Rule" of a linear code
    ASSERT_TRUE(load("QR Code"));
    EXPECT_EQ(menu(w2(), "QtySizeMenu").listIndex(), 3);
    EXPECT_EQ(Module1::BearerBars, 2);
    Module1::SavedBearerBars = -1;
    ASSERT_TRUE(load("QR Code"));
    EXPECT_EQ(menu(w2(), "QtySizeMenu").listIndex(), 0);
}

TEST(SoundLoads, SavedAlternativeCheckOfAnotherVariantStaysOnThePopup) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::PrefsLoading = true;
    Module1::SpecialCheck = 1;  // saved with a variant that had an alternative method
    ASSERT_TRUE(load("EAN-13"));
    EXPECT_EQ(menu(w2(), "AlogorithmPopup").rowCount(), 1);
    EXPECT_EQ(menu(w2(), "AlogorithmPopup").listIndex(), 0);
    // A variant with a structure, loaded twice, keeps one alternative row.
    Module1::PrefsLoading = false;
    ASSERT_TRUE(load("GS1-128 Kaldor 1"));
    ASSERT_TRUE(load("GS1-128 Kaldor 1"));
    EXPECT_EQ(menu(w2(), "AlogorithmPopup").rowCount(), 2);
    EXPECT_EQ(menu(w2(), "AlogorithmPopup").list(1), "Mod10_1 (3-20)");
    EXPECT_EQ(Module1::SpecialCheckStart, 3);
    EXPECT_EQ(Module1::SpecialCheckStop, 20);
}

TEST(SoundLoads, ALoadDoesNotMarkTheDocumentUnsaved) {
    setUpTables(readFixture("CodeDat-families.txt"));
    // Even a handler that clears the saved flag on every change cannot make a
    // load look like an edit.
    w2().controlAs<fw::TextField>("XtraQZField").TextChange = [] { Module1::HasSavedFile = false; };
    APP::XtraQZ = 2;
    Module1::HasSavedFile = true;
    ASSERT_TRUE(load("QR Code"));
    ASSERT_TRUE(load("Code 39"));
    EXPECT_TRUE(Module1::HasSavedFile);
}

TEST(SoundLoads, MissingFontsDoNotStopAScriptedLoad) {
    setUpTables(readFixture("CodeDat-families.txt"));
    // OCR-B is not installed now.
    EPSModule::theFontlist.at(3, 1) = "Courier";
    for (int c : {1, 3, 5}) SettingsModule::theFontArray.at(4, c) = "Courier";
    fw::clearShownMessages();
    Module1::ScriptLoading = true;
    ASSERT_TRUE(load("EAN-13"));
    EXPECT_TRUE(fw::shownMessages().empty());
    EXPECT_EQ(Module1::MissingFontsReport, "The following font was not found: OCR-B");
    Module1::ScriptLoading = false;
    ASSERT_TRUE(load("EAN-13"));
    ASSERT_EQ(fw::shownMessages().size(), 1u);
    EXPECT_EQ(fw::shownMessages().at(0).message, "The following font was not found: OCR-B");
}

TEST(SoundLoads, MissingFontReportNamesEachFontOnce) {
    Module1::MyMissingHRCFonts = "OCR-B,ocr-b,OCR-B";
    Module1::ScriptLoading = true;
    Module1::HRCMissingFonts();
    EXPECT_EQ(Module1::MissingFontsReport, "The following font was not found: OCR-B");
    Module1::MyMissingHRCFonts = "OCR-B,Helvetica,OCR-B";
    Module1::HRCMissingFonts();
    EXPECT_EQ(Module1::MissingFontsReport, "The following fonts were not found: OCR-B,Helvetica");
}

// ---------------------------------------------------------------- heights and sizes

TEST(Heights, QrHeightFollowsTheMatrixAndMagnification) {
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("QR Code"));
    Module1::DetectChange = true;
    qrModuleTKD::matrixsize_qr = 25;  // version 2
    Module1::mag = 150;
    Module1::UpdateCodeHeight();
    EXPECT_DOUBLE_EQ(Module1::myheight, 37.5);
    EXPECT_EQ(text(w2(), "HeightField"), "37.500");
    menu(w2(), "MeasUnits").setListIndex(1);
    Module1::UpdateCodeHeight();
    EXPECT_EQ(text(w2(), "HeightField"), "1.476");
}

TEST(Heights, RecommendedBarHeightScalesWithMagnification) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::SavedMag = 80;
    ASSERT_TRUE(load("EAN-13"));
    EXPECT_DOUBLE_EQ(Module1::mag, 80);
    Module1::DetectChange = true;
    Module1::UpdateCodeHeight();
    EXPECT_NEAR(Module1::myheight, 18.28, 1e-9);
    EXPECT_EQ(text(w2(), "HeightField"), "18.280");
    menu(w2(), "MeasUnits").setListIndex(1);
    Module1::UpdateCodeHeight();
    EXPECT_EQ(text(w2(), "HeightField"), ".720");
    // With the recommended height off the user's height stands.
    Module1::RecommendedHeightCheck = "false";
    Module1::mag = 100;
    Module1::UpdateCodeHeight();
    EXPECT_EQ(text(w2(), "HeightField"), ".720");
    // Nothing moves while a load is under way.
    Module1::RecommendedHeightCheck = "true";
    Module1::DetectChange = false;
    Module1::UpdateCodeHeight();
    EXPECT_EQ(text(w2(), "HeightField"), ".720");
}

// The height working of a palette's handler that runs while a batch runs (in
// one of the run's event turns) is the design's the windows show: the field
// shows it, and the run's height text, which its records are made with, stays
// the run's.
TEST(Heights, APalettesHeightWorkingDuringARunIsTheDesigns) {
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("EAN-13"));
    Module1::DetectChange = true;
    Module1::RecommendedHeightCheck = "true";
    Module1::mag = 100;
    Module1::UpdateCodeHeight();
    ASSERT_EQ(text(w2(), "HeightField"), "22.850");
    batch::BatchRun run;
    run.GlobalmeasUnitslistIndex = 1;
    run.GlobalHeightFieldText = "1";
    {
        const batch::RunScope scope(run);
        Module1::mag = 80;
        Module1::UpdateCodeHeight();
        EXPECT_EQ(text(w2(), "HeightField"), "18.280");
    }
    EXPECT_EQ(run.GlobalHeightFieldText, "1");
    EXPECT_FALSE(BatchWindowSnapshot::BatchProcessing);
    Module1::mag = 100;
}

struct NarrowBarCase {
    int64_t units;
    const char* unit;
    const char* field;
};

class NarrowBarDisplay : public ::testing::TestWithParam<NarrowBarCase> {};

TEST_P(NarrowBarDisplay, ShowsTheNarrowBarInThePalettesUnit) {
    const auto& c = GetParam();
    setUpTables(readFixture("CodeDat-families.txt"));
    ASSERT_TRUE(load("EAN-13"));  // creates the palette
    Module1::MicronText = c.units == 1 ? "0" : "1";
    menu(w2(), "MeasUnits").setListIndex(c.units);
    Module1::MagOrNarrowBarSelected = "1";
    ASSERT_TRUE(load("Code 39"));                       // X 0.25 mm at 100 %
    ASSERT_TRUE(load("GS1-Databar Expanded Stacked"));  // X 0.33 mm at 100 %, sized by narrow bar too
    EXPECT_EQ(menu(w2(), "MagMenu").listIndex(), 1);
    EXPECT_EQ(w2().controlAs<fw::StaticText>("MagOrNBStaticText").text(), c.unit);
    EXPECT_EQ(text(w2(), "MagField"), c.field);
}

INSTANTIATE_TEST_SUITE_P(Units, NarrowBarDisplay,
                         ::testing::Values(NarrowBarCase{0, "mm", ".33"}, NarrowBarCase{1, "in", ".0130"}));

TEST(Sizes, MagnificationIsClampedToTheVariantsLimits) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::MagOrNarrowBarSelected = "";
    Module1::SavedMag = 150;
    ASSERT_TRUE(load("ITF-14 + 6 Wide"));  // 48.7 % to 100 %
    EXPECT_DOUBLE_EQ(Module1::mag, 100);
    EXPECT_EQ(text(w2(), "MagField"), "100.0");
    EXPECT_EQ(Module1::MagOrNarrowBarSelected, "0");
    EXPECT_NEAR(Module1::NarrowBarMM, 1.016, 1e-12);
}

TEST(FixedLength, FixedAndVariableVariants) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::BCLen = 8;
    ASSERT_TRUE(load("EAN-13"));
    auto& box = w2().controlAs<fw::CheckBox>("FixedLengthCheckBox");
    EXPECT_TRUE(box.value());
    EXPECT_FALSE(box.enabled());
    EXPECT_EQ(text(w2(), "FixedLengthField"), "13");
    EXPECT_EQ(Module1::BCLen, 13);
    Module1::BCLen = 60;
    ASSERT_TRUE(load("Code 128"));  // 1 to 48 characters
    EXPECT_FALSE(box.value());
    EXPECT_TRUE(box.enabled());
    EXPECT_FALSE(w2().control("FixedLengthField").visible());
    EXPECT_EQ(Module1::BCLen, 48);
    EXPECT_EQ(Module1::MaxChars, 48);
}

// ---------------------------------------------------------------- extra texts

struct OffsetCase {
    const char* micronText;
    const char* x;
    const char* y;
};

class ExtraTextOffsets : public ::testing::TestWithParam<OffsetCase> {};

TEST_P(ExtraTextOffsets, ShowTheStoredOffsetsInThePalettesUnit) {
    const auto& c = GetParam();
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::MicronText = c.micronText;
    Module1::Microns = Module1::MicronText == "1";
    Module1::ET1String = "\t\tHello\t3\t3.937\t1\t\tArial\t2.48\tArial";
    Module1::ET1CheckFlag = "1";
    ASSERT_TRUE(load("EAN-13"));
    EXPECT_EQ(text(w3(), "Offset1x"), c.x);
    EXPECT_EQ(text(w3(), "Offset1y"), c.y);
    EXPECT_EQ(text(w3(), "Size1EditField"), "6.3");
    EXPECT_DOUBLE_EQ(Module1::text1size, 6.3);
    EXPECT_EQ(text(w3(), "Text1Field"), "Hello");
    EXPECT_TRUE(w3().controlAs<fw::CheckBox>("ETCheck").value());
    EXPECT_TRUE(w3().controlAs<fw::RadioButton>("RadioButton3").value());
    EXPECT_EQ(Module1::TextOrigin1, 3);
    // An empty record: size 6.299, origin 0, top-left button switched off by it.
    EXPECT_EQ(text(w3(), "Size2EditField"), "6.299");
    EXPECT_TRUE(w3().controlAs<fw::RadioButton>("RadioButton9").value());
    EXPECT_EQ(menu(w3(), "TextFontMenu1").text(), "Arial");
}

INSTANTIATE_TEST_SUITE_P(Units, ExtraTextOffsets,
                         ::testing::Values(OffsetCase{"1", "10", "-2.54"}, OffsetCase{"0", "0.39", "-0.1"}));

TEST(DataImport, PositionMenusFollowTheLongestData) {
    setUpTables(readFixture("CodeDat-families.txt"));
    Module1::From1Data = 3;
    Module1::To1Data = 7;
    Module1::From2Data = 120;
    Module1::To2Data = 0;
    ASSERT_TRUE(load("EAN-13"));
    fw::Window& d1 = DataimpDrawer::instance();
    EXPECT_EQ(menu(d1, "FromMenu").rowCount(), 13);
    EXPECT_EQ(menu(d1, "FromMenu").text(), "3");
    EXPECT_EQ(menu(d1, "ToMenu").text(), "7");
    ASSERT_TRUE(load("QR Code"));  // 2953 characters: positions up to 100
    fw::Window& d2 = DataimpDrawer2::instance();
    EXPECT_EQ(menu(d2, "FromMenu").rowCount(), 100);
    EXPECT_EQ(menu(d2, "FromMenu").text(), "100");
    EXPECT_EQ(menu(d2, "ToMenu").listIndex(), -1);
    EXPECT_EQ(Module1::From2Data, 120);
}

// ---------------------------------------------------------------- key filter

struct KeyCase {
    const char* what;
    const char* key;
    const char* mode;
    bool swallowed;
};

inline void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.what; }

class KeyFilter : public ::testing::TestWithParam<KeyCase> {};

TEST_P(KeyFilter, PassesOnlyWhatANumberNeeds) {
    const auto& c = GetParam();
    fw::TextField& f = w2().controlAs<fw::TextField>("MagField");
    f.setText("12");
    EXPECT_EQ(Module1::myKeydownFilter(f, c.key, c.mode), c.swallowed);
    EXPECT_EQ(f.text(), "12");
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeyFilter,
    ::testing::Values(KeyCase{"digit", "7", "", false}, KeyCase{"point", ".", "", false},
                      KeyCase{"letter", "a", "", true}, KeyCase{"space", " ", "", true},
                      KeyCase{"minus in a signed field", "-", "-", false}, KeyCase{"minus elsewhere", "-", "", true},
                      KeyCase{"plus", "+", "-", true}, KeyCase{"up arrow", "\x1e", "", true},
                      KeyCase{"down arrow", "\x1f", "", true}, KeyCase{"left arrow", "\x1c", "", false},
                      KeyCase{"right arrow", "\x1d", "", false}, KeyCase{"tab", "\t", "", false},
                      KeyCase{"return", "\r", "", false}, KeyCase{"enter", "\x03", "", false},
                      KeyCase{"escape", "\x1b", "", false}, KeyCase{"backspace", "\b", "", false},
                      KeyCase{"forward delete", "\x7f", "", false}, KeyCase{"beyond ASCII", "\xc3\xa9", "", true}));

struct CommaCase {
    const char* before;
    int64_t selStart, selLength;
    const char* after;
    int64_t caret;
};

class KeyFilterComma : public ::testing::TestWithParam<CommaCase> {};

TEST_P(KeyFilterComma, BecomesAPointOverTheSelection) {
    const auto& c = GetParam();
    fw::TextField& f = w2().controlAs<fw::TextField>("MagField");
    f.setText(c.before);
    f.setSelStart(c.selStart);
    f.setSelLength(c.selLength);
    EXPECT_TRUE(Module1::myKeydownFilter(f, ",", ""));
    EXPECT_EQ(f.text(), c.after);
    EXPECT_EQ(f.selStart(), c.caret);
    EXPECT_EQ(f.selLength(), 0);
}

INSTANTIATE_TEST_SUITE_P(Commas, KeyFilterComma,
                         ::testing::Values(CommaCase{"12.5", 2, 0, "12..5", 3}, CommaCase{"123", 1, 1, "1.3", 2},
                                           CommaCase{"", 0, 0, ".", 1}));

// ---------------------------------------------------------------- dimension-row places

// The Dimensions tab shares its controls between the layouts: each layout puts
// the ones it uses in their places and parks the rest, whatever layout came
// before (QR Code to Data Matrix and back, and back to a ratio code).
TEST(LoadSpecialCases, TheDimensionRowsTakeTheirPlacesWhateverCameBefore) {
    struct Place {
        const char* control;
        int left, top, width, height;  // -1: the layout leaves it as it was
        int shown;                     // 1 shown, 0 hidden, -1 not looked at
        const char* caption = nullptr;
    };
    const std::vector<Place> ratio = {
        {"WNText", 27, 65, 116, 19, 1, "Wide/Narrow Ratio"},
        {"WNField", 149, 65, 58, 22, 1},
        {"RatioArrows", 212, 64, 13, 23, 1},
        {"RecHeightText", 5, 92, 120, 19, 1},
        {"RecHeightCheck", 129, 91, 17, 19, 1},
        {"QtySizeText", -1, -1, -1, 10, 0},
        {"QtySizeMenu", 241, 154, 10, 10, 0},
        {"QRversionTitle", -1, -1, -1, -1, 0},
        {"QRversionValue", 7, 140, 10, 10, 0},
        {"DMSizeMenu", 15, -1, 22, -1, 0},
        {"DMShapeMenu", -1, -1, -1, -1, 0},
    };
    const std::vector<Place> databar = {
        {"WNText", 35, 65, 89, 22, 1, "Segments Wide"},
        {"RatioArrows", 212, 64, 13, 23, -1},
        {"RecHeightText", 5, 92, 120, 19, 1},
        {"RecHeightCheck", 129, 91, 17, 19, 1},
        {"QtySizeMenu", 241, 154, 10, 10, 0},
        {"QRversionValue", 7, 140, 10, 10, 0},
        {"DMSizeMenu", 15, -1, 22, -1, 0},
        {"DMShapeMenu", -1, -1, -1, -1, 0},
    };
    const std::vector<Place> qr = {
        {"WNText", 241, 154, 9, 11, 0},         {"WNField", 241, 65, 9, 9, 0},
        {"RatioArrows", 10, 162, 9, 9, 0},      {"RecHeightText", 7, 140, 9, 9, 0},
        {"RecHeightCheck", 8, 151, 9, 9, 0},    {"QtySizeText", 12, 86, 60, 20, 1, "Quality"},
        {"QtySizeMenu", 86, 86, 140, 20, 1},    {"QRversionTitle", 15, 115, 60, 20, 1, "Version"},
        {"QRversionValue", 87, 115, 60, 20, 1}, {"DMSizeMenu", -1, -1, -1, -1, 0},
        {"DMShapeMenu", -1, -1, -1, -1, 0},
    };
    const std::vector<Place> matrix = {
        {"WNText", 55, 76, 155, -1, 1, "Matrix Size "},
        {"WNField", -1, -1, -1, -1, 0},
        {"RatioArrows", 212, 64, 13, 23, 0},
        {"RecHeightText", 5, 92, 120, 19, 0},
        {"RecHeightCheck", 53, 110, 17, 19, 0},
        {"QtySizeText", 53, 113, -1, 10, 1, ""},
        {"QtySizeMenu", 241, 154, 10, 10, 0},
        {"QRversionTitle", 22, 110, -1, -1, 1, "Shape"},
        {"QRversionValue", 7, 140, 10, 10, 0},
        {"DMSizeMenu", 129, 75, 94, -1, 1},
        {"DMShapeMenu", 129, 110, 94, -1, 1},
    };
    struct Step {
        const char* name;
        const std::vector<Place>* places;
        bool qrControls;  // the code window's format menu, its label and Edit
    };
    const Step steps[] = {
        {"Code 39", &ratio, false},      {"QR Code", &qr, true},     {"Data Matrix", &matrix, false},
        {"QR Code", &qr, true},          {"Code 39", &ratio, false}, {"GS1-Databar Limited", &databar, false},
        {"Data Matrix", &matrix, false}, {"Code 39", &ratio, false},
    };
    setUpTables(readFixture("CodeDat-families.txt"));
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        ASSERT_TRUE(load(s.name));
        for (const Place& p : *s.places) {
            SCOPED_TRACE(p.control);
            const fw::Control& c = w2().control(p.control);
            if (p.left >= 0) EXPECT_EQ(c.left(), p.left);
            if (p.top >= 0) EXPECT_EQ(c.top(), p.top);
            if (p.width >= 0) EXPECT_EQ(c.width(), p.width);
            if (p.height >= 0) EXPECT_EQ(c.height(), p.height);
            if (p.shown >= 0) EXPECT_EQ(c.visible(), p.shown == 1);
            if (p.caption) EXPECT_EQ(w2().controlAs<fw::StaticText>(p.control).text(), p.caption);
        }
        if (s.places == &matrix) {
            EXPECT_FALSE(w2().control("DMSizeMenu").enabled());
            EXPECT_TRUE(w2().control("DMShapeMenu").enabled());
        }
        EXPECT_EQ(cw().control("FormatMenu").visible(), s.qrControls);
        EXPECT_EQ(cw().control("FormatText").visible(), s.qrControls);
        EXPECT_EQ(cw().control("QREditButton").visible(), s.qrControls);
    }
}
