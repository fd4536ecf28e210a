// Numeric check digits, the text utilities they share, the UPC-E and base-32
// number conversions, and the selection of a check routine by its name.

#include "symbols/linear/CheckSums.h"

#include <array>
#include <cmath>
#include <vector>

#include "framework/core.h"
#include "framework/text.h"

namespace CheckSums {

namespace {

constexpr const char* kLocation = "CheckSums";

bool isDigit(char32_t c) { return c >= U'0' && c <= U'9'; }
int64_t digitValue(char32_t c) { return isDigit(c) ? static_cast<int64_t>(c - U'0') : 0; }

// The digit values of the text's digits, in order; every other character dropped.
std::vector<int64_t> digitsOf(std::string_view s) {
    std::vector<int64_t> out;
    for (char32_t c : fw::ToCodePoints(s))
        if (isDigit(c)) out.push_back(digitValue(c));
    return out;
}

std::string tenMinus(int64_t sum) {
    int64_t r = 10 - (sum % 10);
    if (r == 10) r = 0;
    return fw::Str(r);
}

}  // namespace

// --- numeric check digits ---------------------------------------------------------

std::string Mod10_1(std::string_view data) {
    return fw::guard(kLocation, "Mod10_1", [&] {
        const auto d = digitsOf(data);
        int64_t sum = 0;
        // The rightmost digit is position 1 and weighs 3.
        for (size_t i = 0; i < d.size(); ++i) {
            const int64_t value = d.at(d.size() - 1 - i);
            sum += (i % 2 == 0) ? 3 * value : value;
        }
        return tenMinus(sum);
    }, std::string());
}

std::string Mod10_4(std::string_view data) {
    return fw::guard(kLocation, "Mod10_4", [&] {
        int64_t sum = 0;
        for (char32_t c : fw::ToCodePoints(data)) sum += digitValue(c);
        return tenMinus(sum);
    }, std::string());
}

std::string Mod10_8(std::string_view data) {
    return fw::guard(kLocation, "Mod10_8", [&] {
        const auto d = digitsOf(myReverse(myStripAlpha(data)));
        int64_t sum = 0;
        for (size_t i = 0; i < d.size(); ++i) sum += d.at(i) * static_cast<int64_t>(i + 2);
        return tenMinus(sum);
    }, std::string());
}

std::string Mod11_2(std::string_view data) {
    return fw::guard(kLocation, "Mod11_2", [&] {
        const auto d = digitsOf(data);
        int64_t sum = 0;
        // Weights 10, 9, 8 … from the left; past the tenth digit they turn
        // zero and then negative.
        for (size_t i = 0; i < d.size(); ++i) sum += d.at(i) * (10 - static_cast<int64_t>(i));
        // A negative sum has no ISBN check character, whatever its remainder.
        if (sum < 0) return std::string();
        return Mod11CheckLook(sum % 11);
        },
        std::string());
}

std::string Mod11_4(std::string_view data) {
    return fw::guard(
        kLocation, "Mod11_4",
        [&] {
        const auto d = digitsOf(data);
        int64_t sum = 0;
        for (size_t i = 0; i < d.size(); ++i) sum += d.at(d.size() - 1 - i) * static_cast<int64_t>(i + 2);
        return Mod11CheckLook(sum % 11);
        },
        std::string());
}

std::string Mod11_3(std::string_view data) {
    return fw::guard(
        kLocation, "Mod11_3",
        [&] {
        const auto d = digitsOf(data);
        int64_t sum = 0;
        for (size_t i = 0; i < d.size(); ++i) sum += d.at(i) * static_cast<int64_t>(i + 2);
        return fw::Str(sum % 11);
        },
        std::string());
}

std::string Mod11_3b(std::string_view data) {
    return fw::guard(
        kLocation, "Mod11_3b",
        [&] {
        const auto d = digitsOf(data);
        int64_t sum = 0;
        for (size_t i = 0; i < d.size(); ++i) sum += d.at(i) * static_cast<int64_t>(i + 1);
        return fw::Str(sum % 11);
        },
        std::string());
}

std::string Mod11_5(std::string_view data) {
    return fw::guard(
        kLocation, "mod11_5",
        [&] {
        static constexpr std::string_view kWeights = "86423597";
        const auto cps = fw::ToCodePoints(data);
        int64_t sum = 0;
        // Non-digits keep their positions (value 0): "1-2-3" weighs differently from "123".
        for (size_t i = 0; i < cps.size() && i < kWeights.size(); ++i)
            sum += digitValue(cps.at(i)) * static_cast<int64_t>(kWeights.at(i) - '0');
        int64_t r = 11 - (sum % 11);
        if (r == 11) r = 5;
        if (r == 10) r = 0;
        return fw::Str(r);
        },
        std::string());
}

std::string Mod11CheckLook(int64_t remainder) {
    return fw::guard(
        kLocation, "Mod11CheckLook",
        [&] {
        if (remainder == 0) return std::string("0");
        if (remainder == 1) return std::string("X");
        if (remainder >= 2 && remainder <= 10) return fw::Str(11 - remainder);
        return std::string();
        },
        std::string());
}

std::string Mod10_7(std::string_view digit) {
    return fw::guard(
        kLocation, "Mod10_7",
        [&] {
        static constexpr std::string_view kLetters = "KABCDEFGHJ";  // for 0, 1, 2 … 9
        const auto cps = fw::ToCodePoints(digit);
        if (cps.size() != 1 || !isDigit(cps.at(0))) return std::string("0");
        return std::string(1, kLetters.at(static_cast<size_t>(digitValue(cps.at(0)))));
        },
        std::string());
}

// --- text utilities -----------------------------------------------------------------

std::string myStripAlpha(std::string_view s) {
    return fw::guard(
        "Checksums", "myStripAlpha",
        [&] {
        std::string out;
        for (char c : s)
            if (c >= '0' && c <= '9') out.push_back(c);  // digits are single bytes in UTF-8
        return out;
        },
        std::string());
}

std::string myNumbersOnly(std::string_view s, std::string_view replacement) {
    return fw::guard(
        kLocation, "myNumbersOnly",
        [&] {
        std::string out;
        for (char32_t c : fw::ToCodePoints(s)) {
            if (isDigit(c))
                out.push_back(static_cast<char>(c));
            else
                out.append(replacement);
        }
        return out;
        },
        std::string());
}

std::string myReverse(std::string_view s) {
    return fw::guard(
        kLocation, "myReverse",
        [&] {
        auto cps = fw::ToCodePoints(s);
        return fw::FromCodePoints(std::vector<char32_t>(cps.rbegin(), cps.rend()));
        },
        std::string());
}

std::string myStringFix(std::string_view s, std::string_view pad, int64_t count) {
    return fw::guard(
        kLocation, "myStringFix",
        [&] {
        const int64_t len = fw::Len(s);
        if (len > count) return fw::Right(s, count < 0 ? 0 : count);
        std::string out;
        for (int64_t i = 0; i < count - len; ++i) out.append(pad);
        out.append(s);
        return out;
        },
        std::string());
}

// --- number-form conversions ---------------------------------------------------------

std::string myZeroInsertion(std::string_view upcE) {
    return fw::guard(
        kLocation, "myZeroInsertion",
        [&] {
        auto x = [&](int64_t i) { return fw::Mid(upcE, i, 1); };
        const std::string x6 = x(6);
        if (x6 == "0" || x6 == "1" || x6 == "2") return x(1) + x(2) + x6 + "0000" + x(3) + x(4) + x(5);
        if (x6 == "3") return x(1) + x(2) + x(3) + "00000" + x(4) + x(5);
        if (x6 == "4") return x(1) + x(2) + x(3) + x(4) + "00000" + x(5);
        return x(1) + x(2) + x(3) + x(4) + x(5) + "0000" + x6;
        },
        std::string());
}

std::string myZeroSuppression(std::string_view upcA) {
    return fw::guard(
        kLocation, "mySuppression",
        [&] {
        auto m = [&](int64_t i) { return fw::Mid(upcA, i, 1); };
        auto p = [&](int64_t i) { return fw::Mid(upcA, 5 + i, 1); };
        const std::string m345 = fw::Mid(upcA, 3, 3);
        if (m345 == "000" || m345 == "100" || m345 == "200") return m(1) + m(2) + p(3) + p(4) + p(5) + m(3);
        if (m345.size() == 3 && m345.compare(1, 2, "00") == 0 && m345.at(0) >= '3' && m345.at(0) <= '9')
            return m(1) + m(2) + m(3) + p(4) + p(5) + "3";
        if (m(4) != "0" && m(5) == "0") return m(1) + m(2) + m(3) + m(4) + p(5) + "4";
        if (m(5) == "0") return std::string();
        return m(1) + m(2) + m(3) + m(4) + m(5) + p(5);
        },
        std::string());
}

std::string myPARAFLookUp(int64_t value) {
    return fw::guard(
        kLocation, "myPARAFLookUp",
        [&] {
        // Digits, then the consonants: the vowels are left out.
        static constexpr std::string_view kDigits = "0123456789BCDFGHJKLMNPQRSTUVWXYZ";
        if (value < 0 || value > 31) return std::string();
        return std::string(1, kDigits.at(static_cast<size_t>(value)));
        },
        std::string());
}

std::string myPARAFconvert(std::string_view number) {
    return fw::guard(
        kLocation, "myPARAFconvert",
        [&] {
        double n = std::trunc(fw::Val(number));
        std::string numeral;
        if (std::isfinite(n) && n >= 0) {
            // Only the last six base-32 digits survive the fitting below, so the
            // number is reduced modulo 32^6 first (fmod is exact): the same digits,
            // and no overflow for a number too large for an integer.
            constexpr double kSixDigits = 1073741824.0;  // 32^6
            n = std::fmod(n, kSixDigits);
            int64_t v = static_cast<int64_t>(n);
            if (v == 0) numeral = "0";
            while (v > 0) {
                numeral.insert(0, myPARAFLookUp(v % 32));
                v /= 32;
            }
        }
        return myStringFix(numeral, "0", 6);
    }, std::string());
}

// --- selection by name ----------------------------------------------------------------

namespace {

using Routine = std::string (*)(std::string_view);

struct NamedRoutine {
    std::string_view name;
    Routine routine;
};

constexpr std::array<NamedRoutine, 10> kRoutines{{
    {"Mod10_1", &Mod10_1},
    {"Mod10_8", &Mod10_8},
    {"Mod11_2", &Mod11_2},
    {"Mod11_3", &Mod11_3},
    {"Mod11_3b", &Mod11_3b},
    {"Mod11_4", &Mod11_4},
    {"Mod11_5", &Mod11_5},
    {"Mod16_1", &Mod16_1},
    {"Mod43_1", &Mod43_1},
    {"Mod103_1", &Mod103_1},
}};

const NamedRoutine* find(std::string_view name) {
    for (const auto& r : kRoutines)
        if (fw::eq(r.name, name)) return &r;
    return nullptr;
}

}  // namespace

bool isCheckAlgorithm(std::string_view name) { return find(name) != nullptr; }

CheckResult myCheckFor(std::string_view name, std::string_view data) {
    CheckResult result;
    const NamedRoutine* r = find(name);
    if (!r) return result;
    result.selected = true;
    result.check = r->routine(data);
    const bool pzn = fw::eq(r->name, "Mod11_3") || fw::eq(r->name, "Mod11_3b");
    result.exists = !result.check.empty() && !(pzn && result.check == "10");
    return result;
}

}  // namespace CheckSums
