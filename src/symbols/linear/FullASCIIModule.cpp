// Code 39 Full ASCII: the character sets of the Full ASCII variants and the
// conversion of data to Full ASCII character pairs.
//
// TODO(Code 39, Codabar and ITF symbols): the variants' own rules for the
// conversion (the substitute text, the delete setting) come with the family.

#include "symbols/linear/FullASCIIModule.h"

#include <cmath>

#include "framework/text.h"

namespace FullASCIIModule {

std::string myMakeFullASCIISet(int64_t n) {
    std::string out;
    if (n == 1) {
        for (int64_t c = 127; c >= 0; --c) out += fw::Chr(c);
    } else if (n == 2) {
        out = "0123456789,";
    } else if (n == 3) {
        for (int c = 255; c >= 0; --c) out += fw::FromCodePoints({fw::Windows1252Char(static_cast<unsigned char>(c))});
    }
    return out;
}

namespace {

// The Code 39 Full ASCII form of the codes 0 to 127 (the published table).
std::string fullAsciiForm(int64_t code) {
    if (code < 0 || code > 127) return "";
    if (code == 0) return "%U";
    if (code >= 1 && code <= 26) return "$" + std::string(1, char('A' + code - 1));
    if (code >= 27 && code <= 31) return "%" + std::string(1, char('A' + code - 27));
    if (code == 32) return " ";
    if (code == 45 || code == 46) return std::string(1, char(code));
    if (code >= 33 && code <= 47) return "/" + std::string(1, char('A' + code - 33));
    if (code >= 48 && code <= 57) return std::string(1, char(code));
    if (code == 58) return "/Z";
    if (code >= 59 && code <= 63) return "%" + std::string(1, char('F' + code - 59));
    if (code == 64) return "%V";
    if (code >= 65 && code <= 90) return std::string(1, char(code));
    if (code >= 91 && code <= 95) return "%" + std::string(1, char('K' + code - 91));
    if (code == 96) return "%W";
    if (code >= 97 && code <= 122) return "+" + std::string(1, char('A' + code - 97));
    return "%" + std::string(1, char('P' + code - 123));   // 123 to 127
}

}  // namespace

std::string myC39FullASCIIConvert(int64_t kind, const std::string& data) {
    std::string out;
    if (kind == 1) {
        for (char32_t cp : fw::ToCodePoints(data)) out += fullAsciiForm(int64_t(cp));
        return out;
    }
    if (kind == 2) {
        const int64_t n = fw::CountFieldsB(data, ",");
        for (int64_t i = 1; i <= n; ++i) {
            const std::string entry = fw::NthFieldB(data, ",", i);
            if (entry.empty()) return "An invalid character was entered. " + entry;
            const double v = std::trunc(fw::Val(entry));
            if (v < 0 || v > 127) return "An invalid value was entered. " + entry;
            out += fullAsciiForm(int64_t(v));
        }
        return out;
    }
    return "";
}

}  // namespace FullASCIIModule
