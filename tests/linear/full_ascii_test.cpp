// The Full ASCII conversion of Code 39.

#include <gtest/gtest.h>

#include <string>

#include "framework/text.h"
#include "symbols/linear/FullASCIIModule.h"

TEST(FullASCII, SetsAndLookups) {
    using namespace FullASCIIModule;
    const std::string set1 = myMakeFullASCIISet(1);
    ASSERT_EQ(set1.size(), 128u);
    EXPECT_EQ(set1.front(), '\x7F');
    EXPECT_EQ(set1.back(), '\0');
    EXPECT_EQ(myMakeFullASCIISet(2), "0123456789,");
    EXPECT_EQ(myMakeFullASCIISet(0), "");
    EXPECT_EQ(myMakeFullASCIISet(4), "");
    // Windows Latin-1 without its undefined code points.
    const std::string set3 = myMakeFullASCIISet(3);
    EXPECT_EQ(fw::Len(set3), 251);
    EXPECT_EQ(fw::InStrB(set3, "\xC2\x81"), 0);
    EXPECT_EQ(fw::InStrB(set3, "\xC2\x9D"), 0);
    EXPECT_NE(fw::InStrB(set3, "\xE2\x82\xAC"), 0);  // the euro sign at 0x80

    theC39FullASCIIDelSetting = "%T";
    const struct {
        int64_t code;
        std::string form;
    } cases[] = {{0, "%U"},   {1, "$A"},   {26, "$Z"},  {27, "%A"}, {31, "%E"}, {32, " "},  {33, "/A"}, {44, "/L"},
                 {45, "-"},   {46, "."},   {47, "/O"},  {48, "0"},  {57, "9"},  {58, "/Z"}, {59, "%F"}, {63, "%J"},
                 {64, "%V"},  {65, "A"},   {90, "Z"},   {91, "%K"}, {95, "%O"}, {96, "%W"}, {97, "+A"}, {122, "+Z"},
                 {123, "%P"}, {126, "%S"}, {127, "%T"}, {-1, ""},   {128, ""}};
    for (const auto& c : cases) EXPECT_EQ(myC39FullASCIILookup(c.code), c.form) << c.code;
}

TEST(FullASCII, TextAndCodeListConversions) {
    using namespace FullASCIIModule;
    theC39FullASCIIDelSetting = "%T";
    EXPECT_EQ(myC39FullASCIIConvert(1, ""), "");
    EXPECT_EQ(myC39FullASCIIConvert(1, "Ab-"), "A+B-");
    EXPECT_EQ(myC39FullASCIIConvert(1, "a.b"), "+A.+B");
    EXPECT_EQ(myC39FullASCIIConvert(1,
                                    "A\xC3\xA9"
                                    "B"),
              "AB");
    theC39FullASCIIDelSetting = "%Z";
    EXPECT_EQ(myC39FullASCIIConvert(1, "x\x7F"), "+X%Z");
    theC39FullASCIIDelSetting = "%T";

    const struct {
        std::string list, result, substitute;
    } cases[] = {
        {"65,66,67", "ABC", "ABC"},
        {"0,13,127", "%U$M%T", "   "},
        {"72,105", "H+I", "Hi"},
        {"065", "A", "A"},
        {"127", "%T", " "},
        {"65,,66", "An invalid character was entered. ", "A"},
        {",65", "An invalid character was entered. ", ""},
        {"65,", "An invalid character was entered. ", "A"},
        {"128", "An invalid value was entered. 128", ""},
        {"99999999999999999999999", "An invalid value was entered. 99999999999999999999999", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(myC39FullASCIIConvert(2, c.list), c.result) << c.list;
        EXPECT_EQ(theC39FullASCIISubstitute, c.substitute) << c.list;
    }
    EXPECT_EQ(myC39FullASCIIConvert(3, "65"), "");
}
