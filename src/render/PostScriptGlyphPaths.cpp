// Glyph outlines from the outline libraries, moved and scaled into place, and
// the hexadecimal string form of text set in a font.
#include <charconv>
#include <cmath>
#include <map>
#include <mutex>

#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/PostScriptGlyphPaths.h"
#include "resources/ResourceText.h"
#include "symbols/linear/ISBNModule.h"

namespace EPSModule {

namespace {

const std::string kCR = "\r";

// A number of a converted path: plain decimal, a point, no exponent, at most
// four decimals (a thousandth of a point is far below any printer's step).
std::string pathNumber(double v) {
    if (!std::isfinite(v)) v = 0;
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 4);
    std::string s(buf, r.ptr);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0') s.pop_back();
        if (!s.empty() && s.back() == '.') s.pop_back();
    }
    if (s == "-0") s = "0";
    return s;
}

bool isOperator(const std::string& w) {
    for (const char* op : {"moveto", "lineto", "curveto", "closepath", "Mgf"})
        if (fw::eq(w, op)) return true;
    // The one-letter path operators of the prolog, byte-exact ("L" is lineto,
    // "l" would be a bar word).
    return !w.empty() && std::string_view("uUfmLc").find(w) != std::string_view::npos;
}

}  // namespace

namespace {

// The library text kept by its resource accessor, or an empty text.
const std::string& libraryFor(const std::string& kind, const std::string& fontName) {
    static const std::string none;
    if (fw::eq(kind, "Save")) {
        if (fw::eq(fontName, "Wenlow-Bold")) return res::_x_WenlowBoldEPSLib::WenlowBoldEPSLib();
        if (fw::eq(fontName, "Wenlow-Condensed")) return res::_x_WenlowCondensedEPSLib::WenlowCondensedEPSLib();
        if (fw::eq(fontName, "VRX3Symbols")) return res::_x_VRX3SymbolsEPSLib::VRX3SymbolsEPSLib();
        if (fw::eq(fontName, "Rovena")) return res::_x_RovenaEPSLib::RovenaEPSLib();
        if (fw::eq(fontName, "Dellimar")) return res::_x_DellimarEPSLib::DellimarEPSLib();
        if (fw::eq(fontName, "Trevanor")) return res::_x_TrevanorEPSLib::TrevanorEPSLib();
    } else if (fw::eq(kind, "Export")) {
        if (fw::eq(fontName, "VRX3Symbols")) return res::ResourceText("VRX3SymbolsExpLib.txt");
    }
    return none;
}

std::string normalised(const std::string& library) { return ISBNModule::myEnforceLines(library, "\r", "\n"); }

// Where the record of a code begins in a library whose line ends are CR.
size_t recordAt(const std::string& library, int64_t code) {
    if (library.empty() || code < 0) return std::string::npos;
    // The label is a whole line: "Asc:3" must not find the record of 32, which
    // a plain search would when 32 stands first.
    const std::string label = "Asc:" + std::to_string(code);
    for (size_t p = library.find(label); p != std::string::npos; p = library.find(label, p + 1)) {
        const size_t end = p + label.size();
        if ((p == 0 || library[p - 1] == '\r') && (end == library.size() || library[end] == '\r')) return p;
    }
    return std::string::npos;
}

// The record of a code in a library whose line ends are CR.
std::string recordPath(const std::string& library, int64_t code) {
    const size_t at = recordAt(library, code);
    if (at == std::string::npos) return std::string();
    const size_t next = library.find("Asc:", at + 1);
    const std::string record = library.substr(at, next == std::string::npos ? std::string::npos : next - at);

    const auto lines = fw::SplitB(record, kCR);
    size_t last = lines.size();
    // The line end before the next label separates records; it is no path line.
    while (last > 2 && lines.at(last - 1).empty()) --last;
    std::string path;
    for (size_t i = 2; i < last; ++i) {
        if (i > 2) path += kCR;
        path += lines.at(i);
    }
    return path;
}

}  // namespace

