#pragma once
// The glyph-name table the documents' glyph names are looked up in
// (render/PostScriptGlyphNames.h), read once at start-up from
// "plrmCharSet.txt". It keeps its EPSModule names, and lives below the
// drawing, which reads the table as the start-up left it and loads nothing.

#include <cstdint>
#include <string>
#include <unordered_map>

#include "state/Array2D.h"

namespace EPSModule {

// PSglyphNameArray (field 0-5, line): rows 1, 2 fields 1, 2; rows 3-5 the
// octal fields 3-5 in decimal, or "-".
inline state::Array2D<std::string> PSglyphNameArray{5, 0};
// The table looked up by code and by name, made with it (a walk of its lines
// for each character of a text cost more than the rest of its drawing): the
// name of each code's first line (field 5, 0 and "-" left out) and the
// character (field 1) of each name's first line, 0 where it is not one.
struct GlyphNameIndex {
    std::unordered_map<int64_t, std::string> names;
    std::unordered_map<std::string, char32_t> characters;
};
inline GlyphNameIndex PSglyphNameIndex;
bool myPSglyphNameArrayPopulate();
// The same from a given resource text (the tests give their own).
bool myPSglyphNameArrayPopulateFrom(const std::string& resourceText);
std::string myOcttoDec(const std::string& octal);

}  // namespace EPSModule
