#pragma once
// The Data Matrix (ECC 200) encoder: data and options in, module matrix out.
// Nothing here touches module state, so the interactive maker, the width
// routine and the batch thread all call the same functions. The steps are
// exposed one by one for the tests: character codes, mode choice, codewords,
// error correction, placement and symbol assembly.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace datamatrixModule {

// ---------------------------------------------------------------- symbol sizes

// One ECC 200 symbol size. `regions` counts the data regions along a side of a
// square symbol, or across a rectangular one (which has a single row of them).
struct ECC200Size {
    int rows;        // symbol height in modules, finder and clock included
    int cols;        // symbol width in modules
    int regionRows;  // rows of one data region
    int regionCols;  // columns of one data region
    int regions;
    int capacity;      // data codewords
    int dataPerBlock;  // the 144 x 144 symbol has 8 blocks of 156 and 2 of 155
    int eccPerBlock;
    int blocks;
    bool square;

    int mappingRows() const { return square ? regionRows * regions : regionRows; }
    int mappingCols() const { return regionCols * regions; }
    int eccTotal() const { return eccPerBlock * blocks; }
    std::string caption() const;  // "rows x cols", as the size menu shows it
};

// The 30 sizes in the size menu's order: ascending capacity, the square size
// before the rectangular one where two share a capacity.
const std::vector<ECC200Size>& ecc200Sizes();

// The smallest size of the shape ("Square" or "Rectangle", any letter case)
// that holds n data codewords; nullptr when there is none or the shape is
// neither.
const ECC200Size* ecc200Smallest(const std::string& shape, int64_t n);

// ---------------------------------------------------------------- error correction

// Product in GF(256) with the prime polynomial x^8 + x^5 + x^3 + x^2 + 1 (myMULT).
int gfMultiply(int a, int b);

// Coefficients g0 .. g(n-1) of the generator polynomial (x + 2)(x + 4)...(x + 2^n),
// constant term first, computed once; empty for n outside 1 .. 68.
const std::vector<int>& generatorFactors(int n);

// The n error codewords of one block, first codeword first. Throws when no
// generator exists for n: a block is never protected with a made-up polynomial.
std::vector<uint8_t> myCorrectionCW(const std::vector<uint8_t>& block, int n);

// The 253-state randomised pad for its 1-based position in the data codewords.
int my253random(int value, int64_t position);
// The 255-state randomised Base 256 codeword for its 1-based position.
int my255random(int value, int64_t position);

// Pads the data codewords to the size's capacity and appends the interleaved
// error codewords: the complete codeword stream in placement order.
std::vector<uint8_t> completeCodewords(std::vector<uint8_t> data, const ECC200Size& size);

// ---------------------------------------------------------------- data and modes

// The data as character codes 0 to 255: each character's code in Windows
// Latin-1 (code page 1252), the character set the verification pass accepts,
// so "€" is 128 (a reader without ECI support gives back U+0080). A character
// that code page has no code for (or broken UTF-8) is refused with a message. For GS1 data the brackets around the
// Application Identifiers go (parentheses inside values stay), FNC1 is the character 185 and the data begins with one.
bool AvailableCharSets(const std::string& utf8, bool gs1, std::vector<int>& codes, std::string& error);

// Removes the brackets around the Application Identifiers of a GS1 element
// string (FNC1 = character 185 after each variable-length value).
std::string stripAIBrackets(const std::string& elementString);

bool IsAc40Char(int64_t code);
bool IsAtextChar(int64_t code);
bool isAnX12char(int64_t code);
bool isAnEDIFACTchar(int64_t code);
bool IsaBase256char(int64_t code);
// One character text that is a single decimal digit (code 48 to 57).
bool isAnumber(int64_t code);

// ---------------------------------------------------------------- mode choice
//
// The mode of every character is chosen in one pass (ISO/IEC 16022 Annex P):
// digit pairs stay in ASCII, every other switch is the look-ahead's, asked only
// where a triplet (C40, Text, X12) or a quadruplet (EDIFACT) starts. Counts are
// in twelfths of a codeword. Positions count from 1 throughout; `codes` holds
// the character of position p at index p - 1. The six modes are indexed
// 1 "A", 2 "C", 3 "T", 4 "X", 5 "E", 6 "B", and a tie goes to the lower index.

// Which of the six modes can carry each character (the character-mode table):
// ASCII, C40, Text and Base 256 carry every code 0 to 255, X12 and EDIFACT
// only their own sets.
class EncodeArray {
public:
    void build(const std::vector<int>& codes);
    // Mode 1 to 6 at position 1 to n.
    bool carries(int mode, int64_t position) const { return (cells_.at(static_cast<size_t>(position)) >> mode) & 1; }
    int64_t size() const { return static_cast<int64_t>(cells_.size()) - 1; }

private:
    std::vector<uint8_t> cells_;  // bit m set: mode m carries it; entry 0 unused
};

// The C40 and Text shift characters the look-ahead has counted: C and T are
// taken into the triplet position by the pass and cleared there, CC and TT are
// the look-ahead's own.
struct ShiftCounters {
    int64_t C = 0, CC = 0, T = 0, TT = 0;
};

// What one pass shares with the look-aheads it asks.
struct ModeSelection {
    EncodeArray theEncodeArray;
    ShiftCounters shifts;
};

// Six counts or flags, elements 1 to 6 in the mode order (element 0 unused).
using ModeCounts = std::array<int64_t, 7>;
using ModeFlags = std::array<bool, 7>;

char modeLetter(int index);  // 1 'A' ... 6 'B'; 0 for any other index
int modeIndex(char letter);  // 'A' 1 ... 'B' 6 (either letter case); 0 for any other

int64_t roundUp12(int64_t v);

