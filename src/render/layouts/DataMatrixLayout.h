#pragma once
// BarPatternModule, the Data Matrix layout (family 13).

#include <cstdint>

namespace BarPatternModule {

int64_t myWidthThirteen(int64_t family, int64_t subType);

}  // namespace BarPatternModule
