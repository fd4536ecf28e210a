// Reading a design back from a document's settings block.
//
// The block is outside input: a document may come from another machine, an old
// version or a damaged disk. Every value is checked before anything is changed,
// so a damaged block is refused with one message naming its line and the design
// on screen stays exactly as it was. Only a block that passes is restored, in the
// order of the positions (SettingsBlock.cpp writes them).

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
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

namespace document {

namespace {

// Limits of a sound block. The code data may be a long 2-D payload; every other
// value is a number, a name or an extra-text record.
constexpr size_t kMaxDataValue = 64 * 1024;
constexpr size_t kMaxOtherValue = 8 * 1024;
constexpr int64_t kMaxColourRow = 999;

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

    c.whole(1, 1, int64_t(family::rows().size()), "the code family");
    if (c.failed()) return c.problem();
    if (c.at(2).empty()) return "line 2: the code type has no name";
    if (Module1::RetCount > 0) {
        const int64_t family = familyOfVariant(c.at(2));
        if (family == 0) return "line 2: the code type \"" + c.at(2) + "\" is unknown";
        if (family != fw::ValInt(c.at(1))) return "line 1: the code family does not match the code type";
    }
    c.number(5, 0, 2000, "the magnification");
    // The height as saved: with the recommended height over the whole layout it
    // takes in the extra texts, so it reaches beyond any bar height (their
    // sizes and offsets are checked below, to keep it within this range).
    c.number(6, 0, 10000, "the height");
    c.number(7, 0, 400, "the height in inches");
    for (int64_t p = 12; p <= 17; ++p) c.whole(p, -100000, 100000, "the window position");
    c.whole(18, 0, 100000, "the window width");
    c.whole(19, 0, 100000, "the window height");
    c.whole(21, 0, 1, "the units");
    c.number(22, 0, 50, "the narrow bar");
    c.number(23, 0, 2, "the narrow bar in inches");
    c.number(24, 0, 10, "the ratio");
    c.whole(25, 5, kMaxColourRow, "the colour count");
    if (c.failed()) return c.problem();

