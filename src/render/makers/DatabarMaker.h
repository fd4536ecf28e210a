#pragma once
// The GS1 DataBar maker of BarPatternModule (DatabarMaker.cpp): the element table
// of the current symbol from its data, and its drawing into the three outputs.

#include <cstdint>

#include "state/Design.h"
#include "symbols/gs1/DatabarGrid.h"

namespace fw {
class Graphics;
}

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

// The element table of the current DataBar symbol (SubTypeNumber 1 to 7) from
// the pass's data; an empty grid, with the pass's dataError saying why,
// when the data cannot be drawn in this variant.
DatabarGrid myDatabarGrid(Drawing::Pass& pass, int64_t subType);

// How much wider than its modules the symbol's dark modules are drawn, in
// millimetres: the bar width adjustment and the device compensation together,
// half of it on each side of a module (narrower where negative).
double myDatabarWidening(const state::Design& design);

// Whether the current symbol has a dark module in its first column (left) or
// its last (right), in any of its rows: a widened module there reaches past
// the symbol's own width.
struct DatabarDarkEdges {
    bool left = false, right = false;
};
DatabarDarkEdges myDatabarDarkEdges(Drawing::Pass& pass, int64_t subType);

// Draws the current GS1 DataBar symbol into the pictures, the vector group
// of the pass (dataBar.lmiGrid_rss) and the pass's postScript.bars, and presents it in g. False,
// with the pass's dataError saying why, when its data cannot be drawn.
bool makeDatabar(fw::Graphics& g, Drawing::Pass& pass, int64_t family, int64_t subType);
// The same for a record of a running batch: the code window is left alone.
bool BatchmakeDatabar(fw::Graphics& g, Drawing::Pass& pass, int64_t family, int64_t subType);

}  // namespace BarPatternModule
