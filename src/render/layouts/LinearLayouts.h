#pragma once
// BarPatternModule, the layouts of ITF (2), Code 39 (5), Code 128 (7) and
// Codabar (9).

#include <cstdint>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

struct Layout;

int64_t layoutITF(Drawing::Pass& pass, int64_t family, int64_t subType);      // myWidthTwo
int64_t layoutCode39(Drawing::Pass& pass, int64_t family, int64_t subType);   // myWidthFive
int64_t layoutCode128(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthSeven
int64_t layoutCodabar(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthNine

// Where an add-on's bars start, in drawing units from the code box's left edge:
// past the left margin of the main symbol laid out in the pass by its addonOffset,
// and for "ITF-14 + 6 Wide" by another 6.7 mm, the room its quiet zone keeps.
// The document's ALM and the exported pictures place the add-on by it.
double myAddonLeftMargin(const Drawing::Pass& pass);

}  // namespace BarPatternModule
