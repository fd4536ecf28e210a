#pragma once
// DatabarModule: the rows of DataBar Expanded Stacked as the palettes and the
// text layout see them — the segments per row in force, the fitting of the
// current data into rows of segment pairs and its split into rows with the
// separator rows between them. The cutting itself is the encoder's
// (databar::fitRows, databar::mySplitter in DataBarEncoder.h).

#include <cstdint>
#include <string>
#include <vector>

namespace DatabarModule {

inline std::string GlobalSegsAcross;   // segments per row, as the palette's field gives them
inline int64_t GlobalNoOfRows = 1;
inline int64_t GlobalTopRowSegs = 0;
inline int64_t GlobalBotRowSegs = 0;
inline int64_t myGlobalSegs = 0;        // segments of the symbol being fitted
inline std::string myGlobalSource;      // its module string (the padded one when the layout needs it)
inline std::string CouponHRCtext;
// The rows of the last Expanded Stacked split, top first, each ended by CR: as
// module strings, and as run lengths followed by a line with the symbol width.
inline std::string FinalExpStkBinString;
inline std::string FinalExpStkDecString;

// Segments of an Expanded symbol from the length of its module string, 1 to 22, else 0.
int64_t HowManySegs(const std::string& modules);
// The row layout of `segments` at the current segments per row: "rows,last row
// segments", or "no match" when that width cannot hold them. Sets the row counts
// and, when the layout needs one segment more, takes the padded module string.
std::string CanWeFitThis(int64_t segments, int64_t rows);
// Fits and splits the symbol of the module string: 1 split, 0 no Expanded length,
// -1 too few segments to stack, -2 no layout for this width.
int64_t NoOfSegsPerRow(const std::string& modules, int64_t rows);
// Cuts the module string into rows with their separator rows (FinalExpStk*).
bool mySplitter(const std::string& modules, int64_t rows);
// Run lengths of equal characters: "0011101" gives "2,3,1,1".
std::string BinToDec(const std::string& text);

// The segments-per-row value in force (the run's snapshot while a batch runs),
// kept to the even widths 2 to 20.
int64_t SegmentsPerRow();

}  // namespace DatabarModule
