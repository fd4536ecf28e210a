// Character codes, number reading, the extra-text record helpers and the record lookup.

#include <gtest/gtest.h>

#include "hrc_fixture.h"
#include "render/Pass.h"
#include "support/symbol_setup.h"

using namespace hrctest;

TEST(HrcConversions, MacRomanAndGlyphLookupCodes) {
    struct Case {
        const char* ch;
        int64_t asc, psasc;
    };
    const Case cases[] = {
        {"A", 65, 65},        {"\u00e9", 142, 233}, {"\u20ac", 219, 8364}, {"\u00f3", 151, 243},
        {"\u00db", 243, 219}, {"\u02c7", 255, 255}, {"\u00a4", 0, 164},    {"\u0080", 0, 0},
        {"\u015e", 0, 0},     {"\u2260", 173, 173}, {"\u0131", 245, 245},  {"\u0152", 206, 140},
        {"\u0303", 0, 771},   {"\u0305", 0, 0},     {"\uf8ff", 240, 240},  {"\u00e9a", 142, 233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ch);
        EXPECT_EQ(HRCModule::myAsc(c.ch), c.asc);
        EXPECT_EQ(HRCModule::myPSasc(c.ch), c.psasc);
    }
}

TEST(HrcConversions, NumbersWithCommaOrPoint) {
    for (auto [text, v] : std::vector<std::pair<std::string, double>>{
             {"2,5", 2.5}, {"2.5", 2.5}, {"0,33", 0.33}, {"-1,5", -1.5}, {"", 0.0}, {"abc", 0.0}})
        EXPECT_DOUBLE_EQ(HRCModule::myESR(text), v) << text;
}

TEST(HrcConversions, PassThroughAndHiddenText) {
    EXPECT_EQ(HRCModule::myLimitAsc("Hello", "AE"), "Hello");
    EXPECT_EQ(HRCModule::myLimitAsc("Hello", "ae"), "Hello");
    EXPECT_EQ(HRCModule::myLimitAsc("Hello", ""), "");
    EXPECT_EQ(HRCModule::myLimitAsc("Hello", "AEX"), "");
    EXPECT_TRUE(HRCModule::myHideHRC("Code 128 Subset A"));
    EXPECT_TRUE(HRCModule::myHideHRC("CODE 128 SUBSET A"));
    EXPECT_FALSE(HRCModule::myHideHRC("Code 128 Subset A "));
    EXPECT_FALSE(HRCModule::myHideHRC("Code 128 Subset B"));
    EXPECT_FALSE(HRCModule::myHideHRC(""));
}

TEST(HrcConversions, StoredExtraTextRotation) {
    const std::string ten = "0\t0\tHello\t1\t0\t-1.5\t6\tHelvetica\t10\tx";
    struct Case {
        std::string stored;
        std::string result;
        int64_t rotation;
    };
    const Case cases[] = {
        {ten + "\t3", ten, 3},
        {ten, "", 0},
        {"", "", 0},
        {ten + "\t", ten, 0},
        {ten + "\t2.9", ten, 2},
        {ten + "\tx", ten, 0},
        {ten + "\t3\tmore", ten, 3},
        // a damaged stored value is no quarter turn: unturned
        {ten + "\t-1", ten, 0},
        {ten + "\t7", ten, 0},
        {ten + "\t1e99", ten, 0},
    };
    for (const Case& c : cases) {
        state::theDesign.texts.rotation1 = 5;
        state::theDesign.texts.rotation2 = 9;
        EXPECT_EQ(HRCModule::myETrotStrip(state::theDesign.texts, c.stored, 1), c.result) << c.stored;
        EXPECT_EQ(state::theDesign.texts.rotation1, c.rotation) << c.stored;
        EXPECT_EQ(state::theDesign.texts.rotation2, 9) << "the other line is left alone";
    }
    HRCModule::myETrotStrip(state::theDesign.texts, ten + "\t2", 7);
    EXPECT_EQ(state::theDesign.texts.rotation2, 2) << "any line but 1 is line 2";
}

TEST(HrcConversions, RotationAnglesOfTheExtraTexts) {
    for (auto [q, angle] : std::vector<std::pair<int64_t, float>>{
             {0, 0.0f}, {1, 1.5707958f}, {2, 3.1415915f}, {3, 4.712387f}, {4, 0.0f}, {-1, 0.0f}}) {
        state::theDesign.texts.rotation1 = q;
        EXPECT_FLOAT_EQ(HRCModule::myHRCrotation(state::theDesign, 1), angle) << q;
    }
    state::theDesign.texts.rotation1 = 1;
    EXPECT_EQ(HRCModule::myHRCrotation(state::theDesign, 0), 0.0f);
    EXPECT_EQ(HRCModule::myHRCrotation(state::theDesign, 3), 0.0f);
}

TEST(HrcConversions, ExtraTextLineOfAPiece) {
    Module1::ET1CheckFlag = "0";
    Module1::ET2CheckFlag = "1";
    Module1::ET1flag = false;
    Module1::ET2flag = true;
    Drawing::thePass.theAddonState = 0;
    EXPECT_EQ(HRCModule::myHRCident(vrxtest::handed(), 17), 2);
    Drawing::thePass.theAddonState = 1;
    EXPECT_EQ(HRCModule::myHRCident(vrxtest::handed(), 17), 0);
    EXPECT_EQ(HRCModule::myHRCident(vrxtest::handed(), 18), 2) << "whatever the pass";
    Drawing::thePass.theAddonState = 0;
    Drawing::thePass.text.HRCPd_i = 5;
    EXPECT_EQ(HRCModule::myHRCident(vrxtest::handed(), 0), 0);
    Drawing::thePass.text.HRCPd_i = 17;
    EXPECT_EQ(HRCModule::myHRCident(vrxtest::handed(), 0), 2);
    EXPECT_TRUE(HRCModule::myOutlineList("tReVaNoR"));
    EXPECT_FALSE(HRCModule::myOutlineList("Trevanor "));
    EXPECT_FALSE(HRCModule::myOutlineList(""));
}
