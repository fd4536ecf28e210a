// The start-up's filling of the windows: the defaults, the prefs applied to the
// windows, the factory values, the factory reset and the windows' placement.
#include <cmath>
#include <ctime>

#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/AppState.h"
#include "state/CodeVariants.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "state/HRCTables.h"
#include "state/PostScriptGlyphTable.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "framework/views.h"
#include "ui/CodeWindow.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace Module1 {

using namespace prefslines;

namespace {

CodeWindow& cw() { return CodeWindow::instance(); }

// Metric when the palette shows inches. Through the palette's own change of units,
// as a user's choice would go.
void unitsToMetric() {
    if (Window2().MeasUnits.listIndex() == 1) Window2().MeasUnits.setListIndex(0);
}

const char* const kBuiltInColours[6][6] = {
    {"0", "0", "0", "0", "1", "Black"}, {"0", "0", "0", "0", "0", "White"},   {"0", "0", "0", "0", "0", "None"},
    {"0", "1", "0", "0", "0", "Cyan"},  {"0", "0", "1", "0", "0", "Magenta"}, {"0", "0", "0", "1", "0", "Yellow"},
};

void writeBuiltInColours() {
    CMYKArray.Redim(5, 8);
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) CMYKArray.at(r, c) = kBuiltInColours[r][c];
}

std::string joinTab(std::initializer_list<const char*> fields) {
    std::string out;
    bool first = true;
    for (const char* f : fields) {
        if (!first) out += '\t';
        out += f;
        first = false;
    }
    return out;
}

// What the factory values and the factory reset give alike: the stored sizes
// and choices of a design with no prefs, the palettes' and the code window's
// places, no add-on and metric units. The text palette stands at `window3Top`:
// a start-up without prefs puts it at 300, the reset at 250.
void factoryPlaces(int64_t window3Top) {
    SavedMag = 100.0;
    SavedHeight = 0.0;
    RecommendedHeightCheck = "true";
    MagOrNarrowBarSelected = "0";
    BarHeightPopup = "0";
    MicronText = "1";
    Window2left = 425;
    Window2top = 100;
    Window3left = 425;
    Window3top = window3Top;
    cw().setTop(100);
    cw().setLeft(15);
    cw().setWidth(400);
    TempCWHeight = 370;
    cw().AddonField.setText("");
    unitsToMetric();
}

double localGMTOffsetHours() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return double(local.tm_gmtoff) / 3600.0;
}

}  // namespace

void mySetFactoryValues() {
    WindowTwo& w2 = Window2();
    double offset = localGMTOffsetHours();
    HRCModule::theUseOutlines = true;
    VanillaPrefs = true;
    writeBuiltInColours();

    std::string codeType = myDefaultCodeType(offset);
    bool upc = state::variantOf(codeType) == state::Variant::UPCA;
    SavedBCLen = upc ? 12 : 13;
    CodeTypeNumber = upc ? family::UPC : family::EAN;
    CodeTypeName = codeType;
    cw().DataField.setText(std::string(upc ? 12 : 13, '0'));
    AlphaOrNum = "N";
    SavedDataKind = 0;
    w2.VerifyMenu.setListIndex(0);
    SavedVerifyMenuSelection = 0;

    cw().setTitle("untitled");
    factoryPlaces(300);
    LMI = 0;
    InfoOpen = 0;
    FullASCIIModule::theC39FullASCIIDelSetting = "%T";
    ShortNames = false;
    ISBNModule::theAddonCheck = false;
    ISBNModule::CheckHyphenation = false;
    w2.BearerField.setText(fw::Str(4.8));
    w2.BearerField.setTextColor(fw::colors::Black);
    w2.RecBearerCheck.setValue(true);
    // The bearer field's and box's handlers work the widths out again from the shown
    // text; the factory widths are the stored ones, in both units.
    APP::BearAdj = 4.8;
    APP::BearAdjIn = 0.189;
    APP::RecBearer = true;
}

