// HRCModule's tables: the base-font table, the font check of a record and the
// record lookup.

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "state/FontTables.h"
#include "state/HRCTables.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"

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

// A text record whose pieces' base fonts are these (field 8 of each piece's nine).
std::string recordOf(const std::vector<std::string>& fonts) {
    std::string r = "1\t\t\tX\t\t\t0\t0\t" + std::to_string(fonts.size()) + "\t\t\t1\t";
    for (const std::string& f : fonts) r += "\t0\t0\t\t0\t0\t0\t0\t" + f + "\t0";
    return r;
}

}  // namespace

TEST(HrcTables, BaseFontTable) {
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

TEST(HrcTables, FontCheckNamesMissingFaces) {
    SettingsModule::mySetStyles();
    fontTable({{"Arial", "ArialMT", "Arial", "OFF", "OFF", "OFF"},
               {"Arial Bold Italic", "Arial-BoldItalicMT", "Arial", "OFF", "OFF", "ON"}});
    const std::string rec = recordOf({"Dellimar", "arial", "Arial Bold", "Arial Bold Italic", "Dellimar"});
    EXPECT_EQ(HRCModule::myHRCfontCheck(rec), "Dellimar,Arial Bold,Dellimar");
    EXPECT_EQ(HRCModule::myHRCfontCheck(""), "");
}

TEST(HrcTables, RecordLookup) {
    Module1::theSep = "\t";
    Module1::HRCDataVar =
        "1\ta\tb\tEAN-13\tfirst\r1\ta\tb\tEAN-13\tsecond\r\n1\ta\tb\tEAN-8\tcrlf\r"
        "01\ta\tb\tUPC-A\tpadded\r4\ta\tb\tUPC-A\tupc\r5\tx\ty\tCode 39";
    EXPECT_EQ(HRCModule::myHRCparser(1, "ean-13"), "1\ta\tb\tEAN-13\tfirst");
    EXPECT_EQ(HRCModule::myHRCparser(1, "EAN-8"), "") << "a line after CR LF starts with a line feed";
    EXPECT_EQ(HRCModule::myHRCparser(4, "UPC-A"), "4\ta\tb\tUPC-A\tupc");
    EXPECT_EQ(HRCModule::myHRCparser(5, "Code 39"), "5\tx\ty\tCode 39") << "last line without CR";
    EXPECT_EQ(HRCModule::myHRCparser(7, "Code 39"), "");
    Module1::HRCDataVar.clear();
    EXPECT_EQ(HRCModule::myHRCparser(1, ""), "");
}
