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
inline double adjustThou(double thou, int64_t microns) {
    return std::fabs(thou) <= kAdjustThou && adjustMicrons(thou) == microns ? thou : double(microns) / 25.4;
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
inline double gripThou(double thou, int64_t microns) {
    return std::fabs(thou) < 1e9 && gripMicrons(thou) == microns ? thou : double(microns) / 25.4;
}
inline double gripLimitThou() { return std::floor(kGripMM.hi / 25.4 * 100) / 100; }

// A setting a document's block and the prefs both store in two units: the
// millimetres (micrometres for the adjustments and the grip) and the inches
// (thousandths). The open and the start read such a pair by this one rule, so
// that what an open keeps the next start keeps: the value of the unit the
// design shows, which the design reads and works the other out from, is kept
// within the limits that unit takes; the other, beyond its own limits, is the
// shown value worked out in its unit. A value within its limits stays as it
// is, whatever the other says (the design decides what it makes of it).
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
                            heightFromInches};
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
inline const TwoUnits& barWidthAdjustmentUnits() {
    static const TwoUnits u{"the bar width adjustment", kAdjustMicronsRange, kAdjustThouRange, kAdjustThouRange, true};
    return u;
}
inline const TwoUnits& deviceCompensationUnits() {
    static const TwoUnits u{"the device compensation", kAdjustMicronsRange, kAdjustThouRange, kAdjustThouRange, true};
    return u;
}
inline double gripFromThou(double thou) { return double(gripMicrons(thou)); }
inline const TwoUnits& gripUnits() {
    static const TwoUnits u{"the grip", kGripMM, kGripIn, {-gripLimitThou(), gripLimitThou()},
                            true,       false,   false,   gripFromThou};
    return u;
}
inline const TwoUnits& bearerWidthUnits() {
    static const TwoUnits u{
        "the bearer bar width", kBearerWidthMM, kBearerWidthIn, bearerWidthInchesShown(), false, false, true};
    return u;
}

// Brings the pair `metric`, `imperial` (texts as stored; an empty one is not
// held and stays empty) within their limits by the rule above, `imperialShown`
// when the design shows inches; each value brought is told in `brought` as
// "the height 501 (2 to 500)".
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
        const double worked = held(shown) ? fw::Val(shown) * perShown : fw::Val(other);
        other = text(within(worked, otherRange) ? worked
                     : worked < otherRange.lo   ? otherRange.lo
                                                : otherRange.hi,
                     imperialShown);
        // Rounded to whole micrometres, a value at a limit stays within it.
        if (fw::Val(other) < otherRange.lo) other = text(otherRange.lo, imperialShown);
        if (fw::Val(other) > otherRange.hi) other = text(otherRange.hi, imperialShown);
    }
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
// nominalBar its narrow bar at 100 %.
inline SizeLimits sizeLimits(bool dataMatrix, double rowLeastMag, double rowMostMag, double rowLeastBar,
                             double rowMostBar, double nominalBar) {
    SizeLimits l;
    l.leastMag = std::max(rowLeastMag, dataMatrix ? kMinMagDataMatrix : kMinMag);
    l.mostMag = std::min(rowMostMag, dataMatrix ? kMaxMagDataMatrix : kMaxMag);
    l.leastBarMM = std::max({rowLeastBar, kMinNarrowBarMM, kMinNarrowBarIn * 25.4});
    l.mostBarMM = std::min({rowMostBar, kMaxNarrowBarMM, kMaxNarrowBarIn * 25.4});
    // The widths the prefs' magnification limits give (the code type's own
    // magnification limits agree with its own widths).
    if (nominalBar > 0) {
        l.leastBarMM = std::max(l.leastBarMM, (dataMatrix ? kMinMagDataMatrix : kMinMag) / 100 * nominalBar);
        l.mostBarMM = std::min(l.mostBarMM, (dataMatrix ? kMaxMagDataMatrix : kMaxMag) / 100 * nominalBar);
    }
    return l;
}

// Whether a height is raised to the least height the rows of a stacked symbol
// need. A height at that least is stored with fifteen digits and may read back
// a hair above it: it is still that least, worked out again, or the reopened
// symbol's box differed from the saved one in its last digit.
inline bool raisedTo(double least, double height) {
    return least > height || (least != height && fw::StrPrecise(least) == fw::StrPrecise(height));
}

}  // namespace limits
