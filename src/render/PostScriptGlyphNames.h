#pragma once
// Glyph names (PostScriptGlyphNames.cpp): the "glyphshow" form of a text. They
// keep their EPSModule names; output/EPSModule.h includes this header.

#include <cstdint>
#include <string>
#include <vector>

namespace fw {
struct FaceInfo;
}

namespace EPSModule {

// ---------------------------------------------------------------------------
// 7. Glyph names: "/A glyphshow" CR per character, from the correction table and
//    the glyph-name table read from "plrmCharSet.txt" (octal codes), which the
//    start-up reads (state/PostScriptGlyphTable.h).
// ---------------------------------------------------------------------------
std::string myPSglypNameCorrect(int64_t code);
std::string myPSglyphName(int64_t code);
// The glyphshow lines of a text; an extra text's characters are looked up by
// their Mac OS Roman codes, any other text's by their code points.
std::string myStringToName(const std::string& text, bool extraText);

// An extra text's characters as the document shows them in a face: each the
// glyph name it shows (its "/name glyphshow" line) and the character that
// draws the same glyph of the face in the preview and the pictures, by which
// the text is measured. An interpreter shows a name the face lacks as
// .notdef (a blank of the face's width, or a box): so a character keeps the
// table's name where the face draws that glyph for it, or one alike (a
// no-break space the space); one the face draws another glyph for (the table
// names the code page 1252 character of a Mac OS Roman code: "Ω" its "½") or
// holds under another name is shown by the glyph the face draws for it, by
// the face's own name of it; one the face has no glyph for is shown as the
// first that the face has of a plainer character (the letter without its
// accent, a typewriter quote or dash for a typographic one), "?" and a space;
// and one it has none of those for is left out. With `outlineFont`, a face
// whose glyph outlines the document draws, a character is the face's where
// the font's outline library has it (and no name is written).
struct ShownGlyph {
    std::string name;
    std::string character;
};
std::vector<ShownGlyph> myExtraTextGlyphs(const std::string& text, const fw::FaceInfo& face,
                                          const std::string& outlineFont);
// The glyphshow lines of such glyphs, and the characters that draw them.
std::string myGlyphsToName(const std::vector<ShownGlyph>& glyphs);
std::string myGlyphsShown(const std::vector<ShownGlyph>& glyphs);

// The PostScript that makes `face` at `size` (its text as written) the current
// font for a string of the bytes `shown`. A font keeps its own encoding, in
// which byte 39 is quoteright, 96 quoteleft and the bytes above 127 the
// standard encoding's, where the preview draws an apostrophe, a grave accent
// and the characters of code page 1252: a string holding one of those bytes
// sets a copy of the face whose encoding names, at each of them, the glyph the
// preview draws. Any other string sets the face as it stands.
std::string myFontSetting(const std::string& face, const std::string& size, const std::string& shown);

}  // namespace EPSModule