std::string myOutlineLibrary(const std::string& kind, const std::string& fontName) {
    return libraryFor(kind, fontName);
}

std::string myPSextractFrom(const std::string& library, int64_t code) { return recordPath(normalised(library), code); }

namespace {

// A library as the records are found in it: its line ends made CR. The
// accessors keep their texts for the whole run, so the normalised form is made
// once per library, not once per character.
const std::string& normalisedLibrary(const std::string& kind, const std::string& fontName) {
    static const std::string none;
    const std::string& library = libraryFor(kind, fontName);
    if (library.empty()) return none;
    static std::map<const std::string*, std::string> cache;
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    auto it = cache.find(&library);
    if (it == cache.end()) it = cache.emplace(&library, normalised(library)).first;
    return it->second;
}

}  // namespace

std::string myPSextract(const std::string& character, const std::string& kind, const std::string& fontName) {
    return fw::guard<std::string>(
        "EPSModule", "myPSextract",
        [&] {
        if (character.empty()) return std::string();
        // The glyph of the character's code, not of the first byte of its UTF-8
        // form: "é" is 233, and its first byte (195) would pick "Ã".
        return recordPath(normalisedLibrary(kind, fontName), fw::Asc(character));
        },
        std::string());
}

bool myOutlineHas(const std::string& character, const std::string& fontName) {
    return fw::guard<bool>(
        "EPSModule", "myOutlineHas",
        [&] {
        return !character.empty() &&
               recordAt(normalisedLibrary("Save", fontName), fw::Asc(character)) != std::string::npos;
        },
        false);
}

std::string myPSconvert(const std::string& path, const std::string& x, const std::string& y, const std::string& scale,
                        bool yDown) {
    return fw::guard<std::string>(
        "EPSModule", "myPSconvert",
        [&] {
        const double X = fw::Val(x), Y = fw::Val(y), S = fw::Val(scale), SY = yDown ? -S : S;
        std::string out;
        for (const auto& line : fw::SplitB(path, kCR)) {
            out += kCR;
            const auto words = fw::SplitB(line, " ");
            if (words.size() <= 1) {
                out += line;
                continue;
            }
            // Positions count from 1: odd positions are x, even ones y. A line
            // longer than the seven words of "curveto" keeps the same rule.
            bool firstSlot = true;
            for (size_t j = 0; j < words.size(); ++j) {
                const std::string& w = words.at(j);
                std::string slot;
                if (w.empty()) {
                    slot.clear();
                } else if (isOperator(w)) {
                    slot = w;
                } else {
                    const double v = fw::Val(w);
                    slot = pathNumber((j + 1) % 2 == 1 ? X + v * S : Y + v * SY);
                }
                if (firstSlot) {
                    out += slot;
                    firstSlot = false;
                } else if (!slot.empty()) {
                    out += " " + slot;
                }
            }
        }
        return out;
    }, std::string());
}

std::string myStringBytes(const std::string& text, bool extraText) {
    return fw::guard<std::string>("EPSModule", "myStringBytes", [&] {
        std::string out;
        for (char32_t c : fw::ToCodePoints(text)) {
            int64_t code = extraText ? HRCModule::myAsc(fw::Chr(int64_t(c))) : int64_t(c);
            // A PostScript string holds bytes: a code above 255 written with three
            // or more digits would shift every character after it. Such a
            // character takes its code page 1252 byte, or "?" when it has none.
            if (code > 255) {
                const int b = fw::Windows1252Byte(c);
                code = b < 0 ? '?' : b;
            }
            out += char(code & 255);
        }
        return out;
    }, std::string());
}

std::string myStringToHex(const std::string& text, bool extraText) {
    return fw::guard<std::string>("EPSModule", "myStringToHex", [&] {
        static const char* kDigits = "0123456789ABCDEF";
        std::string out = "<";
        for (unsigned char code : myStringBytes(text, extraText)) {
            out += kDigits[(code >> 4) & 15];
            out += kDigits[code & 15];
        }
        out += ">";
        return out;
    }, std::string());
}

}  // namespace EPSModule
