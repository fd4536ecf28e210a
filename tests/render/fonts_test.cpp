// The shipped table's fonts and the add-on's glyph outlines.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "framework/fonts.h"
#include "framework/text.h"
#include "hrc_fixture.h"
#include "render/Pass.h"
#include "render/SymbolPostScript.h"
#include "support/symbol_setup.h"

using namespace hrctest;

TEST(HrcTable, PieceFontsAreFacesOfTheFaceMap) {
    std::ifstream in(std::string(VRX_SOURCE_DIR) + "/Resources/theHRCDa.txt", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string table = ss.str();
    ASSERT_FALSE(table.empty());
    for (const std::string& line : fw::SplitB(table, "\r")) {
        if (line.empty()) continue;
        const int64_t n = fw::ValInt(fw::NthFieldB(line, "\t", 9));
        for (int64_t k = 0; k < n; ++k) {
            const std::string font = fw::NthFieldB(line, "\t", 13 + 9 * k + 8);
            EXPECT_TRUE(fw::fonts::isMapped(font)) << fw::NthFieldB(line, "\t", 4) << " piece " << k << " " << font;
        }
    }
}

TEST_F(HrcTest, AddonOutlinesTakeThisDrawingsMainPosition) {
    HRCModule::theUseOutlines = true;
    Module1::CodeFont = "Dellimar";
    ASSERT_FALSE(EPSModule::myPSextract("1", "Save", "Dellimar").empty()) << "outline library of Dellimar";
    using namespace BarPatternModule;
    Module1::BarHeightSelected = true;
    Drawing::thePass.layout.barWidth = 100;
    Drawing::thePass.layout.barBoxWidth = 50;
    Drawing::thePass.layout.xDimension = 1;
    const std::string addonRec = record(1, "EAN-2 Addon", 1, {"1\t2\t\t2\t0\t0\t5\tDellimar\t3"});
    const std::string mainRec = record(1, "EAN-13", 1, {"1\t3\t\t0\t0\t0\t5\tDellimar\t3"});
    auto drawing = [&](double mainOffset) {
        Drawing::thePass.theAddonState = 1;
        Module1::CodeTypeNumber = 1, Module1::SubTypeNumber = 5, Module1::CodeTypeName = "EAN-2 Addon";
        HRCModule::theHRCinfo = addonRec;
        HRCModule::myHRCsize(vrxtest::handed(), 100, 10, 10, 10, 10, 10, "12");
        Drawing::thePass.postScript.outlines.clear();
        HRCModule::myHRCplotter(vrxtest::handed(), "Addon", "12", Module1::myBarColor, 200, 100);
        Drawing::thePass.theAddonState = 0;
        Module1::SubTypeNumber = 1, Module1::CodeTypeName = "EAN-13";
        HRCModule::theHRCinfo = mainRec;
        Drawing::thePass.layout.addonOffset = mainOffset;
        HRCModule::myHRCsize(vrxtest::handed(), 100, 20, 10, 10, 10, 10, "123");
        Drawing::thePass.postScript.outlines.clear();
        HRCModule::myHRCplotter(vrxtest::handed(), "Main", "123", Module1::myBarColor, 300, 100);
        return Drawing::thePass.postScript.addonOutlines;
    };
    const std::string first = drawing(40);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(drawing(40), first) << "the first drawing already has the settled positions";
    EXPECT_NE(drawing(80), first) << "a moved main symbol moves the add-on's outlines at once";
}
