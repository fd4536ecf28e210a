#pragma once
// HRCModule's tables, which the start-up and the code-type load fill and the
// drawing reads: the human-readable-text record of a code type, looked up in
// the table read at start-up; the base-font table, filled once at start-up
// from the installed fonts; and the font check of a record. They live below
// the drawing, which reads the record it is handed (Drawing::PassInputs::
// hrcInfo) and the base fonts as the start-up left them, and loads nothing.

#include <cstdint>
#include <string>

#include "state/Array2D.h"

namespace HRCModule {

// Base-font table (row 1..25 used): 1 name, 2 installed family, 3 PostScript
// name; filled once at start-up (myBaseFonts).
inline state::Array2D<std::string> theBaseFonts{50, 3};

// Fills theBaseFonts: the base fonts' names in rows 1 to 25 (row numbers are
// part of the interface: the text layout falls back to rows 3, 6, 11 and 13),
// each with the installed family and PostScript face that stand for it
// (SettingsModule.theFontArray, EPSModule.theATSlist).
bool myBaseFonts();
// The human-readable-text record of a family and variant, "" when none: the
// first line of the table read at start-up (Module1.HRCDataVar) whose family
// and name match (the name's letter case ignored).
std::string myHRCparser(int64_t family, const std::string& name);
// Base fonts of the record's pieces that are not installed, comma-joined.
std::string myHRCfontCheck(const std::string& record);

}  // namespace HRCModule
