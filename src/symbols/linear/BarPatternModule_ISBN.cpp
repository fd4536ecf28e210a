#include "symbols/linear/BarPatternModule_ISBN.h"

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/CheckSums.h"

namespace BarPatternModule {

namespace {

// Characters first to last (1-based, inclusive) without their hyphens.
std::string withoutHyphens(const std::string& data, int64_t first, int64_t last) {
    std::string out;
    for (int64_t i = first; i <= last; ++i) {
        std::string c = fw::Mid(data, i, 1);
        if (c != "-") out += c;
    }
    return out;
}

}  // namespace

std::string myISBNexpansion(const std::string& data, bool isbn13) {
    return fw::guard(
        "BarPatternModule", "myISBNexpansion",
        [&]() -> std::string {
            // An ISBN-13 carries its own prefix, 978 or 979; an ISBN-10 is always 978.
            std::string ean = isbn13 ? "" : "978";
            ean += withoutHyphens(data, 1, fw::Len(data) - 1);
            return ean + CheckSums::Mod10_1(ean);
        },
        std::string());
}

std::string myISSNexpansion(const std::string& data) {
    return fw::guard(
        "BarPatternModule", "myISSNexpansion",
        [&]() -> std::string {
            const int64_t n = fw::Len(data);
            // The ISSN check character (n - 2) is dropped; the two sequence-variant
            // digits after it are kept as typed.
            std::string ean = "977" + withoutHyphens(data, 1, n - 3);
            if (n >= 2) ean += fw::Mid(data, n - 1, 2);
            return ean + CheckSums::Mod10_1(ean);
        },
        std::string());
}

}  // namespace BarPatternModule
