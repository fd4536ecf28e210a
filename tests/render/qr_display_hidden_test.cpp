// When a QR Code's drawing in the display picture cannot reach the screen: the
// canvas shows the symbol's one-to-one picture over the display picture's
// middle, and the display picture's top left corner when no symbol is shown.
// The preview and the dimension marks are left out only where neither view can
// show a pixel of them.

#include <gtest/gtest.h>

#include "render/makers/MatrixOutput.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "support/symbol_setup.h"

namespace {

TEST(QRDisplayPicture, IsLeftUndrawnOnlyWhereNoViewOfTheCanvasCanShowIt) {
    struct Case {
        const char* what;
        int64_t displayW, displayH;  // the canvas
        double boxW, boxH;           // the code box, pixels
        double pictureW, pictureH;   // the display picture
        int64_t scrollH, scrollV;
        bool hidden;
    };
    const Case cases[] = {
        {"a version 40 symbol over a small canvas", 385, 242, 524.4, 524.4, 2785, 1972, 0, 0, true},
        {"the canvas size not known", 0, 0, 524.4, 524.4, 2785, 1972, 0, 0, false},
        {"a symbol narrower than the canvas", 385, 242, 300, 524.4, 2785, 1972, 0, 0, false},
        {"a symbol one pixel wider than the canvas", 385, 242, 386, 524.4, 2785, 1972, 0, 0, false},
        {"a symbol two pixels wider and higher", 385, 242, 387, 244, 2785, 1972, 0, 0, true},
        {"a display picture whose corner reaches the symbol's marks", 385, 242, 524.4, 524.4, 1000, 700, 0, 0, false},
        {"a symbol scrolled up to the corner", 385, 242, 524.4, 524.4, 2785, 1972, 1000, 700, false},
    };
    const Drawing::PassView savedView = Drawing::thePass.view;
    const double savedBoxW = Drawing::thePass.layout.codeBoxWidth, savedBoxH = Drawing::thePass.layout.codeBoxHeight;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Drawing::thePass.view = {c.scrollH, c.scrollV, c.displayW, c.displayH, {}};
        Drawing::thePass.layout.codeBoxWidth = c.boxW;
        Drawing::thePass.layout.codeBoxHeight = c.boxH;
        EXPECT_EQ(BarPatternModule::qrDisplayPictureHidden(vrxtest::handed(), c.pictureW, c.pictureH), c.hidden);
    }
    Drawing::thePass.view = savedView;
    Drawing::thePass.layout.codeBoxWidth = savedBoxW;
    Drawing::thePass.layout.codeBoxHeight = savedBoxH;
}

}  // namespace
