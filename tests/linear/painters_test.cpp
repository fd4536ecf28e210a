// The two bar painters: widths, positions, vector shapes and their groups.

#include <gtest/gtest.h>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "render/makers/BarPainters.h"

using namespace BarPatternModule;

namespace {

constexpr double kX = 0.33 * 72 / 25.4;  // 0.33 mm in points

struct Painter : ::testing::Test {
    fw::Picture pic{200, 120, 32};
    PaintState s;
    PaintTargets t;

    void SetUp() override {
        pic.graphics().ForeColor = fw::colors::White;
        pic.graphics().FillRect(0, 0, 200, 120);
        pic.graphics().ForeColor = fw::colors::Black;
        s.xDimension = kX;
        s.mag = 100;
        s.ratio = 3;
        s.barBoxHeight = 20;
        s.barBoxWidth = 100;
        s.codeBoxHeight = 30;
        s.qzLeft = s.qzRight = s.vqzLeft = s.vqzRight = 20;
        t.grp = fw::Group2D::create();
        t.mask = fw::Group2D::create();
        t.addonGrp = fw::Group2D::create();
        t.addonMask = fw::Group2D::create();
    }
    bool dark(int x, int y) const { return pic.Pixel(x, y).r == 0; }
};

}  // namespace

TEST_F(Painter, NarrowWideWorkedExample) {
    const double end = drawBars_1(pic.graphics(), "L\tz\t1.016000000\tz", 20, 10, 4, "Main", s, t);
    EXPECT_NEAR(end, 20 + 13.096063, 1e-6);
    ASSERT_EQ(t.barCount, 2);
    // The shapes are in drawing units from the centre of the symbol picture
    // (20 + 200 + 20 wide, 60 high): the bitmap rectangle moved by half of it.
    EXPECT_NEAR(t.bars.at(1)->Width, 5.612598, 1e-6);
    EXPECT_NEAR(t.bars.at(1)->X, 20 + 5.612598 / 2 - 120, 1e-6);
    EXPECT_NEAR(t.bars.at(2)->X - t.bars.at(1)->X, 7.483465, 1e-6);
    EXPECT_EQ(t.bars.at(1)->Height, 40);
    EXPECT_NEAR(t.bars.at(1)->Y, 10 + 20 - 30, 1e-9);
    EXPECT_EQ(t.bars.at(0), nullptr);  // index 0 is never filled
    // Bitmap: bar 20 … 25.6, space to 27.5, bar to 33.1; 40 pixels high from y = 10.
    EXPECT_TRUE(dark(20, 10));
    EXPECT_TRUE(dark(25, 49));
    EXPECT_FALSE(dark(26, 20));
    EXPECT_TRUE(dark(27, 20));
    EXPECT_FALSE(dark(20, 50));
    // Each bar sits in the symbol group and, as an opaque black twin, in the mask.
    EXPECT_EQ(t.grp->Count(), 2);
    EXPECT_EQ(t.mask->Count(), 2);
    EXPECT_EQ(t.lbars.at(1)->X, t.bars.at(1)->X);
    EXPECT_EQ(t.addonGrp->Count(), 0);
}

TEST_F(Painter, WideMarkAndFieldsPastTheEnd) {
    // "Z" is wide too; " z" and an empty field are narrow; fields past the last read as narrow.
    const double a = drawBars_1(pic.graphics(), "L\tZ", 0, 0, 2, "Main", s, t);
    EXPECT_NEAR(a, 3 * kX * 2, 1e-9);
    const double b = drawBars_1(pic.graphics(), "L\t z\t\t", 0, 0, 5, "Main", s, t);
    EXPECT_NEAR(b, 4 * kX * 2, 1e-9);
    // count below 2 paints nothing.
    const int64_t before = t.barCount;
    EXPECT_EQ(drawBars_1(pic.graphics(), "L\tz", 7, 0, 1, "Main", s, t), 7);
    EXPECT_EQ(drawBars_2(pic.graphics(), "L\t1", 7, 0, 0, true, 0, false, 0, "Main", s, t), 7);
    EXPECT_EQ(t.barCount, before);
}

TEST_F(Painter, MillimetreWidths) {
    const double end = drawBars_2(pic.graphics(), "\t0.33\t0.66", 20, 10, 3, false, 0, false, 0, "Main", s, t);
    EXPECT_NEAR(end, 20 + 5.612598, 1e-6);
    ASSERT_EQ(t.barCount, 1);  // the space first, then one bar
    EXPECT_NEAR(t.bars.at(1)->Width, 3.741732, 1e-6);
    EXPECT_FALSE(dark(21, 20));
    EXPECT_TRUE(dark(23, 20));

    // A field that is no number has width 0 and still files a shape.
    const double same = drawBars_2(pic.graphics(), "\tabc", end, 10, 2, true, 0, false, 0, "Main", s, t);
    EXPECT_EQ(same, end);
    EXPECT_EQ(t.barCount, 2);
    EXPECT_EQ(t.bars.at(2)->Width, 0);
}

