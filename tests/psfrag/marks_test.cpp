// Light-margin indicator paths, code-specific definitions and the bearer block.
#include <gtest/gtest.h>

#include "output/EPSModule.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "support/symbol_setup.h"

namespace {

const std::string CR = "\r";

void setUpSymbol(double mag, float lmiSize, double bbLeft, const std::string& name) {
    SettingsModule::theScale = 2;
    SettingsModule::thePointFac = 72.0 / 25.4;
    Module1::mag = mag;
    Drawing::thePass.layout.lmiSize = lmiSize;
    Drawing::thePass.layout.bbLeft = bbLeft;
    Module1::CodeTypeName = name;
}

const std::string kLeftChevron = ".000 -3.898 rmoveto" + CR + "6.236 -3.898 rlineto" + CR + ".000 .919 rlineto" + CR +
                                 "-4.765 2.978 rlineto" + CR + "4.765 2.978 rlineto" + CR + ".000 .919 rlineto" + CR +
                                 "-6.236 -3.898 rlineto" + CR + "closepath Mgf" + CR;

TEST(LightMarginIndicator, LeftChevronIsEightLines) {
    setUpSymbol(100, 16, 0, "EAN-13");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "Left"), kLeftChevron);
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "left"), kLeftChevron);
    setUpSymbol(100, 16, 0, "ISBN 13 v2");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "Left"), ".000 .450 rmoveto" + CR + kLeftChevron);
}

TEST(LightMarginIndicator, RightChevronIsTheMirrorImage) {
    setUpSymbol(100, 16, 0, "EAN-13");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "RIGHT"),
              ".000 -3.898 rmoveto" + CR + "-6.236 -3.898 rlineto" + CR + ".000 .919 rlineto" + CR +
                  "4.765 2.978 rlineto" + CR + "-4.765 2.978 rlineto" + CR + ".000 .919 rlineto" + CR +
                  "6.236 -3.898 rlineto" + CR + "closepath Mgf" + CR);
}

TEST(LightMarginIndicator, SizeFollowsTheIndicatorSizeAndBearersShiftTheTip) {
    // Size 32 doubles every number; 4 drawing units of bearer room are 2 points.
    setUpSymbol(100, 32, 4, "EAN-13");
    std::string left = EPSModule::myEPSlmi(vrxtest::handed(), "Left");
    EXPECT_EQ(left.substr(0, left.find(CR) + 1), "2.000 -7.796 rmoveto" + CR);
    EXPECT_NE(left.find("12.472 -7.796 rlineto"), std::string::npos);
    std::string right = EPSModule::myEPSlmi(vrxtest::handed(), "Right");
    EXPECT_EQ(right.substr(0, right.find(CR) + 1), "-2.000 -7.796 rmoveto" + CR);
    // The magnification cancels out of the chevron but not out of the offset.
    setUpSymbol(200, 16, 0, "EAN-13");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "Left"), kLeftChevron);
    setUpSymbol(200, 16, 0, "ITF-Variable v2");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "Left"), ".000 -1.000 rmoveto" + CR + kLeftChevron);
    setUpSymbol(100, 16, 0, "ISSN + 5 v2");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), "Up"), ".000 -.500 rmoveto" + CR + "closepath Mgf" + CR);
    setUpSymbol(100, 16, 0, "EAN-13");
    EXPECT_EQ(EPSModule::myEPSlmi(vrxtest::handed(), ""), "closepath Mgf" + CR);
}

