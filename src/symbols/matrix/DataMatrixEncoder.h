#pragma once
// The Data Matrix (ECC 200) encoder: data and options in, module matrix out.
// Nothing here touches module state, so the interactive maker, the width
// routine and the batch thread all call the same functions. The steps are
// exposed one by one for the tests: character codes, mode choice, codewords,
// error correction, placement and symbol assembly.

#include <cstdint>
#include <string>
#include <vector>

namespace datamatrixModule {

// ---------------------------------------------------------------- symbol sizes

// One ECC 200 symbol size. `regions` counts the data regions along a side of a
// square symbol, or across a rectangular one (which has a single row of them).
struct ECC200Size {
    int rows;           // symbol height in modules, finder and clock included
    int cols;           // symbol width in modules
    int regionRows;     // rows of one data region
    int regionCols;     // columns of one data region
    int regions;
    int capacity;       // data codewords
    int dataPerBlock;   // the 144 x 144 symbol has 8 blocks of 156 and 2 of 155
    int eccPerBlock;
    int blocks;
    bool square;

    int mappingRows() const { return square ? regionRows * regions : regionRows; }
    int mappingCols() const { return regionCols * regions; }
    int eccTotal() const { return eccPerBlock * blocks; }
    std::string caption() const;   // "rows x cols", as the size menu shows it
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
// that code page has no code for (or broken UTF-8) is refused with a message. For GS1 data the brackets around the Application
// Identifiers go (parentheses inside values stay), FNC1 is the character 185
// and the data begins with one.
bool dataCodes(const std::string& utf8, bool gs1, std::vector<int>& codes, std::string& error);

// Removes the brackets around the Application Identifiers of a GS1 element
// string (FNC1 = character 185 after each variable-length value).
std::string stripAIBrackets(const std::string& elementString);

bool IsAc40Char(int64_t code);
bool IsAtextChar(int64_t code);
bool isAnX12char(int64_t code);
bool isAnEDIFACTchar(int64_t code);
bool IsaBase256char(int64_t code);

// The shift counts the look-ahead shares with the mode choice.
struct ShiftCounters {
    int64_t C = 0, CC = 0, T = 0, TT = 0;
};

int64_t roundUp12(int64_t v);

// The look-ahead of the mode choice: from position `pos` (0-based) in `mode`
// ("A", "C", "T", "X", "E" or "B"), the mode to go on in.
char LookAhead(char mode, size_t pos, const std::vector<int>& codes, ShiftCounters& shifts);

// One mode letter per character. GS1 data is all ASCII.
std::string AnnexPmain(const std::vector<int>& codes);

// The data codewords for the characters and their modes when the symbol holds
// `capacity` codewords (the ends of C40, Text, X12 and EDIFACT runs follow the
// space left). The result may be longer than the capacity: then it does not fit.
std::vector<uint8_t> encodeRuns(const std::vector<int>& codes, const std::string& modes, int capacity,
                                bool gs1);

// ---------------------------------------------------------------- placement

// The mapping matrix (data modules only, row-major, 1 dark) of the codewords.
// Throws for a size that is not even and at least 6 each way.
std::vector<uint8_t> myECC200placement(int rows, int cols, const std::vector<uint8_t>& codewords);

// The whole symbol (row-major, size.rows x size.cols) from its mapping matrix:
// data regions framed by their finder and clock patterns.
std::vector<uint8_t> mySquareSplit(const std::vector<uint8_t>& mapping, const ECC200Size& size);

// ---------------------------------------------------------------- the encoder

struct DMOptions {
    std::string shape = "Square";   // "Square", "Rectangle" or "Either"
    bool gs1 = false;
    // With "Either", capacities 5 and 22 fit a square and a rectangular
    // symbol alike; this picks the rectangular one.
    bool rectangleAtTie = false;
};

struct DMSymbol {
    bool ok = false;        // a symbol was made
    bool cantFit = false;   // the data fits no symbol of the shape
    std::string error;      // why the data cannot be encoded (a character)
    std::string modes;      // the mode letter of each character
    std::vector<uint8_t> dataCodewords;   // before padding
    std::vector<uint8_t> codewords;       // padded data, then the error codewords
    const ECC200Size* size = nullptr;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> modules;         // row-major, 1 dark

    bool dark(int x, int y) const { return modules.at(static_cast<size_t>(y) * width + x) != 0; }
};

DMSymbol encodeECC200(const std::string& utf8, const DMOptions& options);

}  // namespace datamatrixModule
