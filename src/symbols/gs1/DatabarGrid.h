#pragma once
// The DataBar element tables of BarPatternModule.makeDatabar (DatabarGrid.cpp):
// every symbol row of a GS1 DataBar symbol as a block of five table rows
// (element width in modules, row height in modules, colour 1 dark / 0 light, two
// zero rows), the header row holding the symbol's width and height in modules.
//
// These routines take the encoder's output (width lists and module strings) and
// the bar height; they touch no module state, so the maker and the tests call
// them alike.

#include <cstdint>
#include <string>
#include <vector>

#include "state/Array2D.h"

namespace BarPatternModule {

// One symbol row: its element widths joined by ",", whether its first element is
// a bar, and its height in modules.
struct DatabarRow {
    std::string widths;
    bool firstIsBar = false;
    float height = 0;
};

// The element table (column, row) with upper bounds (elements of the longest
// row, 5 x rows) and the symbol-size values the drawing pass takes.
struct DatabarGrid {
    state::Array2D<float> table{0, 0};
    float width = 0;   // modules, the widest row
    float height = 0;  // modules, all rows
    int64_t rows = 0;  // symbol rows, separator rows included
    int64_t rowsPerBlock = 5;
    int64_t tableRows = 0;  // 5 x rows
};

// The row-filling step shared by every variant. A one-row symbol takes its
// height from its row, as the single-row variants do.
DatabarGrid myDatabarRows(const std::vector<DatabarRow>& rows);

// Heights of the fixed-length variants. barBoxPt: the bar height in points;
// pointFac: points per millimetre. Single-row variants (1, 2, 5) measure it in
// narrow bars of narrowBarMM; the stacked ones (3, 4) in modules of moduleMM
// (0.33 mm x magnification).
float myDatabarSingleRowHeight(double barBoxPt, double pointFac, double narrowBarMM);
// Stacked (3 rows: 5u, 1 and 7u modules) from its top, separator and bottom
// width lists.
DatabarGrid myDatabarStackedGrid(const std::string& top, const std::string& separator, const std::string& bottom,
                                 double barBoxPt, double pointFac, double moduleMM);
// Stacked Omnidirectional (5 rows: u, 1, 1, 1, u modules).
DatabarGrid myDatabarStackedOmniGrid(const std::string& top, const std::string& sep1, const std::string& sep2,
                                     const std::string& sep3, const std::string& bottom, double barBoxPt,
                                     double pointFac, double moduleMM);
// Expanded: one row from the encoder's width list, first element light.
DatabarGrid myDatabarExpandedGrid(const std::string& widths, double barBoxPt, double pointFac, double narrowBarMM);
// Expanded Stacked: the rows of the split (run lengths and module strings, each
// row ended by CR, the run lengths followed by one line with the symbol width).
// Data rows share the bar height left after one module per separator row.
DatabarGrid myDatabarExpandedStackedGrid(const std::string& decRows, const std::string& binRows, double barBoxPt,
                                         double pointFac, double moduleMM);

}  // namespace BarPatternModule
