#pragma once
// BarPatternModule, the EAN-family layouts: EAN (1), ISBN (3), UPC (4) and
// ISSN (8), each by its selector "family,subtype".

#include <cstdint>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

int64_t layoutEAN(Drawing::Pass& pass, int64_t family, int64_t subType);   // myWidthOne
int64_t layoutISBN(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthThree
int64_t layoutUPC(Drawing::Pass& pass, int64_t family, int64_t subType);   // MyWidthFour
int64_t layoutISSN(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthEight

}  // namespace BarPatternModule
