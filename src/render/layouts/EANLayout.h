#pragma once
// BarPatternModule, the EAN-family layouts: EAN (1), ISBN (3), UPC (4) and
// ISSN (8), each by its selector "family,subtype".

#include <cstdint>

namespace BarPatternModule {

int64_t myWidthOne(int64_t family, int64_t subType);
int64_t myWidthThree(int64_t family, int64_t subType);
int64_t MyWidthFour(int64_t family, int64_t subType);
int64_t myWidthEight(int64_t family, int64_t subType);

}  // namespace BarPatternModule
