// Reading a design back from a document's settings block.
//
// The block is outside input: a document may come from another machine, an old
// version or a damaged disk. Every value is checked before anything is changed,
// so a damaged block is refused with one message naming its line and the design
// on screen stays exactly as it was. Only a block that passes is read into the
// block's record by the field table (SettingsFields.cpp, which the writer
// walks too) and restored from it.

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "document/DocumentModule.h"
#include "document/SettingsFields.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/gs1/DatabarModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "state/BatchWindowSnapshot.h"
#include "state/ExtraTextImport.h"
#include "framework/views.h"
#include "symbols/linear/ISBNModule.h"
#include "state/CodeParamsSteps.h"
#include "state/WindowHooks.h"
#include "state/DesignLimits.h"
#include "state/Families.h"
#include "symbols/linear/BarPatternModule.h"

namespace document {

namespace {

// Limits of a sound block. The code data may be a long 2-D payload; every other
// value is a number, a name or an extra-text record.
constexpr size_t kMaxDataValue = 64 * 1024;
constexpr size_t kMaxOtherValue = 8 * 1024;

// A decimal number as the writers write it: sign, digits with at most one point,
// an optional exponent. Anything else in a number's place is damage.
bool isNumberText(const std::string& s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        size_t exp = 0;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++exp;
        if (exp == 0) return false;
    }
    return i == s.size() && std::isfinite(fw::Val(s));
}

class Checker {
public:
    explicit Checker(const std::vector<std::string>& v) : v_(v) {}

    // Position p (from 1); a position the block does not hold reads as "".
    const std::string& at(int64_t p) const {
        static const std::string none;
        return p >= 1 && p <= held() ? v_.at(size_t(p - 1)) : none;
    }
    int64_t held() const { return int64_t(v_.size()); }

    bool failed() const { return !problem_.empty(); }
    const std::string& problem() const { return problem_; }

    void fail(int64_t p, const std::string& what) {
        if (problem_.empty()) problem_ = "line " + fw::StrInteger(p) + ": " + what;
    }
    // A number within [lo, hi].
    void number(int64_t p, double lo, double hi, const char* what) {
        if (failed()) return;
        const std::string& s = at(p);
        if (!isNumberText(s)) return fail(p, std::string(what) + " is not a number");
        const double d = fw::Val(s);
        if (d < lo || d > hi) fail(p, std::string(what) + " " + s + " is out of range");
    }
    // A whole number within [lo, hi] (a fraction is dropped, as the reader does).
    void whole(int64_t p, int64_t lo, int64_t hi, const char* what) {
        if (failed()) return;
        const std::string& s = at(p);
        if (!isNumberText(s)) return fail(p, std::string(what) + " is not a number");
        const double d = std::trunc(fw::Val(s));
        if (d < double(lo) || d > double(hi)) fail(p, std::string(what) + " " + s + " is out of range");
    }

private:
    const std::vector<std::string>& v_;
    std::string problem_;
};

// Where the code table holds the variant, its family; 0 when it has no such row.
int64_t familyOfVariant(const std::string& name) {
    using Module1::BCArray;
    for (int64_t row = 1; row <= Module1::RetCount && row <= BCArray.Ubound2(); ++row)
        if (BCArray.Ubound1() >= 2 && fw::eq(BCArray.at(2, row), name)) return fw::ValInt(BCArray.at(1, row));
    return 0;
}

}  // namespace

// The screen edge rule of the palettes: a place beyond the available area comes
// back inside it by the palette's own size.
static int64_t clampToScreen(int64_t value, int64_t available, int64_t margin) {
    return available < value ? available - margin : value;
}

