#pragma once
// RSSModule: GS1 DataBar module drawing, and the Expanded encoding of the
// current data. The encoder itself is databar::encode (DataBarEncoder.h).

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/shapes.h"
#include "state/Array2D.h"

namespace RSSModule {

// ---- module state ---------------------------------------------------------------------

inline std::shared_ptr<fw::Group2D> lmiGrid_rss;
// The element table of the symbol being drawn (one column per element) and its
// module grid (one column per module), addressed (column, line); five lines per
// symbol row: width, height, dark flag, edge code, corner code.
inline state::Array2D<float> theSimpleArray{0, 0};
inline state::Array2D<float> theComplexArray{0, 0};

// ---- Expanded ----------------------------------------------------------------------------------

// The Expanded result record of an element string (databar::myRSSExpandedEncode).
std::string myRSSExpandedEncode(const std::string& elementString);
// The same for the current data (batch record while a batch runs, otherwise the
// code window's data field); BarPatternModule.theBarCodeString gets that data.
std::string myRSSExpandedInitial();

// ---- module drawing -------------------------------------------------------------------------

bool myExpandArray(int64_t rows, int64_t linesPerRow);
bool myCheckAdjoiningRSS(int64_t width, int64_t lines, int64_t linesPerRow);
bool myCheckCornersRSS(int64_t width, int64_t rows, int64_t linesPerRow);
std::shared_ptr<fw::Group2D> myDrawBaseRSS(double width, double height, double unused);
std::shared_ptr<fw::Group2D> myDrawBlobRSS(int64_t W, float H, double x, double y, double h,
                                           const std::vector<double>& adjust, double unused, int64_t edge,
                                           int64_t corner);
std::string myRSSbwr(int64_t W, float H, double x, double y, double h, const std::vector<double>& adjust,
                     double unused, int64_t edge, int64_t corner);

}  // namespace RSSModule