TEST_F(Painter, LoweredTopsKeepTheBottom) {
    drawBars_2(pic.graphics(), "\t2", 10, 10, 2, true, 5, false, 0, "Main", s, t);
    drawBars_2(pic.graphics(), "\t2", 40, 10, 2, true, 5, true, 9.666142, "Main", s, t);
    // Both bottoms at 10 + (20 + 5) × 2 = 60; the lowered top is 19.332283 lower.
    EXPECT_TRUE(dark(12, 59));
    EXPECT_TRUE(dark(42, 59));
    EXPECT_FALSE(dark(42, 60));
    EXPECT_TRUE(dark(12, 12));
    EXPECT_FALSE(dark(42, 28));
    EXPECT_TRUE(dark(42, 30));
    EXPECT_NEAR(t.bars.at(2)->Height, (25 - 9.666142) * 2, 1e-6);
    // The shape covers the bitmap rectangle: top at 10 + 19.332283, bottom at 60.
    EXPECT_NEAR(t.bars.at(2)->Y - t.bars.at(2)->Height / 2, 10 + 19.332283 - 30, 1e-5);
    EXPECT_NEAR(t.bars.at(2)->Y + t.bars.at(2)->Height / 2, 60 - 30, 1e-9);
}

// The vector bars carry the bar width adjustment as the PostScript does, in the
// module painter and the millimetre painter alike: exports are drawn from them.
TEST_F(Painter, WidthAdjustmentInTheVectorBarsOfBothPainters) {
    s.barWidAdj = 20;
    drawBars_1(pic.graphics(), "L\t1", 20, 10, 2, "Main", s, t);
    drawBars_2(pic.graphics(), "\t0.33", 20, 10, 2, true, 0, false, 0, "Main", s, t);
    EXPECT_NEAR(t.bars.at(1)->Width - kX * 2, 0.056693 * 2, 1e-6);  // 20 µm in drawing units
    EXPECT_NEAR(t.bars.at(2)->Width - kX * 2, 0.056693 * 2, 1e-6);
    EXPECT_NEAR(t.bars.at(1)->X, t.bars.at(2)->X, 1e-9);
}

TEST_F(Painter, AddonGroupsOffsetAndWideITFAddon) {
    drawBars_1(pic.graphics(), "L\t1", 20, 10, 2, "addon", s, t);
    EXPECT_EQ(t.addonGrp->Count(), 1);
    EXPECT_EQ(t.addonMask->Count(), 1);
    EXPECT_EQ(t.grp->Count(), 1);
    EXPECT_EQ(t.addonOffsetY, 0);  // outside the add-on pass it is left alone

    s.addonState = 1;
    s.qzBottom = 7;
    drawBars_1(pic.graphics(), "L\t1", 20, 10, 2, "Main", s, t);
    EXPECT_EQ(t.addonOffsetY, 7);
    drawBars_2(pic.graphics(), "\t0.33", 20, 10, 2, true, 0, false, 0, "Main", s, t);
    EXPECT_NEAR(t.addonOffsetY, 7 + 3.741732, 1e-6);

    // "ITF-Addon 6 Wide": the bitmap bars stand where the shapes stand.
    s.codeTypeName = "itf-addon 6 wide";
    const double end = drawBars_1(pic.graphics(), "L\tz", 100, 60, 2, "Addon", s, t);
    EXPECT_NEAR(end, 100 + 5.612598, 1e-6);
    EXPECT_TRUE(dark(101, 70));  // 100 … 105.61
    EXPECT_FALSE(dark(99, 70));
    EXPECT_FALSE(dark(107, 70));
}

TEST_F(Painter, ShapesStayAtTheSymbolWhenTheTextWidensTheQuietZones) {
    // The text sizing widened the left quiet zone from 20 to 50 and the right one
    // from 20 to 30, and there are bearer rooms of 6: the picture is
    // 50 + 6 + 200 + 6 + 30 = 292 wide, its centre 146 from the left edge.
    s.qzLeft = 50;
    s.qzRight = 30;
    s.bbLeft = 6;
    const double x0 = 56;  // the bars start after the widened quiet zone and the bearer room
    drawBars_2(pic.graphics(), "\t0.33", x0, 10, 2, true, 0, false, 0, "Main", s, t);
    EXPECT_NEAR(t.bars.at(1)->X - t.bars.at(1)->Width / 2, x0 - 146, 1e-9);
    // Drawn into a picture of that size at its centre, the shape covers the bitmap bar.
    fw::Picture v{292, 60, 32};
    v.graphics().ForeColor = fw::colors::White;
    v.graphics().FillRect(0, 0, 292, 60);
    v.graphics().DrawObject(t.grp, 146, 30);
    for (int x = 50; x < 66; ++x) EXPECT_EQ(v.Pixel(x, 20).r == 0, x >= 56 && x < 58) << x;  // 56 … 57.87
}

TEST_F(Painter, ChainedCallsAndManyBars) {
    double x = 0;
    for (int i = 0; i < 400; ++i)
        x = drawBars_2(pic.graphics(), "\t0.33\t0.33", x, 0, 3, true, 0, false, 0, "Main", s, t);
    EXPECT_NEAR(x, 400 * 2 * kX * 2, 1e-6);  // no gap and no overlap between calls
    EXPECT_EQ(t.barCount, 400);
    for (int i = 0; i < 400; ++i) drawBars_1(pic.graphics(), "L\t1\t1", 0, 0, 3, "Main", s, t);
    // More than 699 bars are all filed instead of failing at the 700th.
    EXPECT_EQ(t.barCount, 800);
    EXPECT_NE(t.bars.at(800), nullptr);
    EXPECT_EQ(t.grp->Count(), 800);
}
