#pragma once
// Glyph names (PostScriptGlyphNames.cpp): the "glyphshow" form of a text. They
// keep their EPSModule names; output/EPSModule.h includes this header.

#include <cstdint>
#include <string>

#include "state/Array2D.h"

namespace EPSModule {

// ---------------------------------------------------------------------------
// 7. Glyph names: "/A glyphshow" CR per character, from the correction table and
//    the glyph-name table read from "plrmCharSet.txt" (octal codes).
//    PSglyphNameArray (field 0-5, line): rows 1, 2 fields 1, 2; rows 3-5 the
//    octal fields 3-5 in decimal, or "-".
// ---------------------------------------------------------------------------
inline state::Array2D<std::string> PSglyphNameArray{5, 0};
bool myPSglyphNameArrayPopulate();
// The same from a given resource text (the tests give their own).
bool myPSglyphNameArrayPopulateFrom(const std::string& resourceText);
std::string myOcttoDec(const std::string& octal);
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
