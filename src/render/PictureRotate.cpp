// Picture rotation by whole quarter turns, pixel by pixel.

#include "framework/core.h"
#include "render/PictureRotate.h"

namespace GraphicsModule {

fw::PicturePtr myPictureRotate(const fw::PicturePtr& pic, int64_t quarterTurns, int depth) {
    return fw::guard<fw::PicturePtr>(
        "GraphicsModule", "myPictureRotate",
        [&]() -> fw::PicturePtr {
            if (!pic) return nullptr;
            if (quarterTurns == 0 || quarterTurns == 4) return pic;
            const int64_t W = pic->Width(), H = pic->Height();
            if (quarterTurns == 1 || quarterTurns == 3) {
                auto out = fw::Picture::create(H, W, depth);
                for (int64_t y = 0; y < H; ++y)
                    for (int64_t x = 0; x < W; ++x) {
                        if (quarterTurns == 1)
                            out->SetPixel(H - 1 - y, x, pic->Pixel(x, y));
                        else
                            out->SetPixel(y, W - 1 - x, pic->Pixel(x, y));
                    }
                return out;
            }
            auto out = fw::Picture::create(W, H, depth);
            if (quarterTurns == 2)
                for (int64_t y = 0; y < H; ++y)
                    for (int64_t x = 0; x < W; ++x) out->SetPixel(W - 1 - x, H - 1 - y, pic->Pixel(x, y));
            return out;
        },
        fw::PicturePtr());
}

}  // namespace GraphicsModule
