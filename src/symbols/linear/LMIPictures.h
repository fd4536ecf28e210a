#pragma once
// BarPatternModule, the bitmap marks printed beside a symbol: the light-margin
// indicator chevron and the "H" height gauge.

#include <cstdint>
#include <memory>
#include <string>

#include "framework/color.h"

namespace fw {
class Picture;
}  // namespace fw

namespace BarPatternModule {

// A chevron "<" (side "Left", case ignored) or ">" (any other side) in the bar
// colour on the background colour, drawn at `size` and halved. Sizes too small
// to draw give the smallest drawable chevron rather than no picture.
std::shared_ptr<fw::Picture> myLMImaker(int64_t size, const std::string& side, fw::Color bar, fw::Color background);
// An "H" height gauge whose gap is n tenths of a millimetre, in the same colours.
std::shared_ptr<fw::Picture> myHGauge(int64_t n, fw::Color bar, fw::Color background);

}  // namespace BarPatternModule
