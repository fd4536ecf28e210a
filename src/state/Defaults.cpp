// Start-up defaults, the factory values, the factory reset and window placement.
#include <cmath>
#include <ctime>

#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/Neighbours.h"
#include "state/SettingsModule.h"
#include "state/Windows.h"

namespace Module1 {

namespace {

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
    auto& w = state::Windows();
    double offset = localGMTOffsetHours();
    HRCModule::theUseOutlines = true;
    VanillaPrefs = true;
    writeBuiltInColours();

    std::string codeType = myDefaultCodeType(offset);
    bool upc = codeType == "UPC-A";
    SavedBCLen = upc ? 12 : 13;
    CodeTypeNumber = upc ? 4 : 1;
    CodeTypeName = codeType;
    w.CodeWindow.DataFieldText = std::string(upc ? 12 : 13, '0');
    AlphaOrNum = "N";
    SavedDataKind = 0;
    w.Window2.VerifyMenu = 0;
    SavedVerifyMenuSelection = 0;

    SavedMag = 100.0;
    SavedHeight = 0.0;
    RecommendedHeightCheck = "true";
    MagOrNarrowBarSelected = "0";
    BarHeightPopup = "0";
    MicronText = "1";
    w.CodeWindow.Title = "untitled";
    Window2left = 425;
    Window2top = 100;
    Window3left = 425;
    Window3top = 300;
    w.CodeWindow.geom.Top = 100;
    w.CodeWindow.geom.Left = 15;
    w.CodeWindow.geom.Width = 400;
    TempCWHeight = 370;
    w.CodeWindow.AddonFieldText.clear();
    if (w.Window2.MeasUnits == 1) w.Window2.SetMeasUnits(0);
    LMI = 0;
    InfoOpen = 0;
    FullASCIIModule::theC39FullASCIIDelSetting = "%T";
    ShortNames = false;
    ISBNModule::theAddonCheck = false;
    ISBNModule::CheckHyphenation = false;
    APP::BearAdj = 4.8;
    APP::BearAdjIn = 0.189;
    APP::RecBearer = true;
    w.Window2.BearerField = fw::Str(APP::BearAdj);
    w.Window2.BearerFieldTextColor = fw::colors::Black;
    w.Window2.RecBearerCheck = APP::RecBearer;
}

void SETDEFAULTS() {
    fw::guard("Module1", "SETDEFAULTS", [] {
        auto& w = state::Windows();
        // Step 1: values that hold before anything is read.
        w.FileQuitShortcut = "Q";
        theHideHRC = false;
        DrawerOpen = false;
        Drawer2Open = false;
        w.Window3.DisclosureTriangle1 = false;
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
        w.Window2.WNField = fw::Str(ratio);
        mag = 100.0;
        w.Window2.MagField = "100";
        GripAmountMM = 0;
        GripAmountIn = 0.0;
        w.Window2.HeightField = fw::Format(myheight, "#.000");
        w.Window2.HeightArrowsEnabled = false;
        w.Window2.HeightFieldEnabled = false;
        BarHeightSelected = true;
        w.Window3.ColorTabColumnWidths = "70%,30%";
        w.Window3.GripField = "0";
        w.CodeWindow.hScrollLineStep = 50;
        w.CodeWindow.vScrollLineStep = 50;
        BarWidAdj = 0;
        w.Window2.BWAField = "0";
        DevComp = 0;
        w.Window2.DevCompField = "0";
        BCLen = 8;
        beeped = 0;
        Microns = true;
        if (w.Window2.MeasUnits == 1) w.Window2.SetMeasUnits(0);
        BWAInches = 0.0;
        DCInches = 0.0;
        myBarColor = fw::RGB(0, 0, 0);
        MyBGColor = fw::RGB(255, 255, 255);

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
        if (InfoOpen == 1) {
            w.CodeWindow.DisclosureTriangle1 = true;
            if (!w.CodeWindow.Separator2Visible) w.CodeWindow.OpenInfo();
        } else {
            w.CodeWindow.DisclosureTriangle1 = false;
            if (w.CodeWindow.Separator2Visible) w.CodeWindow.CloseInfo();
        }
        w.CodeWindow.geom.Height = TempCWHeight;
        Microns = (w.Window2.MeasUnits == 0);
        myInfoSource = CodeTypeName;
        EPSModule::myFontParser();
        myMakeFontList();
        HRCModule::myBaseFonts();
    });
}

void ResetDefaults() {
    fw::guard("Module1", "ResetDefaults", [] {
        auto& w = state::Windows();
        writeBuiltInColours();
        CodeTypeNumber = 5;
        CodeTypeName = "Code 39";
        w.CodeWindow.DataFieldText.clear();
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
        w.CodeWindow.geom.Top = 100;
        w.CodeWindow.geom.Left = 15;
        w.CodeWindow.geom.Width = 400;
        TempCWHeight = 370;
        w.CodeWindow.AddonFieldText.clear();
        if (w.Window2.MeasUnits == 1) w.Window2.SetMeasUnits(0);
        APP::RecBearer = true;
        w.Window2.BearerField = "4.80";
        APP::BearAdj = 4.8;
        w.Window2.RecBearerCheck = true;
        w.Window2.BearerArrowsEnabled = false;
        w.Window2.BearerFieldEnabled = false;
        LMI = 0;
        InfoOpen = 0;
        // The colour rows in use may have named user colours that are gone now;
        // fall back to black bars on white rather than keep an index past the table.
        if (CurrentBarColorRow < 0 || CurrentBarColorRow > 5) CurrentBarColorRow = 0;
        if (CurrentBGColorRow < 0 || CurrentBGColorRow > 5) CurrentBGColorRow = 1;
    });
}

void myWindowFix() {
    fw::guard("Module1", "myWindowFix", [] {
        auto& w = state::Windows();
        const double W = double(w.ScreenWidth), H = double(w.ScreenHeight);
        auto half = [](double v) { return int64_t(std::trunc(v)); };
        if (CodeWindowExists) {
            auto& g = w.CodeWindow.geom;
            if (H - 20 < double(g.Top)) g.Top = half(H / 2 - 20);
            if (W - 30 < double(g.Left)) g.Left = half(W / 2 - 30);
            if (g.Width < 200) g.Width = 400;
            if (g.Height < 100) g.Height = 300;
        }
        if (SettingsModule::Window2Exists) {
            if (H - 20 < double(Window2top)) Window2top = half(H / 2 - 92);
            if (W - 30 < double(Window2left)) Window2left = half(W / 2);
            if (w.Window2.Width < 250) w.Window2.Width = 265;
            if (w.Window2.Height < 170) w.Window2.Height = 180;
        }
        if (SettingsModule::Window3Exists) {
            if (H - 20 < double(Window3top)) Window3top = half(H / 2 + 92);
            if (W - 30 < double(Window3left)) Window3left = half(W / 2 + 30);
            if (w.Window3.Width < 250) w.Window3.Width = 265;
            if (w.Window3.Height < 170) w.Window3.Height = 180;
        }
    });
}

}  // namespace Module1
