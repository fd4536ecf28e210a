#pragma once
// The symbol as vector shapes that one drawing pass builds, beside the bitmap
// and the PostScript text of the same pass (VectorModule.h tells the units).
// The drawing pass holds it (Drawing::Pass::vector): the painters file the bars
// into it, the text layout its text shapes and marks, and the JPEG and TIFF
// export draws what the pass left. The fields keep the names the painters and
// the text layout give them.

#include <cstdint>
#include <memory>
#include <vector>

#include "framework/shapes.h"

namespace VectorModule {

struct Groups {
    std::shared_ptr<fw::Group2D> grp_v;     // the symbol in its colours
    std::shared_ptr<fw::Group2D> mask_v;    // black twins of grp_v's shapes
    std::shared_ptr<fw::Group2D> Agrp_v;    // the add-on symbol
    std::shared_ptr<fw::Group2D> Amask_v;   // black twins of Agrp_v's shapes
    std::shared_ptr<fw::RectShape> back_v;  // background rectangle, first shape of grp_v
    // Bar shapes of the pass and their black twins, filed from index 1 (slot 0
    // stays empty). VectorDefaults gives them 700 slots; the painters grow them
    // for a symbol with more bars rather than writing past the end.
    std::vector<std::shared_ptr<fw::RectShape>> bars_v;
    std::vector<std::shared_ptr<fw::RectShape>> lbars_v;
    int64_t barcount_v = 0;
    int64_t hrcCount_v = 0;
    // Anchor of the text piece being drawn (drawing units from the picture centre).
    double hrcX_v = 0.0;
    double hrcY_v = 0.0;
    // Whether that anchor is where the document sets the piece with Ashow (start
    // and baseline): then each character's shape is centred in its equal share of
    // the piece's width, as Ashow centres it.
    bool hrcAshow_v = false;
    // Whether that anchor is where the document moves to before it sets an extra
    // text glyph by glyph: the characters' shapes follow each other at the face's
    // own advances, along the text's quarter turns from the turned start.
    bool hrcGlyphs_v = false;
    // Side quiet zones before the text sizing widened them (drawing units).
    double theVQZLeft = 0.0;
    double theVQZRight = 0.0;
};

}  // namespace VectorModule
