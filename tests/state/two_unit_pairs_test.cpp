// A setting stored in two units, read by the rule the document open and the
// start share: what the rule makes of a pair it makes again of its own result,
// for every such setting and either unit shown, from values within, at and
// beyond each unit's limits, 0, and damaged text. A pair it settled and then
// changed at the next read is a document or prefs file that does not write
// back the same after it is read again. The narrow bar, which the start takes
// as the numbers read and writes back as numbers, settles the same from those
// numbers too (an empty one read as 0).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "framework/text.h"
#include "state/DesignLimits.h"

namespace {

struct Setting {
    const char* name;
    const limits::TwoUnits& units;
    bool appliedAsRead = false;  // the start applies the numbers read and writes them back
};

std::vector<Setting> settings() {
    return {{"height", limits::heightUnits()},
            {"narrow bar", limits::narrowBarUnits(), true},
            {"bar width adjustment", limits::barWidthAdjustmentUnits()},
            {"device compensation", limits::deviceCompensationUnits()},
            {"grip", limits::gripUnits()},
            {"bearer width", limits::bearerWidthUnits()}};
}

// Texts for one unit: empty, 0, its limits and a hair beyond them, values
// between, beyond, and damaged.
std::vector<std::string> textsFor(limits::Range r, limits::Range shown) {
    std::vector<std::string> t = {"", "0", "0.", "-0", "1e308", "-1e308", "12abc", "10.;303299212598425197", "abc"};
    for (const double v : {r.lo, r.hi, shown.lo, shown.hi, r.lo / 25.4, r.hi / 25.4, r.lo * 25.4, r.hi * 25.4,
                           (r.lo + r.hi) / 2, r.lo - 0.001, r.hi + 0.001, r.lo * 0.9, r.hi * 1.1}) {
        t.push_back(fw::StrPrecise(v));
        t.push_back(fw::Format(v, "0.000"));
    }
    return t;
}

// The texts the start writes back of values read as numbers.
std::string asWritten(const std::string& text) {
    const double v = fw::Val(text);
    return fw::StrExact(std::isfinite(v) ? v : 0.0);
}

// The first pair of each setting and unit shown that the rule settles twice
// over differently is reported.
TEST(TwoUnitPairs, ASettledPairIsSettledAgainAsItIs) {
    for (const Setting& s : settings())
        for (const bool inches : {false, true}) {
            const std::vector<std::string> metric = textsFor(s.units.metric, s.units.metric),
                                           imperial = textsFor(s.units.imperial, s.units.imperialShown);
            const char* shown = inches ? " shown in inches" : " shown in millimetres";
            [&] {
                for (const std::string& m : metric)
                    for (const std::string& i : imperial) {
                        std::string m1 = m, i1 = i;
                        std::vector<std::string> brought;
                        limits::keepTwoUnitsWithin(s.units, inches, m1, i1, brought);
                        std::vector<std::pair<std::string, std::string>> readAgain = {{m1, i1}};
                        if (s.appliedAsRead) readAgain.emplace_back(asWritten(m1), asWritten(i1));
                        for (const auto& [m2, i2] : readAgain) {
                            std::string m3 = m2, i3 = i2;
                            std::vector<std::string> again;
                            limits::keepTwoUnitsWithin(s.units, inches, m3, i3, again);
                            if (m3 == m2 && i3 == i2 && again.empty()) continue;
                            ADD_FAILURE() << s.name << shown << ": \"" << m << "\" and \"" << i
                                          << "\" were settled as \"" << m1 << "\" and \"" << i1 << "\", and \"" << m2
                                          << "\" and \"" << i2 << "\" then as \"" << m3 << "\" and \"" << i3 << "\""
                                          << (again.empty() ? "" : ", bringing " + limits::listed(again));
                            return;
                        }
                    }
                }();
        }
}

}  // namespace
