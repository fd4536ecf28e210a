#pragma once
// The glyph-name table the documents' glyph names are looked up in
// (render/PostScriptGlyphNames.h), read once at start-up from
// "plrmCharSet.txt". It keeps its EPSModule names, and lives below the
// drawing, which reads the table as the start-up left it and loads nothing.

#include <string>

#include "state/Array2D.h"

namespace EPSModule {

// PSglyphNameArray (field 0-5, line): rows 1, 2 fields 1, 2; rows 3-5 the
// octal fields 3-5 in decimal, or "-".
inline state::Array2D<std::string> PSglyphNameArray{5, 0};
bool myPSglyphNameArrayPopulate();
// The same from a given resource text (the tests give their own).
bool myPSglyphNameArrayPopulateFrom(const std::string& resourceText);
std::string myOcttoDec(const std::string& octal);

}  // namespace EPSModule
