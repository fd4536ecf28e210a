// The error lines of a failed pass are read on screen at 100 %: every stroke of
// a small face must survive, so no letter loses a stem.

#include <gtest/gtest.h>

#include <string>

#include "framework/color.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "state/Module1.h"
#include "verify/Verify.h"

namespace {

// The runs of columns with dark ink between the rows top and bottom.
int64_t inkedColumnRuns(const fw::Picture& p, int64_t top, int64_t bottom) {
    int64_t runs = 0;
    bool in = false;
    for (int64_t x = 0; x < p.Width(); ++x) {
        bool ink = false;
        for (int64_t y = top; y < bottom && !ink; ++y) ink = p.Pixel(x, y).r < 160;
        if (ink && !in) ++runs;
        in = ink;
    }
    return runs;
}

void white(fw::Graphics& g) {
    g.ForeColor = fw::colors::White;
    g.FillRect(0, 0, double(g.Width()), double(g.Height()));
    g.ForeColor = fw::colors::Black;
}

TEST(ErrorLines, EveryStemOfASmallLineShows) {
    // Stems of one pixel or less at fractional places: each must leave ink.
    for (const std::string text : {"llllllllll", "iiiiiiiiii", "l1l1l1l1l1"}) {
        SCOPED_TRACE(text);
        fw::Picture pic(400, 60, 32);
        auto& g = pic.graphics();
        Module1::MyBadCharCount = 0;
        white(g);
        verify::drawErrorLine(g, text);
        EXPECT_EQ(inkedColumnRuns(pic, 0, 30), 10);
        white(g);
        verify::drawMessageAlone(g, verify::Inputs{}, text);
        EXPECT_EQ(inkedColumnRuns(pic, 0, 30), 10);
    }
}

}  // namespace
