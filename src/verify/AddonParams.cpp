// The add-on half's parameter switch: keep the main code, load a row without
// touching any window, put the main code back.

#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/SettingsModule.h"
#include "render/layouts/LayoutDispatcher.h"
#include "verify/Verify.h"
#include "render/Pass.h"
#include "symbols/linear/FullASCIIModule.h"
#include "state/Module1.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/CodeVariants.h"

namespace Module1 {

void SaveMainCodeParams() {
    fw::guard("Module1", "SaveMainCodeParams", [] {
        PrevVerifyCheckDigit = VerifyCheckDigit;
        PrevShowStartStop = ShowStartStop;
        PrevShortGuardBars = ShortGuardBars;
        PrevShortAddon = ShortAddon;
        PrevShowLabel = ShowLabel;
        PrevLabelFont = LabelFont;
        PrevHGuages = Hguages;
        PrevBearerBars = BearerBars;
        PrevCheckAlgorithm = CheckAlgorithm;
        PrevStructure = theStructure;
        PrevShortCentreBars = ShortCentreBars;
        PrevSavedHeight = SavedHeight;
        PrevCodeNumber = CodeTypeNumber;
        PrevCodeName = myInfoSource;
        PrevSubNumber = SubTypeNumber;
    });
}

void RestoreMainCodeParams() {
    fw::guard("Module1", "RestoreMainCodeParams", [] {
        VerifyCheckDigit = PrevVerifyCheckDigit;
        ShowStartStop = PrevShowStartStop;
        ShortGuardBars = PrevShortGuardBars;
        ShortAddon = PrevShortAddon;
        ShowLabel = PrevShowLabel;
        LabelFont = PrevLabelFont;
        Hguages = PrevHGuages;
        BearerBars = PrevBearerBars;
        CheckAlgorithm = PrevCheckAlgorithm;
        theStructure = PrevStructure;
        ShortCentreBars = PrevShortCentreBars;
        SavedHeight = PrevSavedHeight;
        CodeTypeNumber = PrevCodeNumber;
        CodeTypeName = PrevCodeName;
        myInfoSource = PrevCodeName;
        SubTypeNumber = PrevSubNumber;
    });
}

namespace {

// A cell of row r; a table narrower than the column gives the empty text.
std::string cell(int64_t column, int64_t row) {
    if (column > BCArray.Ubound1()) return {};
    return BCArray.at(column, row);
}
double number(int64_t column, int64_t row) { return fw::Val(cell(column, row)); }
int64_t integer(int64_t column, int64_t row) { return int64_t(std::trunc(number(column, row))); }

void loadAllowedCharacters(int64_t row) {
    const std::string& lines = res::_x_validChars::validChars();
    const std::string family = fw::Str(CodeTypeNumber);
    const int64_t n = fw::CountFieldsB(lines, "\r");
    for (int64_t i = 1; i <= n; ++i) {
        const std::string line = fw::NthFieldB(lines, "\r", i);
        if (fw::eq(fw::NthFieldB(line, "\t", 1), family)) {
            CharsAllowed = fw::NthFieldB(line, "\t", 2);
            BarCharsAllowed = CharsAllowed;
        }
    }
    const std::string own = cell(23, row);
    if (!own.empty()) CharsAllowed = own;
    if (family::of(CodeTypeNumber).fnc1) CharsAllowed += fw::Chr(185);
}

void loadRow(int64_t r, bool addonHalf) {
    TheBarCodeArrayNumber = r;
    myInfoText = cell(3, r);
    myExtraInfo = cell(4, r);
    HRCModule::theHRCinfo = HRCModule::myHRCparser(CodeTypeNumber, CodeTypeName);
    VerifyCheckDigit = integer(11, r);
    MaxChars = integer(12, r);
    MinChars = integer(13, r);
    ShowStartStop = integer(14, r);
    LMIAllowed = integer(15, r);
    // "ITF-Addon 6 Wide" is painted with the main code's bearer bars and gauges;
    // a family that keeps its quality in the bearer-bar setting takes the row's.
    if (family::qualityInBearers(CodeTypeNumber) ||
        (addonHalf && state::codeVariant() != state::Variant::ITFAddon6Wide)) {
        BearerBars = integer(20, r);
        Hguages = integer(21, r);
    }
    CheckAlgorithm = cell(22, r);
    loadAllowedCharacters(r);
    theStructure = cell(24, r);
    MinimizeLengthAllowed = integer(28, r);
    ImportCodeWidth = number(31, r);
    ImportBarWidth = number(33, r);
    ImportBarHeight = number(34, r);
    MinMag = number(35, r);
    MaxMag = number(36, r);
    MinX = number(37, r);
    MaxX = number(38, r);
    XatNominal = number(39, r);
    SettingsModule::offsetX = number(40, r);
    SettingsModule::offsetY = number(41, r);
    SettingsModule::AddonRatio = number(42, r);
    SettingsModule::AddonCodeNumber = integer(43, r);
    SettingsModule::AddonCodeName = cell(44, r);
}

}  // namespace

void LoadAddonCodeParams(bool addonHalf) {
    fw::guard("Module1", "SCPb", [addonHalf] {
        // Every matching row is loaded in turn: a later row of the same name (a
        // custom format named like a built-in one) stands.
        for (int64_t r = 1; r <= RetCount && r <= BCArray.Ubound2(); ++r)
            if (fw::eq(cell(2, r), myInfoSource)) loadRow(r, addonHalf);
        // The room beyond the bars is measured by the pass that draws an
        // overall height, from the design as it then stands.
    });
}

}  // namespace Module1

namespace verify {

HalfParams::HalfParams(const Drawing::Half& half) : addon_(half.addonState != 0) {
    if (!addon_) return;
    using namespace Module1;
    SaveMainCodeParams();
    CodeTypeNumber = SettingsModule::AddonCodeNumber;
    CodeTypeName = SettingsModule::AddonCodeName;
    myInfoSource = SettingsModule::AddonCodeName;
    SubTypeNumber = AddonSubType;
    LoadAddonCodeParams(true);
}

HalfParams::~HalfParams() {
    if (!addon_) return;
    Module1::RestoreMainCodeParams();
    Module1::LoadAddonCodeParams(false);
}

}  // namespace verify
