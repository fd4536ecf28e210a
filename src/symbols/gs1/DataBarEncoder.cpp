// GS1 DataBar: character widths, the Omnidirectional and Limited patterns,
// module strings, stacking and the separator rows, the Expanded encodation
// (method, compressed fields, general-purpose data in its three modes, padding,
// symbol characters with their finders and check character), the rows of
// Expanded Stacked, and encode() that puts them together for every form.
// Group tables, finder patterns and check character patterns are those of
// ISO/IEC 24724; the check weights are powers of 3 and are computed.

#include "symbols/gs1/DataBarEncoder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

#include "framework/core.h"
#include "framework/text.h"

namespace databar {

namespace {

// The failure guard reports these routines under the program module of DataBar.
const char* kLoc = "DatabarModule";

std::vector<int64_t> widthsOf(const std::string& list) {
    std::vector<int64_t> out;
    if (list.empty()) return out;
    out.reserve(list.size() / 2 + 1);
    fw::FieldsB fields(list, ',');
    for (size_t n = size_t(std::count(list.begin(), list.end(), ',')) + 1; n > 0; --n)
        out.push_back(fw::ValInt(fields.next()));
    return out;
}

// Appends the widths joined by ",", each as std::to_string writes it.
void appendWidths(std::string& out, const std::vector<int64_t>& w) {
    char digits[24];
    for (size_t i = 0; i < w.size(); ++i) {
        if (i) out += ',';
        const auto end = std::to_chars(digits, digits + sizeof digits, w[i]).ptr;
        out.append(digits, size_t(end - digits));
    }
}

// One group of a character table: first value, last value and the quantities.
struct Group {
    int64_t first, last, oddMods, evenMods, oddWide, evenWide, oddTotal, evenTotal;
};

int64_t lookup(const Group* groups, size_t count, int64_t value, const std::string& selector) {
    for (size_t g = 0; g < count; ++g) {
        const Group& r = groups[g];
        if (value < r.first || value > r.last) continue;
        if (fw::eq(selector, "group")) return int64_t(g) + 1;
        if (fw::eq(selector, "sum")) return r.first;
        if (fw::eq(selector, "oddMods")) return r.oddMods;
        if (fw::eq(selector, "evenMods")) return r.evenMods;
        if (fw::eq(selector, "oddWide")) return r.oddWide;
        if (fw::eq(selector, "evenWide")) return r.evenWide;
        if (fw::eq(selector, "oddTotal")) return r.oddTotal;
        if (fw::eq(selector, "evenTotal")) return r.evenTotal;
        return 0;
    }
    return 0;
}

// DataBar Omnidirectional outside (16-module) and inside (15-module) characters.
constexpr Group kOutside[] = {{0, 160, 12, 4, 8, 1, 161, 1},
                              {161, 960, 10, 6, 6, 3, 80, 10},
                              {961, 2014, 8, 8, 4, 5, 31, 34},
                              {2015, 2714, 6, 10, 3, 6, 10, 70},
                              {2715, 2840, 4, 12, 1, 8, 1, 126}};
constexpr Group kInside[] = {{0, 335, 5, 10, 2, 7, 4, 84},
                             {336, 1035, 7, 8, 4, 5, 20, 35},
                             {1036, 1515, 9, 6, 6, 3, 48, 10},
                             {1516, 1596, 11, 4, 8, 1, 81, 1}};
// DataBar Limited characters (26 modules in 7 + 7 elements).
constexpr Group kLimited[] = {{0, 183063, 17, 9, 6, 3, 6538, 28},          {183064, 820063, 13, 13, 5, 4, 875, 728},
                              {820064, 1000775, 9, 17, 3, 6, 28, 6454},    {1000776, 1491020, 15, 11, 5, 4, 2415, 203},
                              {1491021, 1979844, 11, 15, 4, 5, 203, 2408}, {1979845, 1996938, 19, 7, 8, 1, 17094, 1},
                              {1996939, 2013570, 7, 19, 1, 8, 1, 16632}};

constexpr const char* kFinders[9] = {"3,8,2,1,1", "3,5,5,1,1", "3,3,7,1,1", "3,1,9,1,1", "2,7,4,1,1",
                                     "2,5,6,1,1", "2,3,8,1,1", "1,5,7,1,1", "1,3,9,1,1"};

// The 89 check character patterns of DataBar Limited, by check value.
constexpr const char* kLimitedCheck[89] = {
    "1,1,1,1,1,1,1,1,1,1,3,3,1,1", "1,1,1,1,1,1,1,1,1,2,3,2,1,1", "1,1,1,1,1,1,1,1,1,3,3,1,1,1",
    "1,1,1,1,1,1,1,2,1,1,3,2,1,1", "1,1,1,1,1,1,1,2,1,2,3,1,1,1", "1,1,1,1,1,1,1,3,1,1,3,1,1,1",
    "1,1,1,1,1,2,1,1,1,1,3,2,1,1", "1,1,1,1,1,2,1,1,1,2,3,1,1,1", "1,1,1,1,1,2,1,2,1,1,3,1,1,1",
    "1,1,1,1,1,3,1,1,1,1,3,1,1,1", "1,1,1,2,1,1,1,1,1,1,3,2,1,1", "1,1,1,2,1,1,1,1,1,2,3,1,1,1",
    "1,1,1,2,1,1,1,2,1,1,3,1,1,1", "1,1,1,2,1,2,1,1,1,1,3,1,1,1", "1,1,1,3,1,1,1,1,1,1,3,1,1,1",
    "1,2,1,1,1,1,1,1,1,1,3,2,1,1", "1,2,1,1,1,1,1,1,1,2,3,1,1,1", "1,2,1,1,1,1,1,2,1,1,3,1,1,1",
    "1,2,1,1,1,2,1,1,1,1,3,1,1,1", "1,2,1,2,1,1,1,1,1,1,3,1,1,1", "1,3,1,1,1,1,1,1,1,1,3,1,1,1",
    "1,1,1,1,1,1,1,1,2,1,2,3,1,1", "1,1,1,1,1,1,1,1,2,2,2,2,1,1", "1,1,1,1,1,1,1,1,2,3,2,1,1,1",
    "1,1,1,1,1,1,1,2,2,1,2,2,1,1", "1,1,1,1,1,1,1,2,2,2,2,1,1,1", "1,1,1,1,1,1,1,3,2,1,2,1,1,1",
    "1,1,1,1,1,2,1,1,2,1,2,2,1,1", "1,1,1,1,1,2,1,1,2,2,2,1,1,1", "1,1,1,1,1,2,1,2,2,1,2,1,1,1",
    "1,1,1,1,1,3,1,1,2,1,2,1,1,1", "1,1,1,2,1,1,1,1,2,1,2,2,1,1", "1,1,1,2,1,1,1,1,2,2,2,1,1,1",
    "1,1,1,2,1,1,1,2,2,1,2,1,1,1", "1,1,1,2,1,2,1,1,2,1,2,1,1,1", "1,1,1,3,1,1,1,1,2,1,2,1,1,1",
    "1,2,1,1,1,1,1,1,2,1,2,2,1,1", "1,2,1,1,1,1,1,1,2,2,2,1,1,1", "1,2,1,1,1,1,1,2,2,1,2,1,1,1",
    "1,2,1,1,1,2,1,1,2,1,2,1,1,1", "1,2,1,2,1,1,1,1,2,1,2,1,1,1", "1,3,1,1,1,1,1,1,2,1,2,1,1,1",
    "1,1,1,1,1,1,1,1,3,1,1,3,1,1", "1,1,1,1,1,1,1,1,3,2,1,2,1,1", "1,1,1,1,1,1,1,2,3,1,1,2,1,1",
    "1,1,1,2,1,1,1,1,3,1,1,2,1,1", "1,2,1,1,1,1,1,1,3,1,1,2,1,1", "1,1,1,1,1,1,2,1,1,1,2,3,1,1",
    "1,1,1,1,1,1,2,1,1,2,2,2,1,1", "1,1,1,1,1,1,2,1,1,3,2,1,1,1", "1,1,1,1,1,1,2,2,1,1,2,2,1,1",
    "1,1,1,2,1,1,2,1,1,1,2,2,1,1", "1,1,1,2,1,1,2,1,1,2,2,1,1,1", "1,1,1,2,1,1,2,2,1,1,2,1,1,1",
    "1,1,1,2,1,2,2,1,1,1,2,1,1,1", "1,1,1,3,1,1,2,1,1,1,2,1,1,1", "1,2,1,1,1,1,2,1,1,1,2,2,1,1",
    "1,2,1,1,1,1,2,1,1,2,2,1,1,1", "1,2,1,2,1,1,2,1,1,1,2,1,1,1", "1,1,1,1,2,1,1,1,1,1,2,3,1,1",
    "1,1,1,1,2,1,1,1,1,2,2,2,1,1", "1,1,1,1,2,1,1,1,1,3,2,1,1,1", "1,1,1,1,2,1,1,2,1,1,2,2,1,1",
    "1,1,1,1,2,1,1,2,1,2,2,1,1,1", "1,1,1,1,2,2,1,1,1,1,2,2,1,1", "1,2,1,1,2,1,1,1,1,1,2,2,1,1",
    "1,2,1,1,2,1,1,1,1,2,2,1,1,1", "1,2,1,1,2,1,1,2,1,1,2,1,1,1", "1,2,1,1,2,2,1,1,1,1,2,1,1,1",
    "1,2,1,2,2,1,1,1,1,1,2,1,1,1", "1,3,1,1,2,1,1,1,1,1,2,1,1,1", "1,1,2,1,1,1,1,1,1,1,2,3,1,1",
    "1,1,2,1,1,1,1,1,1,2,2,2,1,1", "1,1,2,1,1,1,1,1,1,3,2,1,1,1", "1,1,2,1,1,1,1,2,1,1,2,2,1,1",
    "1,1,2,1,1,1,1,2,1,2,2,1,1,1", "1,1,2,1,1,1,1,3,1,1,2,1,1,1", "1,1,2,1,1,2,1,1,1,1,2,2,1,1",
    "1,1,2,1,1,2,1,1,1,2,2,1,1,1", "1,1,2,2,1,1,1,1,1,1,2,2,1,1", "2,1,1,1,1,1,1,1,1,2,2,2,1,1",
    "2,1,1,1,1,1,1,1,1,3,2,1,1,1", "2,1,1,1,1,1,1,2,1,1,2,2,1,1", "2,1,1,1,1,1,1,2,1,2,2,1,1,1",
    "2,1,1,1,1,1,1,3,1,1,2,1,1,1", "2,1,1,1,1,2,1,1,1,2,2,1,1,1", "2,1,1,1,1,2,1,2,1,1,2,1,1,1",
    "2,1,1,2,1,1,1,1,1,2,2,1,1,1", "2,1,1,1,1,1,1,1,2,2,1,2,1,1"};

int64_t powMod3(int64_t e, int64_t m) {
    int64_t v = 1;
    for (int64_t i = 0; i < e; ++i) v = v * 3 % m;
    return v;
}

// The width list of one character from its group table (the Omnidirectional
// and Limited builders differ in the split of the value and in the flags).
std::string oddEvenWidths(int64_t oddValue, int64_t evenValue, int64_t oddMods, int64_t evenMods, int64_t oddWide,
                          int64_t evenWide, int64_t elements, int64_t oddFlag, int64_t evenFlag) {
    return interleaveWidths(characterWidths(oddValue, oddMods, elements, oddWide, oddFlag),
                            characterWidths(evenValue, evenMods, elements, evenWide, evenFlag));
}

}  // namespace

// ---- symbol character widths ---------------------------------------------------------------

int64_t combinations(int64_t n, int64_t r) {
    return fw::guard(kLoc, "myCombins", [&]() -> int64_t {
        int64_t minDenom, maxDenom;
        if (r < n - r) {
            minDenom = r;
            maxDenom = n - r;
        } else {
            minDenom = n - r;
            maxDenom = r;
        }
        double val = 1;
        int64_t j = 1;
        for (int64_t i = n; i > maxDenom; --i) {
            val *= double(i);
            if (j <= minDenom) {
                val = std::trunc(val / double(j));
                ++j;
            }
        }
        for (; j <= minDenom; ++j) val = std::trunc(val / double(j));
        return int64_t(val);
    }, int64_t(0));
}

namespace {

// characterWidths' widths as numbers (none when it fails).
std::vector<int64_t> characterWidthList(int64_t value, int64_t modules, int64_t elements, int64_t widest,
                                        int64_t noNarrow) {
    return fw::guard(
        kLoc, "myGetRSSWidths",
        [&]() -> std::vector<int64_t> {
            int64_t v = value, n = modules;
            const int64_t k = elements;
            if (k < 1) return {};
            std::vector<int64_t> w(size_t(k), 0);
            int64_t narrowMask = 0;
            for (int64_t e = 0; e < k - 1; ++e) {
                int64_t width = 1;
                int64_t s = 0;
                narrowMask |= int64_t(1) << e;
                for (;;) {
                    s = combinations(n - width - 1, k - e - 2);
                    if (noNarrow == 0 && narrowMask == 0 && n - width - (k - e - 1) >= k - e - 1)
                        s -= combinations(n - width - (k - e), k - e - 2);
                    if (k - e - 1 > 1) {
                        int64_t t = 0;
                        for (int64_t x = n - width - (k - e - 2); x > widest; --x)
                            t += combinations(n - width - x - 1, k - e - 3);
                        s -= t * (k - 1 - e);
                    } else if (n - width > widest) {
                        s -= 1;
                    }
                    v -= s;
                    if (v < 0) break;
                    ++width;
                    narrowMask &= ~(int64_t(1) << e);
                }
                v += s;
                n -= width;
                w[size_t(e)] = width;
            }
            w[size_t(k - 1)] = n;
            return w;
        },
        std::vector<int64_t>());
}

}  // namespace

std::string joinWidths(const std::vector<int64_t>& w) {
    std::string s;
    appendWidths(s, w);
    return s;
}

std::string characterWidths(int64_t value, int64_t modules, int64_t elements, int64_t widest, int64_t noNarrow) {
    return joinWidths(characterWidthList(value, modules, elements, widest, noNarrow));
}

std::string interleaveWidths(const std::string& first, const std::string& second) {
    return fw::guard(kLoc, "myInterleave", [&]() -> std::string {
        const std::vector<std::string> a = first.empty() ? std::vector<std::string>{} : fw::SplitB(first, ",");
        const std::vector<std::string> b = second.empty() ? std::vector<std::string>{} : fw::SplitB(second, ",");
        const size_t c = std::min(a.size(), b.size());
        std::string out;
        for (size_t i = 0; i < c; ++i) {
            if (i) out += ',';
            out += a[i] + "," + b[i];
        }
        return out;
    }, std::string());
}

std::string reversedText(const std::string& text) { return std::string(text.rbegin(), text.rend()); }

// ---- Omnidirectional ------------------------------------------------------------------------

int64_t outsideChars(int64_t value, const std::string& selector) {
    return lookup(kOutside, std::size(kOutside), value, selector);
}
int64_t insideChars(int64_t value, const std::string& selector) {
    return lookup(kInside, std::size(kInside), value, selector);
}

std::string omnidirectionalFinder(int64_t value) { return value >= 0 && value <= 8 ? kFinders[value] : std::string(); }

int64_t checkValue79(const std::string& c1, const std::string& c2, const std::string& c3, const std::string& c4) {
    return fw::guard(
        kLoc, "myCheckMod79",
        [&]() -> int64_t {
            const std::array<const std::string*, 4> chars{&c1, &c2, &c3, &c4};
            int64_t sum = 0;
            for (int64_t k = 0; k < 4; ++k) {
                const std::vector<int64_t> w = widthsOf(*chars[size_t(k)]);
                for (int64_t j = 0; j < 8 && j < int64_t(w.size()); ++j) sum += w[size_t(j)] * powMod3(8 * k + j, 79);
            }
            return sum % 79;
        },
        int64_t(0));
}

std::string omnidirectionalWidths(int64_t value, int64_t divisor) {
    return fw::guard(
        kLoc, "myRSS14pattern",
        [&]() -> std::string {
            if (divisor <= 0 || value < 0) return std::string();
            const int64_t left = value / divisor, right = value % divisor;
            const std::array<int64_t, 4> v{left / 1597, left % 1597, right / 1597, right % 1597};
            std::array<std::string, 4> c;
            for (size_t k = 0; k < 4; ++k) {
                const bool outside = k == 0 || k == 2;
                auto q = [&](const char* s) { return outside ? outsideChars(v[k], s) : insideChars(v[k], s); };
                const int64_t r = v[k] - q("sum");
                if (outside) {
                    const int64_t t = q("evenTotal");
                    if (t == 0) return std::string();
                    c[k] =
                        oddEvenWidths(r / t, r % t, q("oddMods"), q("evenMods"), q("oddWide"), q("evenWide"), 4, 1, 0);
                } else {
                    const int64_t t = q("oddTotal");
                    if (t == 0) return std::string();
                    c[k] =
                        oddEvenWidths(r % t, r / t, q("oddMods"), q("evenMods"), q("oddWide"), q("evenWide"), 4, 0, 1);
                }
            }
            int64_t check = checkValue79(c[0], c[1], c[2], c[3]);
            if (check > 7) ++check;
            if (check > 71) ++check;
            return "1,1," + c[0] + "," + omnidirectionalFinder(check / 9) + "," + reversedText(c[1]) + "," + c[3] +
                   "," + reversedText(omnidirectionalFinder(check % 9)) + "," + reversedText(c[2]) + ",1,1";
        },
        std::string());
}

// ---- Limited --------------------------------------------------------------------------------

int64_t ltdChars(int64_t value, const std::string& selector) {
    return lookup(kLimited, std::size(kLimited), value, selector);
}

int64_t checkValue89(const std::string& left, const std::string& right) {
    return fw::guard(kLoc, "myCheckMod89", [&]() -> int64_t {
        const std::vector<int64_t> l = widthsOf(left), r = widthsOf(right);
        int64_t sum = 0;
        for (int64_t i = 0; i < 14; ++i) {
            if (size_t(i) < l.size()) sum += l[size_t(i)] * powMod3(i, 89);
            if (size_t(i) < r.size()) sum += r[size_t(i)] * powMod3(14 + i, 89);
        }
        return sum % 89;
    }, int64_t(0));
}

std::string limitedCheckWidths(int64_t check, const std::string& /*unused*/) {
    return check >= 0 && check <= 88 ? kLimitedCheck[check] : std::string();
}

std::string limitedWidths(int64_t value, int64_t divisor) {
    return fw::guard(
        kLoc, "myRSSLtdpattern",
        [&]() -> std::string {
            const int64_t left = divisor == 0 ? 0 : value / divisor, right = divisor == 0 ? 0 : value % divisor;
            std::array<std::string, 2> c;
            const std::array<int64_t, 2> v{left, right};
            for (size_t k = 0; k < 2; ++k) {
                const int64_t t = ltdChars(v[k], "evenTotal");
                if (t == 0) return std::string();  // outside the group table: no symbol
                const int64_t r = v[k] - ltdChars(v[k], "sum");
                c[k] = oddEvenWidths(r / t, r % t, ltdChars(v[k], "oddMods"), ltdChars(v[k], "evenMods"),
                                     ltdChars(v[k], "oddWide"), ltdChars(v[k], "evenWide"), 7, 1, 0);
            }
            const std::string check = limitedCheckWidths(checkValue89(c[0], c[1]), std::string());
            return "1,1," + c[0] + "," + check + "," + c[1] + ",1,1,5";
        },
        std::string());
}

// ---- module strings ---------------------------------------------------------------------------

std::string modulesOfWidths(const std::string& widths, const std::string& first, const std::string& separator,
                            const std::string& joiner) {
    return fw::guard(
        kLoc, "myTenTwo",
        [&]() -> std::string {
            const bool spaceFirst = fw::eq(first, "space");
            std::string out;
            if (widths.empty()) return out;
            const std::vector<std::string> f = fw::SplitB(widths, separator);
            for (size_t i = 0; i < f.size(); ++i) {
                const bool dark = (i % 2 == 0) != spaceFirst;
                const int64_t v = std::clamp<int64_t>(fw::ValInt(f[i]), 0, 20);
                if (i) out += joiner;
                out += std::string(size_t(v), dark ? '1' : '0');
            }
            return out;
        },
        std::string());
}

std::string modulesOfWidthList(const std::string& widths, const std::string& first) {
    return fw::guard(
        kLoc, "myTenTwoFlatten",
        [&]() -> std::string {
            const bool lightFirst = first == "0";
            std::string out;
            if (widths.empty()) return out;
            // Field by field; a field of a few plain digits (every width the
            // encoders write) is read as it stands, anything else as Val reads it.
            size_t i = 0, from = 0;
            for (;;) {
                const size_t to = std::min(widths.find(',', from), widths.size());
                const std::string_view field(widths.data() + from, to - from);
                int64_t v = 0;
                const bool plain = !field.empty() && field.size() <= 9 &&
                                   std::all_of(field.begin(), field.end(), [](char c) { return c >= '0' && c <= '9'; });
                if (plain)
                    for (char c : field) v = v * 10 + (c - '0');
                else
                    v = fw::ValInt(field);
                const bool dark = (i % 2 == 0) != lightFirst;
                if (v > 0) out.append(size_t(v), dark ? '1' : '0');
                if (to == widths.size()) break;
                from = to + 1;
                ++i;
            }
            return out;
        },
        std::string());
}

std::string stackedHalves(const std::string& modules) {
    if (modules.size() != 96) return "length error\tlength error";
    return modules.substr(0, 48) + "10\t10" + modules.substr(48);
}

std::string stackedSeparator(const std::string& upper, const std::string& lower) {
    return fw::guard(
        kLoc, "SeparatorCalc",
        [&]() -> std::string {
            const size_t n = upper.size();
            if (n < 8 || lower.size() < n) return std::string(n, '0');
            std::string work = "0";
            for (size_t i = 2; i <= n - 4; ++i) {
                const char u = upper[i - 1], l = lower[i - 1];
                if (u == l) {
                    work += u == '1' ? '0' : '1';
                } else {
                    work += work[i - 2] == '0' ? '1' : '0';
                }
            }
            return "0000" + work.substr(4, n - 8) + "0000";
        },
        std::string());
}

// ---- Expanded ------------------------------------------------------------------------------

namespace {

constexpr char kFNC1 = char(0xB9);  // FNC1 inside the encoder: one byte, character 185

std::string bits(int64_t value, int64_t width) {
    std::string s;
    for (int64_t i = width - 1; i >= 0; --i) s += ((value >> i) & 1) ? '1' : '0';
    return s;
}

int64_t num(const std::string& s) {
    int64_t v = 0;
    for (char c : s) v = v * 10 + (c - '0');
    return v;
}

bool allDigits(const std::string& s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Characters from 1, as the element string's fixed places are counted.
std::string mid(const std::string& s, size_t from, size_t len) {
    if (from < 1 || from > s.size()) return std::string();
    return s.substr(from - 1, len);
}

// The elements of an element string in bracket form. Only "(" followed by two
// to four digits and ")" opens an element, so data may hold brackets.
struct Element {
    std::string ai, data;
};
size_t aiOpener(const std::string& s, size_t i) {  // length of "(nn..)" at i, else 0
    if (i >= s.size() || s[i] != '(') return 0;
    size_t j = i + 1;
    while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
    const size_t digits = j - i - 1;
    if (j < s.size() && s[j] == ')' && digits >= 2 && digits <= 4) return j - i + 1;
    return 0;
}
std::vector<Element> elementsOf(const std::string& s) {
    std::vector<Element> out;
    size_t i = 0;
    while (i < s.size()) {
        const size_t open = aiOpener(s, i);
        if (open == 0) return {};  // not an element string
        Element e{s.substr(i + 1, open - 2), {}};
        i += open;
        while (i < s.size() && aiOpener(s, i) == 0) e.data += s[i++];
        out.push_back(e);
    }
    return out;
}

// AIs and data without brackets; FNC1 after every variable-length element but the last.
std::string transmitted(const std::vector<Element>& el, size_t from) {
    std::string out;
    for (size_t k = from; k < el.size(); ++k) {
        out += el[k].ai + el[k].data;
        if (k + 1 < el.size() && !predefinedLength(el[k].ai)) out += kFNC1;
    }
    return out;
}

// ---- general-purpose data ------------------------------------------------------------------

char classOf(const std::string& rest, size_t i) {
    const unsigned char c = static_cast<unsigned char>(rest[i]);
    if (c == 0xB9) return i + 1 == rest.size() ? 'F' : 'N';
    if (c >= '0' && c <= '9') return 'N';
    if ((c >= 'A' && c <= 'Z') || c == '*' || (c >= ',' && c <= '/')) return 'A';
    if ((c >= 'a' && c <= 'z') || c == ' ' || c == '!' || c == '"' || (c >= '%' && c <= ')') || c == '+' ||
        (c >= ':' && c <= '?') || c == '_')
        return 'I';
    return 0;
}

std::string profileOf(const std::string& rest) {
    std::string p;
    for (size_t i = 0; i < rest.size(); ++i)
        if (char k = classOf(rest, i)) p += k;
    return p;
}

int64_t digitValue(char c) { return static_cast<unsigned char>(c) == 0xB9 ? 10 : c - '0'; }

std::string alnumBits(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == 0xB9) return "01111";
    if (c >= '0' && c <= '9') return bits(c - 43, 5);
    if (c >= 'A' && c <= 'Z') return bits(c - 33, 6);
    switch (c) {
        case '*':
            return bits(58, 6);
        case ',':
            return bits(59, 6);
        case '-':
            return bits(60, 6);
        case '.':
            return bits(61, 6);
        case '/':
            return bits(62, 6);
        default:
            return std::string();
    }
}

std::string isoBits(char ch) {
    const unsigned char c = static_cast<unsigned char>(ch);
    if (c == 0xB9) return "01111";
    if (c >= '0' && c <= '9') return bits(c - 43, 5);
    if (c >= 'A' && c <= 'Z') return bits(c - 1, 7);
    if (c >= 'a' && c <= 'z') return bits(c - 7, 7);
    if (c == ' ') return bits(252, 8);
    static const std::string punct = "!\"%&'()*+,-./:;<=>?_";
    const size_t k = punct.find(char(c));
    return k == std::string::npos ? std::string() : bits(232 + int64_t(k), 8);
}

// Encodes text whose FNC1 is the byte 0xB9.
std::string encodeGeneral(const std::string& text, int64_t bitsBefore, std::string& finalMethod) {
    char mode = 'N';
    std::string line1, line2;
    size_t pos = 0;
    while (pos < text.size()) {
        const std::string rest = text.substr(pos);
        const std::string prof = profileOf(rest);
        const size_t n = rest.size();
        auto begins = [&](const char* s) { return prof.rfind(s, 0) == 0; };
        auto noIin10 = [&] { return prof.substr(0, 10).find('I') == std::string::npos; };
        if (mode == 'N') {
            if (n >= 2 && begins("NN")) {
                line1 += bits(11 * digitValue(rest[0]) + digitValue(rest[1]) + 8, 7);
                pos += 2;
                finalMethod = "numeric";
            } else if (n == 1 && prof == "N") {
                finalMethod = "numeric";
                const int64_t t = bitsBefore + int64_t(line1.size());
                int64_t r = 12 - t % 12;
                if (t + r < 36) r += 12;
                const int64_t d = digitValue(rest[0]);
                if (r >= 7 || r <= 3) {
                    line1 += bits(11 * d + 10 + 8, 7);
                } else {
                    line2 = line1 + bits(11 * d + 10 + 8, 7);
                    line1 += bits(d + 1, 4);
                }
                return line1 + "\r" + line2;
            } else {
                line1 += "0000";
                mode = 'A';
            }
        } else if (mode == 'A') {
            if (begins("F")) {
                line1 += "01111";
                ++pos;
                finalMethod = "alpha";
            } else if (begins("I")) {
                line1 += "00100";
                mode = 'I';
            } else if (n >= 6 && begins("NNNNNN")) {
                line1 += "000";
                mode = 'N';
            } else if (n >= 4 && prof.find_first_of("AIF") == std::string::npos) {
                line1 += "000";
                mode = 'N';
            } else {
                line1 += alnumBits(rest[0]);
                ++pos;
                finalMethod = "alpha";
                // An FNC1 of the alphanumeric set latches back to numeric
                // (ISO/IEC 24724, tables 12 and 13): readers decode on in numeric.
                if (static_cast<unsigned char>(rest[0]) == 0xB9) mode = 'N';
            }
        } else {
            if (begins("F")) {
                line1 += "01111";
                ++pos;
            } else if (n >= 4 && begins("NNNN") && noIin10()) {
                line1 += "000";
                mode = 'N';
            } else if (n >= 5 && begins("AAAAA") && noIin10()) {
                line1 += "00100";
                mode = 'A';
            } else {
                line1 += isoBits(rest[0]);
                ++pos;
                finalMethod = "iso";
                // The same for an FNC1 of the ISO/IEC 646 set.
                if (static_cast<unsigned char>(rest[0]) == 0xB9) mode = 'N';
            }
        }
    }
    return line1 + "\r" + line2;
}

std::string toInternal(const std::string& text) { return fw::ReplaceAll(text, FNC1(), std::string(1, kFNC1)); }

// ---- the symbol --------------------------------------------------------------------------

struct ExpandedGroup {
    int64_t first, last, oddMods, evenMods, oddWide, evenWide, oddTotal, evenTotal;
};
constexpr ExpandedGroup kGroups[] = {{0, 347, 12, 5, 7, 2, 87, 4},
                                     {348, 1387, 10, 7, 5, 4, 52, 20},
                                     {1388, 2947, 8, 9, 4, 5, 30, 52},
                                     {2948, 3987, 6, 11, 3, 6, 10, 104},
                                     {3988, 4191, 4, 13, 1, 8, 1, 204}};

constexpr const char* kFinderSeq[] = {"A1,A2",
                                      "A1,B2,B1",
                                      "A1,C2,B1,D2",
                                      "A1,E2,B1,D2,C1",
                                      "A1,E2,B1,D2,D1,F2",
                                      "A1,E2,B1,D2,E1,F2,F1",
                                      "A1,A2,B1,B2,C1,C2,D1,D2",
                                      "A1,A2,B1,B2,C1,C2,D1,E2,E1",
                                      "A1,A2,B1,B2,C1,C2,D1,E2,F1,F2",
                                      "A1,A2,B1,B2,C1,D2,D1,E2,E1,F2,F1"};

const char* const kWeightLabels[23] = {"A1 Right", "A2 Left", "A2 Right", "B1 Left", "B1 Right", "B2 Left",
                                       "B2 Right", "C1 Left", "C1 Right", "C2 Left", "C2 Right", "D1 Left",
                                       "D1 Right", "D2 Left", "D2 Right", "E1 Left", "E1 Right", "E2 Left",
                                       "E2 Right", "F1 Left", "F1 Right", "F2 Left", "F2 Right"};

// The widths of an Expanded character of value v, its odd and even elements
// interleaved (expandedChars' quantities, 0 for a value of no group).
std::vector<int64_t> charWidthListOf(int64_t v) {
    ExpandedGroup g{};
    for (const ExpandedGroup& r : kGroups)
        if (v >= r.first && v <= r.last) {
            g = r;
            break;
        }
    const int64_t r = v - g.first;
    const int64_t t = g.evenTotal;
    const int64_t vOdd = t ? r / t : r, vEven = t ? r % t : r;
    const std::vector<int64_t> odd = characterWidthList(vOdd, g.oddMods, 4, g.oddWide, 0);
    const std::vector<int64_t> even = characterWidthList(vEven, g.evenMods, 4, g.evenWide, 1);
    std::vector<int64_t> out;
    for (size_t i = 0; i < std::min(odd.size(), even.size()); ++i) {
        out.push_back(odd[i]);
        out.push_back(even[i]);
    }
    return out;
}

// The same, worked out once a value: a symbol's characters are values of 12
// bits, and every symbol asks for its characters' widths (twice, for an even
// number of rows).
std::vector<int64_t> charWidthList(int64_t v) {
    static std::array<std::vector<int64_t>, 4096> known;
    if (v < 0 || v >= int64_t(known.size())) return charWidthListOf(v);
    std::vector<int64_t>& widths = known[size_t(v)];
    if (widths.empty()) widths = charWidthListOf(v);
    return widths;
}

// Bit string to values, 12 bits a value (the last of the bits left).
std::vector<int64_t> valuesOfBits(const std::string& bitString) {
    std::vector<int64_t> out;
    out.reserve((bitString.size() + 11) / 12);
    for (size_t i = 0; i < bitString.size(); i += 12) {
        int64_t v = 0;
        for (size_t k = i; k < std::min(bitString.size(), i + 12); ++k) v = v * 2 + (bitString[k] == '1');
        out.push_back(v);
    }
    return out;
}

std::string expandedWidthsOf(const std::vector<int64_t>& values);

std::string recordOf(const std::string& mainBits, const std::string& evenBits, std::vector<std::string>& notes) {
    const int64_t groups = int64_t(mainBits.size() + 11) / 12;
    if (groups > 21) {
        notes.push_back(kTooLong);
        return "\r\r\r\rFALSE";
    }
    const std::string l1 = expandedWidthsOf(valuesOfBits(mainBits));
    const std::string l2 = modulesOfWidthList(l1, "0");
    std::string l3 = l1, l4 = l2;
    if (groups % 2 == 0 && evenBits != mainBits) {
        l3 = expandedWidthsOf(valuesOfBits(evenBits));
        l4 = modulesOfWidthList(l3, "0");
    }
    return l1 + "\r" + l2 + "\r" + l3 + "\r" + l4 + "\rTRUE";
}

std::string vlsField(int64_t symbolChars) {
    return std::string(1, symbolChars % 2 ? '1' : '0') + (symbolChars > 14 ? "1" : "0");
}

const std::string kPadNumeric = "00000010000100001000010000100001000010000100";
const std::string kPadOther = "0010000100001000010000100001000010000100";

bool methodIsDate(const std::string& m) { return m.size() == 7 && m.rfind("0111", 0) == 0; }

}  // namespace

std::string FNC1() { return "\xC2\xB9"; }

// ---- method choice ---------------------------------------------------------------------------

std::string methodOfPositions(const std::string& positions) {
    // Every compressed layout but "1" has a weight at the 19th character.
    if (positions.rfind("1(01),19(3", 0) != 0) return positions.rfind("1(01)", 0) == 0 ? "1" : "00";
    if (positions == "1(01),19(3103)") return "0100";
    if (positions == "1(01),19(3202)" || positions == "1(01),19(3203)") return "0101";
    for (int d = 0; d <= 3; ++d) {
        if (positions == "1(01),19(392" + std::to_string(d) + ")") return "01100";
        if (positions == "1(01),19(393" + std::to_string(d) + ")") return "01101";
    }
    static const char* dates[] = {"11", "13", "15", "17"};
    for (int k = 0; k < 4; ++k)
        for (int w = 0; w < 2; ++w)
            for (int d = 0; d <= 9; ++d)
                if (positions ==
                    "1(01),19(3" + std::to_string(w + 1) + "0" + std::to_string(d) + "),31(" + dates[k] + ")")
                    return "0111" + bits(2 * k + w, 3);
    if (positions.rfind("1(01)", 0) == 0) return "1";
    return "00";
}

std::string encodationMethod(const std::string& elementString) {
    return fw::guard(
        kLoc, "myIdentifyMethod",
        [&]() -> std::string {
            static const std::vector<std::string> listed = [] {
                std::vector<std::string> l{"(01)"};
                for (const char* base : {"310", "320"})
                    for (int d = 0; d <= 9; ++d) l.push_back("(" + std::string(base) + std::to_string(d) + ")");
                for (const char* base : {"392", "393"})
                    for (int d = 0; d <= 3; ++d) l.push_back("(" + std::string(base) + std::to_string(d) + ")");
                for (const char* ai : {"(11)", "(13)", "(15)", "(17)"}) l.push_back(ai);
                return l;
            }();
            std::string positions;
            for (const std::string& ai : listed) {
                const size_t at = elementString.find(ai);
                if (at == std::string::npos) continue;
                if (!positions.empty()) positions += ',';
                positions += std::to_string(at + 1) + ai;
            }
            std::string m = methodOfPositions(positions);
            const size_t n = elementString.size();
            if ((m == "0100" || m == "0101") && n > 30) m = "1";
            if (methodIsDate(m) && n > 40) m = "1";
            return m;
        },
        std::string());
}

namespace {

// The message of data a compressed method cannot take.
void note(const std::string& code, std::vector<std::string>& notes) {
    std::string message;
    if (code == "0100,1")
        message = "The data following AI 01 must begin with '9' if followed by AI 3103.";
    else if (code == "0100,2")
        message = "The data following AI 3103 must not exceed 32,767.";
    else if (code == "0101,1")
        message = "The data following AI 01 must begin with '9' if followed by AI 3202 or 3203.";
    else if (code == "0101,2")
        message = "The data following AI 3202 must not exceed 9,999.";
    else if (code == "0101,3")
        message = "The data following AI 3203 must not exceed 22,767.";
    else if (code == "1111111,1" || code == "01100,1" || code == "01101,1")
        message = "The data following AI 01 must begin with '9' if followed by an AI encoding weight.";
    if (message.empty()) return;
    notes.push_back(message);
}

}  // namespace

std::string chopBits(const std::string& text, int64_t n) {
    if (n < 1) return std::string();
    std::string out;
    for (size_t i = 0; i < text.size(); i += size_t(n)) {
        if (i) out += ',';
        out += text.substr(i, size_t(n));
    }
    return out;
}

// ---- general-purpose data --------------------------------------------------------------------

std::string firstCharacterMode(const std::string& text) {
    const std::string t = toInternal(text);
    if (t.empty()) return std::string();
    switch (classOf(t, 0)) {
        case 'N':
            return "numeric";
        case 'A':
            return "alpha";
        case 'I':
            return "iso";
        case 'F':
            return "same";
        default:
            return std::string();
    }
}

std::string generalPurposeProfile(const std::string& text) { return profileOf(toInternal(text)); }

std::string numericPairBits(const std::string& first, const std::string& second) {
    auto value = [](const std::string& s) -> int64_t {
        if (s == "10" || s == FNC1() || s == std::string(1, kFNC1)) return 10;
        return s.size() == 1 && s[0] >= '0' && s[0] <= '9' ? s[0] - '0' : 0;
    };
    return bits(11 * value(first) + value(second) + 8, 7);
}

std::string alphanumericCharacterBits(const std::string& character) {
    const std::string t = toInternal(character);
    return t.size() == 1 ? alnumBits(t[0]) : std::string();
}

std::string isoCharacterBits(const std::string& character) {
    const std::string t = toInternal(character);
    return t.size() == 1 ? isoBits(t[0]) : std::string();
}

std::string generalPurposeBits(const std::string& text, int64_t bitsBefore, std::string* finalMethod) {
    std::string method;
    const std::string out = fw::guard(
        kLoc, "myEncodationGeneral", [&] { return encodeGeneral(toInternal(text), bitsBefore, method); }, std::string());
    if (finalMethod) *finalMethod = method;
    return out;
}

// ---- the symbol pattern ------------------------------------------------------------------------

int64_t expandedChars(int64_t value, const std::string& name) {
    for (size_t g = 0; g < std::size(kGroups); ++g) {
        const ExpandedGroup& r = kGroups[g];
        if (value < r.first || value > r.last) continue;
        if (fw::eq(name, "group")) return int64_t(g) + 1;
        if (fw::eq(name, "sum")) return r.first;
        if (fw::eq(name, "oddMods")) return r.oddMods;
        if (fw::eq(name, "evenMods")) return r.evenMods;
        if (fw::eq(name, "oddWide")) return r.oddWide;
        if (fw::eq(name, "evenWide")) return r.evenWide;
        if (fw::eq(name, "oddTotal")) return r.oddTotal;
        if (fw::eq(name, "evenTotal")) return r.evenTotal;
        return 0;
    }
    return 0;
}

std::string expandedFinderSequence(int64_t symbolChars) {
    if (symbolChars < 4 || symbolChars > 22) return std::string();
    return kFinderSeq[(symbolChars - 3) / 2];
}

std::string expandedFinderWidths(const std::string& name) {
    static const char* widths[6] = {"1,8,4,1,1", "3,6,4,1,1", "3,4,6,1,1", "3,2,8,1,1", "2,6,5,1,1", "2,2,9,1,1"};
    if (name.size() != 2) return std::string();
    const int letter = std::toupper(static_cast<unsigned char>(name[0])) - 'A';
    if (letter < 0 || letter > 5) return std::string();
    if (name[1] == '1') return widths[letter];
    if (name[1] == '2') return reversedText(widths[letter]);
    return std::string();
}

std::string checkWeights211(const std::string& label) {
    for (int64_t r = 0; r < 23; ++r) {
        if (!fw::eq(label, kWeightLabels[r])) continue;
        std::string out;
        int64_t w = 1;
        for (int64_t i = 0; i < 8 * r; ++i) w = w * 3 % 211;
        for (int p = 0; p < 8; ++p) {
            if (p) out += ',';
            out += std::to_string(w);
            w = w * 3 % 211;
        }
        return out;
    }
    return std::string();
}

namespace {

// 3 to the power k, modulo 211, for every power the check's weights take
// (8 r + p for the 23 weight rows r and the 8 places p).
const std::array<int64_t, 8 * 23 + 8>& weightPowers() {
    static const std::array<int64_t, 8 * 23 + 8> powers = [] {
        std::array<int64_t, 8 * 23 + 8> p{};
        int64_t w = 1;
        for (int64_t& v : p) {
            v = w;
            w = w * 3 % 211;
        }
        return p;
    }();
    return powers;
}

// The weight row of a character beside the finder `name` ("A1" ... "F2",
// the sequences' own, in capitals), on its right side or its left: its
// place in kWeightLabels ("A1 Right", "A2 Left", ...), or -1 for none.
int64_t weightRow(const std::string& name, bool right) {
    if (name.size() != 2 || name[0] < 'A' || name[0] > 'F' || (name[1] != '1' && name[1] != '2')) return -1;
    const int64_t r = 2 * (2 * (name[0] - 'A') + (name[1] - '1')) + (right ? 0 : -1);
    return r >= 0 && r < 23 ? r : -1;
}

// checkValue211 of the characters' widths (the first, the check character's
// place, not read) and the finder names.
int64_t checkValueOf(const std::vector<std::vector<int64_t>>& lines, const std::vector<std::string>& finder) {
    return fw::guard(
        kLoc, "myCheckMod211",
        [&]() -> int64_t {
            const auto& powers = weightPowers();
            const int64_t c = int64_t(lines.size());
            int64_t sum = 0;
            for (int64_t j = 1; j < c; ++j) {
                const size_t f = size_t(j / 2);
                const int64_t r = f < finder.size() ? weightRow(finder[f], j % 2 != 0) : -1;
                if (r < 0) continue;  // no weights: the character adds nothing
                const std::vector<int64_t>& widths = lines[size_t(j)];
                for (size_t p = 0; p < 8 && p < widths.size(); ++p) sum += widths[p] * powers[size_t(8 * r) + p];
            }
            return 211 * (c - 4) + sum % 211;
        },
        int64_t(0));
}

}  // namespace

int64_t checkValue211(const std::string& characterLines, const std::string& finders) {
    return fw::guard(
        kLoc, "myCheckMod211",
        [&]() -> int64_t {
            const std::vector<std::string> lines = fw::SplitB(characterLines, "\r");
            const std::vector<std::string> finder = fw::SplitB(finders, ",");
            const int64_t c = int64_t(lines.size());
            int64_t sum = 0;
            for (int64_t j = 1; j < c; ++j) {
                const size_t f = size_t(j / 2);
                const std::string label =
                    (f < finder.size() ? finder[f] : std::string()) + (j % 2 ? " Right" : " Left");
                // The weights of checkWeights211, worked out as numbers: 3 to the
                // power 8 r + p, modulo 211, for the label's row r.
                int64_t r = 0;
                while (r < 23 && !fw::eq(label, kWeightLabels[r])) ++r;
                if (r == 23) continue;  // no weights: the character adds nothing
                int64_t w = 1;
                for (int64_t i = 0; i < 8 * r; ++i) w = w * 3 % 211;
                const std::vector<std::string> widths = fw::SplitB(lines[size_t(j)], ",");
                for (size_t p = 0; p < 8; ++p) {
                    if (p < widths.size()) sum += fw::ValInt(widths[p]) * w;
                    w = w * 3 % 211;
                }
            }
            return 211 * (c - 4) + sum % 211;
        },
        int64_t(0));
}

std::string expandedWidths(const std::string& values) {
    std::vector<int64_t> v;
    if (!values.empty())
        for (const std::string& f : fw::SplitB(values, ",")) v.push_back(fw::ValInt(f));
    return expandedWidthsOf(v);
}

namespace {

std::string expandedWidthsOf(const std::vector<int64_t>& values) {
    return fw::guard(
        kLoc, "myRSSExpandedPattern",
        [&]() -> std::string {
            // The characters' widths are worked out as numbers and written once.
            const int64_t n = int64_t(values.size());
            std::vector<std::vector<int64_t>> widths(size_t(n + 1));
            for (int64_t i = 1; i <= n; ++i) widths[size_t(i)] = charWidthList(values[size_t(i - 1)]);
            const std::string finders = expandedFinderSequence(n + 1);
            if (finders.empty()) return std::string();  // no Expanded symbol has this many characters
            const std::vector<std::string> names = fw::SplitB(finders, ",");
            widths[0] = charWidthList(checkValueOf(widths, names));
            std::string out = "1,1";
            out.reserve(size_t(n + 1) * 24 + 8);
            for (int64_t l = 0; l <= n; ++l) {
                if (l % 2 == 0) {
                    out += ',';
                    appendWidths(out, widths[size_t(l)]);
                    out += ',';
                    const size_t name = size_t(l / 2);
                    if (name < names.size()) out += expandedFinderWidths(names[name]);
                    if (l != n) out += ",";
                } else {
                    // The character's text read backwards.
                    const size_t from = out.size();
                    appendWidths(out, widths[size_t(l)]);
                    std::reverse(out.begin() + std::ptrdiff_t(from), out.end());
                }
            }
            return out + ",1,1";
        },
        std::string());
}

}  // namespace

// ---- the driver ---------------------------------------------------------------------------------

std::string expandedRecord(const std::string& es, std::vector<std::string>* notesOut) {
    // The record depends on the element string alone, and one data change asks
    // for it several times (the data check's length test of the data as typed,
    // the layout and the maker of the element string): the last two worked
    // out are kept.
    struct Last {
        std::string es, record;
        std::vector<std::string> notes;
    };
    static std::array<Last, 2> last;
    for (const Last& l : last)
        if (!l.record.empty() && es == l.es) {
            if (notesOut) *notesOut = l.notes;
            return l.record;
        }
    std::vector<std::string> notes;
    const std::string record = fw::guard(
        kLoc, "myRSSExpandedEncode",
        [&]() -> std::string {
            if (es.empty()) return std::string();
            std::string F = encodationMethod(es);
            if (F.empty()) return std::string();
            const std::vector<Element> el = elementsOf(es);
            // Without a 14-digit (01) first the GTIN cannot be compressed: everything
            // goes into the general-purpose data.
            const bool gtin = !el.empty() && el[0].ai == "01" && el[0].data.size() == 14 && allDigits(el[0].data);
            if (!gtin && F != "00") F = "00";

            // The compressed layouts hold only data inside their limits; data outside
            // them is encoded by method "1", never compressed into other values.
            if (F != "1" && F != "00") {
                const bool nine = mid(es, 5, 1) == "9";
                bool ok = true;
                if (F == "0100" || F == "0101" || methodIsDate(F)) {
                    if (!allDigits(mid(es, 25, 6)) || es.size() < 30) ok = false;
                }
                if (methodIsDate(F) && (!allDigits(mid(es, 35, 6)) || es.size() != 40)) ok = false;
                if (F == "01101" && !allDigits(mid(es, 25, 3))) ok = false;
                const int64_t weight = ok && (F == "0100" || F == "0101" || methodIsDate(F)) ? num(mid(es, 25, 6)) : 0;
                if (F == "0100") {
                    if (!nine) note("0100,1", notes), ok = false;
                    if (weight > 32767) note("0100,2", notes), ok = false;
                } else if (F == "0101") {
                    if (!nine) note("0101,1", notes), ok = false;
                    if (mid(es, 20, 4) == "3202" && weight > 9999) note("0101,2", notes), ok = false;
                    if (mid(es, 20, 4) == "3203" && weight > 22767) note("0101,3", notes), ok = false;
                } else if (methodIsDate(F)) {
                    if (!nine) note("1111111,1", notes), ok = false;
                    if (mid(es, 25, 1) != "0") ok = false;  // the weight field carries five digits
                } else if (F == "01100" || F == "01101") {
                    if (!nine) note(F + ",1", notes), ok = false;
                }
                if (!ok) F = "1";
            }

            std::string C;
            auto gtin12 = [&] {
                std::string s;
                for (size_t k = 6; k <= 15; k += 3) s += bits(num(mid(es, k, 3)), 10);
                return s;
            };
            if (F == "1") {
                C = bits(num(mid(es, 5, 1)), 4) + gtin12();
            } else if (F == "0100") {
                C = gtin12() + bits(num(mid(es, 25, 6)), 15);
            } else if (F == "0101") {
                const int64_t w = num(mid(es, 25, 6)) + (mid(es, 20, 4) == "3203" ? 10000 : 0);
                C = gtin12() + bits(w, 15);
            } else if (methodIsDate(F)) {
                const int64_t w = num(mid(es, 23, 1) + mid(es, 26, 5));
                const int64_t date = num(mid(es, 35, 2)) * 384 + (num(mid(es, 37, 2)) - 1) * 32 + num(mid(es, 39, 2));
                C = gtin12() + bits(w, 20) + bits(date, 16);
            } else if (F == "01100") {
                C = gtin12() + bits(num(mid(es, 23, 1)), 2);
            } else if (F == "01101") {
                C = gtin12() + bits(num(mid(es, 23, 1)), 2) + bits(num(mid(es, 25, 3)), 10);
            }

            if (F != "1" && F != "00" && F != "01100" && F != "01101") {
                const std::string s = "0" + F + C;
                return recordOf(s, s, notes);
            }

            // The general-purpose input text.
            std::string gp;
            if (F == "00") {
                gp = transmitted(el, 0);
            } else if (F == "1") {
                gp = transmitted(el, 1);
            } else {
                gp = el.size() > 1 ? el[1].data.substr(F == "01101" ? 3 : 0) : std::string();
                if (el.size() > 2) gp += std::string(1, kFNC1) + transmitted(el, 2);
            }
            if (F == "1" && gp.empty()) {
                return recordOf("0" + F + "10" + C, "0" + F + "00" + C + "0000" + "00100" + "001", notes);
            }
            if (gp.empty() && F == "00") return std::string();

            std::string finalMethod;
            const int64_t p = 1 + int64_t(F.size() + C.size()) + 2;
            const std::string general = encodeGeneral(gp, p, finalMethod);
            const std::string L1 = fw::NthFieldB(general, "\r", 1), L2 = fw::NthFieldB(general, "\r", 2);
            std::string D1 = C + L1, D2;
            int64_t x = 12;
            if (L2.size() < L1.size()) {
                D2 = D1;
            } else {
                D2 = C + L2;
                x = 12 - int64_t(L2.size() - L1.size()) % 12;
            }
            const int64_t t = 1 + int64_t(F.size()) + 2 + int64_t(D1.size());
            const int64_t n = std::max<int64_t>(3, (t + 11) / 12);
            const int64_t pad = 12 * n - t;
            const std::string& padText = finalMethod == "numeric" ? kPadNumeric : kPadOther;
            auto padded = [&](const std::string& d, int64_t k) {
                std::string out = d;
                for (int64_t i = 0; i < k; ++i) out += padText[size_t(i) % padText.size()];
                return out;
            };
            D1 = padded(D1, pad);
            D2 = padded(D2, pad + x);
            return recordOf("0" + F + vlsField(n + 1) + D1, "0" + F + vlsField(n + 2) + D2, notes);
        },
        std::string());
    if (notesOut) *notesOut = notes;
    // A record not made (a failure the guard reported) is worked out again.
    if (!record.empty()) {
        last[1] = std::move(last[0]);
        last[0] = Last{es, record, std::move(notes)};
    }
    return record;
}

// ---- Expanded Stacked rows ------------------------------------------------------------------

namespace {

const char* kRowsLoc = "DatabarModule";

// Separator codes over one symbol row: "0" light, "1" dark (the complement of
// the row), "2"/"3" dark and light alternating over the light modules of a
// finder's wide elements, "4" light over its dark modules.
std::string outerSeparator(const std::string& row, const std::string& map) {
    const size_t n = row.size();
    std::string out(n, '0');
    bool darkNext = true;  // the alternation over a finder's light modules starts dark
    for (size_t p = 1; p <= n; ++p) {
        const char m = row[p - 1];
        const bool marked = p <= map.size() && map[p - 1] == '1';
        if (p <= 4 || p + 4 > n) continue;
        if (!marked) {
            out[p - 1] = m == '0' ? '1' : '0';
            darkNext = true;
        } else if (m == '1') {
            out[p - 1] = '4';
            darkNext = true;
        } else {
            out[p - 1] = darkNext ? '2' : '3';
            darkNext = !darkNext;
        }
    }
    return out;
}

std::string middleSeparator(size_t n) {
    std::string out(n, '0');
    for (size_t p = 6; p + 4 <= n; p += 2) out[p - 1] = '1';
    return out;
}

// Where the finders of `pairs` segment pairs lie in a row whose first pair is
// the pair numbered firstPair: "1" over a finder, the row's guards included.
// (MyFinderMapFinder)
std::string finderMap(int64_t pairs, int64_t firstPair) {
    std::string map = "00";
    for (int64_t t = firstPair; t < firstPair + pairs; ++t)
        map += t % 2 ? std::string(17, '0') + std::string(13, '1') + std::string(19, '0')
                     : std::string(19, '0') + std::string(13, '1') + std::string(17, '0');
    return map + "00";
}

// The three separator rows between the rows gap - 1 and gap (from 1). A last
// row of an odd number of pairs that is read right to left begins one light
// module in, and its separator with it. (ExpStkSepCalc2)
std::array<std::string, 3> separatorsBetween(std::vector<std::string>& segRows,
                                             const std::vector<std::string>& directions, size_t gap,
                                             int64_t lastRowSegments, const std::string& upperMap,
                                             const std::string& lowerMap) {
    const std::string& upper = segRows.at(4 * (gap - 1));
    std::string L = segRows.at(4 * gap), ML = lowerMap;
    std::array<std::string, 3> out{outerSeparator(upper, upperMap), middleSeparator(upper.size()), std::string()};
    if (L.size() < upper.size() && (lastRowSegments / 2) % 2 == 1 && gap < directions.size() &&
        directions.at(gap) == "1") {
        L = "0" + L;
        ML = "0" + ML;
        segRows.at(4 * gap) = L;
    }
    out[2] = outerSeparator(L, ML);
    return out;
}

// Turns the rows read right to left, with the separator rows next to them, and
// shifts the rows that begin one light module in. (LineFlipper)
void turnRows(std::vector<std::string>& segRows, const std::vector<std::string>& directions) {
    const size_t rows = directions.size();
    for (size_t i = 0; i < rows; ++i) {
        const std::string& code = directions.at(i);
        if (code != "1" && code != "2") continue;
        std::vector<size_t> targets{4 * i};
        if (i + 1 < rows) targets.push_back(4 * i + 1);
        if (i > 0) targets.push_back(4 * i - 1);
        for (size_t k : targets) {
            std::string& s = segRows.at(k);
            s = code == "1" ? std::string(s.rbegin(), s.rend()) : "0" + s;
        }
    }
}

}  // namespace

int64_t expandedSegments(const std::string& modules) {
    const int64_t len = int64_t(modules.size());
    for (int64_t n = 1; n <= 22; ++n)
        if (4 + 17 * n + 15 * ((n + 1) / 2) == len) return n;
    return 0;
}

int64_t segmentsPerRow(int64_t typed) {
    if (typed <= 0) return 0;  // no width: no layout
    const int64_t w = std::clamp<int64_t>(typed, 2, 20);
    return w - w % 2;
}

bool fitRows(int64_t segments, int64_t perRow, RowFit* fit) {
    if (perRow <= 0 || segments < 1 || segments > 22) return false;
    // Full rows of perRow segments and what is left in the last; a last row of
    // a single segment takes one more, the padded form of the data.
    RowFit f;
    f.rows = (segments + perRow - 1) / perRow;
    f.lastRowSegments = segments - (f.rows - 1) * perRow;
    if (f.rows > 1 && f.lastRowSegments == 1) f.lastRowSegments = 2;
    if (fit) *fit = f;
    return true;
}

bool splitExpandedRows(const std::string& modules, int64_t segments, int64_t perRow, int64_t rows,
                       int64_t lastRowSegments, StackedRows* result) {
    StackedRows out;
    const bool ok = fw::guard(
        kRowsLoc, "mySplitter",
        [&] {
        std::vector<std::string> segRows;  // each row and the three separator rows below it
        std::vector<std::string>& directions = out.directions;
        const int64_t P = perRow / 2, c = (lastRowSegments + 1) / 2;
        const int64_t T = (segments + 1) / 2;
        // The pairs of the module string.
        std::vector<std::string> pairs;
        for (int64_t t = 1; t <= T; ++t) {
            const size_t at = size_t(3 + 49 * (t - 1));
            const size_t len = (t == T && lastRowSegments % 2 == 1) ? 32 : 49;
            if (at - 1 + len > modules.size()) break;
            pairs.push_back(modules.substr(at - 1, len));
        }
        // Rows of P pairs, the last of c.
        std::vector<int64_t> firstPair;
        size_t next = 0;
        for (int64_t i = 1; P > 0 && next < pairs.size(); ++i) {
            const int64_t take = i == rows ? c : P;
            if (take <= 0 || next + size_t(take) > pairs.size()) break;
            std::string body;
            for (int64_t k = 0; k < take; ++k) body += pairs[next + size_t(k)];
            const std::string row = (body.front() == '0' ? "01" : "10") + body + (body.back() == '0' ? "10" : "01");
            std::string code = "0";
            if (P % 2 == 0 && i % 2 == 0) code = (i == rows && take % 2 == 1) ? "2" : "1";
            firstPair.push_back(int64_t(next) + 1);
            next += size_t(take);
            segRows.push_back(row);
            segRows.insert(segRows.end(), 3, std::string());
            directions.push_back(code);
        }
        const size_t r = directions.size();
        for (size_t g = 1; g < r; ++g) {
            const int64_t upperPairs = (firstPair[g] - firstPair[g - 1]);
            const int64_t lowerPairs = (g + 1 < r ? firstPair[g + 1] : int64_t(next) + 1) - firstPair[g];
            const auto seps =
                separatorsBetween(segRows, directions, g, lastRowSegments, finderMap(upperPairs, firstPair[g - 1]),
                                  finderMap(lowerPairs, firstPair[g]));
            for (size_t k = 0; k < 3; ++k) segRows.at(4 * (g - 1) + 1 + k) = seps[k];
        }
        turnRows(segRows, directions);
        for (size_t k = 0; k + 3 < segRows.size(); ++k) {
            std::string line = segRows[k];
            for (char& ch : line) ch = (ch == '1' || ch == '2') ? '1' : '0';
            out.lines.push_back(line);
        }
        return true;
    }, false);
    if (result) *result = ok ? out : StackedRows{};
    return ok;
}

// ---- Stacked Omnidirectional separators -------------------------------------------------------

StackedOmniSeparators omniSeparatorRows(const std::string& top, const std::string& bottom) {
    StackedOmniSeparators out;
    if (top.size() != 50 || bottom.size() != 50) return out;
    auto finderRule = [](const std::string& run) {
        std::string rule;
        bool darkNext = true;
        for (char m : run) {
            if (m == '1') {
                rule += '0';
                darkNext = true;
            } else {
                rule += darkNext ? '1' : '0';
                darkNext = !darkNext;
            }
        }
        return rule;
    };
    auto complement = [](const std::string& s) {
        std::string c = s;
        for (char& ch : c) ch = ch == '1' ? '0' : '1';
        return c;
    };
    out.upper = "0000" + complement(top.substr(4, 14)) + finderRule(top.substr(18, 13)) +
                complement(top.substr(31, 15)) + "0000";
    out.middle = middleSeparator(50);
    const std::string finder = bottom.substr(19, 13);
    out.lower = "0000" + complement(bottom.substr(4, 15)) +
                (finder == "1111111110111" ? std::string("0000000000100") : finderRule(finder)) +
                complement(bottom.substr(32, 14)) + "0000";
    return out;
}

std::string runLengths(const std::string& text) {
    if (text.empty()) return "1";
    std::string out;
    int64_t count = 1;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == text[i - 1]) {
            ++count;
            continue;
        }
        out += std::to_string(count) + ",";
        count = 1;
    }
    return out + std::to_string(count);
}

