#pragma once
// BarPatternModule, the GS1 DataBar layout (family 12).

#include <cstdint>
#include <string>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace state {
struct Design;
}  // namespace state

namespace BarPatternModule {

int64_t layoutDataBar(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthTwelve

}  // namespace BarPatternModule

namespace DatabarModule {

// The Expanded result record of the design's data (the data field's, or the
// batch record's, which a batch run puts there): the data the next pass takes,
// so a palette's change fits the rows to the symbol that pass lays out.
std::string myRSSExpandedInitial(const state::Design& design);

}  // namespace DatabarModule
