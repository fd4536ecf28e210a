#pragma once
// Custom colours declared by another program in an EPS file: the header comment
// "%%CMYKCustomColor: c m y k (name)" and its "%%+ c m y k (name)" continuation
// lines. Only the first such comment counts, one colour per line.
//
// Every entry is checked here, in one place, before it can reach the colour
// table: four numbers from 0 to 1 and a name that a document can carry
// (Module1::myColourNameProblem). A bad entry is refused and named; the good
// ones around it are taken.

#include <cstdint>
#include <string>
#include <vector>

namespace ColourImport {

struct Colour {
    std::string c, m, y, k;  // as the file spells them, a decimal comma made a point
    std::string name;
};

struct Result {
    std::vector<Colour> colours;
    std::vector<std::string> refused;  // one line per refused entry: "line N: " and why
};

// At most this many entries are read from one file.
inline constexpr int64_t kMaxEntries = 1000;

// The colours declared in the text of an EPS file. Never throws for any input.
Result parseCustomColours(const std::string& text);

}  // namespace ColourImport
