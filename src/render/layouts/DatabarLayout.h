#pragma once
// BarPatternModule, the GS1 DataBar layout (family 12).

#include <cstdint>

namespace BarPatternModule {

int64_t myWidthTwelve(int64_t family, int64_t subType);

}  // namespace BarPatternModule
