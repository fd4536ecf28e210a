// The Code 128 keyboard's value tables and the rules that turn a data
// character and its page code into a Code 128 value item, for a key press
// (DrawAction) and for a stored map (restorefromload), and the restore of the
// keyboard from a document, the prefs or a script.

#include "ui/keyboard/C128Keyboard.h"

#include "framework/text.h"
#include "state/Module1.h"

// ---------------------------------------------------------------- value tables

int64_t C128Keyboard::CCascToC128(int64_t code) {
    // The face draws NUL at "1" and SOH at "0": the two lowest glyphs are
    // crossed against their character codes. "M" carries no glyph.
    if (code == '1') return 64;
    if (code == '0') return 65;
    if (code >= '2' && code <= 'L') return code + 16;  // STX to FS
    switch (code) {
        case 'N':
            return 93;  // GS
        case 'O':
            return 94;  // RS
        case 'P':
            return 95;  // US
        case 'Q':
            return 96;  // FNC3
        case 'R':
            return 97;  // FNC2
        case 'S':
            return 98;  // SHIFT
        case 'T':
            return 99;  // CODE C
        case 'U':
            return 100;  // CODE B
        case 'V':
            return 101;  // FNC4
        case 'W':
            return 102;  // FNC1
        default:
            return -1;
    }
}

int64_t C128Keyboard::UpperASCtoC128(int64_t code) {
    if ((code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z')) return code - 32;
    return -1;
}

int64_t C128Keyboard::OthersAscToC128(int64_t code) { return code >= 32 && code <= 95 ? code - 32 : -1; }

int64_t C128Keyboard::LCascToC128(int64_t code) { return code >= 96 && code <= 127 ? code - 32 : -1; }

namespace {

std::string item(const char* letter, int64_t value) { return std::string(letter) + fw::Str(value); }

// A character that is not a control code speaks for itself: digits and
// capitals, then the subset B characters, then space and punctuation.
std::string byCharacter(int64_t code) {
    if (int64_t v = C128Keyboard::UpperASCtoC128(code); v != -1) return item("A", v);
    if (int64_t v = C128Keyboard::LCascToC128(code); v != -1) return item("B", v);
    if (int64_t v = C128Keyboard::OthersAscToC128(code); v != -1) return item("A", v);
    return "";
}

}  // namespace

std::string C128Keyboard::ValueItem(const std::string& pageCode, int64_t code) {
    if (pageCode == "1") {
        const int64_t v = CCascToC128(code);
        return v == -1 ? std::string() : item("A", v);
    }
    int64_t v = -1;
    if (pageCode == "0") {
        if ((v = LCascToC128(code)) != -1) return item("B", v);
    } else if (pageCode == "2") {
        if ((v = UpperASCtoC128(code)) != -1) return item("A", v);
    } else if (pageCode == "3") {
        if ((v = OthersAscToC128(code)) != -1) return item("A", v);
        // The grave accent of the others page is a subset B character.
        if ((v = LCascToC128(code)) != -1) return item("B", v);
    }
    // A page code that does not hold the character (a map from a document or
    // a script that disagrees with its text, or no page code at all): the
    // character decides, never a value of -1.
    return byCharacter(code);
}

std::string C128Keyboard::restorefromload(const std::string& map, const std::string& text) {
    const int64_t n = fw::Len(map);
    if (n != fw::Len(text)) return "fail";
    std::string result;
    for (int64_t i = 1; i <= n; ++i) {
        const std::string p = fw::Mid(map, i, 1);
        const int64_t k = fw::Asc(fw::Mid(text, i, 1));
        const std::string it = p == "1" ? ValueItem("1", k) : byCharacter(k);
        if (it.empty()) return "fail";
        result += it + ",";
    }
    return result;
}

// ---------------------------------------------------------------- restore

void C128Keyboard::RestoreFrom(const std::string& data, const std::string& map) {
    C128Keyboard& k = instance();
    k.customdatafield.setText(data);
    const bool styled = k.resetfont(map);
    C128FontMap.clear();
    // A failed restore keeps "fail" as the value list: a data error for the
    // maker, never an empty symbol, until the keys build the list again.
    C128FontMap = restorefromload(map, data);
    if (!styled) return;
    // The keys splice the map by the text's length: a stored map of another
    // length is cut or filled to one code per character, the filled codes
    // leaving the character to speak for itself.
    const int64_t n = fw::Len(data);
    std::string fitted = fw::Left(map, n);
    if (fw::Len(fitted) < n) fitted += std::string(size_t(n - fw::Len(fitted)), '2');
    k.FontMap = fitted;
}
