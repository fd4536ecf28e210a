// The layout dispatcher, the EAN-family layouts, the nominal-height run and the
// light-margin indicator and height-gauge pictures.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/LMIPictures.h"
#include "render/layouts/LayoutDispatcher.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "support/symbol_setup.h"

using namespace BarPatternModule;

namespace {

constexpr double kPointFac = 72.0 / 25.4;
constexpr double kU = 0.33 * kPointFac * 2;  // one module at 100 %, drawing units
constexpr double kMM = kPointFac * 2;        // one millimetre, drawing units

struct Layout : ::testing::Test {
    void SetUp() override {
        vrxtest::plainState();
        SettingsModule::offsetX = 0;
        Module1::ratio = 0;
        Module1::CodeTypeName = "";
        APP::BearAdj = 4.8;  // the bearer width the cases switch on with BearerBars
        Drawing::thePass.theAddonState = 0;
        Drawing::thePass.data = "4006381333931";
    }
    int64_t lay(int64_t family, int64_t sub) {
        Module1::CodeTypeNumber = family;
        Module1::SubTypeNumber = sub;
        return myWidthCalc(vrxtest::handed(), family, sub);
    }
};

TEST_F(Layout, RowsOfTheFamilies) {
    struct Row {
        int64_t family, sub;
        double left, right, top, bottom, barModules;
    };
    const Row rows[] = {
        {1, 1, 11, 8, 1, 1, 95}, {1, 2, 7, 7, 1, 1, 67},   {1, 3, 11, 8, 1, 1, 95 + 8 + 20}, {1, 4, 11, 8, 1, 1, 150},
        {1, 5, 7, 5, 1, 6, 20},  {1, 6, 7, 5, 1, 6, 47},   {4, 1, 10, 10, 1, 1, 95},         {4, 2, 10, 9, 1, 1, 124},
        {4, 4, 10, 8, 1, 1, 51}, {4, 6, 10, 9, 1, 1, 107}, {3, 3, 11, 8, 1, 1, 150},         {8, 2, 11, 8, 1, 1, 123},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.family) + "," + std::to_string(r.sub));
        if (r.family == 3) Drawing::thePass.data = "978-0-306-40615-7";
        if (r.family == 8) Drawing::thePass.data = "0317-847100";
        const int64_t w = lay(r.family, r.sub);
        // The light margins hold the row's side quiet zones; the text sizing may
        // then widen all four quiet zones for the human-readable text.
        EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), r.left * kU, 1e-9);
        EXPECT_NEAR(Drawing::thePass.layout.margins.at(2), r.right * kU, 1e-9);
        EXPECT_GE(Drawing::thePass.layout.qzLeft, Drawing::thePass.layout.margins.at(1));
        EXPECT_GE(Drawing::thePass.layout.qzTop, r.top * kU - 1e-9);
        EXPECT_GE(Drawing::thePass.layout.qzBottom, r.bottom * kU - 1e-9);
        EXPECT_NEAR(Drawing::thePass.layout.barWidth, r.barModules * kU, 1e-3);
        EXPECT_EQ(w, int64_t(std::trunc(double(Drawing::thePass.layout.codeWidth))));
        EXPECT_DOUBLE_EQ(Drawing::thePass.vector.theVQZRight, Drawing::thePass.layout.margins.at(2));
    }
    // In the add-on pass of a main symbol the add-on keeps one module a side:
    // the main layout places it.
    Drawing::thePass.theAddonState = 1;
    for (int64_t sub : {5, 6}) {
        lay(1, sub);
        EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), kU, 1e-9);
        EXPECT_NEAR(Drawing::thePass.layout.margins.at(2), kU, 1e-9);
    }
}

TEST_F(Layout, Ean13WholeWidth) {
    EXPECT_EQ(lay(1, 1), 213);  // (95 + 11 + 8) modules of 0.33 mm = 213.28
    EXPECT_NEAR(Drawing::thePass.layout.xDimension, 0.33 * kPointFac, 1e-12);
    EXPECT_EQ(Drawing::thePass.layout.codeData, "4006381333931");
}

TEST_F(Layout, ExtraQuietZoneGaugesAndBearers) {
    lay(1, 4);
    const double offset = Drawing::thePass.layout.addonOffset;
    EXPECT_NEAR(offset, 103 * kU, 1e-9);

    APP::XtraQZ = 2;
    lay(1, 4);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), 13 * kU, 1e-9);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(2), 10 * kU, 1e-9);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.addonOffset, offset) << "the add-on does not move with the extra zone";
    lay(1, 5);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), 7 * kU, 1e-9) << "the add-on alone gets no extra zone";

    APP::XtraQZ = 0;
    Module1::Hguages = 1;
    lay(4, 1);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), 10 * kU + 3 * kMM, 1e-9);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(2), 10 * kU + 3 * kMM, 1e-9);

    Module1::Hguages = 0;
    Module1::BearerBars = 2;
    const int64_t plain = [&] {
        Module1::BearerBars = 0;
        return lay(1, 1);
    }();
    Module1::BearerBars = 2;
    const int64_t withBearers = lay(1, 1);
    EXPECT_NEAR(Drawing::thePass.layout.bbLeft, 4.8 * kMM, 1e-9);
    EXPECT_NEAR(double(withBearers - plain), 2 * 4.8 * kMM, 1.0);

    Drawing::thePass.theAddonState = 1;
    lay(1, 5);
    EXPECT_EQ(Drawing::thePass.layout.bbTop, 0) << "no bearer room in the add-on pass";
}

