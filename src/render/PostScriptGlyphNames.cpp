// Glyph names: text written as "/name glyphshow" lines.

#include <vector>

#include "framework/core.h"
#include "framework/fonts.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/PostScriptGlyphNames.h"
#include "render/PostScriptGlyphPaths.h"
#include "state/PostScriptGlyphTable.h"

namespace EPSModule {

namespace {

const std::string kCR = "\r";

// A plainer character that stands for one a face may lack: a letter without
// its accent, a typewriter quote, dash or sign for a typographic one; 0 for
// none.
char32_t plainerCharacter(char32_t c) {
    struct Plainer {
        const char* from;
        char to;
    };
    static const Plainer table[] = {
        {"ÀÁÂÃÄÅ", 'A'}, {"àáâãäåª", 'a'},   {"Ç", 'C'},    {"ç¢", 'c'},    {"Ð", 'D'},    {"ÈÉÊË", 'E'},
        {"èéêë", 'e'},   {"ƒ", 'f'},         {"ÌÍÎÏ", 'I'}, {"ìíîïı", 'i'}, {"Ñ", 'N'},    {"ñ", 'n'},
        {"ÒÓÔÕÖØ", 'O'}, {"òóôõöøº°", 'o'},  {"Š", 'S'},    {"š", 's'},     {"ÙÚÛÜ", 'U'}, {"ùúûüµ", 'u'},
        {"ÝŸ¥", 'Y'},    {"ýÿ", 'y'},        {"Ž", 'Z'},    {"ž", 'z'},     {"‚¸", ','},   {"„“”«»", '"'},
        {"‘’´′", '\''},  {"–—\u00AD¬", '-'}, {"…·•", '.'},  {"‹", '<'},     {"›", '>'},    {"ˆ", '^'},
        {"˜", '~'},      {"†‡±", '+'},       {"¦", '|'},    {"×", 'x'},     {"¹", '1'},    {"²", '2'},
        {"³", '3'},      {"¡", '!'},         {"¿", '?'},    {"\u00A0", ' '}};
    for (const Plainer& p : table)
        for (char32_t f : fw::ToCodePoints(p.from))
            if (f == c) return char32_t(p.to);
    return 0;
}

// The name of a code as myPSglyphName gives it, the corrections first, and
// the character the table gives a name for (0 for none), from the table's
// index.
std::string tableName(int64_t code) {
    std::string corrected = myPSglypNameCorrect(code);
    if (!corrected.empty()) return corrected;
    const auto it = PSglyphNameIndex.names.find(code);
    return it == PSglyphNameIndex.names.end() ? std::string() : it->second;
}

char32_t tableCharacter(const std::string& name) {
    const auto it = PSglyphNameIndex.characters.find(name);
    return it == PSglyphNameIndex.characters.end() ? 0 : it->second;
}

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

std::vector<ShownGlyph> myExtraTextGlyphs(const std::string& text, const fw::FaceInfo& face,
                                          const std::string& outlineFont) {
    return fw::guard<std::vector<ShownGlyph>>(
        "EPSModule", "myExtraTextGlyphs",
        [&] {
        using namespace fw::fonts;
        // The glyph the document shows for `c`, where the face has one that
        // the preview draws for `c` too.
        auto shown = [&](char32_t c, ShownGlyph& out) {
            const std::string ch = fw::FromCodePoints({c});
            if (!outlineFont.empty()) {
                if (!myOutlineHas(ch, outlineFont)) return false;
                out = {std::string(), ch};
                return true;
            }
            const uint32_t drawn = glyphOfCharacter(face, c);
            const std::string name = tableName(HRCModule::myPSasc(ch));
            const char32_t named = name.empty() ? 0 : tableCharacter(name);
            const uint32_t ofName = name.empty() ? 0 : glyphNamed(face, name, named != 0 ? named : c);
            if (ofName != 0 && drawn != 0 && glyphsAlike(face, ofName, drawn)) {
                out = {name, ch};
                return true;
            }
            if (drawn != 0) {
                const std::string own = glyphName(face, drawn);
                if (!own.empty() && glyphNamed(face, own, c) == drawn) {
                    out = {own, ch};
                    return true;
                }
            }
            return false;
        };
        std::vector<ShownGlyph> out;
        for (char32_t c : fw::ToCodePoints(text)) {
            ShownGlyph g;
            for (char32_t k : {c, plainerCharacter(c), char32_t('?'), char32_t(' ')})
                if (k != 0 && shown(k, g)) {
                    out.push_back(g);
                    break;
                }
        }
        return out;
        },
        std::vector<ShownGlyph>());
}

std::string myGlyphsToName(const std::vector<ShownGlyph>& glyphs) {
    std::string out;
    for (const ShownGlyph& g : glyphs)
        if (!g.name.empty()) out += "/" + g.name + " glyphshow" + kCR;
    return out;
}

std::string myGlyphsShown(const std::vector<ShownGlyph>& glyphs) {
    std::string out;
    for (const ShownGlyph& g : glyphs) out += g.character;
    return out;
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
