// The Code 128 encoders: run lists, the automatic choice of start character and
// code set C runs (the standard's worked examples), the Subset A value lists,
// the data preparation of the Code 128 code types, and the Full ASCII
// conversion of Code 39.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/text.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/Code128.h"
#include "symbols/linear/FullASCIIModule.h"
#include "ui/keyboard/C128Keyboard.h"

using namespace BarPatternModule;

namespace {

const std::string F = "\xC2\xB9";   // FNC1

// "a b c" → "a\tb\tc"
std::string tabs(const std::string& spaced) { return fw::ReplaceAll(spaced, " ", "\t"); }

std::string encode(const std::string& data, bool minimize) {
    const C128Codewords r = myC128Encode(myC128Format(data), data, minimize);
    EXPECT_EQ(r.error, "") << data;
    return r.list;
}

}  // namespace

TEST(Code128Runs, ClassesAndLengths) {
    const struct {
        std::string data, runs;
    } cases[] = {
        {"", ""},
        {"AB" + F + "12345", "\tA2\tC1\tN5"},
        {"Code 128", "\tA5\tN3"},
        {"1234AB", "\tN4\tA2"},
        {"A1B2", "\tA1\tN1\tA1\tN1"},
        {F + F, "\tC2"},
        {"1234567890123456", "\tN16"},
        {"\xC3\x9A", "\tA1"},   // code point 218 is an ordinary character here
    };
    for (const auto& c : cases) EXPECT_EQ(myC128Format(c.data), tabs(c.runs)) << c.data;
}

TEST(Code128Codewords, ShortestStartAndCodeSetCRuns) {
    // Minimize Length on: the published examples of start code and code set C choice.
    const struct {
        std::string data, list;
    } cases[] = {
        {"", "104 1 106"},
        {"5", "104 21 22 106"},
        {"123", "104 17 18 19 8 106"},
        {"1234", "105 12 34 82 106"},
        {"12345", "105 12 34 100 21 54 106"},
        {"123456789", "105 12 34 56 78 100 25 79 106"},
        {"12345AB", "105 12 34 100 21 33 34 11 106"},
        {"AB12345", "104 33 34 17 99 23 45 7 106"},
        {"AB12345CD", "104 33 34 17 99 23 45 100 35 36 75 106"},
        {F + "0112345678901231", "105 102 01 12 34 56 78 90 12 31 74 106"},
        {F + "12345", "105 102 12 34 100 21 14 106"},
        {F + "12AB", "104 102 17 18 33 34 81 106"},
        {"1234" + F + "56AB", "105 12 34 102 56 100 33 34 3 106"},
        {"1234" + F + "5AB", "105 12 34 102 100 21 33 34 93 106"},
        {"1234" + F + "123", "105 12 34 102 12 100 19 20 106"},
        {"a" + F + "12345678", "104 65 102 99 12 34 56 78 19 106"},
        {"AB" + F + "123", "104 33 34 102 17 18 19 62 106"},
        {F, "105 102 1 106"},
        {F + F + "AB", "105 102 102 100 33 34 86 106"},
    };
    for (const auto& c : cases) EXPECT_EQ(encode(c.data, true), tabs(c.list)) << c.data;
}

TEST(Code128Codewords, CodeSetBOnlyWithoutMinimizeLength) {
    EXPECT_EQ(encode("1234", false), tabs("104 17 18 19 20 88 106"));
    EXPECT_EQ(encode(F, false), tabs("104 102 0 106"));
    EXPECT_EQ(encode("", false), tabs("104 1 106"));
}

TEST(Code128Codewords, CharacterWithoutCodewordIsAnError) {
    // A control character or a letter beyond ASCII has no code set B value: the
    // encoder must not write it as 0 (a space).
    for (const std::string& data : {std::string("AB\x01"), std::string("12\xC3\xA9"), std::string("\t1234")}) {
        for (bool minimize : {true, false}) {
            const C128Codewords r = myC128Encode(myC128Format(data), data, minimize);
            EXPECT_EQ(r.list, "") << data;
            EXPECT_NE(fw::InStr(r.error, "is not allowed in this bar code"), 0) << data;
        }
    }
}

TEST(Code128SubsetA, ValueListsToCodewords) {
    const struct {
        std::string list, codewords;
    } cases[] = {
        {"A33,A34,B65,", "103 33 34 100 65 43 106"},
        {"A64,A65,A66,", "103 64 65 66 83 106"},
        {"B65,C12,A0,", "103 100 65 99 12 101 0 50 106"},
        {"A33,", "103 33 33 106"},
        {" A33 , B65 ,", "103 33 100 65 16 106"},
        {"A05,", "103 05 5 106"},
        // SHIFT: no switch codeword between it and the character it shifts,
        // whichever set that character's letter names.
        {"A64,A98,A64,", "103 64 98 64 40 106"},
        {"A33,A98,B66,A35,", "103 33 98 66 35 52 106"},
        {"B65,A98,A64,B66,", "103 100 65 101 98 64 100 66 41 106"},
    };
    for (const auto& c : cases) {
        const C128Codewords r = myC128EncodeA(c.list);
        EXPECT_EQ(r.error, "") << c.list;
        EXPECT_EQ(r.list, tabs(c.codewords)) << c.list;
    }
}

