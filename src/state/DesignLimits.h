#pragma once
// The limits within which a design's sizes are taken. The palette, scripting and
// the prefs reader share them: a value the palette or a script takes is one the
// next start reads back (a value beyond them used to be drawn and saved, and then
// the prefs were refused at the next start and the whole design was lost).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/text.h"

namespace limits {

// Whether a field's text shows `held`, the value the design has, as the
// palette writes it: to the places of `mask`, or whole in its general forms
// (a comma read as the point). Read back, the shown text is that value, not
// the rounded number: 500 mm shown in inches is "19.685", and a field only
// looked into made it 499.999 mm.
inline bool showsHeld(const std::string& text, double held, const char* mask) {
    const double shown = fw::Val(fw::ReplaceAllB(text, ",", "."));
    for (const double v : {fw::Val(fw::Format(held, mask)), fw::Val(fw::Str(held)), fw::Val(fw::StrPrecise(held))})
        if (shown == v) return true;
    return false;
}

// A value as a field shows one it stands for: to the places of `mask`, or
// with every digit it has where those places would round it.
inline std::string shownToItsDigits(double v, const char* mask) {
    const std::string places = fw::Format(v, mask);
    return fw::Val(places) == fw::Val(fw::StrPrecise(v)) ? places : fw::StrPrecise(v);
}

// The height, bar or overall, in millimetres and in inches as the prefs hold it.
constexpr double kMinHeightMM = 2;
constexpr double kMaxHeightMM = 500;
constexpr double kMinHeightIn = 0.095;
constexpr double kMaxHeightIn = 20;
// What both allow: a height is stored in both units.
constexpr double kLeastHeightMM = kMinHeightIn * 25.4 > kMinHeightMM ? kMinHeightIn * 25.4 : kMinHeightMM;
constexpr double kMostHeightMM = kMaxHeightIn * 25.4 < kMaxHeightMM ? kMaxHeightIn * 25.4 : kMaxHeightMM;
// In inches, the greatest value of three places within it.
inline double mostHeightInches() { return std::floor(kMostHeightMM / 25.4 * 1000) / 1000; }
inline double leastHeightInches() { return std::ceil(kLeastHeightMM / 25.4 * 1000 - 1e-9) / 1000; }

// The bar width adjustment and the device compensation: whole micrometres, and
// in thousandths of an inch the largest value of two places that stays within
// the micrometre limit (the drawing reads the micrometres).
constexpr int64_t kAdjustMicrons = 300;
constexpr double kAdjustThou = 12;  // the prefs' limit of the inch value
inline double adjustLimitThou() { return std::floor(double(kAdjustMicrons) / 25.4 * 100) / 100; }
// The micrometres an adjustment held in thousandths gives, in either unit
// shown: its own to the nearest whole one, within the micrometre limit. A
// document and the prefs take up to 12 thou (304.8 µm), and their open keeps
// 300 µm beside them: those are the micrometres 12 thou are drawn at, and a
// change of units there and back keeps both (worked out again, 12 thou became
// 305 µm, which the limits refuse, and the bars were drawn 5 µm off).
inline int64_t adjustMicrons(double thou) {
    if (!(std::fabs(thou) < 1e9)) return thou > 0 ? kAdjustMicrons : -kAdjustMicrons;
    return std::clamp<int64_t>(std::llround(thou * 25.4), -kAdjustMicrons, kAdjustMicrons);
}
// The thousandths an adjustment of `microns` shows: `thou`, the twin held, where
// it gives them (within the 12 a document takes), else the micrometres' own. A
// value typed in micrometres writes its twin so: the block stores both, and a
// twin left behind was worked out only by a change of units, so the same design
// wrote another block after the units were changed there and back.
inline bool adjustmentGives(double thou, double microns) {
    return std::fabs(thou) <= kAdjustThou && double(adjustMicrons(thou)) == microns;
}
inline double adjustThou(double thou, int64_t microns) {
    return adjustmentGives(thou, double(microns)) ? thou : double(microns) / 25.4;
}

// The magnification as the prefs read it back (Data Matrix has a scale of its
// own), and the narrow bar. A code type's own limits may reach beyond them
// (Code 39 goes to 400 %): the size a design takes lies within both, and a
// narrow bar within the widths that the magnification limits give.
constexpr double kMinMag = 18;
constexpr double kMaxMag = 300;
constexpr double kMinMagDataMatrix = 5;
constexpr double kMaxMagDataMatrix = 1000;
constexpr double kMinNarrowBarMM = 0.18;
constexpr double kMaxNarrowBarMM = 3.1;
constexpr double kMinNarrowBarIn = 0.007;
constexpr double kMaxNarrowBarIn = 0.13;

// The prefs' limits of the settings a document also stores, which the next
// start takes back only within them (the document open brings a document's
// value within them, so what it opens is what the next start brings back).
struct Range {
    double lo, hi;
};
constexpr Range kRatio{2, 3};
constexpr Range kRatioDataBar{1, 21};
constexpr Range kFlag{0, 1};
constexpr Range kColourKind{0, 3};
constexpr Range kScreenColour{0, 255};
constexpr Range kAdjustMicronsRange{-double(kAdjustMicrons), double(kAdjustMicrons)};
constexpr Range kAdjustThouRange{-kAdjustThou, kAdjustThou};
constexpr Range kDataLength{0, 7500};
constexpr Range kGripMM{-509, 509};
constexpr Range kGripIn{-21, 21};
constexpr Range kImportPlace{0, 7500};
constexpr Range kExtraQuietZone{0, 10};
constexpr Range kBearerWidthMM{0.99, 8.1};
constexpr Range kBearerWidthIn{0.035, 0.35};

// The bearer bar width of a design shown in inches, whose palette shows the
// inches and works the millimetres out from them. A block stores both with
// fifteen digits, and worked out again from those inches 0.99 and 8.1 mm came
// back a hair beyond the limits (0.9899999999999999, 8.10000000000001): the
// next start refused the prefs and the design was lost. The millimetres
// stored beside the inches are taken where the inches are theirs, to fifteen
// digits or to the three places the palette shows (the recommended pair, 4.8
// mm and 0.189 in, which a 2-D code type keeps with the recommended width
// turned off); a width worked out stays within the limits.
inline double bearerWidthMMFromInches(double inches, double storedMM) {
    if (fw::StrPrecise(storedMM / 25.4) == fw::StrPrecise(inches)) return storedMM;
    if (fw::Val(fw::Format(storedMM / 25.4, "0.000")) == inches) return storedMM;
    return std::clamp(inches * 25.4, kBearerWidthMM.lo, kBearerWidthMM.hi);
}
// The inches that give a width within the millimetre limits (the inch limits
// reach 0.889 and 8.89 mm), the limits' own inches as a block writes them
// included.
inline Range bearerWidthInchesShown() {
    auto written = [](double mm) { return fw::Val(fw::StrPrecise(mm / 25.4)); };
    return {std::min(kBearerWidthMM.lo / 25.4, written(kBearerWidthMM.lo)),
            std::max(kBearerWidthMM.hi / 25.4, written(kBearerWidthMM.hi))};
}

// The grip in micrometres that a grip in thousandths of an inch gives, as the
// palette works it out in a design shown in inches, and the largest value of
// two places in thousandths whose micrometres stay within the limit (21 thou
// gave 533 micrometres, which the next start refused).
inline int64_t gripMicrons(double thou) { return int64_t(std::llround(25.4 * thou)); }
// The thousandths a grip of `microns` shows, as adjustThou has them for the
// adjustments: the twin held where it gives them, else the micrometres' own.
inline bool gripGives(double thou, double microns) {
    return std::fabs(thou) < 1e9 && double(gripMicrons(thou)) == microns;
}
inline double gripThou(double thou, int64_t microns) {
    return gripGives(thou, double(microns)) ? thou : double(microns) / 25.4;
}
inline double gripLimitThou() { return std::floor(kGripMM.hi / 25.4 * 100) / 100; }

// Whether a length held in millimetres and in inches is one length: either
// gives the other to the fifteen digits a block stores. Worked out again each
// time it is shown in the other unit, 1 mm came back as 0.9999999999999999 mm.
inline bool sameLength(double mm, double inches) {
    return fw::StrPrecise(inches * 25.4) == fw::StrPrecise(mm) || fw::StrPrecise(mm / 25.4) == fw::StrPrecise(inches);
}
inline bool bearerWidthGives(double inches, double mm) { return bearerWidthMMFromInches(inches, mm) == mm; }
inline bool lengthGives(double inches, double mm) { return sameLength(mm, inches); }

// A setting a document's block and the prefs both store in two units: the
// millimetres (micrometres for the adjustments and the grip) and the inches
// (thousandths). The open and the start read such a pair by this one rule, so
// that what an open keeps the next start keeps, and what they keep a change of
// units keeps: the value of the unit the design shows, which the design reads
// and works the other out from, is kept within the limits that unit takes;
// the other is kept where it gives that value as the palette works one unit
// out from the other (a value typed in it and shown in the unit the design
// shows), and is that value worked out in its unit otherwise. So is a twin of
// 0 beside a value (a block of an earlier build held 0 for the thousandths of
// an adjustment or a grip typed in micrometres): the value worked out. A
// millimetre document's grip of -533 micrometres beside -21 thousandths was
// brought to -509 and kept the -21, which give -533: a change of units there
// and back wrote -20.039 thousandths.
//
// Where the design works the metric value it draws out from the inches it
// shows (the height, the grip), the inches are judged by that value: a value
// typed in millimetres and then shown in inches is the millimetres' own
// inches, which may lie a hair beyond the inches a user can type (500 mm is
// 19.6850393700787 in, past 19.685; 509 micrometres are 20.039 thou, past
// 20.03), and is a value the program took all the same.
struct TwoUnits {
    const char* what;                      // the setting, as the message names it
    Range metric, imperial;                // each unit's own limits, as the prefs check takes them
    Range imperialShown;                   // the inches a design shown in inches takes
    bool wholeMetric = false;              // micrometres are whole
    bool zeroAllowed = false;              // 0 in either unit stands (the narrow bar: the magnification rules)
    bool inchesByMillimetres = false;      // inches shown are told and kept by the millimetres they give
    double (*metricOf)(double) = nullptr;  // the metric value inches shown give, where they are judged by it
    bool (*gives)(double imperial, double metric) = lengthGives;  // the inches give the metric value
};
inline double heightFromInches(double inches) { return inches * 25.4; }
inline const TwoUnits& heightUnits() {
    // The design holds one height and stores it in both units: it lies within both.
    static const TwoUnits u{"the height",
                            {kLeastHeightMM, kMostHeightMM},
                            {kMinHeightIn, kMaxHeightIn},
                            {leastHeightInches(), mostHeightInches()},
                            false,
                            false,
                            false,
                            heightFromInches,
                            lengthGives};
    return u;
}
inline const TwoUnits& narrowBarUnits() {
    static const TwoUnits u{"the narrow bar",
                            {kMinNarrowBarMM, kMaxNarrowBarMM},
                            {kMinNarrowBarIn, kMaxNarrowBarIn},
                            {kMinNarrowBarIn, kMaxNarrowBarIn},
                            false,
                            true};
    return u;
}
// The bar width adjustment and the device compensation take one rule.
inline TwoUnits adjustmentUnits(const char* what) {
    return {what,    kAdjustMicronsRange, kAdjustThouRange, kAdjustThouRange, true, false, false,
            nullptr, adjustmentGives};
}
inline const TwoUnits& barWidthAdjustmentUnits() {
    static const TwoUnits u = adjustmentUnits("the bar width adjustment");
    return u;
}
inline const TwoUnits& deviceCompensationUnits() {
    static const TwoUnits u = adjustmentUnits("the device compensation");
    return u;
}
inline double gripFromThou(double thou) { return double(gripMicrons(thou)); }
inline const TwoUnits& gripUnits() {
    static const TwoUnits u{"the grip", kGripMM,      kGripIn,  {-gripLimitThou(), gripLimitThou()}, true, false,
                            false,      gripFromThou, gripGives};
    return u;
}
inline const TwoUnits& bearerWidthUnits() {
    static const TwoUnits u{
        "the bearer bar width", kBearerWidthMM, kBearerWidthIn, bearerWidthInchesShown(), false, false, true, nullptr,
        bearerWidthGives};
    return u;
}

// Brings the pair `metric`, `imperial` (texts as stored; an empty one is not
// held and stays empty) within their limits and to one value by the rule
// above, `imperialShown` when the design shows inches; each value brought
// within its limits is told in `brought` as "the height 501 (2 to 500)".
inline void keepTwoUnitsWithin(const TwoUnits& u, bool imperialShown, std::string& metric, std::string& imperial,
                               std::vector<std::string>& brought) {
    auto held = [](const std::string& s) { return !s.empty() && std::isfinite(fw::Val(s)); };
    auto within = [&u](double d, Range r) { return (u.zeroAllowed && d == 0) || (d >= r.lo && d <= r.hi); };
    auto text = [&u](double d, bool isMetric) {
        return isMetric && u.wholeMetric ? fw::StrInteger(int64_t(std::llround(d))) : fw::StrPrecise(d);
    };
    auto tell = [&](const std::string& value, bool inches, Range r, const char* unit) {
        brought.push_back(std::string(u.what) + (inches ? " in inches" : "") + " " + value + " (" +
                          fw::StrPrecise(r.lo) + " to " + fw::StrPrecise(r.hi) + unit + ")");
    };
    std::string& shown = imperialShown ? imperial : metric;
    std::string& other = imperialShown ? metric : imperial;
    const Range shownRange = imperialShown ? u.imperialShown : u.metric;
    const Range otherRange = imperialShown ? u.metric : u.imperial;
    const double perShown = imperialShown ? 25.4 : 1 / 25.4;  // the other unit per shown unit
    // The value shown worked out in the other unit, within its limits (rounded
    // to whole micrometres, a value at a limit stays within it).
    auto worked = [&](double d) {
        const double w = d * perShown;
        std::string t = text(within(w, otherRange) ? w
                             : w < otherRange.lo   ? otherRange.lo
                                                   : otherRange.hi,
                             imperialShown);
        if (fw::Val(t) < otherRange.lo) t = text(otherRange.lo, imperialShown);
        if (fw::Val(t) > otherRange.hi) t = text(otherRange.hi, imperialShown);
        return t;
    };
    // A narrow bar of 0 or none (the readers take an empty one as 0) is no
    // width, the magnification ruling, and its twin is no width either; a
    // twin of none beside a width is worked out from it below. Read as a
    // width, 0 mm beside 0.13 in became 3.1 mm at the next start; worked out
    // into inches, 0 mm was raised to their least, 0.007, which made 0.18 mm.
    if (u.zeroAllowed) {
        const auto none = [&](const std::string& s) { return s.empty() || (held(s) && fw::Val(s) == 0); };
        if (none(shown)) {
            if (held(other) && fw::Val(other) != 0) {
                if (!within(fw::Val(other), otherRange)) tell(other, !imperialShown, otherRange, "");
                other = "0";
            }
            return;
        }
        if (other.empty()) other = "0";
    }
    // A value of 0 shown (where 0 is a value of its unit) beside a twin within
    // its limits is the twin's.
    if (held(shown) && held(other)) {
        const double s = fw::Val(shown), o = fw::Val(other);
        if (s == 0 && o != 0 && within(0, shownRange) && within(o, otherRange))
            shown = text(o / perShown, !imperialShown);
    }
    // The metric value as a block writes it, to fifteen digits: 500 mm shown in
    // inches gives 499.999999999999 mm again.
    auto shownWithin = [&](double d) {
        if (imperialShown && u.metricOf != nullptr) return within(fw::Val(fw::StrPrecise(u.metricOf(d))), u.metric);
        return within(d, shownRange);
    };
    if (held(shown) && !shownWithin(fw::Val(shown))) {
        const double d = fw::Val(shown);
        if (imperialShown && u.inchesByMillimetres) {
            // The inches are told by the millimetres they give, and the pair
            // becomes the one a block writes for the nearer limit.
            const double kept = d < shownRange.lo ? u.metric.lo : u.metric.hi;
            tell(shown, true, u.metric, " mm");
            other = fw::StrPrecise(kept);
            shown = fw::StrPrecise(kept / 25.4);
        } else {
            tell(shown, imperialShown, shownRange, "");
            shown = text(d < shownRange.lo ? shownRange.lo : shownRange.hi, !imperialShown);
        }
    }
    if (held(other) && !within(fw::Val(other), otherRange)) {
        tell(other, !imperialShown, otherRange, "");
        other = held(shown) ? worked(fw::Val(shown))
                            : text(fw::Val(other) < otherRange.lo ? otherRange.lo : otherRange.hi, imperialShown);
    }
    // A twin of 0 beside a value is that value's, the value as brought within
    // its limits: a grip of 21 thousandths beside 0 micrometres, brought to
    // 20.03, kept the 0, and read again the pair became 509 and 20.03.
    if (held(shown) && held(other) && fw::Val(other) == 0 && fw::Val(shown) != 0 && within(0, otherRange))
        other = worked(fw::Val(shown));
    // The other kept where it gives the value shown, else worked out from it;
    // where the design shows inches and works the metric value out from them
    // itself (a height, a grip, a bearer width), it does so.
    const bool designWorksItOut = imperialShown && (u.metricOf != nullptr || u.inchesByMillimetres);
    if (!designWorksItOut && held(shown) && held(other) && !u.gives(fw::Val(imperial), fw::Val(metric)))
        other = worked(fw::Val(shown));
}

// "a, b and c".
inline std::string listed(const std::vector<std::string>& items) {
    std::string list;
    for (size_t i = 0; i < items.size(); ++i) list += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
    return list;
}

struct SizeLimits {
    double leastMag, mostMag;  // per cent
    double leastBarMM, mostBarMM;
};
// rowLeastMag..rowMostMag and rowLeastBar..rowMostBar are the code type's own,
// nominalBar its narrow bar at 100 %. The magnification and the narrow bar (a
// 2-D symbol's module) are one size: of the two limits of each end, the
// tighter binds both, so that a magnification at its limit gives a narrow bar
// at its own and the reverse. ITF-14's table takes 48.7 %, a narrow bar of
// 0.49479 mm, where its narrow bar stops at 0.495 mm: 48.72 % is its least.
inline SizeLimits sizeLimits(bool dataMatrix, double rowLeastMag, double rowMostMag, double rowLeastBar,
                             double rowMostBar, double nominalBar) {
    SizeLimits l;
    l.leastMag = std::max(rowLeastMag, dataMatrix ? kMinMagDataMatrix : kMinMag);
    l.mostMag = std::min(rowMostMag, dataMatrix ? kMaxMagDataMatrix : kMaxMag);
    l.leastBarMM = std::max({rowLeastBar, kMinNarrowBarMM, kMinNarrowBarIn * 25.4});
    l.mostBarMM = std::min({rowMostBar, kMaxNarrowBarMM, kMaxNarrowBarIn * 25.4});
    if (nominalBar > 0) {
        const auto barAt = [nominalBar](double m) { return m / 100 * nominalBar; };
        const auto magAt = [nominalBar](double b) { return b / nominalBar * 100; };
        // Limits that read the same to fifteen digits agree already.
        const auto same = [](double a, double b) { return fw::StrPrecise(a) == fw::StrPrecise(b); };
        if (!same(barAt(l.leastMag), l.leastBarMM)) {
            if (barAt(l.leastMag) < l.leastBarMM)
                l.leastMag = magAt(l.leastBarMM);
            else
                l.leastBarMM = barAt(l.leastMag);
        }
        if (!same(barAt(l.mostMag), l.mostBarMM)) {
            if (barAt(l.mostMag) > l.mostBarMM)
                l.mostMag = magAt(l.mostBarMM);
            else
                l.mostBarMM = barAt(l.mostMag);
        }
    }
    return l;
}
// Whether a size lies beyond a limit: one that reads the same as the limit to
// the fifteen digits a refusal names and a block stores is at it (the least
// magnification worked out from the least narrow bar, typed as named).
inline bool below(double v, double least) { return v < least && fw::StrPrecise(v) != fw::StrPrecise(least); }
inline bool above(double v, double most) { return v > most && fw::StrPrecise(v) != fw::StrPrecise(most); }

// Whether a height is raised to the least height the rows of a stacked symbol
// need. A height at that least is stored with fifteen digits and may read back
// a hair above it: it is still that least, worked out again, or the reopened
// symbol's box differed from the saved one in its last digit.
inline bool raisedTo(double least, double height) {
    return least > height || (least != height && fw::StrPrecise(least) == fw::StrPrecise(height));
}

}  // namespace limits
