// Start-up defaults, the factory values, the factory reset and window placement.
#include <cmath>
#include <ctime>

#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "framework/views.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace Module1 {

namespace {

CodeWindow& cw() { return CodeWindow::instance(); }

// Metric when the palette shows inches. Through the palette's own change of units,
// as a user's choice would go.
void unitsToMetric() {
    if (Window2().MeasUnits.listIndex() == 1) Window2().MeasUnits.setListIndex(0);
}

const char* const kBuiltInColours[6][6] = {
    {"0", "0", "0", "0", "1", "Black"},   {"0", "0", "0", "0", "0", "White"},
    {"0", "0", "0", "0", "0", "None"},    {"0", "1", "0", "0", "0", "Cyan"},
    {"0", "0", "1", "0", "0", "Magenta"}, {"0", "0", "0", "1", "0", "Yellow"},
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

double localGMTOffsetHours() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return double(local.tm_gmtoff) / 3600.0;
}

}  // namespace

bool myStringBoolean(const std::string& s) { return fw::eq(s, "True") || s == "1"; }

std::string myDefaultCodeType(double gmtOffsetHours) {
    int64_t z = int64_t(std::trunc(gmtOffsetHours));
    return (z > -10 && z < -3) ? "UPC-A" : "EAN-13 Alternative";
}

void mySetFactoryValues() {
    WindowTwo& w2 = Window2();
    double offset = localGMTOffsetHours();
    HRCModule::theUseOutlines = true;
    VanillaPrefs = true;
    writeBuiltInColours();

    std::string codeType = myDefaultCodeType(offset);
    bool upc = codeType == "UPC-A";
    SavedBCLen = upc ? 12 : 13;
    CodeTypeNumber = upc ? 4 : 1;
    CodeTypeName = codeType;
    cw().DataField.setText(std::string(upc ? 12 : 13, '0'));
    AlphaOrNum = "N";
    SavedDataKind = 0;
    w2.VerifyMenu.setListIndex(0);
    SavedVerifyMenuSelection = 0;

    SavedMag = 100.0;
    SavedHeight = 0.0;
    RecommendedHeightCheck = "true";
    MagOrNarrowBarSelected = "0";
    BarHeightPopup = "0";
    MicronText = "1";
    cw().setTitle("untitled");
    Window2left = 425;
    Window2top = 100;
    Window3left = 425;
    Window3top = 300;
    cw().setTop(100);
    cw().setLeft(15);
    cw().setWidth(400);
    TempCWHeight = 370;
    cw().AddonField.setText("");
    unitsToMetric();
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
        // an earlier one in the same process starts from a clean design too.
        state::startDesignFrom(state::Design{}, false);
        if (fw::MenuItem* quit = fw::app().menuBar.find("FileQuit")) quit->setShortcut("Q");
        theHideHRC = false;
        DrawerOpen = false;
        Drawer2Open = false;
        w3.DisclosureTriangle1.setValue(false);
        ET1String = joinTab({"0", "0", "", "2", "0", "0", "0", "Arial", "6.3", "Arial"});
        ET2String = joinTab({"0", "0", "", "3", "0", "0", "0", "Arial", "6.3", "Arial"});
        From1Data = 1; To1Data = 1; Counting1Data = true; Export1On = false;
        From2Data = 1; To2Data = 1; Counting2Data = true; Export2On = false;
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
        else mySetFactoryValues();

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
        CodeTypeNumber = 5;
        CodeTypeName = "Code 39";
        cw().DataField.setText("");
        SavedMag = 100.0;
        SavedHeight = 0.0;
        RecommendedHeightCheck = "true";
        MagOrNarrowBarSelected = "0";
        BarHeightPopup = "0";
        MicronText = "1";
        Window2left = 425;
        Window2top = 100;
        Window3left = 425;
        Window3top = 250;
        cw().setTop(100);
        cw().setLeft(15);
        cw().setWidth(400);
        TempCWHeight = 370;
        cw().AddonField.setText("");
        unitsToMetric();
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