    const int64_t last = fw::ValInt(c.at(25));
    const int64_t k = 26 + 9 * (last + 1);
    if (c.held() < k + 27) {
        c.fail(c.held() + 1, "the settings end too early");
        return c.problem();
    }
    for (int64_t i = 0; i <= last && !c.failed(); ++i) {
        const int64_t row = 26 + 9 * i;
        c.whole(row, 0, 9, "the colour kind");
        for (int64_t j = 1; j <= 4; ++j) c.number(row + j, 0, 1, "the colour value");
        // A process colour leaves its screen columns empty.
        for (int64_t j = 6; j <= 8; ++j)
            if (!c.at(row + j).empty()) c.number(row + j, -1e6, 1e6, "the colour value");
    }
    c.whole(k, 0, last, "the bar colour");
    c.whole(k + 1, 0, last, "the background colour");
    // Symbol options: -1 not offered by the code type, 0 off, 1 on.
    for (int64_t p : {k + 2, k + 3, k + 4, k + 5, k + 6, k + 8, k + 19, k + 21, k + 24, k + 25, k + 26})
        c.whole(p, -1, 1, "the option");
    c.whole(k + 7, -1, 100, "the bearer bars");
    c.whole(k + 9, -1, 100, "the height gauge");
    c.whole(k + 10, -1, 100, "the height gauge");
    c.whole(k + 11, -100000, 100000, "the bar width adjustment");
    c.whole(k + 12, -100000, 100000, "the device compensation");
    c.number(k + 13, -4000, 4000, "the bar width adjustment");
    c.number(k + 14, -4000, 4000, "the device compensation");
    c.whole(k + 17, -1, 100, "the data kind");
    c.whole(k + 18, -1, 100000, "the data length");
    c.whole(k + 20, -1, 2, "the check digit setting");
    c.whole(k + 22, -100000, 100000, "the grip");
    c.number(k + 23, -4000, 4000, "the grip");
    c.whole(k + 27, -1000000, 1000000, "the special check");
    // The extra texts' records, where whole (eleven fields): the size (points
    // / 2.54) within what the prefs accept, the offsets (millimetres / 2.54,
    // whatever the units) within a metre, read as the palette reads them (the
    // number a field starts with, 0 for none).
    for (int64_t p : {k + 29, k + 30}) {
        if (c.failed()) break;
        const std::vector<std::string> f = fw::SplitB(c.at(p), "\t");
        if (f.size() < 11) continue;
        auto inRange = [&](size_t i, double lo, double hi, const char* what) {
            const double d = fw::Val(f[i]);
            if (!(d >= lo && d <= hi)) c.fail(p, std::string(what) + " " + f[i] + " is out of range");
        };
        inRange(8, 0, 256, "the extra text size");
        inRange(4, -1000 / 2.54, 1000 / 2.54, "the extra text offset");
        inRange(5, -1000 / 2.54, 1000 / 2.54, "the extra text offset");
    }
    // The tail, group by group, as far as the block reaches.
    if (c.held() >= k + 39)
        for (int64_t p : {k + 39, k + 40, k + 43, k + 44}) c.whole(p, -1000000, 1000000, "the data import");
    if (c.held() >= k + 47) c.whole(k + 47, 0, 1000, "the extra quiet zone");
    if (c.held() >= k + 48) {
        c.number(k + 48, 0, 1000, "the bearer bar width");
        c.number(k + 49, 0, 40, "the bearer bar width in inches");
    }
    return c.problem();
}

std::vector<std::string> keepWithinPrefsLimits(std::vector<std::string>& v) {
    std::vector<std::string> brought;
    auto at = [&v](int64_t p) -> std::string* {
        return p >= 1 && p <= int64_t(v.size()) ? &v.at(size_t(p - 1)) : nullptr;
    };
    // A number beyond the range takes the nearer limit; an empty value or
    // (where allowed) a zero is left as it is.
    auto keep = [&](int64_t p, limits::Range r, const char* what, bool zeroAllowed = false) {
        std::string* s = at(p);
        if (s == nullptr || s->empty() || !isNumberText(*s)) return;
        const double d = fw::Val(*s);
        if ((zeroAllowed && d == 0) || (d >= r.lo && d <= r.hi)) return;
        const double kept = d < r.lo ? r.lo : r.hi;
        brought.push_back(std::string(what) + " " + *s + " (" + fw::StrPrecise(r.lo) + " to " + fw::StrPrecise(r.hi) +
                          ")");
        *s = fw::StrPrecise(kept);
    };
    if (v.size() < 25) return brought;
    keep(3, limits::kFlag, "the default name setting");
    // The ratio as the prefs take it for the code type: a DataBar's, or a code
    // type's without wide bars, may be 0.
    const int64_t fam = fw::ValInt(v.at(0));
    bool noRatio = false;
    for (int64_t row = 1; row <= Module1::RetCount && row <= Module1::BCArray.Ubound2(); ++row)
        if (Module1::BCArray.Ubound1() >= 8 && fw::eq(Module1::BCArray.at(2, row), v.at(1)))
            noRatio = fw::Val(Module1::BCArray.at(8, row)) == 0.0;
    if (family::segmentsAcross(fam))
        keep(24, limits::kRatioDataBar, "the ratio", true);
    else
        keep(24, limits::kRatio, "the ratio", noRatio);
    const int64_t last = fw::ValInt(v.at(24));
    for (int64_t i = 0; i <= last; ++i) {
        const int64_t row = 26 + 9 * i;
        keep(row, limits::kColourKind, "a colour's kind");
        for (int64_t j = 6; j <= 8; ++j) keep(row + j, limits::kScreenColour, "a colour's screen value");
    }
    const int64_t k = 26 + 9 * (last + 1);
    keep(k + 18, limits::kDataLength, "the data length");
    // The settings stored in both units, by the rule the next start reads
    // them by (a design shown in inches works the micrometres of its grip and
    // the millimetres of its bearer bar width out from the inches).
    const bool inches = fw::ValInt(v.at(20)) == 1;
    auto pair = [&](const limits::TwoUnits& u, int64_t metric, int64_t imperial) {
        std::string* m = at(metric);
        std::string* i = at(imperial);
        if (m != nullptr && i != nullptr) limits::keepTwoUnitsWithin(u, inches, *m, *i, brought);
    };
    // Data Matrix has a height and a size of its own, which the prefs take as they are.
    if (!family::of(fam).matrixSized) {
        pair(limits::heightUnits(), 6, 7);
        pair(limits::narrowBarUnits(), 22, 23);
    }
    pair(limits::barWidthAdjustmentUnits(), k + 11, k + 13);
    pair(limits::deviceCompensationUnits(), k + 12, k + 14);
    pair(limits::gripUnits(), k + 22, k + 23);
    pair(limits::bearerWidthUnits(), k + 48, k + 49);
    keep(k + 26, limits::kFlag, "the information setting");
    keep(k + 27, limits::kFlag, "the special check");
    // The switches are on only when they read "1": one beyond them is off.
    for (int64_t p : {k + 31, k + 32, k + 33}) {
        std::string* s = at(p);
        if (s == nullptr || !isNumberText(*s) || (fw::Val(*s) >= 0 && fw::Val(*s) <= 1)) continue;
        brought.push_back("an extra text's switch " + *s + " (0 or 1)");
        *s = "0";
    }
    for (int64_t p : {k + 39, k + 40, k + 43, k + 44}) keep(p, limits::kImportPlace, "an extra text's data place");
    keep(k + 47, limits::kExtraQuietZone, "the extra quiet zone");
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
    return fw::guard<bool>("Module1", "LoadFileData", [&] {
        auto at = [&v](int64_t p) -> const std::string& {
            static const std::string none;
            return p >= 1 && p <= int64_t(v.size()) ? v.at(size_t(p - 1)) : none;
        };
        auto num = [&at](int64_t p) { return fw::Val(at(p)); };
        auto whole = [&at](int64_t p) { return fw::ValInt(at(p)); };
        const int64_t held = int64_t(v.size());

        using WindowHooks::Win;
        fw::Window& w2 = codeparams::W2();
        fw::Window& w3 = codeparams::W3();
        fw::Window& cw = codeparams::CW();
        const fw::ScreenSize screen = fw::mainScreenSize();

        // The document replaces the design: nothing drawn for the one before may
        // stand in for a symbol this one cannot draw (a save or an export would
        // otherwise write the previous symbol under this document's settings).
        Drawing::forgetSymbol();
        // Nor any value of its design: the document starts from the values
        // every design starts from, and what it stores replaces them.
        state::startNewDesign(false);

        // 1. Quiet the handlers and put the palettes away while they are refilled.
        const bool batchShown =
            WindowHooks::exists(Win::BatchWindow) && WindowHooks::window(Win::BatchWindow).visible();
        if (batchShown) WindowHooks::window(Win::BatchWindow).Hide();
        ET1flag = false;
        ET2flag = false;
        w2.Hide();
        w3.Hide();
        WindowHooks::table.drawButtonFollowsData();
        DetectChange = false;

        // 2-3. Positions 1 to 24, each window place applied as it is read.
        CodeTypeNumber = whole(1);
        CodeTypeName = at(2);
        DefaultNameUsed = at(3);
        codeparams::field(cw, "DataField").setText(at(4));  // QR line breaks are back as CRs already
        SavedMag = num(5);
        SavedHeight = num(6);
        SavedHeightInches = num(7);
        RecommendedHeightCheck = at(8);
        MagOrNarrowBarSelected = at(9);
        BarHeightPopup = at(10);
        BarHeightSelected = fw::eq(BarHeightPopup, "true");
        MicronText = at(11);
        Window2left = document::clampToScreen(whole(12), screen.width, 260);
        w2.setLeft(int(Window2left));
        Window2top = document::clampToScreen(whole(13), screen.height, 180);
        w2.setTop(int(Window2top));
        Window3left = document::clampToScreen(whole(14), screen.width, 260);
        w3.setLeft(int(Window3left));
        Window3top = document::clampToScreen(whole(15), screen.height, 180);
        w3.setTop(int(Window3top));
        cw.setLeft(int(whole(16)));
        cw.setTop(int(std::trunc(std::max(num(17), 45.0))));
        cw.setWidth(int(whole(18)));
        if (!theChanging || cw.height() == 2100) {
            TempCWHeight = whole(19);
            cw.setHeight(int(TempCWHeight));
        }
        codeparams::field(cw, "AddonField").setText(at(20));
        codeparams::popup(w2, "MeasUnits").setListIndex(whole(21));
        NarrowBarMM = num(22);
        NarrowBarInches = num(23);
        ratio = num(24);

        // 4. The colour table.
        const int64_t c = whole(25);
        CMYKArray.Redim(c, 8);
        for (int64_t i = 0; i <= c; ++i)
            for (int64_t j = 0; j <= 8; ++j) CMYKArray.at(i, j) = at(26 + 9 * i + j);
        // 5. Both colour lists, one row per colour.
        w3.controlAs<fw::ListBox>("ColorTabListBox").deleteAllRows();
        fw::ListBox& editorList = WindowHooks::control<fw::ListBox>(Win::SetCMYKWindow, "ColorListBox");
        editorList.deleteAllRows();
        for (int64_t i = 0; i <= CMYKArray.Ubound1(); ++i) {
            w3.controlAs<fw::ListBox>("ColorTabListBox").addRow(CMYKArray.at(i, 5));
            editorList.addRow(CMYKArray.at(i, 5));
        }

        // 6. Positions k to k+27, then the tail groups the block reaches.
        const int64_t k = 26 + 9 * (c + 1);
        CurrentBarColorRow = whole(k);
        CurrentBGColorRow = whole(k + 1);
        SavedLMI = whole(k + 2);
        SavedShowStartStop = whole(k + 3);
        SavedShortCentreBars = whole(k + 4);
        SavedShortGuardbars = whole(k + 5);
        SavedShortAddonbars = whole(k + 6);
        SavedBearerBars = whole(k + 7);
        SavedHguages = whole(k + 8);
        SavedLeftHGuage = whole(k + 9);
        SavedRightHGuage = whole(k + 10);
        SavedBarWidAdj = whole(k + 11);
        SavedDevComp = whole(k + 12);
        SavedBWAInches = num(k + 13);
        SavedDCInches = num(k + 14);
        SavedCodeFont = at(k + 15);
        SavedLabelFont = at(k + 16);
        SavedDataKind = whole(k + 17);
        SavedBCLen = whole(k + 18);
        SavedFixedLengthChecked = whole(k + 19);
        SavedVerifyMenuSelection = whole(k + 20);
        VerifyMenuSelection = SavedVerifyMenuSelection;
        SavedShowLabel = whole(k + 21);
        SavedGripAmountMM = whole(k + 22);
        SavedGripAmountIn = num(k + 23);
        SavedOverprintChecked = whole(k + 24);
        SavedMinImizeLength = whole(k + 25);
        InfoOpen = whole(k + 26);
        SpecialCheck = whole(k + 27);
        // k+28 is the writer's version: not read. The groups after it came with
        // later versions; a group an older block does not reach takes the values
        // a new document starts with, never those the document open before left
        // (a document must reopen the same whatever was open first).
        if (held >= k + 28) {  // group A
            ET1String = HRCModule::myETrotStrip(at(k + 29), 1);
            ET2String = HRCModule::myETrotStrip(at(k + 30), 2);
            ETActiveFlag = at(k + 31);
            ET1CheckFlag = at(k + 32);
            ET2CheckFlag = at(k + 33);
            ET1Style = at(k + 34);
            ET2Style = at(k + 35);
            CodeStyle = at(k + 36);
            theHideHRC = at(k + 37) == "1";
        } else {
            ET1String = "0\t0\t\t2\t0\t0\t0\tArial\t6.3\tArial";
            ET2String = "0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial";
            ETActiveFlag = "0";
            ET1CheckFlag = "0";
            ET2CheckFlag = "0";
            ET1Style.clear();
            ET2Style.clear();
            CodeStyle.clear();
            theHideHRC = false;
        }
        LabelStyle = held >= k + 38 ? at(k + 38) : std::string();  // group B
        if (held >= k + 39) {                                      // group C
            From1Data = whole(k + 39);
            To1Data = whole(k + 40);
            Counting1Data = myStringBoolean(at(k + 41));
            Export1On = myStringBoolean(at(k + 42));
            From2Data = whole(k + 43);
            To2Data = whole(k + 44);
            Counting2Data = myStringBoolean(at(k + 45));
            Export2On = myStringBoolean(at(k + 46));
        } else {
            From1Data = To1Data = From2Data = To2Data = 1;
            Counting1Data = Counting2Data = true;
            Export1On = Export2On = false;
        }
        state::theDesign.options.XtraQZ = held >= k + 47 ? whole(k + 47) : 0;  // group D
        if (held >= k + 48) {                                                  // group E
            state::theDesign.options.BearAdj = num(k + 48);
            state::theDesign.options.BearAdjIn = num(k + 49);
            state::theDesign.options.RecBearer = myStringBoolean(at(k + 50));
        } else {
            // The width in inches as the bearer field works it out from 4.8 mm.
            state::theDesign.options.BearAdj = 4.8;
            state::theDesign.options.BearAdjIn = 4.8 / 25.4;
            state::theDesign.options.RecBearer = true;
        }
        // Group F: the Data Matrix shape, one digit from 0 to 4, written for
        // a Data Matrix design that is not square. A block without it is
        // square, whatever shape the design before had; so is one whose next
        // line is something else (a block handed over with its closing
        // checksum line).
        const std::string& stored = at(k + 51);
        const bool shapeHeld =
            family::matrixSizeAndShape(CodeTypeNumber) && stored.size() == 1 && stored[0] >= '0' && stored[0] <= '4';
        const int64_t shape = shapeHeld ? int64_t(stored[0] - '0') : 0;
        DMShapeMenuIndex = shape;

        // 7-9. The code type and its data controls.
        myInfoSource = CodeTypeName;
        // Subset A's keyboard takes the data and its page-code map.
        ShowDataControls();
        if (IsSubsetA(myInfoSource))
            WindowHooks::table.restoreCode128Keyboard(codeparams::field(cw, "DataField").text(),
                                                      codeparams::field(cw, "AddonField").text());

        // 10. The code type's parameters keep the values just read.
        const bool hideText = theHideHRC;
        const std::string switches[3] = {ETActiveFlag, ET1CheckFlag, ET2CheckFlag};
        const double bearer[2] = {state::theDesign.options.BearAdj, state::theDesign.options.BearAdjIn};
        PrefsLoading = true;
        SetCodeParams();
        RestoreColors();
        {
            // The palettes take the document's fonts as they take accepted prefs:
            // the block has passed its checks, whatever the prefs file held.
            const bool prefsFound = PrefsFound;
            PrefsFound = true;
            RestoreCodeSpecifics();
            PrefsFound = prefsFound;
        }
        codeparams::keepHideChoice(hideText);
        PrefsLoading = false;
        // The load shows the FNC1 button for every Code 128 variant; Subset A
        // takes its data from the keyboard and has none.
        ShowFNC1Button();
        // The menus' handlers rewrite the shape from what the size menu showed
        // for the design before; the document's own shape stands.
        DMShapeMenuIndex = shape;
        if (at(k + 16).empty()) document::settleUnnamedLabelFont();
        document::settleLabelStyle();
        // Setting the extra-text boxes runs their handler only when a box
        // changes, and the handler rewrites the switches' texts: the document's
        // own texts stand, whatever the boxes showed before.
        ETActiveFlag = switches[0];
        ET1CheckFlag = switches[1];
        ET2CheckFlag = switches[2];
        // The grip in both units is the document's, also where the palette
        // leaves it alone (overprint on, or the width in the units not shown):
        // otherwise the document open before would give it, and this document
        // would be saved with it.
        codeparams::field(w3, "GripField")
            .setText(codeparams::popup(w2, "MeasUnits").listIndex() == 0 ? fw::StrInteger(SavedGripAmountMM)
                                                                         : fw::Str(SavedGripAmountIn));
        // In inches the micrometres follow the inches, as the field's handler
        // works them out at the next start.
        const bool gripInInches = SavedOverprintChecked != 1 && codeparams::popup(w2, "MeasUnits").listIndex() == 1;
        GripAmountMM = gripInInches ? limits::gripMicrons(SavedGripAmountIn) : SavedGripAmountMM;
        GripAmountIn = SavedGripAmountIn;
        // The bearer field shows the width in the palette's units and works the
        // other out from its text, but only when that text changes, and other
        // handlers on the way reformat it: the pair would be settled or not
        // depending on what the field showed for the document open before. The
        // document's own width in the units shown settles it here either way.
        {
            const bool inches = codeparams::popup(w2, "MeasUnits").listIndex() == 1;
            const double n = inches ? bearer[1] : bearer[0];
            codeparams::field(w2, "BearerField").setText(fw::Str(n));
            // The stored width itself, not the seven digits the field shows.
            state::theDesign.options.BearAdj = inches ? limits::bearerWidthMMFromInches(n, bearer[0]) : n;
            state::theDesign.options.BearAdjIn = inches ? n : n / 25.4;
            // The recommended width in inches is the pair its switch sets, as
            // the units change and the next start set it (0.189 in read back
            // as 4.8006 mm wrote another document after a restart).
            if (inches && state::theDesign.options.RecBearer && n == 0.189) state::theDesign.options.BearAdj = 4.8;
        }
        // Each extra text is stored as drawn: with "use barcode data" on, the
        // typed text followed by the characters taken from the data. The field
        // takes the typed part back, or every open would add those characters
        // again and the document would print a longer text each time.
        for (int d = 1; d <= 2; ++d) {
            if (!(d == 1 ? Export1On : Export2On)) continue;
            const Win drawerWin = d == 1 ? Win::DataimpDrawer : Win::DataimpDrawer2;
            if (!WindowHooks::exists(drawerWin)) continue;
            fw::Window& drawer = WindowHooks::window(drawerWin);
            fw::TextControl& field = codeparams::field(w3, d == 1 ? "Text1Field" : "Text2Field");
            field.setText(myTypedText(field.text(), state::theDesign.shown.DataField_prf,
                                      codeparams::popup(drawer, "FromMenu").listIndex() + 1,
                                      codeparams::popup(drawer, "ToMenu").listIndex() + 1,
                                      d == 1 ? Counting1Data : Counting2Data));
        }
        DetectChange = true;

        // 11-12. The extra texts from the palette, then the windows again.
        WindowHooks::table.extraTextRecords("");
        w2.Show();
        w3.Show();
        if (batchShown && WindowHooks::exists(Win::BatchWindow)) WindowHooks::window(Win::BatchWindow).Show();
        // Subset A's keyboard, shown before the palettes came back, stands over
        // them again: they hid its right-hand keys.
        if (IsSubsetA(CodeTypeName) && WindowHooks::table.showCode128Keyboard != nullptr)
            WindowHooks::table.showCode128Keyboard(CodeTypeName);
        cw.Show();

        // 13-14.
        Microns = codeparams::popup(w2, "MeasUnits").listIndex() == 0;
        WindowHooks::table.drawButtonFollowsData();
        if (WindowHooks::table.checkDigitSettingShown != nullptr) WindowHooks::table.checkDigitSettingShown();
        ISBNModule::theOKAddonCaution = true;
        return true;
    }, false);
}

}  // namespace Module1
