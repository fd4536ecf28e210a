// Reading the prefs file "VRX4.8 Prefs": one value per CR line in a fixed order,
// closed by a checksum line that nothing checks.
#include <algorithm>
#include <filesystem>
#include <cstdint>
#include <optional>

#include "framework/core.h"
#include "framework/files.h"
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
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "ui/SetCMYKWindow.h"
#include "ui/CodeWindow.h"
#include "ui/PrefsWarning.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace Module1 {

namespace {

// A real prefs file is a few kilobytes; anything near this size is not one.
constexpr uint64_t kMaxPrefsBytes = 1024 * 1024;

// Line k of the prefs as read, or "" when the file does not hold it.
const std::string& line(int64_t k) {
    static const std::string empty;
    if (k < 0 || k >= int64_t(thePrefsArray.size())) return empty;
    return thePrefsArray.at(size_t(k));
}
int64_t lastLine() { return int64_t(thePrefsArray.size()) - 1; }
int64_t intLine(int64_t k) { return fw::ValInt(line(k)); }
double numLine(int64_t k) { return fw::Val(line(k)); }
bool flagLine(int64_t k) { return myStringBoolean(line(k)); }

// Window places and sizes as the windows take them; the checks have already
// rejected anything that is not a whole number.
int pixels(int64_t v) { return int(std::clamp<int64_t>(v, -100000, 100000)); }

// The shift of every line after the colour rows: 9 per colour row beyond row 0.
int64_t colourShift() { return 9 * intLine(26); }

}  // namespace

std::string myPrefsFilePath() {
    fw::FolderItem folder = fw::SpecialFolder::Preferences();
    return folder.IsNull() ? std::string() : folder.Child("VRX4.8 Prefs").NativePath();
}

void myReadPrefs() {
    PrefsFound = false;
    PrefsUnreadable = false;
    PrefsErrors.clear();
    std::string path = myPrefsFilePath();
    if (path.empty()) return;
    fw::FolderItem file(path);
    // A link that leads nowhere is a damaged prefs file too, not a missing one.
    std::error_code ec;
    if (!file.Exists() && !std::filesystem::is_symlink(std::filesystem::path(path), ec)) return;
    PrefsFound = true;

    // Only a regular file is read, and no more of it than a prefs file can be: a
    // folder, a FIFO or a device under the name, or a file that is far too large,
    // is treated like prefs that fail their checks: the factory values take over,
    // and the start-up says why.
    fw::ReadRefusal why = fw::ReadRefusal::None;
    std::optional<std::string> bytes = fw::ReadRegularFile(file, kMaxPrefsBytes, &why);
    if (!bytes) {
        PrefsFound = false;
        PrefsUnreadable = true;
        const char* cause = why == fw::ReadRefusal::TooLarge ? "The preferences file is too large to be a preferences file."
                            : why == fw::ReadRefusal::NotAFile ? "The preferences file is not a file."
                                                               : "The preferences file could not be read.";
        PrefsWarning::instance().WarningText.setText(
            std::string("An error was found in your settings. All settings have been reset to default values. "
                        "The cause of the error was:\r") +
            cause + "\r\rIf problems persist, please send a report to Tolvarin.");
        return;
    }
    std::string text = std::move(*bytes);

    // The writer ends lines with CR; a file that went through another system may
    // carry CR LF or LF alone. Read all three the same way, but take CR LF as one
    // line end only where every line ends so: in the writer's own file an LF
    // after a CR begins a value (data or a title holding a line feed).
    size_t crs = 0, crlfs = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (text[i] == '\r') {
            ++crs;
            if (i + 1 < text.size() && text[i + 1] == '\n') ++crlfs;
        }
    if (crs == 0) text = fw::ReplaceAllB(text, "\n", "\r");
    else if (crlfs == crs) text = fw::ReplaceAllB(text, "\r\n", "\r");

    thePrefsBlock = "\r" + text;
    thePrefsArray = fw::SplitB(thePrefsBlock, "\r");
    GlobalPrefs = fw::ReplaceAllB(thePrefsBlock, "\r", "  #   \t");
    // The last line is the checksum (or whatever the file ends with); it is not a value.
    if (!thePrefsArray.empty()) thePrefsArray.pop_back();
    if (thePrefsArray.size() < 3) thePrefsArray.resize(3);

    CodeTypeNumber = intLine(1);
    CodeTypeName = line(2);
    static const char* const kRenamed[][2] = {
        {"EAN/UCC Freeform", "GS1-128 Freeform"}, {"EAN/UCC-128", "GS1-128"},
        {"EAN/UCC Kaldor 3", "GS1-128 Kaldor 3"}, {"EAN/UCC Kaldor 2", "GS1-128 Kaldor 2"},
        {"EAN/UCC Kaldor 1", "GS1-128 Kaldor 1"}, {"EAN/UCC Kaldor T1", "GS1-128 Kaldor T1"},
    };
    for (const auto& r : kRenamed) {
        if (fw::eq(CodeTypeName, r[0])) {
            CodeTypeName = r[1];
            break;
        }
    }
    thePrefsArray.at(2) = CodeTypeName;
    PrevCodeName = CodeTypeName;
    myInfoSource = CodeTypeName;

    ValidatePrefs();

    bool known = false;
    for (int64_t i = 1; i <= RetCount && i <= BCArray.Ubound2(); ++i) {
        if (BCArray.Ubound1() >= 2 && fw::eq(BCArray.at(2, i), thePrefsArray.at(2))) {
            known = true;
            break;
        }
    }
    if (!known) PrefsFound = false;
}

void myApplyPrefs() {
    CodeWindow& cw = CodeWindow::instance();
    WindowTwo& w2 = Window2();
    cw.DataField.setText(CodeTypeNumber == 11 ? fw::ReplaceAllB(line(3), "\t", "\r") : line(3));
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
    if (int64_t units = intLine(20); units >= 0 && units < w2.MeasUnits.rowCount())
        w2.MeasUnits.setListIndex(units);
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
        if (!PrefsExtraTextFailed(1)) ET1String = HRCModule::myETrotStrip(line(a + 65), 1);
        if (!PrefsExtraTextFailed(2)) ET2String = HRCModule::myETrotStrip(line(a + 66), 2);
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

}  // namespace Module1
