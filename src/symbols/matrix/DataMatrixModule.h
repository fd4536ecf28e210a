#pragma once
// datamatrixModule: Data Matrix planning for the current symbol (the data of
// the code window or the batch record taken to its codeword stream and size),
// module placement into the symbol grid, and the shaped-module outline that all
// 2-D symbols draw with. The encoder itself is DataMatrixEncoder.h; the
// routines here work on the symbol the drawing pass hands them.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/shapes.h"
#include "state/Array2D.h"
#include "state/BatchWindowSnapshot.h"
#include "state/Design.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/matrix/DataMatrixEncoder.h"

namespace datamatrixModule {

// ---------------------------------------------------------------- module state

// What the planning and the window's menus share between passes: the size
// menu's offer.
inline std::string theShapeChooseFlag_s;  // "Choose" while the size menu offers two sizes, else "Fixed"
inline int64_t theShapeChoice_i = 0;      // the shape menu's row at the last offered pair
// A separator of the tables, set once at start-up.
inline std::string theLF;  // line feed, set at start-up

// What one planning and drawing of a symbol works on: the prepared symbol, its
// codeword stream, the placement and the outline records, and the vector group
// the maker builds. The drawing pass holds it (Drawing::Pass::dataMatrix); the
// routines below are handed the one they work on. The fields keep the names
// the planning and the placement give them.
// What the settings palette's size menu is to show after a planning: its
// rows (the two sizes of one capacity to choose from, or every size), the
// row selected, and whether the user may choose.
struct SizeMenu {
    std::vector<std::string> rows;
    int64_t selected = 0;
    bool choosable = false;

    bool operator==(const SizeMenu&) const = default;
};

struct SymbolWork {
    int64_t theRegions = 0;                // data regions along a side of the chosen symbol
    std::vector<std::string> bitString_s;  // the codeword stream as 8-digit binary texts
    DMSymbol theSymbol_dm;                 // the last prepared symbol, modules included
    int64_t capacity = 0;                  // data capacity of the size the last encoding chose, 0 when none fits

