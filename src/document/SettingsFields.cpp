// The settings block's lines, one entry each: where the line stands, which
// member of the block's record it holds, how its text is read and written,
// and what a sound value is. Stored documents find their values by these
// positions and text forms: an entry changes only with a new line at the end.

#include "document/SettingsFields.h"

#include "document/DocumentModule.h"
#include "framework/text.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/Prefs.h"

namespace document {

namespace {

using F = SettingsFields;
using Kind = FieldCheck::Kind;

constexpr FieldPosition head(int64_t line) { return {false, line}; }
constexpr FieldPosition fromK(int64_t offset) { return {true, offset}; }

constexpr FieldCheck number(double lo, double hi, const char* what) { return {Kind::Number, lo, hi, what}; }
constexpr FieldCheck whole(double lo, double hi, const char* what) { return {Kind::Whole, lo, hi, what}; }
// Symbol options: -1 not offered by the code type, 0 off, 1 on.
constexpr FieldCheck kOption = whole(-1, 1, "the option");

// The text forms. A whole number: plain digits (a fraction read is dropped).
template <auto M>
SettingsField integer(FieldPosition p, const char* name, FieldCheck c = {}, int64_t since = -1) {
    return {p,
            name,
            [](F& f, const std::string& s) { f.*M = fw::ValInt(s); },
            [](const F& f) { return fw::StrInteger(f.*M); },
            c,
            since};
}
// A number to fifteen digits.
template <auto M>
SettingsField decimal(FieldPosition p, const char* name, FieldCheck c = {}, int64_t since = -1) {
    return {
        p, name, [](F& f, const std::string& s) { f.*M = fw::Val(s); }, [](const F& f) { return fw::StrPrecise(f.*M); },
        c, since};
}
// A number to the last digit that tells it from its neighbours.
template <auto M>
SettingsField exact(FieldPosition p, const char* name, FieldCheck c = {}) {
    return {p, name, [](F& f, const std::string& s) { f.*M = fw::Val(s); },
            [](const F& f) { return fw::StrExact(f.*M); }, c};
}
// A text as it stands.
template <auto M>
SettingsField text(FieldPosition p, const char* name, FieldCheck c = {}, int64_t since = -1) {
    return {p, name, [](F& f, const std::string& s) { f.*M = s; }, [](const F& f) { return std::string(f.*M); },
            c, since};
}
// "True" or "False" (read as True also in any case, or as "1").
template <auto M>
SettingsField boolean(FieldPosition p, const char* name, int64_t since) {
    return {p,
            name,
            [](F& f, const std::string& s) { f.*M = Module1::myStringBoolean(s); },
            [](const F& f) { return Module1::myBooleanString(f.*M); },
            {},
            since};
}

// The special lines.
void readHeight(F& f, const std::string& s) { f.height = fw::Val(s); }
std::string writeHeight(const F& f) { return f.heightExact ? fw::StrExact(f.height) : fw::StrPrecise(f.height); }
void readTop(F& f, const std::string& s) { f.codeWindowTop = fw::Val(s); }
std::string writeTop(const F& f) { return fw::StrInteger(int64_t(f.codeWindowTop)); }
void readHideHRC(F& f, const std::string& s) { f.theHideHRC = s == "1"; }
std::string writeHideHRC(const F& f) { return f.theHideHRC ? "1" : "0"; }
void readShape(F& f, const std::string& s) {
    const bool held = family::matrixSizeAndShape(f.CodeTypeNumber) && s.size() == 1 && s[0] >= '0' && s[0] <= '4';
    f.DMShape = held ? int64_t(s[0] - '0') : 0;
}
std::string writeShape(const F& f) { return fw::StrInteger(f.DMShape); }
bool shapeWritten(const F& f) { return family::matrixSizeAndShape(f.CodeTypeNumber) && f.DMShape != 0; }

#define VRX_FIELD(form, position, member, ...) form<&F::member>(position, #member __VA_OPT__(, ) __VA_ARGS__)

std::vector<SettingsField> makeTable() {
    constexpr int64_t groupA = 28, groupB = 38, groupC = 39, groupD = 47, groupE = 48;
    return {
        VRX_FIELD(integer, head(1), CodeTypeNumber, whole(1, double(family::rows().size()), "the code family")),
        VRX_FIELD(text, head(2), CodeTypeName, {Kind::CodeType}),
        VRX_FIELD(text, head(3), DefaultNameUsed),
        VRX_FIELD(text, head(4), data),
        // One worked out from a narrow bar has more than fifteen digits, and
        // the opening could not tell from fifteen which of the two widths
        // stored gives the one drawn (0.0295275590551181 in and 0.75 mm both
        // read 300 %), nor could the heights worked out from it come back.
        VRX_FIELD(exact, head(5), mag, number(0, 2000, "the magnification")),
        // The height as saved: with the recommended height over the whole
        // layout it takes in the extra texts, so it reaches beyond any bar
        // height. A height of the design's own is written to its last digit
        // (fifteen digits gave 3 in, 76.19999999999999 mm, and 76.2 mm the same
        // text); a recommended one is worked out again on opening.
        {head(6), "height", readHeight, writeHeight, number(0, 10000, "the height")},
        VRX_FIELD(decimal, head(7), heightInches, number(0, 400, "the height in inches")),
        VRX_FIELD(text, head(8), RecommendedHeightCheck),
        VRX_FIELD(text, head(9), MagOrNarrowBarSelected),
        VRX_FIELD(text, head(10), BarHeightPopup),
        VRX_FIELD(text, head(11), MicronText),
        VRX_FIELD(text, head(12), Window2left, whole(-100000, 100000, "the window position")),
        VRX_FIELD(text, head(13), Window2top, whole(-100000, 100000, "the window position")),
        VRX_FIELD(text, head(14), Window3left, whole(-100000, 100000, "the window position")),
        VRX_FIELD(text, head(15), Window3top, whole(-100000, 100000, "the window position")),
        VRX_FIELD(integer, head(16), codeWindowLeft, whole(-100000, 100000, "the window position")),
        {head(17), "codeWindowTop", readTop, writeTop, whole(-100000, 100000, "the window position")},
        VRX_FIELD(integer, head(18), codeWindowWidth, whole(0, 100000, "the window width")),
        VRX_FIELD(integer, head(19), codeWindowHeight, whole(0, 100000, "the window height")),
        VRX_FIELD(text, head(20), addon),
        VRX_FIELD(text, head(21), unitsIndex, whole(0, 1, "the units")),
        VRX_FIELD(decimal, head(22), NarrowBarMM, number(0, 50, "the narrow bar")),
        VRX_FIELD(decimal, head(23), NarrowBarInches, number(0, 2, "the narrow bar in inches")),
        VRX_FIELD(decimal, head(24), ratio, number(0, 10, "the ratio")),
        // The colour rows follow this line.
        VRX_FIELD(integer, head(25), lastColour, whole(5, 999, "the colour count")),

        VRX_FIELD(integer, fromK(0), CurrentBarColorRow),  // checked against the colour table
        VRX_FIELD(integer, fromK(1), CurrentBGColorRow),
        VRX_FIELD(integer, fromK(2), LMI, kOption),
        VRX_FIELD(integer, fromK(3), ShowStartStop, kOption),
        VRX_FIELD(integer, fromK(4), ShortCentreBars, kOption),
        VRX_FIELD(integer, fromK(5), ShortGuardBars, kOption),
        VRX_FIELD(integer, fromK(6), ShortAddon, kOption),
        VRX_FIELD(integer, fromK(7), BearerBars, whole(-1, 100, "the bearer bars")),
        VRX_FIELD(integer, fromK(8), Hguages, kOption),
        VRX_FIELD(integer, fromK(9), LeftHGuage, whole(-1, 100, "the height gauge")),
        VRX_FIELD(integer, fromK(10), RightHGuage, whole(-1, 100, "the height gauge")),
        VRX_FIELD(integer, fromK(11), BarWidAdj, whole(-100000, 100000, "the bar width adjustment")),
        VRX_FIELD(integer, fromK(12), DevComp, whole(-100000, 100000, "the device compensation")),
        VRX_FIELD(decimal, fromK(13), BWAInches, number(-4000, 4000, "the bar width adjustment")),
        VRX_FIELD(decimal, fromK(14), DCInches, number(-4000, 4000, "the device compensation")),
        VRX_FIELD(text, fromK(15), CodeFont),
        VRX_FIELD(text, fromK(16), LabelFont),
        VRX_FIELD(integer, fromK(17), DataKind, whole(-1, 100, "the data kind")),
        VRX_FIELD(integer, fromK(18), BCLen, whole(-1, 100000, "the data length")),
        VRX_FIELD(integer, fromK(19), FixedLengthChecked, kOption),
        VRX_FIELD(integer, fromK(20), VerifyMenuSelection, whole(-1, 2, "the check digit setting")),
        VRX_FIELD(integer, fromK(21), ShowLabel, kOption),
        VRX_FIELD(integer, fromK(22), GripAmountMM, whole(-100000, 100000, "the grip")),
        VRX_FIELD(decimal, fromK(23), GripAmountIn, number(-4000, 4000, "the grip")),
        VRX_FIELD(integer, fromK(24), OverprintChecked, kOption),
        VRX_FIELD(integer, fromK(25), MinImizeLength, kOption),
        VRX_FIELD(integer, fromK(26), InfoOpen, kOption),
        VRX_FIELD(integer, fromK(27), SpecialCheck, whole(-1000000, 1000000, "the special check")),
        VRX_FIELD(text, fromK(28), VersNo),

        VRX_FIELD(text, fromK(29), ET1String, {Kind::ExtraText}, groupA),
        VRX_FIELD(text, fromK(30), ET2String, {Kind::ExtraText}, groupA),
        VRX_FIELD(text, fromK(31), ETActiveFlag, {}, groupA),
        VRX_FIELD(text, fromK(32), ET1CheckFlag, {}, groupA),
        VRX_FIELD(text, fromK(33), ET2CheckFlag, {}, groupA),
        VRX_FIELD(text, fromK(34), ET1Style, {}, groupA),
        VRX_FIELD(text, fromK(35), ET2Style, {}, groupA),
        VRX_FIELD(text, fromK(36), CodeStyle, {}, groupA),
        {fromK(37), "theHideHRC", readHideHRC, writeHideHRC, {}, groupA},
        VRX_FIELD(text, fromK(38), LabelStyle, {}, groupB),

        VRX_FIELD(integer, fromK(39), From1Data, whole(-1000000, 1000000, "the data import"), groupC),
        VRX_FIELD(integer, fromK(40), To1Data, whole(-1000000, 1000000, "the data import"), groupC),
        VRX_FIELD(boolean, fromK(41), Counting1Data, groupC),
        VRX_FIELD(boolean, fromK(42), Export1On, groupC),
        VRX_FIELD(integer, fromK(43), From2Data, whole(-1000000, 1000000, "the data import"), groupC),
        VRX_FIELD(integer, fromK(44), To2Data, whole(-1000000, 1000000, "the data import"), groupC),
        VRX_FIELD(boolean, fromK(45), Counting2Data, groupC),
        VRX_FIELD(boolean, fromK(46), Export2On, groupC),
        VRX_FIELD(integer, fromK(47), XtraQZ, whole(0, 1000, "the extra quiet zone"), groupD),
        VRX_FIELD(decimal, fromK(48), BearAdj, number(0, 1000, "the bearer bar width"), groupE),
        VRX_FIELD(decimal, fromK(49), BearAdjIn, number(0, 40, "the bearer bar width in inches"), groupE),
        VRX_FIELD(boolean, fromK(50), RecBearer, groupE),
        // One digit from 0 to 4. A block without it is square, whatever shape
        // the design before had; so is one whose next line is something else
        // (a block handed over with its closing checksum line).
        {fromK(51), "DMShape", readShape, writeShape, {}, -1, shapeWritten},
    };
}

#undef VRX_FIELD

}  // namespace

const std::vector<SettingsField>& settingsFields() {
    static const std::vector<SettingsField> table = makeTable();
    return table;
}

std::string formatSettingsFields(const SettingsFields& f) {
    std::string s;
    auto line = [&s](const std::string& v, bool qrData = false) {
        if (!s.empty()) s += '\r';
        s += "%%vrx ";
        s += escapeValue(v, qrData);
    };
    const bool lines = family::of(f.CodeTypeNumber).multiLineData;
    for (const SettingsField& e : settingsFields()) {
        if (e.written != nullptr && !e.written(f)) continue;
        line(e.format(f), lines && !e.position.afterColours && e.position.offset == 4);
        if (!e.position.afterColours && e.position.offset == 25)
            for (const auto& row : f.colours)
                for (const std::string& cell : row) line(cell);
    }
    return s;
}

SettingsFields readSettingsFields(const std::vector<std::string>& v) {
    SettingsFields f;
    const int64_t held = int64_t(v.size());
    auto at = [&v, held](int64_t p) -> const std::string& {
        static const std::string none;
        return p >= 1 && p <= held ? v.at(size_t(p - 1)) : none;
    };
    int64_t k = 0;
    for (const SettingsField& e : settingsFields()) {
        if (e.since >= 0 && held < k + e.since) continue;
        e.parse(f, at(e.position.line(k)));
        if (e.position.afterColours || e.position.offset != 25) continue;
        f.colours.assign(size_t(std::max<int64_t>(f.lastColour + 1, 0)), {});
        for (int64_t i = 0; i <= f.lastColour; ++i)
            for (int64_t j = 0; j <= 8; ++j) f.colours.at(size_t(i)).at(size_t(j)) = at(26 + 9 * i + j);
        k = firstLineAfterColours(f.lastColour);
    }
    return f;
}

}  // namespace document