std::string settingsBlockProblem(const std::vector<std::string>& v) {
    Checker c(v);
    for (int64_t p = 1; p <= c.held() && !c.failed(); ++p) {
        const std::string& s = c.at(p);
        if (s.find('\0') != std::string::npos)
            c.fail(p, "the value holds a NUL character");
        else if (s.size() > (p == 4 || p == 20 ? kMaxDataValue : kMaxOtherValue))
            c.fail(p, "the value is too long");
    }
    if (c.failed()) return c.problem();
    if (c.held() < 25) {
        c.fail(c.held() + 1, "the settings end too early");
        return c.problem();
    }

    // Each line by its entry, in the order of the lines: the first damaged
    // line is the one the message names.
    int64_t k = 0, last = 0;
    for (const SettingsField& e : settingsFields()) {
        if (c.failed()) break;
        if (e.position.afterColours && k == 0) {
            // The colour table, once the lines before it are sound.
            last = fw::ValInt(c.at(25));
            k = firstLineAfterColours(last);
            if (c.held() < k + 27) {
                c.fail(c.held() + 1, "the settings end too early");
                break;
            }
            for (int64_t i = 0; i <= last && !c.failed(); ++i) {
                const int64_t row = 26 + 9 * i;
                c.whole(row, 0, 9, "the colour kind");
                for (int64_t j = 1; j <= 4; ++j) c.number(row + j, 0, 1, "the colour value");
                // A process colour leaves its screen columns empty.
                for (int64_t j = 6; j <= 8; ++j)
                    if (!c.at(row + j).empty()) c.number(row + j, -1e6, 1e6, "the colour value");
            }
            // The bar and background colours are rows of the table.
            c.whole(k, 0, last, "the bar colour");
            c.whole(k + 1, 0, last, "the background colour");
            if (c.failed()) break;
        }
        // A later group is checked as far as the block reaches it.
        if (e.since >= 0 && c.held() < k + e.since) continue;
        const int64_t p = e.position.line(k);
        const FieldCheck& check = e.check;
        switch (check.kind) {
            case FieldCheck::Kind::None:
                break;
            case FieldCheck::Kind::Number:
                c.number(p, check.lo, check.hi, check.what);
                break;
            case FieldCheck::Kind::Whole:
                c.whole(p, int64_t(check.lo), int64_t(check.hi), check.what);
                break;
            case FieldCheck::Kind::CodeType:
                if (c.at(p).empty()) {
                    c.fail(p, "the code type has no name");
                } else if (Module1::RetCount > 0) {
                    const int64_t family = familyOfVariant(c.at(p));
                    if (family == 0)
                        c.fail(p, "the code type \"" + c.at(p) + "\" is unknown");
                    else if (family != fw::ValInt(c.at(1)))
                        c.fail(1, "the code family does not match the code type");
                }
                break;
            case FieldCheck::Kind::ExtraText: {
                // Where whole (eleven fields): the size (points / 2.54) within what
                // the prefs accept, the offsets (millimetres / 2.54, whatever the
                // units) within a metre, read as the palette reads them (the
                // number a field starts with, 0 for none).
                const std::vector<std::string> f = fw::SplitB(c.at(p), "\t");
                if (f.size() < 11) break;
                auto inRange = [&](size_t i, double lo, double hi, const char* what) {
                    const double d = fw::Val(f[i]);
                    if (!(d >= lo && d <= hi)) c.fail(p, std::string(what) + " " + f[i] + " is out of range");
                };
                inRange(8, 0, 256, "the extra text size");
                inRange(4, -1000 / 2.54, 1000 / 2.54, "the extra text offset");
                inRange(5, -1000 / 2.54, 1000 / 2.54, "the extra text offset");
                break;
            }
        }
    }
    return c.problem();
}