TEST(Code128SubsetA, FailedOrDamagedValueListIsAnError) {
    // Besides damaged lists: no value at all (an empty symbol), a code set
    // switch as data (the values after it would read as other characters), a
    // SHIFT with nothing to shift.
    for (const std::string list : {"fail", "A33,Axy,", "A33,B200,", "A33,,", "", "A33", "A99,A33,", "A100,A33,",
                                   "B65,B101,", "A33,A98,", "A98,A102,", "A98,A98,A33,"}) {
        const C128Codewords r = myC128EncodeA(list);
        EXPECT_EQ(r.list, "") << list;
        EXPECT_NE(r.error, "") << list;
    }
}

TEST(Code128SubsetA, ValueListOfTypedText) {
    EXPECT_EQ(myC128ValueListOf("A\x09z_"), "A33,A73,B90,A63,");
    EXPECT_EQ(myC128ValueListOf("\xC3\xA9"), "fail");
}

TEST(Code128Preparation, FNC1InFrontOnceAndTheEncodedText) {
    Module1::MinImizeLength = 1;
    Module1::theSep = "\t";
    // Sub-type 2 outside the GS1 variants: the FNC1 put in front is encoded too,
    // and a second run changes nothing.
    Module1::CodeTypeName = "GS1-128";
    Module1::SubTypeNumber = 2;
    theBarCodeString = "0112345678901231";
    EXPECT_EQ(myC128Prepare(), 12);
    EXPECT_EQ(theBarCodeString, F + "0112345678901231");
    EXPECT_EQ(theFree128String, theBarCodeString);
    const std::string first = theCodeData;
    EXPECT_EQ(myC128Prepare(), 12);
    EXPECT_EQ(theCodeData, first);
    EXPECT_EQ(theBarCodeString, F + "0112345678901231");

    // A GS1 variant encodes the verifier's element string, not the entered text.
    Module1::CodeTypeName = "GS1-128 Freeform";
    theBarCodeString = "(01)12345678901231";
    theFree128String = "0112345678901231";
    myC128Prepare();
    EXPECT_EQ(theFree128String, F + "0112345678901231");
    EXPECT_EQ(theCodeData, tabs("105 102 01 12 34 56 78 90 12 31 74 106"));

    // Plain Code 128.
    Module1::CodeTypeName = "Code 128";
    Module1::SubTypeNumber = 1;
    theBarCodeString = "AB12345";
    EXPECT_EQ(myC128Prepare(), 9);
    EXPECT_EQ(theFree128String, "AB12345");
}

TEST(Code128Preparation, SubsetAEncodesKeyboardOrBatchRecord) {
    Module1::CodeTypeName = "Code 128 Subset A";
    Module1::SubTypeNumber = 1;
    theBarCodeString = "AB";
    C128Keyboard::C128FontMap = "A33,A34,";
    EXPECT_EQ(myC128Prepare(), 5);
    EXPECT_EQ(theCodeData, tabs("103 33 34 101 106"));
    EXPECT_EQ(theFree128String, "AB");

    // A batch record brings its own data: not the keyboard's list.
    const std::string record = "CD";
    EXPECT_EQ(myC128Prepare(&record), 5);
    EXPECT_EQ(theCodeData, tabs("103 35 36 4 106"));

    // A failed keyboard restore is a data error, not an empty symbol.
    C128Keyboard::C128FontMap = "fail";
    EXPECT_EQ(myC128Prepare(), 0);
    EXPECT_EQ(theCodeData, "");
    EXPECT_NE(theC128Error, "");
}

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
    EXPECT_NE(fw::InStrB(set3, "\xE2\x82\xAC"), 0);   // the euro sign at 0x80

    theC39FullASCIIDelSetting = "%T";
    const struct {
        int64_t code;
        std::string form;
    } cases[] = {{0, "%U"},  {1, "$A"},  {26, "$Z"}, {27, "%A"}, {31, "%E"},  {32, " "},   {33, "/A"},
                 {44, "/L"}, {45, "-"},  {46, "."},  {47, "/O"}, {48, "0"},   {57, "9"},   {58, "/Z"},
                 {59, "%F"}, {63, "%J"}, {64, "%V"}, {65, "A"},  {90, "Z"},   {91, "%K"},  {95, "%O"},
                 {96, "%W"}, {97, "+A"}, {122, "+Z"}, {123, "%P"}, {126, "%S"}, {127, "%T"}, {-1, ""},
                 {128, ""}};
    for (const auto& c : cases) EXPECT_EQ(myC39FullASCIILookup(c.code), c.form) << c.code;
}

TEST(FullASCII, TextAndCodeListConversions) {
    using namespace FullASCIIModule;
    theC39FullASCIIDelSetting = "%T";
    EXPECT_EQ(myC39FullASCIIConvert(1, ""), "");
    EXPECT_EQ(myC39FullASCIIConvert(1, "Ab-"), "A+B-");
    EXPECT_EQ(myC39FullASCIIConvert(1, "a.b"), "+A.+B");
    EXPECT_EQ(myC39FullASCIIConvert(1, "A\xC3\xA9" "B"), "AB");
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
