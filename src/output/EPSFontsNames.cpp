// Glyph names: text written as "/name glyphshow" lines.
#include <limits>
#include <stdexcept>

#include "framework/core.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "resources/ResourceText.h"

namespace EPSModule {

namespace {

const std::string kCR = "\r";

// The glyph-lookup code of a character while an extra text is written.
// TODO(human-readable text sizing and fonts): HRCModule::myPSasc once it exists.
int64_t glyphLookupCode(char32_t c) {
    if (c <= 127) return int64_t(c);
    if (c >= 0xA0 && c <= 0xFF) return int64_t(c);
    switch (c) {
        // Windows-1252's characters at 0x80 to 0x9F, the euro sign aside.
        case 0x0152: return 140; case 0x0153: return 156; case 0x0160: return 138; case 0x0161: return 154;
        case 0x0178: return 159; case 0x017D: return 142; case 0x017E: return 158; case 0x0192: return 131;
        case 0x02C6: return 136; case 0x02DC: return 152; case 0x2013: return 150; case 0x2014: return 151;
        case 0x2018: return 145; case 0x2019: return 146; case 0x201A: return 130; case 0x201C: return 147;
        case 0x201D: return 148; case 0x201E: return 132; case 0x2020: return 134; case 0x2021: return 135;
        case 0x2022: return 149; case 0x2026: return 133; case 0x2030: return 137; case 0x2039: return 139;
        case 0x203A: return 155; case 0x2122: return 153;
        // Mac OS Roman's characters that Windows-1252 lacks, the fraction slash aside.
        case 0x0131: return 245; case 0x02C7: return 255; case 0x02D8: return 249; case 0x02D9: return 250;
        case 0x02DA: return 251; case 0x02DB: return 254; case 0x02DD: return 253; case 0x03A9: return 189;
        case 0x03C0: return 185; case 0x2202: return 182; case 0x2206: return 198; case 0x220F: return 184;
        case 0x2211: return 183; case 0x221A: return 195; case 0x221E: return 176; case 0x222B: return 186;
        case 0x2248: return 197; case 0x2260: return 173; case 0x2264: return 178; case 0x2265: return 179;
        case 0x25CA: return 215; case 0xF8FF: return 240; case 0xFB01: return 222; case 0xFB02: return 223;
        // Combining accents, the fraction slash and the euro sign keep their code.
        case 0x0303: case 0x0304: case 0x0306: case 0x0307: case 0x0308: case 0x030A: case 0x030B:
        case 0x0327: case 0x0328: case 0x2044: case 0x20AC: return int64_t(c);
        default: return 0;
    }
}

}  // namespace

std::string myOcttoDec(const std::string& octal) {
    // Each character counts with its decimal digit value (a foreign character
    // as 0), the last one being the units digit.
    int64_t value = 0;
    for (char ch : octal) {
        const int64_t digit = (ch >= '0' && ch <= '9') ? ch - '0' : 0;
        if (value > (std::numeric_limits<int64_t>::max() - digit) / 8)
            throw std::overflow_error("octal code \"" + octal + "\" is too large");
        value = value * 8 + digit;
    }
    return std::to_string(value);
}

bool myPSglyphNameArrayPopulate() {
    return myPSglyphNameArrayPopulateFrom(res::_x_plrmCharSet::plrmCharSet());
}

bool myPSglyphNameArrayPopulateFrom(const std::string& resourceText) {
    return fw::guard<bool>("EPSModule", "myPSglyphNameArrayPopulate", [&] {
        const std::string text = fw::ReplaceAllB(resourceText, "\n", "\r");
        const int64_t count = fw::CountFieldsB(text, kCR);
        PSglyphNameArray.Redim(5, count + 1);
        const auto lines = fw::SplitB(text, kCR);
        for (int64_t i = 1; i <= count; ++i) {
            const std::string& line = lines.at(size_t(i - 1));
            PSglyphNameArray.at(1, i) = fw::NthFieldB(line, "\t", 1);
            PSglyphNameArray.at(2, i) = fw::NthFieldB(line, "\t", 2);
            for (int64_t k = 3; k <= 5; ++k) {
                const std::string f = fw::NthFieldB(line, "\t", k);
                PSglyphNameArray.at(k, i) = (f == "-") ? f : myOcttoDec(f);
            }
        }
        return true;
    }, false);
}

std::string myPSglypNameCorrect(int64_t code) {
    return fw::guard<std::string>("EPSModule", "myPSglyphNameCorrect", [&]() -> std::string {
        switch (code) {
            case 128: case 8364: return "Euro";
            case 160: return "space";
            case 180: return "acute";
            case 184: case 807: return "cedilla";
            case 774: return "breve";
            case 168: case 776: return "dieresis";
            case 175: case 772: return "macron";
            case 775: return "dotaccent";
            case 779: return "hungarumlaut";
            case 8260: return "fraction";
            case 152: case 771: return "tilde";
            case 778: return "ring";
            case 808: return "ogonek";
            default: return "";
        }
    }, std::string());
}

std::string myPSglyphName(int64_t code) {
    return fw::guard<std::string>("EPSModule", "myPSglyphName", [&] {
        std::string name = myPSglypNameCorrect(code);
        if (!name.empty()) return name;
        for (int64_t i = 0; i <= PSglyphNameArray.Ubound2(); ++i) {
            const std::string& cell = PSglyphNameArray.at(5, i);
            const int64_t v = (cell.empty() || cell == "-") ? 0 : int64_t(fw::Val(cell));
            if (v != 0 && v == code) return PSglyphNameArray.at(2, i);
        }
        return std::string();
    }, std::string());
}

std::string myStringToName(const std::string& text) {
    return fw::guard<std::string>("EPSModule", "myStringToName", [&] {
        std::string out;
        for (char32_t c : fw::ToCodePoints(text)) {
            const int64_t code = HRCModule::theETInProgress ? glyphLookupCode(c) : int64_t(c);
            const std::string name = myPSglyphName(code);
            if (!name.empty()) out += "/" + name + " glyphshow" + kCR;
        }
        return out;
    }, std::string());
}

}  // namespace EPSModule
