// The Codabar encoder: the character patterns and the symbol.

#include "symbols/linear/CodabarEncoder.h"
#include "symbols/linear/NarrowWide.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>

#include "framework/text.h"

namespace codabar {

namespace {

const std::string kSet = "0123456789-$:/.+ABCD";

const std::string kPatterns[20] = {
    "0000011", "0000110", "0001001", "1100000", "0010010", "1000010", "0100001", "0100100", "0110000", "1001000",
    "0001100", "0011000", "1000101", "1010001", "1010100", "0010101", "0011010", "0101001", "0001011", "0001110",
};

}  // namespace

const std::string& characterSet() { return kSet; }

const std::string& pattern(char c) {
    const size_t k = kSet.find(c);
    if (c == 0 || k == std::string::npos) throw std::out_of_range("no Codabar character " + std::string(1, c));
    return kPatterns[k];
}

std::string Symbol::elements() const {
    std::string out;
    for (char c : characters) out += (out.empty() ? "" : "0") + pattern(c);
    return out;
}

std::vector<double> Symbol::widths(double ratio) const { return linear::narrowWideWidths(elements(), ratio); }

Symbol encode(const Request& request) {
    Symbol s;
    const std::vector<char32_t> cps = fw::ToCodePoints(request.data);
    for (char32_t c : cps) {
        // The start and stop letters are read in either case, as the pattern
        // table always has been.
        const char32_t upper = c >= U'a' && c <= U'd' ? c - 32 : c;
        if (upper > 127 || upper == 0 || kSet.find(static_cast<char>(upper)) == std::string::npos) {
            s = Symbol{};
            s.error = "The character '" + fw::FromCodePoints({c}) + "' is not allowed in this bar code";
            return s;
        }
        s.characters += static_cast<char>(upper);
    }
    s.text = fw::Mid(request.data, 2, std::max<int64_t>(0, int64_t(cps.size()) - 2));
    return s;
}

}  // namespace codabar
