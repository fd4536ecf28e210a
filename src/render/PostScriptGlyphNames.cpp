// Glyph names: text written as "/name glyphshow" lines.

#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/PostScriptGlyphNames.h"
#include "state/PostScriptGlyphTable.h"

namespace EPSModule {

namespace {

const std::string kCR = "\r";

}  // namespace

std::string myPSglypNameCorrect(int64_t code) {
    return fw::guard<std::string>(
        "EPSModule", "myPSglyphNameCorrect",
        [&]() -> std::string {
            switch (code) {
                case 128:
                case 8364:
                    return "Euro";
                case 160:
                    return "space";
                case 180:
                    return "acute";
                case 184:
                case 807:
                    return "cedilla";
                case 774:
                    return "breve";
                case 168:
                case 776:
                    return "dieresis";
                case 175:
                case 772:
                    return "macron";
                case 775:
                    return "dotaccent";
                case 779:
                    return "hungarumlaut";
                case 8260:
                    return "fraction";
                case 152:
                case 771:
                    return "tilde";
                case 778:
                    return "ring";
                case 808:
                    return "ogonek";
                default:
                    return "";
            }
        },
        std::string());
}

std::string myPSglyphName(int64_t code) {
    return fw::guard<std::string>(
        "EPSModule", "myPSglyphName",
        [&] {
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

std::string myStringToName(const std::string& text, bool extraText) {
    return fw::guard<std::string>("EPSModule", "myStringToName", [&] {
        std::string out;
        for (char32_t c : fw::ToCodePoints(text)) {
            const int64_t code = extraText ? HRCModule::myPSasc(fw::Chr(int64_t(c))) : int64_t(c);
            const std::string name = myPSglyphName(code);
            if (!name.empty()) out += "/" + name + " glyphshow" + kCR;
        }
        return out;
    }, std::string());
}

std::string myFontSetting(const std::string& face, const std::string& size, const std::string& shown) {
    const std::string plain = "/" + face + " findfont " + size + " scalefont setfont";
    return fw::guard<std::string>("EPSModule", "myFontSetting", [&] {
        // Byte 32 to 126 name the same glyphs in the standard encoding as in
        // code page 1252, but for the two quotes.
        bool used[256] = {};
        for (unsigned char b : shown) used[b] = true;
        std::string names;
        int onLine = 0;
        for (int b = 0; b < 256; ++b) {
            if (!used[b] || (b >= 32 && b < 127 && b != 39 && b != 96)) continue;
            const std::string name = myPSglyphName(b);
            if (name.empty()) continue;
            // Eight to a line: a document's lines stay well within 255 characters.
            if (onLine == 8) {
                names += kCR;
                onLine = 0;
            }
            names += " dup " + std::to_string(b) + " /" + name + " put";
            ++onLine;
        }
        if (names.empty()) return plain;
        return "/" + face + " findfont dup length dict begin {1 index /FID ne {def} {pop pop} ifelse} forall" + kCR +
               "/Encoding Encoding 256 array copy" + names + " def" + kCR + "currentdict end /" + face +
               "-VRX exch definefont " + size + " scalefont setfont";
    }, plain);
}

}  // namespace EPSModule