TEST_F(Layout, CustomerVariantsAndMagnification) {
    Module1::CodeTypeName = "EAN13 - Fenwold";
    lay(1, 1);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), 14.27 * kU, 1e-9);
    EXPECT_GE(Drawing::thePass.layout.qzBottom, 3.05 * kU - 1e-9);
    Module1::CodeTypeName = "Telmor7a";
    Module1::BearerBars = 2;
    lay(1, 2);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(2), 12 * kU, 1e-9);
    EXPECT_NEAR(Drawing::thePass.layout.bbTop, 0.4 * kMM, 1e-9);
    Module1::mag = 100.1;
    lay(1, 2);
    EXPECT_NEAR(Drawing::thePass.layout.bbTop, 1.0 * kMM, 1e-9);

    Module1::CodeTypeName = "";
    Module1::BearerBars = 0;
    Module1::mag = 200;
    lay(1, 1);
    EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), 22 * kU, 1e-9);
}

// The side zones the layouts of the other families leave in the light margins,
// as each standard (or the variant's own rules) gives them, and
// whether the settings palette's extra quiet zone widens them.
TEST_F(Layout, SideZonesOfEveryKindOfSymbol) {
    enum Unit { Modules, Millimetres };
    struct Case {
        const char* codeType;
        const char* data;
        double mag;
        double left, right;
        Unit unit;
        bool takesExtra;
    };
    const double itf = 10.9 / 1.016;  // ITF's light margin: 10.9 mm at X = 1.016 mm
    // clang-format off
    const Case cases[] = {
        {"Code 39", "ABC123", 100, 10, 10, Modules, true},
        {"Codabar", "A40156B", 100, 10, 10, Modules, true},
        {"Code 128", "ABC123", 200, 10, 10, Modules, true},
        {"GS1-128", "(02)09501101530003(37)10", 100, 10, 10, Modules, true},
        {"AI (2)14(2)n  -  Varnick", "(02)09501101530003(37)10", 100, 15, 15, Millimetres, true},
        {"AI (2)14(2)n  -  Varnick", "(02)09501101530003(37)10", 200, 15, 15, Millimetres, true},
        {"ITF-14", "15400141288763", 100, itf, itf, Modules, true},
        {"ITF-14 Merrow Pashby", "15400141288763", 100, 12, 12, Modules, true},
        {"ITF-14 + 6 Wide", "15400141288763", 100, itf, itf + 6.7, Modules, true},
        {"ITF-Addon 2", "12", 100, 0, 0, Modules, false},
        {"ITF-Addon 6 Wide", "123457", 100, 6.7, 6.7, Modules, false},
        {"QR Code", "https://example.com/vrx 0123456789", 100, 4, 4, Millimetres, true},
        {"Data Matrix", "ABC123", 150, 3, 3, Millimetres, true},
        {"GS1-Databar Omnidirectional", "09501101530003", 100, 0, 0, Modules, true},
        {"Intelligent Mail", "01234567094987654321", 100, 2, 2, Millimetres, false},
        {"POSTNET", "12345", 100, 3.46362, 3.46362, Millimetres, false},
        {"Royal Mail 4-State", "SN34RD1A", 200, 4, 4, Millimetres, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.codeType) + " at " + std::to_string(c.mag) + " %");
        for (int64_t extra : {0, 2}) {
            ASSERT_TRUE(vrxtest::setSymbol(c.codeType, c.data));
            Drawing::thePass.free128 = "02095011015300033710";  // the element string the verifier hands GS1-128
            Module1::mag = c.mag;
            APP::XtraQZ = extra;
            ASSERT_GT(myWidthCalc(vrxtest::handed(), Module1::CodeTypeNumber, Module1::SubTypeNumber), 0);
            const double unit = c.unit == Modules ? vrxtest::drawingModule() : kMM;
            const double widened = c.takesExtra ? double(extra) * vrxtest::drawingModule() : 0;
            EXPECT_NEAR(Drawing::thePass.layout.margins.at(1), c.left * unit + widened, 1e-4) << "extra " << extra;
            EXPECT_NEAR(Drawing::thePass.layout.margins.at(2), c.right * unit + widened, 1e-4) << "extra " << extra;
        }
    }
}