void SETDEFAULTS() {
    fw::guard("Module1", "SETDEFAULTS", [] {
        WindowTwo& w2 = Window2();
        WindowThree& w3 = Window3();
        // Step 1: values that hold before anything is read. A start-up after
        // an earlier one in the same process starts the design afresh too (but
        // for what the palettes hold, which their controls give).
        state::startDesignFrom(state::Design{}, false);
        if (fw::MenuItem* quit = fw::app().menuBar.find("FileQuit")) quit->setShortcut("Q");
        theHideHRC = false;
        DrawerOpen = false;
        Drawer2Open = false;
        w3.DisclosureTriangle1.setValue(false);
        ET1String = joinTab({"0", "0", "", "2", "0", "0", "0", "Arial", "6.3", "Arial"});
        ET2String = joinTab({"0", "0", "", "3", "0", "0", "0", "Arial", "6.3", "Arial"});
        From1Data = 1;
        To1Data = 1;
        Counting1Data = true;
        Export1On = false;
        From2Data = 1;
        To2Data = 1;
        Counting2Data = true;
        Export2On = false;
        IgnoreEvent = true;
        HasSavedFile = true;
        theSep = std::string(1, '\t');
        theCR = std::string(1, '\r');
        NotUnderLocalControl = false;
        DetectChange = false;
        DefaultNameUsed = "0";
        EPSModule::myPSglyphNameArrayPopulate();
        ratio = 2.5;
        CurrentBarColorRow = 0;
        BarCMYColor = fw::Color(0, 0, 0);
        CurrentBGColorRow = 1;
        w2.WNField.setText(fw::Str(ratio));
        mag = 100.0;
        w2.MagField.setText("100");
        GripAmountMM = 0;
        GripAmountIn = 0.0;
        w2.HeightField.setText(fw::Format(myheight, "#.000"));
        w2.HeightArrows.setEnabled(false);
        w2.HeightField.setEnabled(false);
        BarHeightSelected = true;
        w3.ColorTabListBox.setColumnWidths("70%,30%");
        w3.GripField.setText("0");
        cw().hScrollBar.lineStep = 50;
        cw().vScrollBar.lineStep = 50;
        BarWidAdj = 0;
        w2.BWAField.setText("0");
        DevComp = 0;
        w2.DevCompField.setText("0");
        BCLen = 8;
        beeped = 0;
        Microns = true;
        unitsToMetric();
        BWAInches = 0.0;
        DCInches = 0.0;
        myBarColor = fw::RGB(0, 0, 0);
        MyBGColor = fw::RGB(255, 255, 255);
        // These are the values every new design starts from.
        state::keepStartingDesign();

        // Step 2: the code table.
        myParseCodeTable();

        // Step 3: the prefs.
        UseInitialRatio = false;
        PrefsFound = false;
        myReadPrefs();
        if (PrefsFound) myApplyPrefs();
        // Step 4: the factory values when there are no usable prefs.
        else
            mySetFactoryValues();

        // Step 5: common end.
        auto cell = [](int64_t r, int64_t c) -> std::string {
            return (r <= CMYKArray.Ubound1() && c <= CMYKArray.Ubound2()) ? CMYKArray.at(r, c) : std::string();
        };
        if (!fw::eq(cell(0, 4), "1") || !fw::eq(cell(0, 5), "Black") || !fw::eq(cell(3, 1), "1") ||
            !fw::eq(cell(4, 2), "1"))
            ResetDefaults();
        CodeWindow& c = cw();
        if (InfoOpen == 1) {
            c.DisclosureTriangle1.setValue(true);
            if (!c.Separator2.visible()) c.OpenInfo();
        } else {
            c.DisclosureTriangle1.setValue(false);
            if (c.Separator2.visible()) c.CloseInfo();
        }
        // The triangle's handler stays quiet during start-up; it keeps its own copy.
        c.winTri = c.DisclosureTriangle1.value();
        c.setHeight(int(TempCWHeight));
        Microns = (w2.MeasUnits.listIndex() == 0);
        myInfoSource = CodeTypeName;
        EPSModule::myFontParser();
        myMakeFontList();
        HRCModule::myBaseFonts();
    });
    // Filling the controls is no edit: their handlers mark the document unsaved as a
    // user's change would, but the start-up hands over a document with nothing to save.
    if (!DetectChange) HasSavedFile = true;
}

void ResetDefaults() {
    const bool quiet = !DetectChange;
    const bool savedBefore = HasSavedFile;
    fw::guard("Module1", "ResetDefaults", [] {
        WindowTwo& w2 = Window2();
        writeBuiltInColours();
        CodeTypeNumber = family::Code39;
        CodeTypeName = "Code 39";
        cw().DataField.setText("");
        factoryPlaces(250);
        APP::RecBearer = true;
        // The width in inches is left as it was; the field's handler would work it
        // out again from the metric text.
        const double inches = APP::BearAdjIn;
        w2.BearerField.setText("4.80");
        APP::BearAdj = 4.8;
        w2.RecBearerCheck.setValue(true);
        w2.BearerArrows.setEnabled(false);
        w2.BearerField.setEnabled(false);
        APP::RecBearer = true;
        APP::BearAdj = 4.8;
        APP::BearAdjIn = inches;
        LMI = 0;
        InfoOpen = 0;
        // The colour rows in use may have named user colours that are gone now;
        // fall back to black bars on white rather than keep an index past the table.
        if (CurrentBarColorRow < 0 || CurrentBarColorRow > 5) CurrentBarColorRow = 0;
        if (CurrentBGColorRow < 0 || CurrentBGColorRow > 5) CurrentBGColorRow = 1;
    });
    if (quiet) HasSavedFile = savedBefore;
}

