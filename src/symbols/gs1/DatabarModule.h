#pragma once
// DatabarModule: GS1 DataBar in the program (the module once also spelt
// RSSModule, the name older error logs give). The encoder itself is
// databar::encode (DataBarEncoder.h); this module keeps what the palettes,
// the text layout and the maker share:
// - the rows of DataBar Expanded Stacked as the palettes and the text layout
//   see them: the segments per row in force, the fitting of the current data
//   into rows of segment pairs and its split into rows with the separator rows
//   between them (the cutting is databar::fitRows and databar::splitExpandedRows);
// - the Expanded encoding of the current data;
// - the module drawing: the element table widened to one column per module,
//   its edge and corner codes and each dark module's outline.

#include <cstdint>
#include <memory>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "framework/shapes.h"
#include "state/Array2D.h"
#include "state/BatchWindowSnapshot.h"

namespace DatabarModule {

// The rows of DataBar Expanded Stacked: the segments per row as the settings
// palette's field gives them, and what the fitting of a symbol into rows of
// that width found. The routines below work on the record they are handed: the
// palettes' own (thePaletteRows), a drawing's copy of it, a pass's.
struct Rows {
    std::string GlobalSegsAcross;  // segments per row, as the palette's field gives them
    int64_t GlobalNoOfRows = 1;
    int64_t GlobalTopRowSegs = 0;
    int64_t GlobalBotRowSegs = 0;
    int64_t myGlobalSegs = 0;    // segments of the symbol being fitted
    std::string myGlobalSource;  // its module string (the padded one when the layout needs it)
    // The rows of the last Expanded Stacked split, top first, each ended by CR: as
    // module strings, and as run lengths followed by a line with the symbol width.
    std::string FinalExpStkBinString;
    std::string FinalExpStkDecString;

    bool operator==(const Rows&) const = default;
};

// The rows the palettes show and their handlers fit; a drawing is handed a
// copy as it begins, and what it fits comes back to them when it ends.
inline Rows thePaletteRows;
inline std::string& GlobalSegsAcross = thePaletteRows.GlobalSegsAcross;
inline int64_t& GlobalNoOfRows = thePaletteRows.GlobalNoOfRows;
inline int64_t& GlobalTopRowSegs = thePaletteRows.GlobalTopRowSegs;
inline int64_t& GlobalBotRowSegs = thePaletteRows.GlobalBotRowSegs;
inline int64_t& myGlobalSegs = thePaletteRows.myGlobalSegs;
inline std::string& myGlobalSource = thePaletteRows.myGlobalSource;
inline std::string& FinalExpStkBinString = thePaletteRows.FinalExpStkBinString;
inline std::string& FinalExpStkDecString = thePaletteRows.FinalExpStkDecString;

// Segments of an Expanded symbol from the length of its module string, 1 to 22, else 0.
int64_t HowManySegs(const std::string& modules);
// The row layout of `segments` at the segments per row in force: "rows,last
// row segments", or "no match" when that width cannot hold them. Sets the row
// counts of `into` and, when the layout needs one segment more, takes the
// padded module string of `data` (the element string the modules were
// encoded from).
std::string CanWeFitThis(Rows& into, const BatchWindowSnapshot::Snapshot& batch, int64_t segments, int64_t rows,
                         const std::string& data);
// Fits and splits the symbol of the module string into `into`: 1 split, 0 no
// Expanded length, -1 too few segments to stack, -2 no layout for this width.
// `data` as above.
int64_t NoOfSegsPerRow(Rows& into, const BatchWindowSnapshot::Snapshot& batch, const std::string& modules, int64_t rows,
                       const std::string& data);
// Cuts the module string into rows with their separator rows (FinalExpStk* of `into`).
bool mySplitter(Rows& into, const BatchWindowSnapshot::Snapshot& batch, const std::string& modules, int64_t rows);

// The segments-per-row value in force (the run's snapshot while a batch runs),
// kept to the even widths 2 to 20.
int64_t SegmentsPerRow(const Rows& rows, const BatchWindowSnapshot::Snapshot& batch);

// ---- Expanded ----------------------------------------------------------------------------------

// The Expanded result record of an element string (databar::expandedRecord).
std::string myRSSExpandedEncode(const std::string& elementString);
// The same for the design's data, which the pass takes: myRSSExpandedInitial
// (render/layouts/DatabarLayout.h).

// ---- module drawing -------------------------------------------------------------------------

// What one drawing of a DataBar symbol leaves: its vector group, which the
// text layout adds the text to and the JPEG and TIFF export draws. The drawing
// pass holds it (Drawing::Pass::dataBar).
struct SymbolWork {
    std::shared_ptr<fw::Group2D> lmiGrid_rss;  // the vector group of the symbol
};

// The routines below report failures under their former names (in brackets).
//
// The module grid of an element table (one column per element, five lines a
// symbol row: width, height, dark flag and two zero lines; the header line the
// symbol's width and height): one column per module, the same five lines, the
// width line 1. (myExpandArray)
state::Array2D<float> moduleGrid(const state::Array2D<float>& elements);
// Writes each module's edge code (fourth line of its row) and corner code
// (fifth) from its dark neighbours. (myCheckAdjoiningRSS, myCheckCornersRSS)
void writeOutlineCodes(state::Array2D<float>& grid);
// The symbol's background, width by height modules of `scale` points. (myDrawBaseRSS)
std::shared_ptr<fw::Group2D> symbolBackground(double width, double height, double scale, fw::Color background);
// The module figures of one symbol by row height, edge code and corner code:
// their numbers among the copies' figures.
using ModuleFigures = std::map<std::tuple<double, int64_t, int64_t>, uint32_t>;
// One dark module's shaped outline in the vector group of a symbol W by H
// modules of s points: its column x, the lower side y of its row, the row's height h, the
// bar width adjustment and its edge and corner codes, in the bar colour. (myDrawBlobRSS)
// The module is a copy at its place of the figure of its outline, which
// `figures` numbers for the symbol's other modules of that outline (a symbol
// has hundreds of modules of a few outlines).
void addModule(fw::FigureCopies& modules, ModuleFigures& figures, double s, int64_t W, float H, double x, double y,
               double h, const std::vector<double>& adjust, int64_t edge, int64_t corner, fw::Color bar);
// The same outline as the operands of the PostScript procedure qrBoxBWB: the
// moves in reverse order, then the start point. (myRSSbwr)
std::string moduleOutlineOperands(double h, const std::vector<double>& adjust, int64_t edge, int64_t corner);
// The same, kept from symbol to symbol: worked out once for each outline.
std::string keptOutlineOperands(double h, const std::vector<double>& adjust, int64_t edge, int64_t corner);

}  // namespace DatabarModule
