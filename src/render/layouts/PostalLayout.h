#pragma once
// BarPatternModule, the layouts of the postal families: Intelligent Mail,
// POSTNET and PLANET (6) and the 4-state customer code (10).

#include <cstdint>

namespace Drawing {
struct Pass;
}  // namespace Drawing

namespace BarPatternModule {

int64_t layoutIntelligentMail(Drawing::Pass& pass, int64_t family, int64_t subType);  // myWidthSix
int64_t layoutFourState(Drawing::Pass& pass, int64_t family, int64_t subType);        // myWidthTen

}  // namespace BarPatternModule
