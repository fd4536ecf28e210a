#pragma once
// The half of a drawing a pass is asked for.

#include <cstdint>
#include <optional>

namespace Drawing {

// Which half of a drawing a pass draws, as the verification asks for it and
// whoever draws hands it to the pass: the add-on (addonState 1) or the main
// symbol (0), and whether the main symbol's bars are on show (uvSB, false while
// the add-on is drawn). The pass takes it as its theAddonState and theUvSB.
// With it goes the room beyond the bars of an overall height (millimetres at
// 100 %), where the verification measured it for this drawing as it raised a
// height below the least: both halves take it, and the pass does not measure
// it again. The default is the main symbol, measuring its own room.
struct Half {
    int64_t addonState = 0;
    bool uvSB = true;
    std::optional<double> heightRoom;
};

}  // namespace Drawing
