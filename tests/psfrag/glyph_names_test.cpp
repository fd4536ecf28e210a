// Glyph names of text written as "glyphshow".
#include <gtest/gtest.h>

#include "output/EPSModule.h"
#include "render/HRCModule.h"

namespace {

const std::string CR = "\r";

TEST(GlyphNames, OctalFields) {
    struct Case {
        const char* octal;
        const char* decimal;
    };
    const Case cases[] = {{"101", "65"}, {"040", "32"}, {"377", "255"}, {"", "0"}, {"7", "7"}, {"1x", "8"}};
    for (const auto& c : cases) EXPECT_EQ(EPSModule::myOcttoDec(c.octal), c.decimal) << c.octal;
}

TEST(GlyphNames, TableFromTheResourceText) {
    const std::string text =
        "A\tA\t101\t101\t101\r\n1\tone\t061\t061\t061\nx\tfirst\t-\t-\t170\nx\tsecond\t-\t-\t170\n"
        "\tnocode\t-\t-\t-\nE\tEuroWrong\t-\t-\t200\nshort\tshort";
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulateFrom(text));
    const auto& t = EPSModule::PSglyphNameArray;
    EXPECT_EQ(t.Ubound1(), 5);
    EXPECT_EQ(t.at(3, 1), "65");
    EXPECT_EQ(t.at(2, 2), "");  // the empty line a CR LF leaves
    EXPECT_EQ(t.at(5, 6), "-");
    EXPECT_EQ(EPSModule::myPSglyphName(65), "A");
    EXPECT_EQ(EPSModule::myPSglyphName(120), "first");  // the nearer line wins
    EXPECT_EQ(EPSModule::myPSglyphName(128), "Euro");   // corrections come first
    EXPECT_EQ(EPSModule::myPSglyphName(8364), "Euro");
    EXPECT_EQ(EPSModule::myPSglyphName(160), "space");
    EXPECT_EQ(EPSModule::myPSglyphName(0), "");
    EXPECT_EQ(EPSModule::myPSglyphName(66), "");
    EXPECT_EQ(EPSModule::myStringToName("A1", false), "/A glyphshow" + CR + "/one glyphshow" + CR);
    EXPECT_EQ(EPSModule::myStringToName("ZZ", false), "");
    EXPECT_EQ(EPSModule::myStringToName("A\xE2\x82\xAC", false), "/A glyphshow" + CR + "/Euro glyphshow" + CR);
}

TEST(GlyphNames, CorrectionTable) {
    struct Case {
        int64_t code;
        const char* name;
    };
    const Case cases[] = {{128, "Euro"},         {160, "space"},     {180, "acute"},    {184, "cedilla"},
                          {807, "cedilla"},      {774, "breve"},     {776, "dieresis"}, {172, ""},
                          {779, "hungarumlaut"}, {8260, "fraction"}, {771, "tilde"},    {808, "ogonek"}};
    for (const auto& c : cases) EXPECT_EQ(EPSModule::myPSglypNameCorrect(c.code), c.name) << c.code;
}

TEST(GlyphNames, ShippedTableNamesLettersAndDigits) {
    if (!EPSModule::myPSglyphNameArrayPopulate() || EPSModule::PSglyphNameArray.Ubound2() < 2)
        GTEST_SKIP() << "plrmCharSet.txt is not in this bundle";
    EXPECT_EQ(EPSModule::myStringToName("A1", false), "/A glyphshow" + CR + "/one glyphshow" + CR);
    EXPECT_EQ(EPSModule::myStringToName("\xC3\xA9", false), "/eacute glyphshow" + CR);
    // Outside extra texts a character looks up by its code point, which has no
    // line for "\xC5\x92"; in an extra text it looks up by its glyph code 140.
    EXPECT_EQ(EPSModule::myStringToName("\xC5\x92", false), "");
    EXPECT_EQ(EPSModule::myStringToName("\xC5\x92", true), "/OE glyphshow" + CR);
}

}  // namespace