// Builds the character-mode table of the pass.
bool myEncodeArray(const std::vector<int>& codes, EncodeArray& table);

// Clears the flag of each mode that cannot carry a character of the window
// first..last, where the position's place in the window holds the mode to it:
// all modes at the first place and from the fifth on, C40, Text, X12 and
// EDIFACT at the second and third, EDIFACT alone at the fourth.
bool myCheckValids(ModeFlags& flags, const EncodeArray& table, int64_t first, int64_t last);

// The look-ahead's test after every character from the fourth on: true when it
// stops there, with the mode in `result`. `position` is the first character not
// yet read.
bool myTestReturn(const ModeCounts& counts, ModeFlags& flags, const std::vector<int>& codes, const EncodeArray& table,
                  int64_t start, int64_t position, char mode, char& result);

// From `position` in `mode`, the mode to go on in.
char LookAhead(char mode, int64_t position, const std::vector<int>& codes, ModeSelection& selection);

// One mode letter per character, in one pass.
std::string AnnexPmain(const std::vector<int>& codes);
// GS1 data: every character in ASCII.
std::string AnnexPmainAlt(const std::vector<int>& codes);

// A stretch of characters in one mode, positions first..last from 1.
struct EncodationRun {
    char mode;
    int64_t first;
    int64_t last;
};
// Folds the mode letters into runs; neighbouring runs never share a mode. A
// character that X12 or EDIFACT cannot carry is never left in their runs.
std::vector<EncodationRun> myDatamatrixProfiler(const std::vector<int>& codes, const std::string& modes);

// ---------------------------------------------------------------- encodation

// The capacity look-ups: the smallest square and rectangular data capacity
// that holds n codewords (each left as it was when none does), and the one the
// shape setting picks ("Either": the smaller one that exists, the square one
// at a tie), with the codewords it leaves spare.
bool myFindNext(int64_t n, int64_t& square, int64_t& rectangle);
bool myFindBest(int64_t n, int64_t square, int64_t rectangle, const std::string& shape, int64_t& size, int64_t& spare);

// One encodation: the codewords so far, the mode the stream is in and the
// capacity the last look-up chose, which every run's encoder ends with.
struct Encodation {
    std::string shape = "Square";  // "Square", "Rectangle" or "Either"
    bool fnc1 = false;             // the character 185 is FNC1 (GS1 data)
    std::vector<uint8_t> codewords;
    char mode = 0;            // current mode; 0 before the first run
    int64_t limitFinal = 0;   // data capacity of the latest look-up, 0 when nothing fits
    std::vector<int> values;  // the run's C40, Text, X12 or EDIFACT values (kept for its storage)
};

// Values of one character code in C40, Text (value 0 to 39 and the shift set:
// 0 basic, 1 to 3 Shift 1 to 3; false above 127), X12 and EDIFACT (0 to 63,
// the code 0 standing for the unlatch value 31).
bool myC40valueShift(int64_t code, int64_t& value, int64_t& shift);
bool myTEXTvalueShift(int64_t code, int64_t& value, int64_t& shift);
bool myANSIx12ValueShift(int64_t code, int64_t& value);
bool myEDIFACTValueShift(int64_t code, int64_t& value);

// Three values 0 to 39 into two codewords.
bool myEncodeTriplet(int64_t a, int64_t b, int64_t c, std::vector<uint8_t>& codewords);
// The ASCII codewords of one character, without digit pairs.
bool myQuickASCII(int64_t code, std::vector<uint8_t>& codewords);

// The six encoders of one run (positions first..last). The driver has written
// the mode's latch; each ends its run against the capacity it looks up.
bool myEncodeASCII(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last);
bool myEncodeC40(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last);
bool myEncodeTEXT(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last);
bool myEncodeANSIx12(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last);
bool myEncodeEDIFACT(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last);
bool myEncodeB256(const std::vector<int>& codes, Encodation& e, bool lastRun, int64_t first, int64_t last);

// The data codewords of the characters and their modes: the runs in order,
// each with its latch where the mode changes. `limitFinal` of the result is the
// capacity the last run settled on; with no characters, the smallest one.
Encodation encodeRuns(const std::vector<int>& codes, const std::string& modes, const std::string& shape, bool gs1);

// ---------------------------------------------------------------- placement

// The mapping matrix (data modules only, row-major, 1 dark) of the codewords.
// Throws for a size that is not even and at least 6 each way.
std::vector<uint8_t> myECC200placement(int rows, int cols, const std::vector<uint8_t>& codewords);

// The whole symbol (row-major, size.rows x size.cols) from its mapping matrix:
// data regions framed by their finder and clock patterns.
std::vector<uint8_t> mySquareSplit(const std::vector<uint8_t>& mapping, const ECC200Size& size);

// ---------------------------------------------------------------- the encoder

struct DMOptions {
    std::string shape = "Square";  // "Square", "Rectangle" or "Either"
    bool gs1 = false;
    // With "Either", capacities 5 and 22 fit a square and a rectangular
    // symbol alike; this picks the rectangular one.
    bool rectangleAtTie = false;
};

struct DMSymbol {
    bool ok = false;                     // a symbol was made
    bool cantFit = false;                // the data fits no symbol of the shape
    std::string error;                   // why the data cannot be encoded (a character)
    std::string modes;                   // the mode letter of each character
    std::vector<uint8_t> dataCodewords;  // before padding
    std::vector<uint8_t> codewords;      // padded data, then the error codewords
    const ECC200Size* size = nullptr;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> modules;  // row-major, 1 dark

    bool dark(int x, int y) const { return modules.at(static_cast<size_t>(y) * width + x) != 0; }
};

DMSymbol encodeECC200(const std::string& utf8, const DMOptions& options);

}  // namespace datamatrixModule
