#pragma once
// Glyph outlines and hexadecimal strings (PostScriptGlyphPaths.cpp): the paths
// the text of a symbol is drawn with in PostScript. They keep their EPSModule
// names; output/EPSModule.h includes this header.

#include <cstdint>
#include <string>

namespace EPSModule {

// ---------------------------------------------------------------------------
// 6. Glyph outlines. The libraries hold one record per character code:
//        Asc:<code>            the label, the code in decimal
//        <free text>           (the generator writes the glyph's advance)
//        <path lines>          "x y m", "x y L", "x1 y1 x2 y2 x3 y3 c", "f"
//    kind "Save": Wenlow-Bold, Wenlow-Condensed, VRX3Symbols, Rovena, Dellimar,
//    Trevanor; kind "Export": VRX3Symbols.
// ---------------------------------------------------------------------------
// The library text for a kind and a font name (case ignored), "" when none.
std::string myOutlineLibrary(const std::string& kind, const std::string& fontName);
// The glyph path of the first character of `character` (its code point; during
// an extra text HRCModule::myAsc's code), "" when there is no library or record.
std::string myPSextract(const std::string& character, const std::string& kind, const std::string& fontName);
// The same from a given library text (the tests give their own).
std::string myPSextractFrom(const std::string& library, int64_t code);
// Whether the "Save" library of a font has a record for the character (a
// space's holds no path, and is drawn as nothing).
bool myOutlineHas(const std::string& character, const std::string& fontName);
// Moves and scales a path: x words (1, 3, 5) become X + v * S, y words (2, 4, 6)
// Y + v * S; operators stay. Each output line is preceded by a CR. With yDown
// the path's y counts downward, as the outline libraries' glyphs do, and y
// words become Y - v * S: the glyph stands upright on Y in the document.
std::string myPSconvert(const std::string& path, const std::string& x, const std::string& y, const std::string& scale,
                        bool yDown = false);
// The bytes a PostScript string holds for a text: a character's code point, an
// extra text's characters as their Mac OS Roman bytes; a code above 255 as its
// code page 1252 byte, or "?" when it has none.
std::string myStringBytes(const std::string& text, bool extraText);
// "<4142>" for "AB": those bytes as two upper-case hexadecimal digits each.
std::string myStringToHex(const std::string& text, bool extraText);

}  // namespace EPSModule