void myApplyPrefs() {
    CodeWindow& cw = CodeWindow::instance();
    WindowTwo& w2 = Window2();
    cw.DataField.setText(family::of(CodeTypeNumber).multiLineData ? fw::ReplaceAllB(line(3), "\t", "\r") : line(3));
    SavedMag = numLine(4);
    SavedHeight = numLine(5);
    SavedHeightInches = numLine(6);
    RecommendedHeightCheck = line(7);
    MagOrNarrowBarSelected = line(8);
    BarHeightPopup = line(9);
    BarHeightSelected = fw::eq(line(9), "true");
    MicronText = line(10);
    Window2left = intLine(11);
    Window2top = intLine(12);
    SettingsModule::Window2Exists = true;
    Window3left = intLine(13);
    Window3top = intLine(14);
    SettingsModule::Window3Exists = true;
    if (screenerrors == 0) {
        cw.setLeft(pixels(intLine(15)));
        cw.setTop(pixels(intLine(16)));
        cw.setWidth(pixels(intLine(17)));
        TempCWHeight = intLine(18);
    }
    cw.AddonField.setText(line(19));
    // The checks allow only the menu's two rows; anything else keeps the palette's unit.
    if (int64_t units = intLine(20); units >= 0 && units < w2.MeasUnits.rowCount()) w2.MeasUnits.setListIndex(units);
    APP::Window2MeasUnits_prf = w2.MeasUnits.listIndex();
    NarrowBarMM = numLine(21);
    NarrowBarInches = numLine(22);
    ratio = numLine(23);
    cw.setTitle(line(24));
    APP::CodeWindowTitle_prf = cw.title();
    DefaultNameUsed = line(25);

    int64_t n = intLine(26);
    CMYKArray.Redim(n, 8);
    for (int64_t i = 0; i <= n; ++i)
        for (int64_t j = 0; j <= 8; ++j) CMYKArray.at(i, j) = line(27 + 9 * i + j);

    SettingsModule::theSDoB_b = false;
    std::vector<std::string> names;
    for (int64_t k = 6; k <= CMYKArray.Ubound1(); ++k) names.push_back(CMYKArray.at(k, 5));
    if (!names.empty()) {
        SettingsModule::theSDoB_b = true;
        Window3().ColorTabListBox.addRows(names);
        SetCMYKWindow::instance().ColorListBox.addRows(names);
    }
    SettingsModule::theSDoB_b = false;

    const int64_t a = colourShift();
    CurrentBarColorRow = intLine(a + 36);
    CurrentBGColorRow = intLine(a + 37);
    SavedLMI = intLine(a + 38);
    SavedShowStartStop = intLine(a + 39);
    SavedShortCentreBars = intLine(a + 40);
    SavedShortGuardbars = intLine(a + 41);
    SavedShortAddonbars = intLine(a + 42);
    SavedBearerBars = intLine(a + 43);
    SavedHguages = intLine(a + 44);
    SavedLeftHGuage = intLine(a + 45);
    SavedRightHGuage = intLine(a + 46);
    SavedBarWidAdj = intLine(a + 47);
    SavedDevComp = intLine(a + 48);
    SavedBWAInches = numLine(a + 49);
    SavedDCInches = numLine(a + 50);
    SavedCodeFont = line(a + 51);
    SavedLabelFont = line(a + 52);
    SavedDataKind = intLine(a + 53);
    SavedBCLen = intLine(a + 54);
    SavedFixedLengthChecked = intLine(a + 55);
    SavedVerifyMenuSelection = intLine(a + 56);
    SavedShowLabel = intLine(a + 57);
    SavedGripAmountMM = intLine(a + 58);
    SavedGripAmountIn = numLine(a + 59);
    SavedOverprintChecked = intLine(a + 60);
    SavedMinImizeLength = intLine(a + 61);
    InfoOpen = intLine(a + 62);
    SpecialCheck = intLine(a + 63);

    const int64_t N = lastLine();
    bool extraTexts = false;
    if (N >= a + 73) {
        extraTexts = true;
        // A record whose checked fields failed keeps its factory record.
        if (!PrefsExtraTextFailed(1)) ET1String = HRCModule::myETrotStrip(state::theDesign.texts, line(a + 65), 1);
        if (!PrefsExtraTextFailed(2)) ET2String = HRCModule::myETrotStrip(state::theDesign.texts, line(a + 66), 2);
        ETActiveFlag = line(a + 67);
        ET1CheckFlag = line(a + 68);
        ET2CheckFlag = line(a + 69);
        ET1Style = line(a + 70);
        ET2Style = line(a + 71);
        CodeStyle = line(a + 72);
        theHideHRC = line(a + 73) == "1";
    }
    if (extraTexts && N >= a + 74) LabelStyle = line(a + 74);
    myWindowFix();
    if (N >= a + 88) {
        From1Data = intLine(a + 79);
        To1Data = intLine(a + 80);
        Counting1Data = flagLine(a + 81);
        Export1On = flagLine(a + 82);
        From2Data = intLine(a + 83);
        To2Data = intLine(a + 84);
        Counting2Data = flagLine(a + 85);
        Export2On = flagLine(a + 86);
        CheckUpdates = flagLine(a + 87);
        ShortNames = flagLine(a + 88);
    }
    if (N >= a + 90) {
        ISBNModule::CheckHyphenation = flagLine(a + 89);
        ISBNModule::theAddonCheck = flagLine(a + 90);
    }
    if (N >= a + 91) RemoveAddon = flagLine(a + 91);
    if (N >= a + 92) ISBNModule::theAddonDescription = flagLine(a + 92);
    if (N >= a + 93) FullASCIIModule::theC39FullASCIIDelSetting = line(a + 93);
    if (N >= a + 94) HRCModule::theUseOutlines = flagLine(a + 94);
    if (N >= a + 98) {
        TIFFModule::theJPEGres = intLine(a + 95);
        TIFFModule::theJPEGquality = intLine(a + 96);
        TIFFModule::theTIFFres = intLine(a + 97);
        TIFFModule::theTIFFComp = flagLine(a + 98);
    }
    if (N >= a + 99) {
        APP::XtraQZ = intLine(a + 99);
        w2.XtraQZField.setText(fw::Str(APP::XtraQZ));
    }
    if (N >= a + 102) {
        APP::BearAdj = numLine(a + 100);
        APP::BearAdjIn = numLine(a + 101);
        APP::RecBearer = flagLine(a + 102);
    } else {
        APP::BearAdj = 4.8;
        APP::BearAdjIn = 0.189;
        APP::RecBearer = true;
    }
    if (N >= a + 103) DMShapeMenuIndex = intLine(a + 103);
    if (N >= a + 106) {
        UpdateModule::theCheckOne = flagLine(a + 104);
        UpdateModule::theCheckTwo = flagLine(a + 105);
        UpdateModule::theCheckVersionOld = line(a + 106);
    }
    if (!UpdateModule::theCheckOne && !UpdateModule::theCheckTwo) UpdateModule::theCheckOne = true;
}

