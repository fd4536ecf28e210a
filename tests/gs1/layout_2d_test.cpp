// The layout of GS1 DataBar symbols: module size, quiet zones, widths and heights.

#include <gtest/gtest.h>

#include <string>

#include "app/APP.h"
#include "render/Pass.h"
#include "support/symbol_setup.h"
#include "symbols/gs1/AI_Module.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/layouts/DatabarLayout.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace {

class Layout2D : public ::testing::Test {
protected:
    void SetUp() override {
        vrxtest::engineConstants();
        AI_Module::myBuildAIarray();
        APP::XtraQZ = 0;
    }
    static void select(const std::string& name, double mag) {
        ASSERT_TRUE(vrxtest::selectCodeType(name)) << name;
        Module1::mag = mag;
    }
};

}  // namespace

TEST_F(Layout2D, DataBarModuleIsAThirdOfAMillimetreWhateverTheVariant) {
    struct Case {
        std::string name;
        int64_t sub;
        double modules;
    };
    for (const Case& c : std::vector<Case>{{"GS1-Databar Omnidirectional", 1, 96},
                                           {"GS1-Databar Truncated", 2, 96},
                                           {"GS1-Databar Stacked", 3, 50},
                                           {"GS1-Databar Stacked Omnidirectional", 4, 50},
                                           {"GS1-Databar Limited", 5, 79},
                                           {"GS1-Databar Omnidirectional", 9, 100}}) {
        select(c.name, 100);
        Drawing::thePass.data = "0950110153000";
        const int64_t width = BarPatternModule::layoutDataBar(vrxtest::handed(), 12, c.sub);
        EXPECT_NEAR(Drawing::thePass.layout.xDimension, 0.9354330708661419, 1e-12);
        EXPECT_NEAR(Drawing::thePass.layout.vectorScale, 0.9354330708661419, 1e-12);
        EXPECT_FLOAT_EQ(Drawing::thePass.layout.barWidth, float(c.modules * 0.9354330708661419 * 2)) << c.name;
        EXPECT_EQ(Drawing::thePass.layout.bbLeft + Drawing::thePass.layout.bbRight, 0);
        EXPECT_EQ(width, int64_t(Drawing::thePass.layout.codeWidth));
        EXPECT_FLOAT_EQ(
            Drawing::thePass.layout.codeWidth,
            float(Drawing::thePass.layout.barWidth + Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.qzRight));
    }
    EXPECT_NEAR(96 * 0.9354330708661419 * 2, 179.6, 0.01);
}

TEST_F(Layout2D, DataBarExtraQuietZoneInModules) {
    select("GS1-Databar Omnidirectional", 200);
    Drawing::thePass.data = "0950110153000";
    BarPatternModule::layoutDataBar(vrxtest::handed(), 12, 1);
    const double without = Drawing::thePass.layout.qzLeft;
    APP::XtraQZ = 3;
    BarPatternModule::layoutDataBar(vrxtest::handed(), 12, 1);
    EXPECT_NEAR(Drawing::thePass.layout.qzLeft - without, 3 * 0.9354330708661419 * 2 * 2, 1e-9);
    EXPECT_NEAR(Drawing::thePass.layout.vectorScale, 2 * 0.9354330708661419, 1e-12);
}

TEST_F(Layout2D, InvalidExpandedDataKeepsThePreviousWidth) {
    select("GS1-Databar Expanded", 100);
    Drawing::thePass.layout.codeWidth = 321.5f;
    Drawing::thePass.data = "(17)250230";
    EXPECT_EQ(BarPatternModule::layoutDataBar(vrxtest::handed(), 12, 6), 321);
    EXPECT_EQ(Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.qzRight + Drawing::thePass.layout.qzTop +
                  Drawing::thePass.layout.qzBottom,
              0);
}