    // Placement: the mapping matrix and the whole symbol, addressed (x, y) with y down.
    int64_t nRow_i = 0;
    int64_t nCol_i = 0;
    int64_t nChr_i = 0;
    state::Array2D<int64_t> DMarrayOne;  // mapping matrix at x 1..nCol_i, y 1..nRow_i
    state::Array2D<int64_t> DMarrayTwo;  // the symbol at x 0..W-1, y 0..H-1
    // Outline records: module (x, y) owns column x + 1 and rows 5y + 1 .. 5y + 5
    // (1, 1, dark flag, edge code, corner code); a light margin all round.
    state::Array2D<int64_t> DMarrayThree;
    // The symbol as vector shapes: background rectangle, then one figure per dark module.
    std::shared_ptr<fw::Group2D> lmiGrid_dm;
    // The size menu the last planning of the windows' symbol asks for (none
    // from a batch record's): the pass hands it to its asker to show.
    std::optional<SizeMenu> sizeMenu;
    // DMcantfit: no symbol of the chosen shape holds the data, or the data
    // holds a character no symbol can carry, as the planning, the layout or
    // the maker of this symbol found: the drawing says so instead.
    bool cantFit = false;
};

// ---------------------------------------------------------------- planning

// What a planning reads beside its data: the design (its shape setting and
// its code type), a running batch's snapshot of the shape menus, and the
// element-string profile GS1 data is encoded from (which the planning profiles
// the data into when it is another's). A drawing pass hands its own; the
// windows and the batch the program's (planningNow).
struct Planning {
    const state::Design& design;
    const BatchWindowSnapshot::Snapshot& batch;
    AI_Module::Profile& profile;
};
inline Planning planningNow() { return {state::theDesign, BatchWindowSnapshot::theSnapshot, AI_Module::theProfile}; }

// Start-up: the separators the tables are read with.
void myDatamatrixDefaults();

// Takes the design's data (the batch record during a batch run, otherwise the
// code window's data field) to its codeword stream, shape and size. dim1 gets
// the symbol's columns, dim2 its rows (0 and 0 when nothing fits, with
// w.cantFit set; w.theSymbol_dm.error says why when a character is refused).
bool myPreEncodeDM(SymbolWork& w, const Planning& p, double& dim1, double& dim2);
// The same for data the caller already holds (the drawing pass's own record).
bool myPreEncodeDM(SymbolWork& w, const Planning& p, const std::string& data, double& dim1, double& dim2);

// The data codewords of the text for the shape setting; sets w.capacity to the
// chosen capacity (0 when nothing fits) and empties bitString_s.
bool myEncodeDatamatrix(SymbolWork& w, const Planning& p, const std::string& data, std::vector<int64_t>& codewords);

// Turns a capacity into a shape, columns and rows, and puts what the settings
// palette's size menu is to show into `menu` (the two sizes of capacities 5
// and 22 are offered when the shape is "Either"). The batch twin reads the
// run's snapshot and asks nothing of the palette.
std::string myShapeSizeMenuOptions(const Planning& p, int64_t capacity, std::string& shape, int64_t& columns,
                                   int64_t& rows, std::optional<SizeMenu>& menu);
std::string BatchShapeSizeMenuOptions(const Planning& p, int64_t capacity, std::string& shape, int64_t& columns,
                                      int64_t& rows);

// The size menu's row of a capacity (capacities 5 and 22 resolved by the
// shape); writes its shape, columns and rows. 0 and nothing written when no
// size has that capacity.
int64_t myMenuChoice(int64_t capacity, std::string& shape, int64_t& columns, int64_t& rows);

// The smallest size of the shape that holds n data codewords: data and error
// codewords per block, blocks, region rows and columns, regions, columns, rows.
bool myECC200attributes(const std::string& shape, int64_t n, int64_t& dataPerBlock, int64_t& eccPerBlock,
                        int64_t& blocks, int64_t& regionRows, int64_t& regionCols, int64_t& regions, int64_t& columns,
                        int64_t& rows);

// ---------------------------------------------------------------- placement

// Places bitString_s into a mapping matrix of rows x columns and builds the
// whole symbol in DMarrayTwo. False, with both arrays emptied, for a size that
// has no placement (odd or below 6) or too few codewords.
bool myMain(SymbolWork& w, int64_t rows, int64_t columns, const std::string& shape);
// Frames the mapping matrix's regions with finder and clock patterns (theRegions).
bool mySquareSplit(SymbolWork& w, const std::string& shape);

// ---------------------------------------------------------------- module outlines

// Edge code (1 left, 2 right, 4 top, 8 bottom side facing light or the outside)
// and corner code (1 top-left, 2 top-right, 4 bottom-right, 8 bottom-left
// corner touching light) of every cell of a row-major grid; 0 for light cells.
struct OutlineCode {
    int edge = 0;
    int corner = 0;
};
std::vector<OutlineCode> outlineCodes(const std::vector<uint8_t>& grid, int width, int height);
// Each module's outline as one number, (edge & 15) x 16 + (corner & 15) of its
// code; 0 for a light module.
std::vector<uint8_t> outlineKeys(const std::vector<uint8_t>& grid, int width, int height);

// The twelve points P1..P12 of a dark module's figure in module units, (0, 0)
// its bottom-left corner and y up; h is the far and l the near edge of an
// exposed side (1 and 0 without adjustment).
std::array<std::array<double, 2>, 12> modulePoints(int edge, int corner, double h, double l);

// What Data Matrix and GS1 DataBar make alike from a module's twelve points
// (DataBar lowers its lower points to its row's height first): the figure, in
// the bar colour without a border, for the caller to place and scale; and the
// operand text of the prolog procedure qrBoxBWB, the steps in reverse outline
// order, then P1.
std::shared_ptr<fw::FigureShape> moduleFigure(const std::array<std::array<double, 2>, 12>& p, fw::Color bar);
std::string moduleOperands(const std::array<std::array<double, 2>, 12>& p);
// A symbol's background: one rectangle in the background colour, width x
// height modules at `scale` points a module, alone in its group.
std::shared_ptr<fw::Group2D> moduleBackground(double width, double height, double scale, fw::Color background);

// The outline records of DMarrayTwo in DMarrayThree, in three steps.
bool myExpandArrayDM(SymbolWork& w, int64_t n);
void myCheckAdjoiningDM(SymbolWork& work, int64_t w, int64_t rowLimit, int64_t n);
bool myCheckCornersDM(SymbolWork& work, int64_t w, int64_t h, int64_t n);

// The symbol's background rectangle (width x height modules, scaled by
// `scale` points per module) and one dark module's figure, placed on a grid of
// W x H modules centred on the group's origin, in the background and the bar colour.
std::shared_ptr<fw::Group2D> myDrawBaseDM(double width, double height, double scale, fw::Color background);
std::shared_ptr<fw::Group2D> myDrawBlobDM(int64_t W, double H, double column, double row, double rowShift,
                                          const std::vector<double>& offsets, int64_t edgeCode, int64_t cornerCode,
                                          double scale, fw::Color bar);
// The figure myDrawBlobDM puts in its group.
std::shared_ptr<fw::FigureShape> myBlobFigureDM(int64_t W, double H, double column, double row, double rowShift,
                                                const std::vector<double>& offsets, int64_t edgeCode,
                                                int64_t cornerCode, double scale, fw::Color bar);

// The PostScript operand text of one dark module's outline (13 number pairs
// for the prolog procedure qrBoxBWB). offsets[2] = 1 + A/2, offsets[3] = -A/2.
std::string myDMbwr(const std::vector<double>& offsets, int64_t edgeCode, int64_t cornerCode);

}  // namespace datamatrixModule