void myWindowFix() {
    fw::guard("Module1", "myWindowFix", [] {
        const fw::ScreenSize screen = fw::mainScreenSize();
        const double W = double(screen.width), H = double(screen.height);
        auto half = [](double v) { return int(std::trunc(v)); };
        if (CodeWindowExists && CodeWindow::exists()) {
            CodeWindow& c = cw();
            if (H - 20 < double(c.top())) c.setTop(half(H / 2 - 20));
            if (W - 30 < double(c.left())) c.setLeft(half(W / 2 - 30));
            if (c.width() < 200) c.setWidth(400);
            if (c.height() < 100) c.setHeight(300);
        }
        // The palettes' places are stored, and applied once the start-up has them
        // all; their sizes are corrected on the palettes themselves.
        if (SettingsModule::Window2Exists) {
            if (H - 20 < double(Window2top)) Window2top = half(H / 2 - 92);
            if (W - 30 < double(Window2left)) Window2left = half(W / 2);
            if (WindowTwo::exists()) {
                WindowTwo& p = Window2();
                if (p.width() < 250) p.setWidth(265);
                if (p.height() < 170) p.setHeight(180);
            }
        }
        if (SettingsModule::Window3Exists) {
            if (H - 20 < double(Window3top)) Window3top = half(H / 2 + 92);
            if (W - 30 < double(Window3left)) Window3left = half(W / 2 + 30);
            if (WindowThree::exists()) {
                WindowThree& p = Window3();
                if (p.width() < 250) p.setWidth(265);
                if (p.height() < 170) p.setHeight(180);
            }
        }
    });
}

}  // namespace Module1