std::vector<std::string> keepWithinPrefsLimits(std::vector<std::string>& v) {
    std::vector<std::string> brought;
    // The line of a member of the block's record, by its entry in the field
    // table; k is the first line after the colour table.
    int64_t k = 0;
    auto lineOf = [&k](const char* member) -> int64_t {
        for (const SettingsField& e : settingsFields()) {
            if (std::string_view(e.member) != member) continue;
            if (e.position.afterColours && k == 0) throw std::logic_error("a line after the colours asked for early");
            return e.position.line(k);
        }
        throw std::logic_error(std::string("the settings block has no line for ") + member);
    };
    auto at = [&v](int64_t p) -> std::string* {
        return p >= 1 && p <= int64_t(v.size()) ? &v.at(size_t(p - 1)) : nullptr;
    };
    auto value = [&](const char* member) { return at(lineOf(member)); };
    // A number beyond the range takes the nearer limit; an empty value or
    // (where allowed) a zero is left as it is.
    auto keepLine = [&](int64_t p, limits::Range r, const char* what, bool zeroAllowed = false) {
        std::string* s = at(p);
        if (s == nullptr || s->empty() || !isNumberText(*s)) return;
        const double d = fw::Val(*s);
        if ((zeroAllowed && d == 0) || (d >= r.lo && d <= r.hi)) return;
        const double kept = d < r.lo ? r.lo : r.hi;
        brought.push_back(std::string(what) + " " + *s + " (" + fw::StrPrecise(r.lo) + " to " + fw::StrPrecise(r.hi) +
                          ")");
        *s = fw::StrPrecise(kept);
    };
    auto keep = [&](const char* member, limits::Range r, const char* what, bool zeroAllowed = false) {
        keepLine(lineOf(member), r, what, zeroAllowed);
    };
    // A block that does not reach its colour table is left as it is.
    const std::string* lastColour = value("lastColour");
    if (lastColour == nullptr) return brought;
    keep("DefaultNameUsed", limits::kFlag, "the default name setting");
    // The ratio as the prefs take it for the code type: a DataBar's, or a code
    // type's without wide bars, may be 0.
    const int64_t fam = fw::ValInt(*value("CodeTypeNumber"));
    const std::string& codeType = *value("CodeTypeName");
    bool noRatio = false;
    for (int64_t row = 1; row <= Module1::RetCount && row <= Module1::BCArray.Ubound2(); ++row)
        if (Module1::BCArray.Ubound1() >= 8 && fw::eq(Module1::BCArray.at(2, row), codeType))
            noRatio = fw::Val(Module1::BCArray.at(8, row)) == 0.0;
    if (family::segmentsAcross(fam))
        keep("ratio", limits::kRatioDataBar, "the ratio", true);
    else
        keep("ratio", limits::kRatio, "the ratio", noRatio);
    // The colour rows follow the line of the last row's number, nine lines each.
    const int64_t last = fw::ValInt(*lastColour);
    const int64_t firstColour = lineOf("lastColour") + 1;
    for (int64_t i = 0; i <= last; ++i) {
        const int64_t row = firstColour + 9 * i;
        keepLine(row, limits::kColourKind, "a colour's kind");
        for (int64_t j = 6; j <= 8; ++j) keepLine(row + j, limits::kScreenColour, "a colour's screen value");
    }
    k = firstLineAfterColours(last);
    keep("BCLen", limits::kDataLength, "the data length");
    // The settings stored in both units, by the rule the next start reads
    // them by (a design shown in inches works the micrometres of its grip and
    // the millimetres of its bearer bar width out from the inches).
    const bool inches = fw::ValInt(*value("unitsIndex")) == 1;
    auto pair = [&](const limits::TwoUnits& u, const char* metric, const char* imperial) {
        std::string* m = value(metric);
        std::string* i = value(imperial);
        if (m != nullptr && i != nullptr) limits::keepTwoUnitsWithin(u, inches, *m, *i, brought);
    };
    // Data Matrix has a height and a size of its own, which the prefs take as they are.
    if (!family::of(fam).matrixSized) {
        pair(limits::heightUnits(), "height", "heightInches");
        pair(limits::narrowBarUnits(), "NarrowBarMM", "NarrowBarInches");
    }
    pair(limits::barWidthAdjustmentUnits(), "BarWidAdj", "BWAInches");
    pair(limits::deviceCompensationUnits(), "DevComp", "DCInches");
    pair(limits::gripUnits(), "GripAmountMM", "GripAmountIn");
    pair(limits::bearerWidthUnits(), "BearAdj", "BearAdjIn");
    keep("InfoOpen", limits::kFlag, "the information setting");
    keep("SpecialCheck", limits::kFlag, "the special check");
    // The switches are on only when they read "1": one beyond them is off.
    for (const char* member : {"ETActiveFlag", "ET1CheckFlag", "ET2CheckFlag"}) {
        std::string* s = value(member);
        if (s == nullptr || !isNumberText(*s) || (fw::Val(*s) >= 0 && fw::Val(*s) <= 1)) continue;
        brought.push_back("an extra text's switch " + *s + " (0 or 1)");
        *s = "0";
    }
    for (const char* member : {"From1Data", "To1Data", "From2Data", "To2Data"})
        keep(member, limits::kImportPlace, "an extra text's data place");
    keep("XtraQZ", limits::kExtraQuietZone, "the extra quiet zone");
    return brought;
}

std::string keptWithinLimitsMessage(const std::vector<std::string>& brought) {
    return "Some settings of this document lie beyond what VRX keeps from one start to the next and were brought "
           "within their limits: " +
           limits::listed(brought) + ".";
}

std::string settingsBlockProblemMessage(const std::string& problem) {
    return "The document could not be opened: its settings are damaged (" + problem + "). Nothing was changed.";
}

