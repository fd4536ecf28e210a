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
#include "state/HRCTables.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/CodeVariants.h"

namespace Module1 {

namespace {

using MainCode = state::Verification::MainCode;

// Where a row's load goes: the design's code and row, and the row's values
// kept beside the design (its human-readable-text record, columns 40, 41 and
// 44). The session's load also takes the row's information texts and the
// add-on's ratio (column 42), which no drawing reads.
struct RowInto {
    state::Design& d;
    std::string& hrcInfo;
    double &offsetX, &offsetY;
    std::string& addonCodeName;
    std::string* infoText = nullptr;
    std::string* extraInfo = nullptr;
    double* addonRatio = nullptr;
};

RowInto session() {
    return {state::theDesign,
            HRCModule::theHRCinfo,
            SettingsModule::offsetX,
            SettingsModule::offsetY,
            SettingsModule::AddonCodeName,
            &myInfoText,
            &myExtraInfo,
            &SettingsModule::AddonRatio};
}

RowInto into(Drawing::PassStart& work) {
    Drawing::PassInputs& x = work.inputs;
    return {work.design, x.hrcInfo, x.offsetX, x.offsetY, x.addonCodeName};
}

void saveMain(const state::Design& d, const std::string& rowName, MainCode& m) {
    m.PrevVerifyCheckDigit = d.row.VerifyCheckDigit;
    m.PrevShowStartStop = d.options.ShowStartStop;
    m.PrevShortGuardBars = d.options.ShortGuardBars;
    m.PrevShortAddon = d.options.ShortAddon;
    m.PrevShowLabel = d.options.ShowLabel;
    m.PrevLabelFont = d.options.LabelFont;
    m.PrevHGuages = d.options.Hguages;
    m.PrevBearerBars = d.options.BearerBars;
    m.PrevCheckAlgorithm = d.row.CheckAlgorithm;
    m.PrevStructure = d.row.theStructure;
    m.PrevShortCentreBars = d.options.ShortCentreBars;
    m.PrevSavedHeight = d.stored.SavedHeight;
    m.PrevCodeNumber = d.code.CodeTypeNumber;
    m.PrevCodeName = rowName;
    m.PrevSubNumber = d.code.SubTypeNumber;
}

void restoreMain(state::Design& d, const MainCode& m) {
    d.row.VerifyCheckDigit = m.PrevVerifyCheckDigit;
    d.options.ShowStartStop = m.PrevShowStartStop;
    d.options.ShortGuardBars = m.PrevShortGuardBars;
    d.options.ShortAddon = m.PrevShortAddon;
    d.options.ShowLabel = m.PrevShowLabel;
    d.options.LabelFont = m.PrevLabelFont;
    d.options.Hguages = m.PrevHGuages;
    d.options.BearerBars = m.PrevBearerBars;
    d.row.CheckAlgorithm = m.PrevCheckAlgorithm;
    d.row.theStructure = m.PrevStructure;
    d.options.ShortCentreBars = m.PrevShortCentreBars;
    d.stored.SavedHeight = m.PrevSavedHeight;
    d.code.CodeTypeNumber = m.PrevCodeNumber;
    d.code.CodeTypeName = m.PrevCodeName;
    d.code.SubTypeNumber = m.PrevSubNumber;
}

// A cell of row r; a table narrower than the column gives the empty text.
std::string cell(int64_t column, int64_t row) {
    if (column > BCArray.Ubound1()) return {};
    return BCArray.at(column, row);
}
double number(int64_t column, int64_t row) { return fw::Val(cell(column, row)); }
int64_t integer(int64_t column, int64_t row) { return int64_t(std::trunc(number(column, row))); }

void loadAllowedCharacters(state::Design& d, int64_t row) {
    const std::string& lines = res::_x_validChars::validChars();
    const std::string family = fw::Str(d.code.CodeTypeNumber);
    const int64_t n = fw::CountFieldsB(lines, "\r");
    for (int64_t i = 1; i <= n; ++i) {
        const std::string line = fw::NthFieldB(lines, "\r", i);
        if (fw::eq(fw::NthFieldB(line, "\t", 1), family)) {
            d.row.CharsAllowed = fw::NthFieldB(line, "\t", 2);
            d.row.BarCharsAllowed = d.row.CharsAllowed;
        }
    }
    const std::string own = cell(23, row);
    if (!own.empty()) d.row.CharsAllowed = own;
    if (family::of(d.code.CodeTypeNumber).fnc1) d.row.CharsAllowed += fw::Chr(185);
}

void loadRow(const RowInto& to, int64_t r, bool addonHalf) {
    state::Design& d = to.d;
    state::Design::RowParameters& p = d.row;
    d.code.TheBarCodeArrayNumber = r;
    if (to.infoText) *to.infoText = cell(3, r);
    if (to.extraInfo) *to.extraInfo = cell(4, r);
    to.hrcInfo = HRCModule::myHRCparser(d.code.CodeTypeNumber, d.code.CodeTypeName);
    p.VerifyCheckDigit = integer(11, r);
    p.MaxChars = integer(12, r);
    p.MinChars = integer(13, r);
    d.options.ShowStartStop = integer(14, r);
    p.LMIAllowed = integer(15, r);
    // "ITF-Addon 6 Wide" is painted with the main code's bearer bars and gauges;
    // a family that keeps its quality in the bearer-bar setting takes the row's.
    if (family::qualityInBearers(d.code.CodeTypeNumber) ||
        (addonHalf && state::variantOf(d.code.CodeTypeName) != state::Variant::ITFAddon6Wide)) {
        d.options.BearerBars = integer(20, r);
        d.options.Hguages = integer(21, r);
    }
    p.CheckAlgorithm = cell(22, r);
    loadAllowedCharacters(d, r);
    p.theStructure = cell(24, r);
    p.MinimizeLengthAllowed = integer(28, r);
    p.ImportCodeWidth = number(31, r);
    p.ImportBarWidth = number(33, r);
    p.ImportBarHeight = number(34, r);
    p.MinMag = number(35, r);
    p.MaxMag = number(36, r);
    p.MinX = number(37, r);
    p.MaxX = number(38, r);
    p.XatNominal = number(39, r);
    to.offsetX = number(40, r);
    to.offsetY = number(41, r);
    if (to.addonRatio) *to.addonRatio = number(42, r);
    p.AddonCodeNumber = integer(43, r);
    to.addonCodeName = cell(44, r);
}

// Every row of that name is loaded in turn: a later row of the same name (a
// custom format named like a built-in one) stands.
void loadRowsNamed(const RowInto& to, const std::string& name, bool addonHalf) {
    for (int64_t r = 1; r <= RetCount && r <= BCArray.Ubound2(); ++r)
        if (fw::eq(cell(2, r), name)) loadRow(to, r, addonHalf);
    // The room beyond the bars is measured by the pass that draws an
    // overall height, from the design as it then stands.
}

}  // namespace

void SaveMainCodeParams() {
    fw::guard("Module1", "SaveMainCodeParams",
              [] { saveMain(state::theDesign, myInfoSource, state::theVerification.mainCode); });
}

void RestoreMainCodeParams() {
    fw::guard("Module1", "RestoreMainCodeParams", [] {
        restoreMain(state::theDesign, state::theVerification.mainCode);
        myInfoSource = PrevCodeName;
    });
}

void LoadAddonCodeParams(bool addonHalf) {
    fw::guard("Module1", "SCPb", [addonHalf] { loadRowsNamed(session(), myInfoSource, addonHalf); });
}

}  // namespace Module1

namespace verify {

using Module1::into;
using Module1::loadRowsNamed;
using Module1::restoreMain;
using Module1::saveMain;

HalfParams::HalfParams(const Drawing::Half& half, Drawing::PassStart& work) {
    if (half.addonState == 0) return;
    work_ = &work;
    state::Design& d = work.design;
    fw::guard("Module1", "SaveMainCodeParams", [&] { saveMain(d, work.inputs.rowName, work.inputs.mainCode); });
    d.code.CodeTypeNumber = d.row.AddonCodeNumber;
    d.code.CodeTypeName = work.inputs.addonCodeName;
    d.code.SubTypeNumber = d.row.AddonSubType;
    const std::string row = work.inputs.addonCodeName;
    fw::guard("Module1", "SCPb", [&] { loadRowsNamed(into(work), row, true); });
}

HalfParams::~HalfParams() {
    if (work_ == nullptr) return;
    Drawing::PassStart& work = *work_;
    fw::guard("Module1", "RestoreMainCodeParams", [&] { restoreMain(work.design, work.inputs.mainCode); });
    const std::string row = work.inputs.mainCode.PrevCodeName;
    fw::guard("Module1", "SCPb", [&] { loadRowsNamed(into(work), row, false); });
}

}  // namespace verify
