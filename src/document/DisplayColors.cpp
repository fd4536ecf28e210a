// Display colours of the colour table. Print colours are stored as CMYK text;
// the screen shows them as the CMY colour with the black folded into each
// channel, so a rich black and a plain black look alike on screen.

#include <algorithm>
#include <cmath>

#include "document/ColourValues.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"

namespace Module1 {

fw::Color myCMYKScreenColor(int64_t row) {
    using ColourValues::readNumber;
    return ColourValues::cmykScreenColor(readNumber(CMYKArray.at(row, 1)), readNumber(CMYKArray.at(row, 2)),
                                         readNumber(CMYKArray.at(row, 3)), readNumber(CMYKArray.at(row, 4)));
}

fw::Color myRGBScreenColor(int64_t row) {
    // Cut toward zero; the colour type keeps each channel within 0..255.
    auto channel = [row](int64_t col) {
        return int(ColourValues::wholePart(std::clamp(ColourValues::readNumber(CMYKArray.at(row, col)), -1.0, 256.0)));
    };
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
        if (CMYKArray.at(ColorListRow, 0) == "2")
            OldBarRGBColor = myRGBScreenColor(ColorListRow);
        else
            OldBarCMYColor = myCMYKScreenColor(ColorListRow);
    });
}

}  // namespace Module1
