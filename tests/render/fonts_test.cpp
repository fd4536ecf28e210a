// Base-font table, font check of a record, the shipped table's fonts, and the
// add-on's glyph outlines.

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

namespace {
// Font table rows: name, system-list row, family, bold, italic, bold italic.
void fontTable(const std::vector<std::array<std::string, 6>>& rows) {
    auto& fa = SettingsModule::theFontArray;
    fa.Redim(int64_t(rows.size()), 9);
    auto& ats = EPSModule::theATSlist;
    ats.Redim(int64_t(rows.size()), 12);
    for (size_t i = 0; i < rows.size(); ++i) {
        const int64_t r = int64_t(i) + 1;
        const auto& row = rows.at(i);
        fa.at(r, 1) = row[0];
        fa.at(r, 4) = std::to_string(r);
        fa.at(r, 5) = row[2];
        fa.at(r, 7) = row[3], fa.at(r, 8) = row[4], fa.at(r, 9) = row[5];
        ats.at(r, 2) = row[1];
        ats.at(r, 4) = row[3], ats.at(r, 5) = row[4], ats.at(r, 6) = row[5];
    }
}
}  // namespace

TEST_F(HrcTest, BaseFontTable) {
    fontTable({{"Arial Bold", "Arial-BoldMT", "Arial", "ON", "OFF", "OFF"},
               {"arial", "ArialMT", "Arial", "OFF", "OFF", "OFF"},
               {"Wenlow-Bold", "Wenlow-Bold", "Wenlow", "ON", "OFF", "OFF"},
               {"Garamond", "Garamond-Italic", "Garamond", "OFF", "ON", "OFF"}});
    ASSERT_TRUE(HRCModule::myBaseFonts());
    const auto& t = HRCModule::theBaseFonts;
    EXPECT_EQ(t.at(3, 1), "Arial");
    EXPECT_EQ(t.at(3, 2), "Arial");
    EXPECT_EQ(t.at(3, 3), "ArialMT");
    EXPECT_EQ(t.at(1, 2), "Wenlow-Bold");
    EXPECT_EQ(t.at(1, 3), "Wenlow-Bold");
    EXPECT_EQ(t.at(5, 2), "Garamond") << "installed only in italic: named, no PostScript face";
    EXPECT_EQ(t.at(5, 3), "");
    EXPECT_EQ(t.at(11, 1), "Dellimar");
    EXPECT_EQ(t.at(11, 2), "");
    EXPECT_EQ(t.at(25, 1), "Myriad Pro SemiBold");
    EXPECT_EQ(t.at(26, 1), "");
}

TEST_F(HrcTest, FontCheckNamesMissingFaces) {
    SettingsModule::mySetStyles();
    fontTable({{"Arial", "ArialMT", "Arial", "OFF", "OFF", "OFF"},
               {"Arial Bold Italic", "Arial-BoldItalicMT", "Arial", "OFF", "OFF", "ON"}});
    const std::string rec =
        record(1, "X", 5,
               {"0\t0\t\t0\t0\t0\t0\tDellimar\t0", "0\t0\t\t0\t0\t0\t0\tarial\t0", "0\t0\t\t0\t0\t0\t0\tArial Bold\t0",
                "0\t0\t\t0\t0\t0\t0\tArial Bold Italic\t0", "0\t0\t\t0\t0\t0\t0\tDellimar\t0"});
    EXPECT_EQ(HRCModule::myHRCfontCheck(rec), "Dellimar,Arial Bold,Dellimar");
    EXPECT_EQ(HRCModule::myHRCfontCheck(""), "");
}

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
