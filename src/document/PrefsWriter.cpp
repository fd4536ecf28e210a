// The prefs writer: every setting on a line of its own in a fixed order, the
// same order the prefs reader takes them in at start-up. "Prefs" writes them as
// the prefs file "VRX4.8 Prefs", closed by an Adler-32 line; "Exception" lists
// them with their keys in the error log that the exception reporter leaves.

#include "document/PrefsWriter.h"

#include <cmath>

#include "state/AppState.h"
#include "symbols/linear/ISBNModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "state/BatchWindowSnapshot.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "state/Prefs.h"
#include "state/SettingsModule.h"
#include "state/WindowHooks.h"

namespace APP {

namespace {

const char kCR = '\r';

// Numbers with a point whatever the locale, in the shortest form that reads back
// as the same double.
std::string number(double v) { return fw::StrExact(std::isfinite(v) ? v : 0.0); }
std::string integer(int64_t v) { return std::to_string(v); }
std::string oneZero(bool b) { return b ? "1" : "0"; }

struct Row {
    std::string value;
    std::string key;
};

// What the error log's listing and the prefs file are made of.
struct Lines {
    std::vector<Row> rows;          // row 0 empty
    std::vector<std::string> keys;  // the preference-list keys of this call
};

using WindowHooks::Win;

// The fields of the windows that are open; nothing here may make a window:
// the error log is also written while none is open.
WindowHooks::OpenFields openFields() {
    return WindowHooks::table.openFields != nullptr ? WindowHooks::table.openFields() : WindowHooks::OpenFields{};
}

Lines buildLines() {
    using namespace Module1;
    Lines L;
    auto& rows = L.rows;
    rows.push_back({});
    auto add = [&](std::string v, std::string k) { rows.push_back({std::move(v), std::move(k)}); };

    if (CodeTypeName.empty()) {
        CodeTypeName = "Code 39";
        CodeTypeNumber = family::Code39;
    }
    const WindowHooks::OpenFields open = openFields();
    // The height written here is the prefs' own: SavedHeight and
    // SavedHeightInches are the undo's copies, which an error log written
    // between an edit and its undo must leave as they are.
    double height = myheight;
    double heightInches = myheight / 25.4;
    // Data Matrix: drawing sets myheight to the symbol's own size, which is not
    // the design's height. The design's is the one the palette shows and the
    // document stores (from the palette's snapshot once it has closed), or the
    // next start would save this document with another height.
    if (family::heightIsMatrix(CodeTypeNumber)) {
        const auto& two = SettingsModule::secondWindow_prf;
        const std::string text = open.settingsPalette ? open.heightText : two.size() > 7 ? two[7] : "";
        const int64_t units = open.settingsPalette ? open.unitsRow
                              : two.size() > 9     ? fw::ValInt(two[9])
                                                   : (Microns ? 0 : 1);
        if (!text.empty()) {
            const document::FieldHeight h = document::fieldHeight(text, units != 0, MyHeightInches);
            height = h.mm;
            heightInches = h.inches;
        }
    }
    RecommendedHeightCheck = RecHeight ? "true" : "false";
    BarHeightPopup = BarHeightSelected ? "true" : "false";
    MicronText = Microns ? "1" : "0";

    const std::string data = open.codeWindow ? open.data : DataField_prf;
    const auto places = document::paletteOrigins();
    const auto bounds =
        open.codeWindow ? document::codeWindowBounds() : std::vector<int64_t>{15, 100, 400, TempCWHeight};
    const std::string addon = open.codeWindow ? open.addon : AddonField_prf;

    add(integer(CodeTypeNumber), "CodeTypeNumber");
    add(CodeTypeName, "CodeTypeName");
    add(family::of(CodeTypeNumber).multiLineData ? fw::ReplaceAllB(data, "\r", "\t") : RemCR(data), "DataField_prf");
    add(number(mag), "Mag");
    add(number(height), "SavedHeight");
    add(number(heightInches), "SavedHeightInches");
    add(RecommendedHeightCheck, "RecommendedHeightCheck");
    add(MagOrNarrowBarSelected, "MagOrNarrowBarSelected");
    add(BarHeightPopup, "BarHeightPopup");
    add(MicronText, "MicronText");
    add(integer(places.at(0)), "Window2Left_prf");
    add(integer(places.at(1)), "Window2Top_prf");
    add(integer(places.at(2)), "Window3Left_prf");
    add(integer(places.at(3)), "Window3Top_prf");
    add(integer(bounds.at(0)), "CodeWindowLeft_prf");
    add(integer(bounds.at(1)), "CodeWindowTop_prf");
    add(integer(bounds.at(2)), "CodeWindowWidth_prf");
    add(integer(bounds.at(3)), "CodeWindowHeight_prf");
    add(addon, "AddonField_prf");
    add(integer(open.settingsPalette ? open.unitsRow : Window2MeasUnits_prf), "Window2MeasUnits_prf");
    add(number(NarrowBarMM), "NarrowBarMM");
    add(number(NarrowBarInches), "NarrowBarInches");
    add(number(ratio), "ratio");
    add(open.codeWindow ? WindowHooks::window(Win::CodeWindow).title() : CodeWindowTitle_prf, "CodeWindowTitle_prf");
    add(DefaultNameUsed, "DefaultNameUsed");
    const int64_t N = CMYKArray.Ubound1();
    add(integer(N), "ArraySize");
    for (size_t i = 1; i < rows.size(); ++i) L.keys.push_back(rows[i].key);

    static const char* const kLabels[9] = {"[ Color Type ]", "[ Cyan ]", "[ Magenta ]", "[ Yellow ]", "[ Black ]",
                                           "[ Color Name ]", "[ Red ]",  "[ Green ]",   "[ Blue ]"};
    for (const char* label : kLabels) L.keys.push_back(label);
    // One row per cell, however many colours the table holds.
    for (int64_t i = 0; i <= N; ++i)
        for (int64_t c = 0; c <= 8; ++c) {
            const std::string cell = c <= CMYKArray.Ubound2() ? CMYKArray.at(i, c) : std::string();
            add(cell, "CMYKArray(" + integer(i) + "," + integer(c) + ")     " + kLabels[c]);
        }

    const size_t afterColours = rows.size();
    const auto& styles = EPSModule::theFontStyles;
    auto style = [&](int64_t c) { return styles.Ubound2() >= c ? styles.at(0, c) : std::string(); };
    add(integer(CurrentBarColorRow), "CurrentBarColorRow");
    add(integer(CurrentBGColorRow), "CurrentBGColorRow");
    add(integer(LMI), "LMI");
    add(integer(ShowStartStop), "ShowStartStop");
    add(integer(ShortCentreBars), "ShortCentreBars");
    add(integer(ShortGuardBars), "ShortGuardBars");
    add(integer(ShortAddon), "ShortAddon");
    add(integer(BearerBars), "BearerBars");
    add(integer(Hguages), "Hguages");
    add(integer(LeftHGuage), "LeftHGuage");
    add(integer(RightHGuage), "RightHGuage");
    add(integer(BarWidAdj), "BarWidAdj");
    add(integer(DevComp), "DevComp");
    add(number(BWAInches), "BWAInches");
    add(number(DCInches), "DCInches");
    add(MainFont_prf, "MainFont_prf");
    // A label menu with nothing chosen (the label off or not offered) still
    // leaves the design its family, which the document keeps: the prefs keep it
    // too, or the next start would take the code type's face instead.
    add(LabelFont_prf.empty() ? LabelFont : LabelFont_prf, "LabelFont_prf");
    add(integer(DataKind), "DataKind");
    add(integer(BCLen), "BCLen");
    add(integer(FixedLengthChecked), "FixedLengthChecked");
    add(integer(VerifyMenuSelection), "VerifyMenuSelection");
    add(integer(ShowLabel), "ShowLabel");
    add(integer(GripAmountMM), "GripAmountMM");
    add(number(GripAmountIn), "GripAmountIn");
    add(integer(OverprintChecked), "OverprintChecked");
    add(integer(MinImizeLength), "MinimizeLength");
    add(integer(InfoOpen), "InfoOpen");
    add(integer(SpecialCheck), "SpecialCheck");
    add(VersNo, "VersNo");
    add(ETStringSaver(), "ETStringSaver");
    add(ETString2Saver(), "ETString2Saver");
    add(ETActiveFlag, "ETActiveFlag");
    add(ET1CheckFlag, "ET1CheckFlag");
    add(ET2CheckFlag, "ET2CheckFlag");
    add(style(1), "theFontStyles(0,1)     [ ET1Style ]");
    add(style(2), "theFontStyles(0,2)     [ ET2Style ]");
    add(style(3), "theFontStyles(0,3)     [ CodeStyle ]");
    add(oneZero(theHideHRC), "theHideHRC");
    add(style(0), "theFontStyles(0,0)     [ LabelStyle ]");
    // There is no application frame window here; its four lines hold the code
    // window's place so the file keeps its layout.
    add(integer(bounds.at(1)), "App.MDIWindow.Top");
    add(integer(bounds.at(0)), "App.MDIWindow.Left");
    add(integer(bounds.at(2)), "App.MDIWindow.Width");
    add(integer(bounds.at(3)), "App.MDIWindow.Height");
    add(integer(From1Data), "From1Data");
    add(integer(To1Data), "To1Data");
    add(myBooleanString(Counting1Data), "Counting1Data");
    add(myBooleanString(Export1On), "Export1On");
    add(integer(From2Data), "From2Data");
    add(integer(To2Data), "To2Data");
    add(myBooleanString(Counting2Data), "Counting2Data");
    add(myBooleanString(Export2On), "Export2On");
    add(myBooleanString(CheckUpdates), "CheckUpdates");
    add(myBooleanString(ShortNames), "ShortNames");
    add(myBooleanString(ISBNModule::CheckHyphenation), "CheckHyphenation");
    add(myBooleanString(ISBNModule::theAddonCheck), "theAddonCheck");
    add(myBooleanString(RemoveAddon), "RemoveAddon");
    add(myBooleanString(ISBNModule::theAddonDescription), "theAddonDescription");
    add(FullASCIIModule::theC39FullASCIIDelSetting, "theC39FullASCIIDelSetting");
    add(myBooleanString(HRCModule::theUseOutlines), "theUseOutlines");
    add(integer(TIFFModule::theJPEGres), "theJPEGres");
    add(integer(TIFFModule::theJPEGquality), "theJPEGquality");
    add(integer(TIFFModule::theTIFFres), "theTIFFres");
    add(myBooleanString(TIFFModule::theTIFFComp), "theTIFFComp");
    add(integer(XtraQZ), "App.XtraQZ");
    add(number(BearAdj), "App.BearAdj");
    add(number(BearAdjIn), "App.BearAdjIn");
    add(myBooleanString(RecBearer), "App.RecBearer");
    add(integer(DMShapeMenuIndex), "DMShapeMenuIndex");
    add(myBooleanString(state::theSettings.update.theCheckOne), "theCheckOne");
    add(myBooleanString(state::theSettings.update.theCheckTwo), "theCheckTwo");
    add(state::theSettings.update.theCheckVersionOld, "theCheckVersionOld");
    for (size_t i = afterColours; i < rows.size(); ++i) L.keys.push_back(rows[i].key);
    return L;
}

std::string extraTextRecord(const std::string& stored, int64_t rotation, const std::string& text) {
    std::vector<std::string> fields = fw::SplitB(stored, "\t");
    // A stored record has ten fields; a shorter one still gets its text in field 3.
    while (fields.size() < 3) fields.emplace_back();
    fields.push_back(std::to_string(rotation));
    fields.at(2) = text;
    std::string out;
    for (size_t i = 0; i < fields.size(); ++i) {
        if (i) out += '\t';
        out += fields[i];
    }
    return out;
}

// Shown once a run: a prefs folder that cannot be written says so the first time,
// not after every save.
void reportUnwritable(const fw::FolderItem& target, const std::string& why) {
    const bool first = !thePrefsWriteFailed;
    thePrefsWriteFailed = true;
    if (!first) return;
    fw::MsgBox("Your preferences could not be saved to \"" + target.NativePath() + "\"" +
               (why.empty() ? std::string(".") : ": " + why + ".") +
               " VRX goes on with the settings it has; they will be lost when it quits.");
}

}  // namespace

std::string RemCR(const std::string& text) {
    return fw::guard<std::string>("App", "RemCR", [&] {
        std::string out;
        out.reserve(text.size());
        for (char c : text)
            if (c != kCR) out += c;
        return out;
    }, std::string());
}

std::string ETStringSaver() {
    return fw::guard<std::string>("App", "ETStringSaver", [] {
        return extraTextRecord(Module1::ET1String, state::theDesign.texts.rotation1, ExtraText1_prf);
    }, std::string());
}

std::string ETString2Saver() {
    return fw::guard<std::string>("App", "ETString2Saver", [] {
        return extraTextRecord(Module1::ET2String, state::theDesign.texts.rotation2, ExtraText2_prf);
    }, std::string());
}

std::vector<std::string> myPrefsLines() {
    std::vector<std::string> out;
    for (const Row& r : buildLines().rows) out.push_back(r.value);
    return out;
}

fw::FolderItem myErrorLogFolder() { return fw::SpecialFolder::Preferences(); }

void SavePrefs(const std::string& which, const std::string& caller, const std::string& place,
               const std::string& action) {
    fw::guard("App", "SavePrefs", [&] {
        const bool exception = fw::eq(which, "Exception");
        if (!Module1::CodeWindowExists && !exception) return;

        Lines L = buildLines();
        Module1::thePrefsArray.clear();
        std::string listing;
        for (size_t i = 0; i < L.rows.size(); ++i) {
            Module1::thePrefsArray.push_back(L.rows[i].value);
            if (i) listing += kCR;
            listing += L.rows[i].value + "\t\t" + L.rows[i].key;
        }
        // Each write hands the store the keys of this write alone.
        SettingsModule::thePrefsPListKeys = L.keys;

        if (exception) {
            const fw::FolderItem folder = myErrorLogFolder();
            if (folder.IsNull()) return;
            const fw::FolderItem log = folder.Child("Error Log " + EPSModule::myDateStamp(2));
            auto out = EPSModule::myTestWriteText(log);
            if (!out) return;
            Module1::thePrefsBlock = action + kCR + place + kCR + caller + kCR + "Version: " + Module1::VersNo + kCR +
                                     /* the exception's own text: the stack says all there is */ kCR + listing;
            out->Write(Module1::thePrefsBlock + kCR);
            out->Close();
            return;
        }
        if (!fw::eq(which, "Prefs")) return;

        SettingsModule::myPrefsPListSave("Flush");
        const std::string path = Module1::myPrefsFilePath();
        const fw::FolderItem target(path);
        if (path.empty()) {
            reportUnwritable(fw::SpecialFolder::Preferences(), "there is no preferences folder");
            return;
        }
        std::string block;
        for (size_t i = 1; i < L.rows.size(); ++i) {
            if (i > 1) block += kCR;
            block += L.rows[i].value;
        }
        const std::string body = block + kCR;
        const std::string sum = Module1::a32 ? Module1::a32->Checksum(body) : Adler32().Checksum(body);
        // Written to a temporary beside the file and renamed over it: a failed write
        // leaves the previous prefs as they were.
        std::string why;
        // Prefs that are already on the disk as they are now are not written
        // (and synced) again: quitting after a script costs no wait for the disk.
        if (!fw::FileHolds(target, body + sum) && !fw::WriteFileAtomic(target, body + sum, &why)) {
            reportUnwritable(target, why);
            return;
        }
        thePrefsWriteFailed = false;
        Module1::thePrefsBlock = block;
    });
}

}  // namespace APP
