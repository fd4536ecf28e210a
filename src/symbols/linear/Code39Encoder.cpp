// The Code 39 encoder: character patterns, the Full ASCII forms and the
// pharmacy number's base-32 form.

#include "symbols/linear/Code39Encoder.h"
#include "symbols/linear/NarrowWide.h"

#include <stdexcept>

#include "framework/text.h"
#include "symbols/linear/CheckSums.h"

namespace c39 {

namespace {

const std::string kSet = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%";

// The elements of each character of kSet, then of '*'.
const std::string kPatterns[44] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101", "100100100",
    "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000", "000001101", "100001100",
    "001001100", "000011100", "100000011", "001000011", "101000010", "000010011", "100010010", "001010010", "000000111",
    "100000110", "001000110", "000010110", "110000001", "011000001", "111000000", "010010001", "110010000", "011010000",
    "010000101", "110000100", "011000100", "010101000", "010100010", "010001010", "000101010", "010010100",
};

std::string one(char32_t c) { return std::string(1, static_cast<char>(c)); }

std::string notAllowed(char32_t c) {
    return "The character '" + fw::FromCodePoints({c}) + "' is not allowed in this bar code";
}

}  // namespace

const std::string& characterSet() { return kSet; }

const std::string& pattern(char c) {
    if (c == '*') return kPatterns[43];
    const size_t k = kSet.find(c);
    if (c == 0 || k == std::string::npos) throw std::out_of_range("no Code 39 character " + one(c));
    return kPatterns[k];
}

std::string fullASCII(char32_t c, const std::string& delForm) {
    if (c > 127) return "";
    if (c == 0) return "%U";
    if (c <= 26) return "$" + one(U'A' + c - 1);
    if (c <= 31) return "%" + one(U'A' + c - 27);
    if (c == U' ' || c == U'-' || c == U'.') return one(c);
    if (c <= 47) return "/" + one(U'A' + c - 33);
    if (c <= 57) return one(c);
    if (c == 58) return "/Z";
    if (c <= 63) return "%" + one(U'F' + c - 59);
    if (c == 64) return "%V";
    if (c <= 90) return one(c);
    if (c <= 95) return "%" + one(U'K' + c - 91);
    if (c == 96) return "%W";
    if (c <= 122) return "+" + one(U'A' + c - 97);
    if (c <= 126) return "%" + one(U'P' + c - 123);
    return delForm;
}

std::string Symbol::elements() const {
    if (!ok()) return "";
    std::string out = pattern('*');
    for (char c : characters) out += "0" + pattern(c);
    return out + "0" + pattern('*');
}

std::vector<double> Symbol::widths(double ratio) const { return linear::narrowWideWidths(elements(), ratio); }

Symbol encode(const Request& request) {
    Symbol s;
    std::string chars;
    if (request.variant == Variant::Code32) {
        chars = CheckSums::myPARAFconvert(request.data);
        if (chars.empty()) {
            s.error = "Code 32 encodes a number of up to 9 digits";
            return s;
        }
    } else {
        for (char32_t c : fw::ToCodePoints(request.data)) {
            if (request.variant == Variant::FullASCII) {
                const std::string form = fullASCII(c, request.delForm);
                if (form.empty()) {
                    s.error = notAllowed(c);
                    return s;
                }
                chars += form;
                continue;
            }
            // Letters are read in either case, as the pattern table always has
            // been: Code 39 itself has capitals only.
            const char32_t upper = c >= U'a' && c <= U'z' ? c - 32 : c;
            if (upper > 127 || upper == 0 || kSet.find(static_cast<char>(upper)) == std::string::npos) {
                s.error = notAllowed(c);
                return s;
            }
            chars += one(upper);
        }
    }
    s.characters = chars;
    s.text = request.humanReadable.empty() ? request.data : request.humanReadable;
    return s;
}

}  // namespace c39