std::optional<std::string> checkedSettingsBlock(const std::string& fileText, std::string& problem) {
    problem.clear();
    auto block = cutSettingsBlock(fileText);
    if (!block) {
        problem = "the document holds no settings";
        return std::nullopt;
    }
    // The closing line, CR "%%vrx " and 8 digits, stands right behind the block.
    const size_t from = fileText.find("%%BeginProlog") + 13 + block->size();
    const std::string closing = fileText.substr(from, 15);
    const std::string values = block->rfind("\r", 0) == 0 ? block->substr(1) : *block;
    if (closing.rfind("\r%%vrx ", 0) != 0 || closing.substr(7) != blockChecksum(values)) {
        problem = "its checksum does not match";
        return std::nullopt;
    }
    return block;
}

void settleGrip(bool metric) {
    using namespace Module1;
    GripAmountMM = !metric && SavedOverprintChecked != 1 ? limits::gripMicrons(SavedGripAmountIn) : SavedGripAmountMM;
    GripAmountIn = SavedGripAmountIn;
}

void settleBearerWidth(bool metric, double mm, double inches) {
    state::Design::SymbolOptions& o = state::theDesign.options;
    if (metric) {
        o.BearAdj = mm;
        o.BearAdjIn = limits::bearerWidthGives(inches, mm) ? inches : mm / 25.4;
        return;
    }
    o.BearAdjIn = inches;
    o.BearAdj = limits::bearerWidthMMFromInches(inches, mm);
    // The recommended width in inches is the pair 4.8 mm, 0.189 in an earlier
    // build set (0.189 in read back as 4.8006 mm wrote another document after
    // a restart).
    if (o.RecBearer && inches == 0.189) o.BearAdj = 4.8;
}

}  // namespace document