TEST_F(Layout, DispatcherOutsideTheFamiliesAndUnknownSubTypes) {
    lay(1, 1);
    const float width = Drawing::thePass.layout.codeWidth;
    const double left = Drawing::thePass.layout.qzLeft;
    const int64_t past = family::EAN + int64_t(family::rows().size());  // the first number no family has
    for (int64_t family : {int64_t{0}, past, int64_t{-1}}) EXPECT_EQ(lay(family, 1), 0);
    EXPECT_EQ(Drawing::thePass.layout.codeWidth, width);
    EXPECT_EQ(Drawing::thePass.layout.qzLeft, left);
    // A sub-type the EAN layouts do not know lays nothing out and does not grow
    // the previous quiet zones.
    EXPECT_EQ(lay(8, 4), 0);
    EXPECT_EQ(lay(1, 7), 0);
    EXPECT_EQ(Drawing::thePass.layout.qzLeft, left);
}

TEST_F(Layout, NominalHeightRun) {
    Module1::CodeTypeNumber = 1;
    Module1::SubTypeNumber = 1;
    Module1::mag = 80;
    Module1::myheight = 10;
    Module1::BarHeightSelected = false;
    Module1::BearerBars = 1;
    // The run lays out in a pass of its own: the pass it measures for keeps
    // its layout.
    Drawing::Pass from;
    vrxtest::handTheDesign(from);
    from.layout.codeBoxHeight = 7;
    from.layout.xDimension = 2;
    const NominalHeight h = myHeightFactor(from, 50);
    EXPECT_NEAR(h.barBoxHeight, 141.732283, 1e-6);
    EXPECT_EQ(from.layout.codeBoxHeight, 7);
    EXPECT_EQ(from.layout.xDimension, 2);
    EXPECT_EQ(Module1::mag, 80);
    EXPECT_EQ(Module1::myheight, 10);
    EXPECT_FALSE(Module1::BarHeightSelected);
    EXPECT_FALSE(from.layout.measuringNominal) << "only the run's own pass measures";
    EXPECT_FALSE(Drawing::thePass.layout.measuringNominal);
    // Bearer bars are not counted into the nominal height: the room is the
    // text's and the quiet zones', laid out at the design's magnification and
    // given at 100 %.
    EXPECT_GT(h.minHeightFactor, 0);
    EXPECT_NEAR(h.minHeightFactor, (h.codeBoxHeight - h.barBoxHeight) / kPointFac / 0.8, 1e-9);
}

// ---- pictures ----

TEST(LMIPictures, ChevronSizesAndSides) {
    struct Case {
        int64_t size;
        int64_t w, h;
    };
    for (const Case c : {Case{28, 9, 14}, Case{40, 14, 20}}) {
        auto left = myLMImaker(c.size, "left", fw::colors::Black, fw::colors::White);
        auto right = myLMImaker(c.size, "Something", fw::colors::Black, fw::colors::White);
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->Width(), c.w);
        EXPECT_EQ(left->Height(), c.h);
        // "<" has its point on the left, ">" on the right, at mid-height.
        const int64_t mid = c.h / 2;
        int64_t leftFirstDark = -1, rightFirstDark = -1;
        for (int64_t x = 0; x < c.w && leftFirstDark < 0; ++x)
            if (left->Pixel(x, mid).Red() < 128) leftFirstDark = x;
        for (int64_t x = 0; x < c.w && rightFirstDark < 0; ++x)
            if (right->Pixel(x, mid).Red() < 128) rightFirstDark = x;
        EXPECT_GE(leftFirstDark, 0);
        EXPECT_LT(leftFirstDark, c.w / 2);
        EXPECT_GT(rightFirstDark, c.w / 2);
    }
}

TEST(LMIPictures, SizesTooSmallGiveTheSmallestDrawableMark) {
    for (int64_t size : {-5, 0, 2, 9}) {
        auto p = myLMImaker(size, "Right", fw::colors::Black, fw::colors::White);
        ASSERT_TRUE(p) << size;
        EXPECT_FALSE(p->isNull());
        EXPECT_EQ(p->Width(), 3);
        EXPECT_EQ(p->Height(), 5);
    }
}

TEST(HeightGauge, WidthsAndCrossbar) {
    const int64_t widths[] = {9, 10, 10, 11, 11, 12, 13};
    for (int64_t n = 1; n <= 7; ++n) {
        auto g = myHGauge(n, fw::colors::Black, fw::colors::White);
        ASSERT_TRUE(g);
        EXPECT_EQ(g->Width(), widths[n - 1]) << n;
        EXPECT_EQ(g->Height(), 39);
        // The crossbar stops one pixel before the right edge.
        EXPECT_EQ(g->Pixel(g->Width() - 1, 19).Red() < 128, g->Pixel(g->Width() - 1, 2).Red() < 128);
        EXPECT_LT(g->Pixel(5, 19).Red(), 128);
    }
    auto first = myHGauge(2, fw::colors::Black, fw::colors::White);
    auto second = myHGauge(5, fw::colors::Black, fw::colors::White);
    EXPECT_EQ(first->Width(), 10);
    EXPECT_EQ(second->Width(), 11);
    EXPECT_NE(first, second);
}

}  // namespace