bool predefinedLength(const std::string& ai) {
    // The leading digits of the first two characters: "" and a lone "0" read
    // as 00, as the AI table's checks have always taken them.
    int prefix = 0;
    for (size_t i = 0; i < 2 && i < ai.size() && ai[i] >= '0' && ai[i] <= '9'; ++i)
        prefix = prefix * 10 + (ai[i] - '0');
    switch (prefix) {
        case 0:
        case 1:
        case 2:
        case 3:
        case 4:
        case 11:
        case 12:
        case 13:
        case 14:
        case 15:
        case 16:
        case 17:
        case 18:
        case 19:
        case 20:
        case 31:
        case 32:
        case 33:
        case 34:
        case 35:
        case 36:
        case 41:
            return true;
        default:
            return false;
    }
}

// ---- the symbol -------------------------------------------------------------------------------

int64_t Row::modules() const {
    int64_t n = 0;
    for (int64_t w : widths) n += w;
    return n;
}

std::string Row::moduleString() const {
    std::string out;
    bool dark = firstIsBar;
    for (int64_t w : widths) {
        out += std::string(size_t(std::max<int64_t>(w, 0)), dark ? '1' : '0');
        dark = !dark;
    }
    return out;
}

namespace {

// A row of bars from the width list of a pattern, which begins with its light guard.
Row patternRow(const std::string& widths) {
    Row r;
    r.widths = widthsOf(widths);
    r.heightShare = 1;
    return r;
}

// A row from its module string.
Row moduleRow(const std::string& modules, bool separator, int64_t share) {
    Row r;
    r.widths = widthsOf(runLengths(modules));
    r.firstIsBar = !modules.empty() && modules[0] == '1';
    r.separator = separator;
    r.heightShare = separator ? 0 : share;
    return r;
}

bool thirteenDigits(const std::string& data) {
    if (data.size() < 13) return false;
    for (size_t i = 0; i < 13; ++i)
        if (data[i] < '0' || data[i] > '9') return false;
    return true;
}

Symbol failed(const char* why) {
    Symbol s;
    s.error = why;
    return s;
}

}  // namespace

