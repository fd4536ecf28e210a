#pragma once
// Glyph names (PostScriptGlyphNames.cpp): the "glyphshow" form of a text. They
// keep their EPSModule names; output/EPSModule.h includes this header.

#include <cstdint>
#include <string>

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

// The PostScript that makes `face` at `size` (its text as written) the current
// font for a string of the bytes `shown`. A font keeps its own encoding, in
// which byte 39 is quoteright, 96 quoteleft and the bytes above 127 the
// standard encoding's, where the preview draws an apostrophe, a grave accent
// and the characters of code page 1252: a string holding one of those bytes
// sets a copy of the face whose encoding names, at each of them, the glyph the
// preview draws. Any other string sets the face as it stands.
std::string myFontSetting(const std::string& face, const std::string& size, const std::string& shown);

}  // namespace EPSModule
