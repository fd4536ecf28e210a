// Display colours of the colour table. Print colours are stored as CMYK text;
// the screen shows them as the CMY colour with the black folded into each
// channel, so a rich black and a plain black look alike on screen.

#include <algorithm>
#include <cmath>

#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"

namespace Module1 {

namespace {

// A fraction 0..1 of full intensity as a screen step, rounded to the nearest.
int step(double fraction) { return int(std::lround(std::clamp(fraction, 0.0, 1.0) * 255.0)); }

}  // namespace

fw::Color myCMYKScreenColor(int64_t row) {
    const double c = fw::Val(CMYKArray.at(row, 1)), m = fw::Val(CMYKArray.at(row, 2)),
                 y = fw::Val(CMYKArray.at(row, 3)), k = fw::Val(CMYKArray.at(row, 4));
    const double cc = std::min(1.0, c + k), mm = std::min(1.0, m + k), yy = std::min(1.0, y + k);
    return fw::Color(step(1.0 - cc), step(1.0 - mm), step(1.0 - yy));
}

fw::Color myRGBScreenColor(int64_t row) {
    // Cut toward zero; the colour type keeps each channel within 0..255.
    auto channel = [row](int64_t col) { return int(std::trunc(std::clamp(fw::Val(CMYKArray.at(row, col)), -1.0, 256.0))); };
    return fw::Color(channel(6), channel(7), channel(8));
}

void RestoreColors() {
    fw::guard("Module1", "RestoreColors", [] {
        myBarColor = myCMYKScreenColor(CurrentBarColorRow);
        MyBGColor = myCMYKScreenColor(CurrentBGColorRow);
    });
}

void SetOldCanvasColor() {
    fw::guard("Module1", "SetOldCanvasColor", [] {
        if (CMYKArray.at(ColorListRow, 0) == "2") OldBarRGBColor = myRGBScreenColor(ColorListRow);
        else OldBarCMYColor = myCMYKScreenColor(ColorListRow);
    });
}

}  // namespace Module1
