#pragma once
// BarPatternModule, the Data Matrix layout (family 13).

#include <cstdint>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

int64_t layoutDataMatrix(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthThirteen

}  // namespace BarPatternModule
