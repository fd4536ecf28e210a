#pragma once
// BarPatternModule, the layouts of ITF (2), Code 39 (5), Code 128 (7) and
// Codabar (9).

#include <cstdint>

namespace BarPatternModule {

int64_t myWidthTwo(int64_t family, int64_t subType);
int64_t myWidthFive(int64_t family, int64_t subType);
int64_t myWidthSeven(int64_t family, int64_t subType);
int64_t myWidthNine(int64_t family, int64_t subType);

}  // namespace BarPatternModule