TEST(CodeSpecific, OnlyEanAndUpcGetDefinitions) {
    struct Case {
        int64_t family, subType;
        std::string align, hbt;
        std::string want;
    };
    const std::string zeros = "/VBT .0000 mm def" + CR + "/BBX .0000 mm def" + CR + "/BBY .0000 mm def" + CR +
                              "/BBH .0000 mm def" + CR + "/BBW .0000 mm def";
    const Case cases[] = {
        {1, 1, "1", "", "/HBT .0000 mm def" + CR + zeros},
        {1, 1, "2", "-3.250", "/HBT -3.250 def" + CR + zeros},
        {1, 1, "2", "", "/HBT 0 def" + CR + zeros},
        {4, 2, "1", "", "/HBT .0000 mm def" + CR + "/SC .7500 mm def" + CR},
        {1, 0, "1", "", ""},
        {4, 0, "2", "", ""},
        {7, 3, "1", "", ""},
    };
    for (const auto& c : cases) {
        Module1::CodeTypeNumber = c.family;
        Module1::SubTypeNumber = c.subType;
        Drawing::thePass.text.theHRCAlign = c.align;
        Drawing::thePass.text.theHBTvalue = c.hbt;
        EXPECT_EQ(EPSModule::myEPScodespecific(vrxtest::handed()), c.want)
            << c.family << "/" << c.subType << "/" << c.align;
    }
    // The alternative layout without a value writes 0 every time and leaves
    // the drawn text layout as it is: the add-on's text takes an unset value
    // as 0 as well.
    Module1::CodeTypeNumber = 1;
    Module1::SubTypeNumber = 1;
    Drawing::thePass.text.theHRCAlign = "2";
    Drawing::thePass.text.theHBTvalue = "";
    const std::string first = EPSModule::myEPScodespecific(vrxtest::handed());
    EXPECT_EQ(EPSModule::myEPScodespecific(vrxtest::handed()), first);
    EXPECT_EQ(first.substr(0, first.find(CR)), "/HBT 0 def");
    EXPECT_EQ(Drawing::thePass.text.theHBTvalue, "");
}

TEST(BearerBlock, EachTypeWritesItsDefinitions) {
    SettingsModule::theScale = 2;
    SettingsModule::thePointFac = 72.0 / 25.4;
    const double unitsPerMm = SettingsModule::theScale * SettingsModule::thePointFac;
    Drawing::thePass.layout.bbLeft = 2.0 * unitsPerMm;  // 2 mm
    Drawing::thePass.layout.bbTop = 0.5 * unitsPerMm;   // 0.5 mm
    Drawing::thePass.layout.qzBottom = 1.25 * unitsPerMm;
    Drawing::thePass.layout.barBoxHeight = 20 * SettingsModule::thePointFac;  // 20 mm of bars
    Drawing::thePass.layout.codeBoxWidth = 40 * SettingsModule::thePointFac;  // 40 mm wide
    const std::string d = " mm def" + CR;
    struct Case {
        int64_t type;
        std::string want;
    };
    const Case cases[] = {
        {1, "/HBT 2.0000" + d + "/VBT .5000" + d + "/BBX 0.0000" + d + "/BBY 1.2500" + d + "/BBH 21.0000" + d +
                "/BBW 40.0000" + d + "BB" + CR + "LM BT moveto" + CR},
        {2, "/HBT 2.0000" + d + "/VBT .5000" + d + "/BBX 0.0000" + d + "/BBY 0.0000" + d + "/BBH H def" + CR +
                "/BBW 40.0000" + d + "BB" + CR + "LM BT moveto" + CR},
        {3, "/HBT 0.0000" + d + "/VBT .5000" + d + "/BBX 0.0000" + d + "/BBY 1.2500" + d + "/BBH 21.0000" + d +
                "/BBW 40.0000" + d + "HBB" + CR + "LM BT moveto" + CR},
        {0, "LM BT moveto" + CR},
        {-1, "LM BT moveto" + CR},
        {4, "LM BT moveto" + CR},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EPSModule::myEPSbearerbars(Drawing::thePass.layout, c.type), c.want) << c.type;
    Drawing::thePass.layout.bbLeft = 0;
    EXPECT_EQ(EPSModule::myEPSbearerbars(Drawing::thePass.layout, 1).substr(0, 17), "/HBT .0000 mm def");
    // Bearers of no thickness at all (a Data Matrix symbol's) write no block.
    Drawing::thePass.layout.bbTop = 0;
    for (int64_t type : {1, 2, 3})
        EXPECT_EQ(EPSModule::myEPSbearerbars(Drawing::thePass.layout, type), "LM BT moveto" + CR) << type;
}

}  // namespace
