#pragma once
// BarPatternModule, the EAN-family layouts: EAN (1), ISBN (3), UPC (4) and
// ISSN (8), each by its selector "family,subtype".

#include <cstdint>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

int64_t myWidthOne(Drawing::Pass& pass, int64_t family, int64_t subType);
int64_t myWidthThree(Drawing::Pass& pass, int64_t family, int64_t subType);
int64_t MyWidthFour(Drawing::Pass& pass, int64_t family, int64_t subType);
int64_t myWidthEight(Drawing::Pass& pass, int64_t family, int64_t subType);

}  // namespace BarPatternModule
