// Number-set patterns of EAN-13, UPC-E and the two add-ons (ISO/IEC 15420,
// GS1 General Specifications). "A" is number set A, "B" number set B.

#include <array>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/EANParity.h"

namespace BarPatternModule {

namespace {

// The leading digit of an EAN-13 is not drawn: it is carried by the sets of the
// six left-half characters.
constexpr std::array<const char*, 10> kEAN13{"AAAAAA", "AABABB", "AABBAB", "AABBBA", "ABAABB",
                                             "ABBAAB", "ABBBAA", "ABABAB", "ABABBA", "ABBABA"};

// UPC-E, number system 0: the check digit is carried by the sets of the six characters.
constexpr std::array<const char*, 10> kUPCE{"BBBAAA", "BBABAA", "BBAABA", "BBAAAB", "BABBAA",
                                            "BAABBA", "BAAABB", "BABABA", "BABAAB", "BAABAB"};

// Five-digit add-on, chosen by its check value.
constexpr std::array<const char*, 10> kAddon5{"BBAAA", "BABAA", "BAABA", "BAAAB", "ABBAA",
                                              "AABBA", "AAABB", "ABABA", "ABAAB", "AABAB"};

constexpr std::array<const char*, 4> kAddon2{"AA", "AB", "BA", "BB"};

}  // namespace

std::string myEANparity(int64_t digit) {
    return fw::guard(
        "BarPatternModule", "myEANparity",
        [&] {
        if (digit < 0 || digit > 9) return std::string();
        return std::string(kEAN13.at(static_cast<size_t>(digit)));
        },
        std::string());
}

std::string myUPCparity(int64_t checkDigit) {
    return fw::guard(
        "BarPatternModule", "myUPCparity",
        [&] {
        if (checkDigit < 0 || checkDigit > 9) return std::string();
        return std::string(kUPCE.at(static_cast<size_t>(checkDigit)));
        },
        std::string());
}

std::string myAddon2Parity(int64_t value) {
    return fw::guard(
        "BarPatternModule", "myAddon2Parity",
        [&] {
        // A negative value (never passed: the data are digits) still maps into the table.
        const int64_t r = ((value % 4) + 4) % 4;
        return std::string(kAddon2.at(static_cast<size_t>(r)));
        },
        std::string());
}

int64_t myAddon5Check(std::string_view digits) {
    return fw::guard(
        "BarPatternModule", "myAddon5Parity",
        [&] {
        int64_t sum = 0;
        int64_t i = 0;
        for (char32_t c : fw::ToCodePoints(digits)) {
            ++i;
            const int64_t v = (c >= U'0' && c <= U'9') ? static_cast<int64_t>(c - U'0') : 0;
            sum += (i % 2 == 1) ? 3 * v : 9 * v;
        }
        return sum % 10;
    }, int64_t{0});
}

std::string myAddon5Parity(std::string_view digits) {
    return fw::guard("BarPatternModule", "myAddon5Parity", [&] {
        return std::string(kAddon5.at(static_cast<size_t>(myAddon5Check(digits))));
    }, std::string());
}

}  // namespace BarPatternModule
