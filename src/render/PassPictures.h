#pragma once
// The pictures and flags of the drawing pass under way. The dispatcher sets
// them at the start of each half of a pass (the add-on, then the main symbol);
// the layouts measure in miniPict, the makers paint into theOSpict, and the
// verification, the exports and the windows read which half is being drawn.
// An Intelligent Mail pass also leaves the bar states it encoded.

#include <array>
#include <cstdint>
#include <string>

#include "framework/picture.h"

namespace Drawing {

struct PassPictures {
    // The scratch picture that layout draws into when a symbol is measured, not shown.
    fw::PicturePtr miniPict;
    fw::PicturePtr theOSpict;        // the off-screen bitmap of the symbol being drawn
    fw::PicturePtr theADDONpict;     // the add-on picture of the add-on pass
    int64_t theAddonState = 0;       // 1 while the add-on is painted
    std::array<double, 8> theAddonProps{};   // (1) top of the symbol, (2) its height
    bool theUvSB = false;            // False during the add-on pass, True for the main symbol
    std::string GlobalIMCodedata;    // the 65 Intelligent Mail bar states
    double vAddonOffsetY = 0.0;      // vertical term of the add-on's place, drawing units
};

// The pass under way.
inline PassPictures thePass;

}  // namespace Drawing
