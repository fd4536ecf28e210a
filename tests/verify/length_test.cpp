// Length messages of the data and the add-on, and the once-per-cycle guards.

#include "VerifyTestSupport.h"

namespace {

using verifytest::VerifyTest;

struct LengthCase {
    const char* label;
    int64_t family, minChars, maxChars, addonMin, addonMax, addonSubType;
    const char* data;
    const char* addon;
    std::vector<std::string> expected;
};

class LengthRules : public VerifyTest {};

TEST_F(LengthRules, MessagesPerRule) {
    const LengthCase cases[] = {
        {"fixed too short", 1, 13, 13, 0, 0, 0, "123456789012", "", {"The barcode must contain 13 digits"}},
        {"fixed too long", 1, 13, 13, 0, 0, 0, "12345678901234", "", {"The barcode must contain 13 digits"}},
        {"range, two blanks before digits",
         5,
         1,
         20,
         0,
         0,
         0,
         "1234567890123456789012345",
         "",
         {"The barcode must contain between 1 and 20  digits"}},
        {"ITF range, too long and odd",
         2,
         2,
         6,
         0,
         0,
         0,
         "1234567",
         "",
         {"The barcode must contain between 2 and 6  digits", "The barcode must contain an even number of digits"}},
        {"short data, short fixed add-on",
         1,
         13,
         13,
         5,
         5,
         6,
         "123",
         "123",
         {"The barcode must contain 13 digits", "The addon code must contain 5 digits"}},
        {"add-on range too long and odd: only the range line",
         1,
         13,
         13,
         2,
         6,
         2,
         "1234567890123",
         "1234567",
         {"The addon code must contain between 2 and 6  digits"}},
        {"odd add-on within range, called for the data",
         1,
         13,
         13,
         2,
         6,
         2,
         "12",
         "123",
         {"The barcode must contain 13 digits", "The addon code must contain an even number of digits"}},
        {"no add-on row ignores the add-on field",
         1,
         13,
         13,
         0,
         0,
         0,
         "12",
         "whatever",
         {"The barcode must contain 13 digits"}},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.label);
        Module1::CodeTypeNumber = c.family;
        Module1::MinChars = c.minChars;
        Module1::MaxChars = c.maxChars;
        Module1::BCLen = c.maxChars;
        Module1::AddonMinChars = c.addonMin;
        Module1::AddonMaxChars = c.addonMax;
        Module1::AddonSubType = c.addonSubType;
        Module1::OKtoCheckLengthAgain = true;
        Module1::OKtoCheckAddonAgain = true;
        APP::DataField_prf = c.data;
        APP::AddonField_prf = c.addon;
        verify::theDrawnLines.clear();
        Module1::DataLengthErrorWarning(g(), in());
        EXPECT_EQ(lines(), c.expected);
        EXPECT_EQ(Module1::MyBadCharCount, int64_t(c.expected.size()));
        for (size_t i = 0; i < verify::theDrawnLines.size(); ++i) {
            EXPECT_EQ(verify::theDrawnLines.at(i).x, 10);
            EXPECT_EQ(verify::theDrawnLines.at(i).y, 20.0 + 20.0 * double(i));
            EXPECT_EQ(verify::theDrawnLines.at(i).size, 10.0f);
        }
    }
}

TEST_F(LengthRules, SecondCallInTheCycleDrawsNothing) {
    Module1::CodeTypeNumber = 1;
    Module1::MinChars = Module1::MaxChars = Module1::BCLen = 13;
    Module1::AddonMinChars = Module1::AddonMaxChars = 0;
    APP::DataField_prf = "12";
    Module1::OKtoCheckLengthAgain = true;
    Module1::DataLengthErrorWarning(g(), in());
    EXPECT_EQ(Module1::MyBadCharCount, 1);
    EXPECT_FALSE(Module1::OKtoCheckLengthAgain);
    verify::theDrawnLines.clear();
    Module1::DataLengthErrorWarning(g(), in());
    EXPECT_TRUE(lines().empty());
    EXPECT_EQ(Module1::MyBadCharCount, 0);
}

// The picture is white with the message in black: the line is really drawn.
TEST_F(LengthRules, MessageIsDrawnIntoThePicture) {
    g().ForeColor = fw::Color(200, 0, 0);
    g().FillRect(0, 0, 400, 300);
    Module1::CodeTypeNumber = 1;
    Module1::MinChars = Module1::MaxChars = Module1::BCLen = 13;
    Module1::AddonMaxChars = 0;
    APP::DataField_prf = "1";
    Module1::OKtoCheckLengthAgain = true;
    Module1::DataLengthErrorWarning(g(), in());
    const fw::Picture& p = *pict_;
    EXPECT_EQ(p.Pixel(300, 200), fw::colors::White);
    bool dark = false;
    for (int x = 10; x < 200 && !dark; ++x)
        for (int y = 8; y < 24 && !dark; ++y) dark = p.Pixel(x, y).r < 100;
    EXPECT_TRUE(dark);
}

}  // namespace
