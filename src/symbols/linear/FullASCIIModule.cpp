// Code 39 Full ASCII: the character sets and the conversions.

#include "symbols/linear/FullASCIIModule.h"

#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "symbols/linear/Code39Encoder.h"

namespace FullASCIIModule {

int64_t theC39FullASCIISetting = 0;
std::string theC39FullASCIIData;
std::string theC39FullASCIISubstitute;
std::string theC39FullASCIIDelSetting;

namespace {
constexpr const char* kLocation = "FullASCIIModule";

std::string one(int64_t c) { return std::string(1, static_cast<char>(c)); }

std::string lookup(int64_t code, const std::string& delPair) {
    if (code < 0 || code > 127) return "";
    return c39::fullASCII(static_cast<char32_t>(code), delPair);
}
}  // namespace

std::string myMakeFullASCIISet(int64_t setType) {
    return fw::guard(kLocation, "myMakeFullASCIISet", [&] {
        std::string out;
        if (setType == 1) {
            for (int64_t c = 127; c >= 0; --c) out += one(c);
        } else if (setType == 2) {
            out = "0123456789,";
        } else if (setType == 3) {
            for (int c = 255; c >= 0; --c) {
                if (c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D) continue;
                out += fw::FromCodePoints({fw::Windows1252Char(static_cast<unsigned char>(c))});
            }
        }
        return out;
    }, std::string());
}

std::string myC39FullASCIILookup(int64_t code) { return lookup(code, theC39FullASCIIDelSetting); }

std::string myC39FullASCIIConvert(int64_t conversionType, const std::string& data) {
    return fw::guard(
        kLocation, "myC39FullASCIIConvert",
        [&] { return myC39FullASCIIOf(conversionType, data, theC39FullASCIIDelSetting, &theC39FullASCIISubstitute); },
        std::string());
}

std::string myC39FullASCIIOf(int64_t conversionType, const std::string& data, const std::string& delPair,
                             std::string* substitute) {
    std::string out;
    if (conversionType == 1) {
        for (char32_t c : fw::ToCodePoints(data)) out += lookup(static_cast<int64_t>(c), delPair);
        return out;
    }
    if (conversionType != 2) return "";
    if (substitute != nullptr) substitute->clear();
    for (const std::string& field : fw::SplitB(data, ",")) {
        if (field.empty()) return "An invalid character was entered. " + field;
        const double v = std::trunc(fw::Val(field));
        // A number beyond a 64-bit integer counts as below 0.
        if (!std::isfinite(v) || v >= 9.2233720368547758e18 || v < 0 || v > 127)
            return "An invalid value was entered. " + field;
        const auto code = static_cast<int64_t>(v);
        out += lookup(code, delPair);
        if (substitute != nullptr) *substitute += code >= 32 && code <= 126 ? one(code) : std::string(" ");
    }
    return out;
}

}  // namespace FullASCIIModule
