// The verification pass over shipped code types: one row per case, each giving
// the code type, data, add-on and settings, and what the pass must leave: the
// lines drawn, the data after it, the Correct and Hyphenate buttons, the beep and
// the painter calls.

#include "VerifyTestSupport.h"
#include "render/Pass.h"

#include "verify/Steps.h"

namespace {

using verifytest::VerifyTest;

enum Setting : int64_t { Verify = 0, AutoCorrect = 1, Ignore = 2 };

struct PassCase {
    const char* codeType;
    const char* data;
    const char* addon;
    int64_t setting;
    bool checkHyphenation;
    std::vector<std::string> lines;
    const char* dataAfter;  // null: unchanged
    bool correct;
    bool hyphenate;
    int64_t beeps;
    size_t paints;
};

const std::string kWrong2 = "The check digit  '2'  is not correct";
const std::string kPZN = "The data, excluding check digit, does not form a valid PZN number";

const PassCase kCases[] = {
    // EAN, UPC, ISSN, ISBN: verify / auto-correct / ignore.
    {"EAN-13", "4006381333931", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"EAN-13", "4006381333932", "", Verify, false, {kWrong2}, nullptr, true, false, 1, 0},
    {"EAN-13", "4006381333932", "", AutoCorrect, false, {}, "4006381333931", false, false, 0, 1},
    {"EAN-13", "4006381333932", "", Ignore, false, {}, nullptr, false, false, 0, 1},
    {"EAN-13", "40063813339", "", Verify, false, {"The barcode must contain 13 digits"}, nullptr, false, false, 0, 0},
    {"EAN-13",
     "400638133393A",
     "",
     Verify,
     false,
     {"The character 'A' is not allowed in this bar code"},
     nullptr,
     false,
     false,
     0,
     0},
    {"EAN-13",
     "4OO6381333931",
     "",
     Verify,
     false,
     {"The character 'O' is not allowed in this bar code", "The character 'O' is not allowed in this bar code"},
     nullptr,
     false,
     false,
     0,
     0},
    {"UPC-E", "1234561", "", AutoCorrect, false, {}, "1234565", false, false, 0, 1},
    {"UPC-E", "1234565", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"ISSN", "0317-847200", "", AutoCorrect, false, {}, "0317-847100", false, false, 0, 1},
    {"ISSN", "0317-847200", "", Verify, false, {kWrong2}, nullptr, true, false, 1, 0},
    {"ISSN",
     "0317-8471x0",
     "",
     Verify,
     false,
     {"'X' can only appear as the 9th character10"},
     nullptr,
     false,
     false,
     0,
     0},
    {"ISBN 10", "0-306-40615-2", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"ISBN 10",
     "0-306-40615-3",
     "",
     Verify,
     false,
     {"The check digit  '3'  is not correct"},
     nullptr,
     true,
     false,
     1,
     0},
    {"ISBN 13", "978-0-306-40615-7", "", Verify, true, {}, nullptr, false, false, 0, 1},
    {"ISBN 13",
     "978-03-06406-15-7",
     "",
     Verify,
     true,
     {"The number you have entered is not correctly hyphenated."},
     nullptr,
     false,
     true,
     0,
     0},
    {"ISBN 13 + 5 Dual",
     "979-0-306-40615-7",
     "12345",
     Verify,
     false,
     {"This code must start with 978"},
     nullptr,
     false,
     false,
     0,
     0},
    // Add-ons: length rule, and two paints when valid.
    {"EAN-13 + 5", "4006381333931", "12345", Verify, false, {}, nullptr, false, false, 0, 2},
    {"EAN-13 + 5",
     "4006381333931",
     "123",
     Verify,
     false,
     {"The addon code must contain 5 digits"},
     nullptr,
     false,
     false,
     0,
     0},
    {"EAN-13 + 5", "4006381333932", "12345", Verify, false, {kWrong2}, nullptr, true, false, 1, 0},
    // ITF of variable length, Code 128, PZN, Intelligent Mail.
    {"ITF-Variable",
     "12345",
     "",
     Verify,
     false,
     {"The barcode must contain an even number of digits"},
     nullptr,
     false,
     false,
     0,
     0},
    {"ITF-Variable", "123456", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"Code 128",
     "AB\xC3\xA9",
     "",
     Verify,
     false,
     {"The character '\xC3\xA9' is not allowed in this bar code"},
     nullptr,
     false,
     false,
     0,
     0},
    {"Code 128", "AB", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"PZN7", "-1234562", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"PZN7", "-1234563", "", AutoCorrect, false, {}, "-1234562", false, false, 0, 1},
    {"PZN7", "-1234540", "", Verify, false, {kPZN}, nullptr, false, false, 1, 0},
    {"PZN7", "-1234540", "", AutoCorrect, false, {kPZN}, nullptr, false, false, 0, 0},
    {"PZN7", "-1234540", "", Ignore, false, {}, nullptr, false, false, 0, 1},
    {"PZN7", "12345402", "", Verify, false, {"The first digit must be a hyphen (-)"}, nullptr, false, false, 0, 0},
    {"Intelligent Mail", "01234567094987654321", "", Verify, false, {}, nullptr, false, false, 0, 1},
    {"Intelligent Mail",
     "05234567094987654321",
     "",
     Verify,
     false,
     {"2nd digit of Barcode Identifier must be 0-4. "},
     nullptr,
     false,
     false,
     0,
     0},
    {"Codabar",
     "A1C2D",
     "",
     Verify,
     false,
     {"C can only be used for the first or last character"},
     nullptr,
     false,
     false,
     0,
     0},
};

class VerifyPassTable : public VerifyTest {
protected:
    void SetUp() override {
        VerifyTest::SetUp();
        ISBNModule::myLoadRangeFiles("978RangeList");
        ISBNModule::myBuildRange(1);
        ISBNModule::theAddonCheck = false;
    }
};

TEST_F(VerifyPassTable, Rows) {
    for (const PassCase& c : kCases) {
        SCOPED_TRACE(std::string(c.codeType) + " / " + c.data + " / setting " + std::to_string(c.setting));
        verifytest::loadCodeType(c.codeType);
        ASSERT_TRUE(fw::eq(Module1::CodeTypeName, c.codeType));
        EXPECT_TRUE(verifytest::gFullLoaderUsed);
        Module1::VerifyMenuSelection = c.setting;
        // The PZN rows load the alphanumeric kind, so their own set with the
        // leading hyphen applies.
        if (fw::eq(fw::Left(c.codeType, 3), "PZN")) { EXPECT_EQ(Module1::DataKind, 1); }
        ISBNModule::CheckHyphenation = c.checkHyphenation;
        paints.clear();
        window().correctEnabled = true;  // the pass must disable it first
        window().hyphenateEnabled = false;
        fw::ResetBeepCount();

        run(c.data, c.addon);

        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(APP::DataField_prf, c.dataAfter ? c.dataAfter : c.data);
        EXPECT_EQ(window().correctEnabled, c.correct);
        EXPECT_EQ(window().hyphenateEnabled, c.hyphenate);
        EXPECT_EQ(fw::BeepCount(), c.beeps);
        EXPECT_EQ(paints.size(), c.paints);
        EXPECT_EQ(verify::LastPassFailed(), c.paints == 0);
        // The main code type is in place after the pass, add-on or not.
        EXPECT_TRUE(fw::eq(Module1::CodeTypeName, c.codeType));
        EXPECT_FALSE(Module1::areWeDoingNormalDrawing_b);
    }
}

}  // namespace
