#pragma once
// Picture rotation by whole quarter turns (PictureRotate.cpp): the extra texts
// are drawn upright and turned into place. It keeps its GraphicsModule name;
// app/GraphicsModule.h includes this header.

#include <cstdint>

#include "framework/picture.h"

namespace GraphicsModule {

// The picture turned clockwise by quarterTurns x 90 degrees, into a new picture of
// the given depth; 0 and 4 give the picture itself; other values a blank picture.
fw::PicturePtr myPictureRotate(const fw::PicturePtr& pic, int64_t quarterTurns, int depth);

}  // namespace GraphicsModule
