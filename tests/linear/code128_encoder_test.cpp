// The Code 128 encoder: run lists, the automatic choice of start character and
// code set C runs (the standard's worked examples), the Subset A value lists,
// and the symbol with its bars and spaces. It reads no module state, so these
// tests also run in the program that links the encoders alone.

#include <gtest/gtest.h>

#include <string>
#include <stdexcept>
#include <vector>

#include "framework/text.h"
#include "symbols/linear/Code128Encoder.h"

using namespace BarPatternModule;

namespace {

const std::string F = "\xC2\xB9";  // FNC1

// "a b c" → "a\tb\tc"
std::string tabs(const std::string& spaced) { return fw::ReplaceAll(spaced, " ", "\t"); }

c128::Request automatic(const std::string& data, bool minimize = true, bool fnc1Start = false) {
    c128::Request r;
    r.data = data;
    r.minimizeLength = minimize;
    r.fnc1Start = fnc1Start;
    return r;
}

c128::Request subsetA(const std::string& valueList) {
    c128::Request r;
    r.variant = c128::Variant::SubsetA;
    r.valueList = valueList;
    return r;
}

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
        {"\xC3\x9A", "\tA1"},  // code point 218 is an ordinary character here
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

// The symbol character patterns as the standard's table prints them: bar,
// space, bar, space, bar, space widths in modules (the stop with its closing bar).
TEST(Code128Symbol, SymbolCharacterPatterns) {
    const struct {
        int64_t value;
        std::string widths;
    } cases[] = {
        {0, "212222"},   {1, "222122"},   {2, "222221"},   {16, "123122"},  {33, "111323"},   {64, "111422"},
        {95, "114113"},  {97, "411113"},  {98, "411311"},  {99, "113141"},  {100, "114131"},  {101, "311141"},
        {102, "411131"}, {103, "211412"}, {104, "211214"}, {105, "211232"}, {106, "2331112"},
    };
    for (const auto& c : cases) EXPECT_EQ(c128::pattern(c.value), c.widths) << c.value;
    // Every character spans 11 modules, the stop 13.
    for (int64_t v = 0; v <= 106; ++v) {
        int64_t modules = 0;
        for (char w : c128::pattern(v)) modules += w - '0';
        EXPECT_EQ(modules, v == 106 ? 13 : 11) << v;
    }
    EXPECT_THROW(c128::pattern(107), std::out_of_range);
    EXPECT_THROW(c128::pattern(-1), std::out_of_range);
}

// Worked examples: the symbol characters with the check character the
// standard's weighted modulo-103 sum gives, and the bars of a whole symbol.
TEST(Code128Symbol, WorkedExamples) {
    const struct {
        const char* what;
        c128::Request request;
        std::vector<int64_t> values;
    } cases[] = {
        // "AIM1234": Start B, A I M, CODE C, 12 34; check 87.
        {"AIM1234", automatic("AIM1234"), {104, 33, 41, 45, 99, 12, 34, 87, 106}},
        // "HI345678" from Start A: H I, CODE C, 34 56 78; check 67.
        {"HI345678", subsetA("A40,A41,C34,C56,C78,"), {103, 40, 41, 99, 34, 56, 78, 67, 106}},
        // "PJJ123C" in code set A throughout; check 54.
        {"PJJ123C", subsetA("A48,A42,A42,A17,A18,A19,A35,"), {103, 48, 42, 42, 17, 18, 19, 35, 54, 106}},
        // Code set B "abcdef": check 97 (1539 mod 103); code set C "345678": check 73.
        {"abcdef", automatic("abcdef"), {104, 65, 66, 67, 68, 69, 70, 97, 106}},
        {"345678", automatic("345678"), {105, 34, 56, 78, 73, 106}},
        // GS1-128: FNC1 in first position after Start C, then the element string
        // (01)09501101530003; the FNC1 is added when the data lacks it.
        {"GS1", automatic("0109501101530003", true, true), {105, 102, 1, 9, 50, 11, 1, 53, 0, 3, 71, 106}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const c128::Symbol s = c128::encode(c.request);
        EXPECT_EQ(s.error, "");
        EXPECT_EQ(s.values, c.values);
    }

    // "AIM1234" module by module: Start B, A, I, M, CODE C, 12, 34, check 87, stop.
    const c128::Symbol s = c128::encode(automatic("AIM1234"));
    EXPECT_EQ(s.modules(), std::string("11010010000") + "10100011000" + "11000100010" + "10111011000" + "10111011110" +
                               "10110011100" + "10001011000" + "11110010100" + "1100011101011");
    EXPECT_EQ(s.widths().size(), 9u * 6 + 1);
}

// The human-readable line shows the text without its FNC1 characters: a
// GS1-128 symbol encodes the element string but shows what was entered.
TEST(Code128Symbol, HumanReadableTextAndCodeData) {
    c128::Request r;
    r.data = "0112345678901231";
    r.fnc1Start = true;
    r.humanReadable = "\xC2\xB9(01)12345678901231";
    const c128::Symbol s = c128::encode(r);
    EXPECT_EQ(s.text, "(01)12345678901231");
    // The document keeps a code set C pair as its two digits.
    EXPECT_EQ(s.codeData, tabs("105 102 01 12 34 56 78 90 12 31 74 106"));

    EXPECT_EQ(c128::encode(automatic("AB" + F + "12")).text, "AB12");
    // Without Minimize Length every character goes into code set B.
    EXPECT_EQ(c128::encode(automatic("1234", false)).values, (std::vector<int64_t>{104, 17, 18, 19, 20, 88, 106}));
}

TEST(Code128Symbol, DataWithoutCode128FormGivesNoSymbol) {
    const c128::Request requests[] = {
        automatic("A\xC3\xA9"),  // é has no code set B value
        subsetA("fail"),         // the keyboard's restore failed
        subsetA(""),             // nothing to encode
    };
    for (const auto& r : requests) {
        const c128::Symbol s = c128::encode(r);
        EXPECT_FALSE(s.ok()) << r.data << r.valueList;
        EXPECT_TRUE(s.values.empty());
        EXPECT_EQ(s.modules(), "");
    }
}