Symbol encode(const Request& request) {
    const std::string& data = request.data;
    const Form form = request.form;
    Symbol s;
    switch (form) {
        case Form::Omnidirectional:
        case Form::Truncated:
        case Form::Stacked:
        case Form::StackedOmnidirectional:
        case Form::Limited: {
            if (!thirteenDigits(data)) return failed(kNoGTIN);
            const int64_t V = std::stoll(data.substr(0, 13));
            s.text = "(01)" + data;
            if (form == Form::Limited) {
                if (data[0] != '0' && data[0] != '1') return failed(kLimitedRange);
                s.rows.push_back(patternRow(limitedWidths(V, 2013571)));
                break;
            }
            const std::string widths = omnidirectionalWidths(V, 4537077);
            if (form == Form::Omnidirectional || form == Form::Truncated) {
                s.rows.push_back(patternRow(widths));
                break;
            }
            // Two rows of 50 modules, the bottom one beginning with a bar.
            const std::string two = stackedHalves(modulesOfWidths(widths, "space", ",", ""));
            const std::string top = fw::NthFieldB(two, "\t", 1), bottom = fw::NthFieldB(two, "\t", 2);
            if (form == Form::Stacked) {
                s.rows = {moduleRow(top, false, 5), moduleRow(stackedSeparator(top, bottom), true, 0),
                          moduleRow(bottom, false, 7)};
                break;
            }
            const StackedOmniSeparators sep = omniSeparatorRows(top, bottom);
            s.rows = {moduleRow(top, false, 1), moduleRow(sep.upper, true, 0), moduleRow(sep.middle, true, 0),
                      moduleRow(sep.lower, true, 0), moduleRow(bottom, false, 1)};
            break;
        }
        case Form::Expanded:
        case Form::ExpandedStacked: {
            std::vector<std::string> notes;
            const std::string record = expandedRecord(data, &notes);
            if (record.empty()) return failed(kNoGS1Data);
            if (fw::NthFieldB(record, "\r", 5) != "TRUE") return failed(kTooLong);
            s.text = data;
            s.notes = notes;
            if (form == Form::Expanded) {
                s.rows.push_back(patternRow(fw::NthFieldB(record, "\r", 1)));
                s.segments = expandedSegments(fw::NthFieldB(record, "\r", 2));
                break;
            }
            // A symbol of fewer than four segments, or of five, is stacked in
            // its even form, one segment longer.
            std::string source = fw::NthFieldB(record, "\r", 2);
            int64_t n = expandedSegments(source);
            auto tooFew = [](int64_t k) { return k == 1 || k == 2 || k == 3 || k == 5; };
            if (tooFew(n)) {
                source = fw::NthFieldB(record, "\r", 4);
                n = expandedSegments(source);
            }
            const int64_t w = segmentsPerRow(request.segmentsPerRow);
            RowFit fit;
            if (n == 0 || tooFew(n) || !fitRows(n, w, &fit)) return failed(kNoRowLayout);
            // A last row padded to two segments takes the even form too.
            const int64_t needed = (fit.rows - 1) * w + fit.lastRowSegments;
            if (n < needed) {
                const std::string padded = fw::NthFieldB(record, "\r", 4);
                if (expandedSegments(padded) == needed) source = padded;
            }
            StackedRows split;
            if (!splitExpandedRows(source, n, w, fit.rows, fit.lastRowSegments, &split) || split.lines.empty())
                return failed(kNoRowLayout);
            for (size_t k = 0; k < split.lines.size(); ++k) s.rows.push_back(moduleRow(split.lines[k], k % 4 != 0, 1));
            s.segments = expandedSegments(source);
            s.segmentsPerRow = w;
            s.lastRowSegments = fit.lastRowSegments;
            break;
        }
        default:
            return failed("There is no such GS1 DataBar form.");
    }
    for (const Row& r : s.rows) s.width = std::max(s.width, r.modules());
    return s;
}

}  // namespace databar
