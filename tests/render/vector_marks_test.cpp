// Light-margin chevrons, H gauges and bearer bars.

#include <gtest/gtest.h>

#include "framework/graphics.h"
#include "hrc_fixture.h"
#include "render/Pass.h"
#include "support/symbol_setup.h"

using namespace hrctest;

namespace {
void expectPoints(const fw::FigureShape& fig, const std::vector<std::pair<float, float>>& pts) {
    const auto got = fig.Points();
    ASSERT_EQ(got.size(), pts.size());
    for (size_t i = 0; i < pts.size(); ++i) {
        EXPECT_NEAR(got.at(i).x, pts.at(i).first, 1e-4) << i;
        EXPECT_NEAR(got.at(i).y, pts.at(i).second, 1e-4) << i;
    }
}
}  // namespace

TEST_F(HrcTest, ChevronsAtSizeSixteen) {
    Drawing::thePass.layout.lmiSize = 16.0f;
    Drawing::thePass.layout.xDimension = 1.5;
    Module1::mag = 200;
    Module1::myBarColor = fw::Color(10, 20, 30);
    auto left = VectorModule::myVectorLMI(vrxtest::handed(), "left", "picture", 100, 50);
    ASSERT_TRUE(left);
    expectPoints(*left, {{6.236f, 0},
                         {0, 3.898f},
                         {6.236f, 7.796f},
                         {6.236f, 6.877f},
                         {1.471f, 3.898f},
                         {6.236f, 0.919f},
                         {6.236f, 0}});
    EXPECT_DOUBLE_EQ(left->X, 100);
    EXPECT_DOUBLE_EQ(left->Y, 53);
    EXPECT_EQ(left->FillColor, fw::Color(10, 20, 30));
    auto right = VectorModule::myVectorLMI(vrxtest::handed(), "", "Mask", 100, 50);
    expectPoints(*right, {{0, 0}, {0, 0.919f}, {4.765f, 3.898f}, {0, 6.877f}, {0, 7.796f}, {6.236f, 3.898f}, {0, 0}});
    EXPECT_NEAR(right->X, 100 - 6.236, 1e-9);
    EXPECT_EQ(right->FillColor, fw::Color(0, 0, 0));
}

TEST_F(HrcTest, HeightGaugeOutline) {
    auto g = VectorModule::myVectorGauge(vrxtest::handed(), 1, "Left", "Picture", 10, 20);
    ASSERT_TRUE(g);
    const double k = 72.0 / 25.4 * 2;
    const auto pts = g->Points();
    ASSERT_EQ(pts.size(), 12u);
    EXPECT_NEAR(pts.at(1).y, 39.68503937007874, 1e-4);   // h
    EXPECT_NEAR(pts.at(3).y, 22.67716535433071, 1e-4);   // c4
    EXPECT_NEAR(pts.at(9).y, 17.007874015748033, 1e-4);  // c3
    EXPECT_NEAR(pts.at(6).x, 1.7 * k, 1e-4);             // total width with gap 1
    EXPECT_DOUBLE_EQ(g->X, 10);
    EXPECT_NEAR(g->Y, 20 + 3.5 * k, 1e-9);
    auto r = VectorModule::myVectorGauge(vrxtest::handed(), 7, "Right", "Mask", 10, 20);
    EXPECT_NEAR(r->X, 10 - 2.3 * k, 1e-5);
    EXPECT_EQ(r->FillColor, fw::Color(0, 0, 0));
    auto solid = VectorModule::myVectorGauge(vrxtest::handed(), 0, "Left", "Mask", 0, 0);
    EXPECT_NEAR(solid->Points().at(6).x, 1.6 * k, 1e-4);
}

class Bearers : public HrcTest {
protected:
    void SetUp() override {
        HrcTest::SetUp();
        using namespace BarPatternModule;
        Drawing::thePass.layout.qzTop = 10.3;
        Drawing::thePass.layout.bbTop = Drawing::thePass.layout.bbBottom = Drawing::thePass.layout.bbLeft =
            Drawing::thePass.layout.bbRight = 27.21;
        Drawing::thePass.layout.barBoxHeight = 181.42 / 2;
        Drawing::thePass.layout.codeBoxHeight = 266.14 / 2;
        Drawing::thePass.theHRCpict = fw::Picture::create(1000, 267, 32);
    }
    static std::vector<std::array<int64_t, 4>> rows(int64_t kind) {
        std::vector<std::array<int64_t, 4>> out;
        for (const auto& r : VectorModule::myBearerTable(Drawing::thePass.layout, kind, 1000))
            out.push_back({r.x, r.y, r.width, r.height});
        return out;
    }
};

TEST_F(Bearers, TablesOfTheThreeKinds) {
    using R = std::vector<std::array<int64_t, 4>>;
    EXPECT_EQ(rows(1), (R{{0, 11, 1000, 28}, {0, 11, 28, 235}, {972, 11, 28, 235}, {0, 218, 1000, 28}}));
    EXPECT_EQ(rows(2), (R{{0, 0, 1000, 28}, {0, 0, 28, 267}, {972, 0, 28, 267}, {0, 239, 1000, 28}}));
    Drawing::thePass.layout.bbTop = Drawing::thePass.layout.bbBottom = 5.61;
    Drawing::thePass.layout.bbLeft = Drawing::thePass.layout.bbRight = 0;
    EXPECT_EQ(rows(3), (R{{0, 11, 1000, 6}, {0, 196, 1000, 7}}));
    EXPECT_TRUE(rows(0).empty());
    EXPECT_TRUE(rows(4).empty());
    EXPECT_TRUE(rows(-1).empty());
}

