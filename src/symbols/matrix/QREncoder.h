#pragma once
// The QR Code encoder: the data and the options in, the finished symbol out.
//
//   qr::Request r;
//   r.data = "01234567";
//   r.level = qr::Level::M;
//   qr::Symbol s = qr::encode(r);
//   s.dark(x, y);      // the masked symbol with its format and version information
//   s.version, s.mask  // 1 to 40; 0 to 7
//
// It reads no module property and writes none. The segmentation, the version
// choice, the blocks and the Reed-Solomon division are QRModule's and
// LookUpModule's (QRModule.h); the matrix steps below work on a grid of one
// byte per module, row by row, so masking and scoring a version 40 symbol
// (177 x 177 modules, eight masks) costs a few milliseconds.
//
// The steps are defined in QREncoder.cpp (the whole encoder), QRPlotter.cpp
// (function patterns, format and version information, data placement) and
// QRMasks.cpp (the mask patterns and their penalties).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qr {

enum class Level { L, M, Q, H };

// "L", "M", "Q", "H" in either case; nothing for any other text.
std::optional<Level> levelOf(std::string_view letter);
// The letter of a level.
const char* letterOf(Level level);

// Alignment-pattern centre coordinates of each version (row version - 1), in
// rising order, 0 where a version has fewer; version 1 has none.
using AlignmentTable = std::array<std::array<int, 7>, 40>;
// The table of ISO/IEC 18004 (the program's "APArraySource.txt" holds the same).
const AlignmentTable& standardAlignment();

// One byte per module, row by row from the top-left corner: x the column, y
// the row, both from 0.
struct Grid {
    int size = 0;
    std::vector<uint8_t> cells;

    Grid() = default;
    explicit Grid(int n) : size(n), cells(size_t(n) * size_t(n), 0) {}
    uint8_t& at(int x, int y) { return cells.at(index(x, y)); }
    uint8_t at(int x, int y) const { return cells.at(index(x, y)); }
    // The row y, size modules from the pointer on.
    const uint8_t* row(int y) const { return &cells.at(index(0, y)); }
    uint8_t* row(int y) { return &cells.at(index(0, y)); }

private:
    size_t index(int x, int y) const {
        if (x < 0 || x >= size || y < 0 || y >= size) outside(x, y);
        return size_t(y) * size_t(size) + size_t(x);
    }
    [[noreturn]] void outside(int x, int y) const;
};

// Codes of the unmasked matrix.
enum Module : uint8_t {
    Free = 0,
    TimingLight = 1,
    TimingDark = 2,
    FunctionLight = 3,  // finders, separators, alignment, format and version areas
    FunctionDark = 4,
    DataLight = 5,  // data, error correction and remainder modules, before masking
    DataDark = 6,
};

struct Request {
    std::string data;        // UTF-8 text as it goes into the symbol, line ends as given
    Level level = Level::M;  // error correction level
    int version = 0;         // 0: the smallest version that holds the data; 1 to 40: that version
    AlignmentTable alignment = standardAlignment();
};

struct Symbol {
    bool fits = false;  // false: the encoder refused the data; error says why
    std::string error;
    int version = 0;
    int size = 0;  // modules per side: 17 + 4 x version
    Level level = Level::M;
    int mask = 0;                        // mask pattern reference, 0 to 7 (binary 000 to 111)
    std::vector<uint8_t> dataCodewords;  // the data codewords in stream order, padding included
    std::vector<uint8_t> codewords;      // data and error correction codewords, interleaved
    Grid modules;                        // the finished symbol: 1 dark, 0 light

    bool dark(int x, int y) const { return modules.at(x, y) != 0; }
};

// Encodes the request. A version 1 to 40 that cannot hold the data, a version
// outside 0 to 40 and data beyond version 40 are refused (fits false).
Symbol encode(const Request& request);

// ---- the steps ----------------------------------------------------------------------

// The unmasked matrix of a version with every function module laid (the
// plotter's SetSize, SetNonData, SetTiming, SetAP, SetFakeFormat, SetVersion): finder
// patterns and separators, timing patterns, alignment patterns, the format
// areas holding the placeholder 111110110101010 (level L, mask 010) that the
// masks are scored with, the dark module and, from version 7, the version
// information. The data modules are still Free.
Grid functionPatterns(int version, const AlignmentTable& alignment);
// Places the codewords' bits (QRFitData: 8 x the version's codewords, missing ones light)
// into the free modules, two columns at a time from the bottom-right corner, then
// the version's remainder bits. Throws when the matrix has too few free modules.
void placeCodewords(Grid& m, const std::vector<uint8_t>& codewords, int version);
// The 15 format information bits of a level and mask, most significant first
// (GetErrorCor).
uint16_t formatInformation(Level level, int mask);
// The 18 version information bits of versions 7 to 40, 0 for the others
// (LookUpModule::lookUpTableD1 as a number).
uint32_t versionInformation(int version);

// The unmasked matrix with mask pattern 0 to 7 applied to its data modules:
// 1 dark, 0 light (myMaskSetup and myApplyMask).
Grid applyMask(const Grid& unmasked, int mask);
// The penalty of a masked matrix by the four rules: runs of five or more in a
// row or column, 2 x 2 blocks, the 1:1:3:1:1 pattern beside four light modules,
// and the share of dark modules (myPenaltySearch).
int64_t penalty(const Grid& modules);
// The mask 0 to 7 of the unmasked matrix whose masked symbol has the lowest
// penalty; the first of equal ones (myChooseMask).
int chooseMask(const Grid& unmasked);
// Writes the format information of the level and mask into both format areas
// of a masked matrix (SetFormat).
void setFormatInformation(Grid& modules, Level level, int mask);

}  // namespace qr
