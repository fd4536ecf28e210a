#pragma once
// BarPatternModule, the GS1 DataBar layout (family 12).

#include <cstdint>
#include <string>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

int64_t layoutDataBar(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthTwelve

}  // namespace BarPatternModule

namespace DatabarModule {

// The Expanded result record of the design's data (the data field's, or the
// batch record's, which a batch run puts there). The pass takes that data, so
// that the layout a palette's change runs next lays out the same symbol.
std::string myRSSExpandedInitial();

}  // namespace DatabarModule