TEST_F(Bearers, VectorsWhereTheDocumentDrawsThem) {
    // A consistent layout (drawing units, 2 a point): quiet zones of 10.3 above
    // and below, rooms of 27.21, bars 181.42 high, a box 500 points wide. The
    // document's BB draws its frame from BBY = the bottom quiet zone, BBH high
    // (bars and both rooms), the rules the top room thick, the sides the left
    // room wide; the shapes stand there exactly, in drawing units from the
    // box's centre, y downward, where the picture's frame is rounded to pixels.
    using namespace BarPatternModule;
    Drawing::thePass.layout.qzBottom = 10.3;
    Drawing::thePass.layout.codeBoxHeight = (10.3 + 27.21 + 181.42 + 27.21 + 10.3) / 2;  // 128.22 points
    Drawing::thePass.layout.codeBoxWidth = 500;
    Module1::myBarColor = fw::Color(200, 0, 0);
    VectorModule::myBearerVectors(vrxtest::handed(), 1);
    ASSERT_EQ(Drawing::thePass.vector.grp_v->Count(), 4);
    ASSERT_EQ(Drawing::thePass.vector.mask_v->Count(), 4);
    auto item = [](int i) { return std::static_pointer_cast<fw::RectShape>(Drawing::thePass.vector.grp_v->Item(i)); };
    EXPECT_NEAR(item(0)->Y, 128.22 - 10.3 - 27.21 / 2, 1e-9);  // bottom rule
    EXPECT_NEAR(item(0)->Height, 27.21, 1e-9);
    EXPECT_NEAR(item(0)->Width, 1000, 1e-9);
    EXPECT_NEAR(item(1)->Y, -(128.22 - 10.3 - 27.21 / 2), 1e-9);  // top rule
    EXPECT_NEAR(item(2)->X, 27.21 / 2 - 500, 1e-9);               // left bar, over the whole frame
    EXPECT_NEAR(item(2)->Y, 0, 1e-9);
    EXPECT_NEAR(item(2)->Height, 27.21 * 2 + 181.42, 1e-9);
    EXPECT_NEAR(item(3)->X, 500 - 27.21 / 2, 1e-9);
    EXPECT_EQ(item(0)->FillColor, fw::Color(200, 0, 0));
    EXPECT_EQ(std::static_pointer_cast<fw::RectShape>(Drawing::thePass.vector.mask_v->Item(0))->FillColor,
              fw::Color(0, 0, 0));
    // kind 2 frames the whole box; kind 3 draws the rules alone
    Drawing::thePass.vector.grp_v->Clear();
    VectorModule::myBearerVectors(vrxtest::handed(), 2);
    ASSERT_EQ(Drawing::thePass.vector.grp_v->Count(), 4);
    EXPECT_NEAR(item(0)->Y, 128.22 - 27.21 / 2, 1e-9);
    EXPECT_NEAR(item(2)->Height, 128.22 * 2, 1e-9);
    Drawing::thePass.vector.grp_v->Clear();
    Drawing::thePass.layout.bbTop = Drawing::thePass.layout.bbBottom = 5.61;
    Drawing::thePass.layout.bbLeft = Drawing::thePass.layout.bbRight = 0;
    VectorModule::myBearerVectors(vrxtest::handed(), 3);
    ASSERT_EQ(Drawing::thePass.vector.grp_v->Count(), 2);
    EXPECT_NEAR(item(0)->Height, 5.61, 1e-9);
    EXPECT_NEAR(item(0)->Y, 128.22 - 10.3 - 5.61 / 2, 1e-9);
    EXPECT_NEAR(item(1)->Y, 128.22 - 10.3 - (5.61 * 2 + 181.42) + 5.61 / 2, 1e-9);
}

TEST_F(Bearers, NoRoomNoShapes) {
    using namespace BarPatternModule;
    Drawing::thePass.layout.bbTop = Drawing::thePass.layout.bbBottom = Drawing::thePass.layout.bbLeft =
        Drawing::thePass.layout.bbRight = 0;
    for (int kind : {1, 2, 3, 0, 4}) VectorModule::myBearerVectors(vrxtest::handed(), kind);
    EXPECT_EQ(Drawing::thePass.vector.grp_v->Count(), 0);
    EXPECT_EQ(Drawing::thePass.vector.mask_v->Count(), 0);
}

TEST_F(Bearers, BitmapFillsTheTable) {
    fw::Graphics& g = Drawing::thePass.theHRCpict->graphics();
    g.ForeColor = fw::Color(0, 0, 0);
    VectorModule::myBearerBitmaps(vrxtest::handed(), g, 1);
    EXPECT_EQ(Drawing::thePass.theHRCpict->Pixel(500, 11), fw::Color(0, 0, 0));
    EXPECT_EQ(Drawing::thePass.theHRCpict->Pixel(500, 10), fw::Color(255, 255, 255));
    EXPECT_EQ(Drawing::thePass.theHRCpict->Pixel(27, 100), fw::Color(0, 0, 0));
    EXPECT_EQ(Drawing::thePass.theHRCpict->Pixel(28, 100), fw::Color(255, 255, 255));
}
