#pragma once
// The symbol's box on the screen preview, in pixels: the makers set it with the
// surface picture they draw, and the EPS writer's TIFF preview is cut to it.
// output/TIFFModule.h keeps the old names (TIFFModule::theTIFFscreenX ...).

#include <cstdint>

namespace state {

struct PreviewBox {
    int64_t x = 0;
    int64_t y = 0;
    int64_t w = 0;  // preview width in pixels
    int64_t h = 0;  // preview height in pixels
};
inline PreviewBox thePreviewBox;

}  // namespace state