namespace Module1 {

bool LoadFileData() {
    // Everything is checked before the first value is stored.
    std::vector<std::string> v = document::settingsValues(SaveList);
    const std::string problem = document::settingsBlockProblem(v);
    if (!problem.empty()) {
        fw::MsgBox(document::settingsBlockProblemMessage(problem));
        return false;
    }
    // A value the next start would refuse (and with it the whole design) is
    // brought within the limits it takes, and the user told so.
    const std::vector<std::string> brought = document::keepWithinPrefsLimits(v);
    if (!brought.empty()) fw::MsgBox(document::keptWithinLimitsMessage(brought));
    return fw::guard<bool>(
        "Module1", "LoadFileData",
        [&] {
        if (WindowHooks::table.showOpenedDocument == nullptr)
            throw std::logic_error("a document was opened in a program without windows");
        const document::SettingsFields f = document::readSettingsFields(v);
        const fw::ScreenSize screen = fw::mainScreenSize();

        // The document replaces the design: nothing drawn for the one before may
        // stand in for a symbol this one cannot draw (a save or an export would
        // otherwise write the previous symbol under this document's settings).
        Drawing::forgetSymbol(BarPatternModule::theSurfacePic);
        // Nor any value of its design: the document starts from the values
        // every design starts from, and what it stores replaces them.
        state::startNewDesign(false);

        // Positions 1 to 24, the palettes' places kept on the screen.
        CodeTypeNumber = f.CodeTypeNumber;
        CodeTypeName = f.CodeTypeName;
        DefaultNameUsed = f.DefaultNameUsed;
        SavedMag = f.mag;
        SavedHeight = f.height;
        SavedHeightInches = f.heightInches;
        RecommendedHeightCheck = f.RecommendedHeightCheck;
        MagOrNarrowBarSelected = f.MagOrNarrowBarSelected;
        BarHeightPopup = f.BarHeightPopup;
        BarHeightSelected = fw::eq(BarHeightPopup, "true");
        MicronText = f.MicronText;
        Window2left = document::clampToScreen(fw::ValInt(f.Window2left), screen.width, 260);
        Window2top = document::clampToScreen(fw::ValInt(f.Window2top), screen.height, 180);
        Window3left = document::clampToScreen(fw::ValInt(f.Window3left), screen.width, 260);
        Window3top = document::clampToScreen(fw::ValInt(f.Window3top), screen.height, 180);
        NarrowBarMM = f.NarrowBarMM;
        NarrowBarInches = f.NarrowBarInches;
        ratio = f.ratio;

        // The colour table.
        CMYKArray.Redim(f.lastColour, 8);
        for (int64_t i = 0; i <= f.lastColour; ++i)
            for (int64_t j = 0; j <= 8; ++j) CMYKArray.at(i, j) = f.colours.at(size_t(i)).at(size_t(j));

        // Positions k to k+27, then the later groups: those the block does not
        // reach take the values a new document starts with, never those the
        // document open before left (a document must reopen the same whatever
        // was open first). The palettes' settings are staged in the Saved
        // copies, which the code type's load keeps.
        CurrentBarColorRow = f.CurrentBarColorRow;
        CurrentBGColorRow = f.CurrentBGColorRow;
        SavedLMI = f.LMI;
        SavedShowStartStop = f.ShowStartStop;
        SavedShortCentreBars = f.ShortCentreBars;
        SavedShortGuardbars = f.ShortGuardBars;
        SavedShortAddonbars = f.ShortAddon;
        SavedBearerBars = f.BearerBars;
        SavedHguages = f.Hguages;
        SavedLeftHGuage = f.LeftHGuage;
        SavedRightHGuage = f.RightHGuage;
        SavedBarWidAdj = f.BarWidAdj;
        SavedDevComp = f.DevComp;
        SavedBWAInches = f.BWAInches;
        SavedDCInches = f.DCInches;
        SavedCodeFont = f.CodeFont;
        SavedLabelFont = f.LabelFont;
        SavedDataKind = f.DataKind;
        SavedBCLen = f.BCLen;
        SavedFixedLengthChecked = f.FixedLengthChecked;
        SavedVerifyMenuSelection = f.VerifyMenuSelection;
        VerifyMenuSelection = SavedVerifyMenuSelection;
        SavedShowLabel = f.ShowLabel;
        SavedGripAmountMM = f.GripAmountMM;
        SavedGripAmountIn = f.GripAmountIn;
        SavedOverprintChecked = f.OverprintChecked;
        SavedMinImizeLength = f.MinImizeLength;
        InfoOpen = f.InfoOpen;
        SpecialCheck = f.SpecialCheck;
        ET1String = HRCModule::myETrotStrip(state::theDesign.texts, f.ET1String, 1);
        ET2String = HRCModule::myETrotStrip(state::theDesign.texts, f.ET2String, 2);
        ETActiveFlag = f.ETActiveFlag;
        ET1CheckFlag = f.ET1CheckFlag;
        ET2CheckFlag = f.ET2CheckFlag;
        ET1Style = f.ET1Style;
        ET2Style = f.ET2Style;
        CodeStyle = f.CodeStyle;
        theHideHRC = f.theHideHRC;
        LabelStyle = f.LabelStyle;
        From1Data = f.From1Data;
        To1Data = f.To1Data;
        Counting1Data = f.Counting1Data;
        Export1On = f.Export1On;
        From2Data = f.From2Data;
        To2Data = f.To2Data;
        Counting2Data = f.Counting2Data;
        Export2On = f.Export2On;
        state::theDesign.options.XtraQZ = f.XtraQZ;
        state::theDesign.options.BearAdj = f.BearAdj;
        state::theDesign.options.BearAdjIn = f.BearAdjIn;
        state::theDesign.options.RecBearer = f.RecBearer;
        DMShapeMenuIndex = f.DMShape;
        // The code type the windows load.
        myInfoSource = CodeTypeName;

        // The windows show it, the code type loaded into them on the way; what
        // the document holds stands over what the handlers work out meanwhile.
        WindowHooks::OpenedDocument opened;
        opened.data = f.data;
        opened.addon = f.addon;
        opened.unitsRow = fw::ValInt(f.unitsIndex);
        opened.codeWindowLeft = f.codeWindowLeft;
        opened.codeWindowTop = f.codeWindowTop;
        opened.codeWindowWidth = f.codeWindowWidth;
        opened.codeWindowHeight = f.codeWindowHeight;
        opened.labelFontNamed = !f.LabelFont.empty();
        opened.hideText = f.theHideHRC;
        opened.dataMatrixShape = f.DMShape;
        opened.ETActiveFlag = f.ETActiveFlag;
        opened.ET1CheckFlag = f.ET1CheckFlag;
        opened.ET2CheckFlag = f.ET2CheckFlag;
        opened.bearerMM = f.BearAdj;
        opened.bearerInches = f.BearAdjIn;
        WindowHooks::table.showOpenedDocument(opened);
        ISBNModule::theOKAddonCaution = true;
        return true;
        },
        false);
}

}  // namespace Module1
