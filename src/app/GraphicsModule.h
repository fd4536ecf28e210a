#pragma once
// GraphicsModule: the shell's program-wide drawing state and picture routines.
// The pictures and flags here are how the symbol painter, the makers and the text
// palette hand drawing state to each other.

#include <array>
#include <cstdint>

#include "framework/picture.h"

namespace GraphicsModule {

// The scratch picture that layout draws into when a symbol is measured, not shown.
inline fw::PicturePtr miniPict;
inline fw::PicturePtr theOSpict;        // the off-screen bitmap of the symbol being drawn
inline fw::PicturePtr theADDONpict;     // the add-on picture of the add-on pass
inline int64_t theAddonState = 0;       // 1 while the add-on is painted
inline std::array<double, 8> theAddonProps{};   // (1) top of the symbol, (2) its height
inline int64_t rotation1 = 0;           // quarter turns of extra text 1
inline int64_t rotation2 = 0;           // quarter turns of extra text 2
inline bool theUvSB = false;            // False during the add-on pass, True for the main symbol

// The picture turned clockwise by quarterTurns x 90 degrees, into a new picture of
// the given depth; 0 and 4 give the picture itself; other values a blank picture.
fw::PicturePtr myPictureRotate(const fw::PicturePtr& pic, int64_t quarterTurns, int depth);

}  // namespace GraphicsModule
