#pragma once
// The installed-font list, built once at start-up from the framework's list of
// installed families and the face rows of EPSModule.theATSlist.
//
// SettingsModule.theFontArray, rows 1..n (text columns):
//   1 family name as the framework lists it   2 its position in that list, from 1
//   3 display name of the matched face        4 the face's row in EPSModule.theATSlist
//   5 menu family (the name without Bold/Italic words)
//   6 the menu family's row in EPSModule.theFontlist
//   7, 8, 9 "ON"/"OFF": the row is the bold, italic, bold italic face

#include <string>
#include <vector>

namespace state {
std::vector<std::string> InstalledFamilyNames();
}

namespace Module1 {
// The same as myMakeFontList, from a given list of family names.
void myMakeFontListFrom(const std::vector<std::string>& families);
}  // namespace Module1
