#pragma once
// BarPatternModule, the Data Matrix symbol maker, interactive and batch.

#include <cstdint>

#include "framework/color.h"
#include <string>
#include <vector>

namespace fw {
class Graphics;
}  // namespace fw

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace datamatrixModule {
struct SymbolWork;
}  // namespace datamatrixModule

namespace BarPatternModule {

// Encodes and places the data, then draws the symbol as PostScript box lines
// (the pass's postScript.bars), as the pass's vector group (dataMatrix.lmiGrid_dm) and as
// the preview in g, the pass's theOSpict and its surface picture. False, with
// the pass's dataError, for data that fits no symbol of the chosen shape, and after a
// failure. The batch twin fits no scroll bars.
bool makeDatamatrix(fw::Graphics& g, Drawing::Pass& pass);
bool BatchmakeDatamatrix(fw::Graphics& g, Drawing::Pass& pass);
// The module loop of the Data Matrix maker: for every dark module of
// w.DMarrayThree (sub-rows 1, 6, ... up to lastSubRow, columns 1
// to `columns`) a copy of its outline's figure, in one fw::FigureCopies that
// goes into w.lmiGrid_dm, and a CR and a qrBoxBWB line appended to `ps`, its
// position counted from the centre of a symbol of columns x rows, vs points a
// module. row, corner, column and the two outline sizes are not read.
bool myDMLoop(datamatrixModule::SymbolWork& w, double vs, int64_t row, int64_t lastSubRow, int64_t corner,
              int64_t column, int64_t columns, int64_t rows, int64_t width, int64_t height, double dx, double dy,
              int64_t rowHeight, const std::vector<double>& factors, std::string& ps, float outlineWidth,
              float outlineHeight, fw::Color bar);

}  // namespace BarPatternModule
