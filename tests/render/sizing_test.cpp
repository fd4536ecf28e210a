// Tracking factor, stacked DataBar text and the text margins.

#include <gtest/gtest.h>

#include <cmath>

#include "framework/text.h"
#include "hrc_fixture.h"
#include "render/Pass.h"
#include "support/symbol_setup.h"

using namespace hrctest;

TEST_F(HrcTest, TrackingFactorFollowsTheRatio) {
    struct Case {
        int64_t family;
        std::string data;
        double ratio, initial, x;
        std::string valid;
        double expected;
    };
    const std::string codabar = "0123456789-$:/.+ABCD";
    const Case cases[] = {
        {2, std::string(14, '1'), 3, 2.5, 1, "", 135 / 120.5},
        {2, "", 3, 2.5, 1, "", 9 / 8.5},
        {5, std::string(10, 'A'), 3, 2.5, 1, "", 191.0 / 173.0},
        {5, "ABC", 2.5, 2.5, 1, "", 1.0},
        {9, "A123B", 3, 2, 1, codabar, 126.0 / 102.0},
        {9, "a123b", 3, 2, 1, codabar, 126.0 / 102.0},
        {9, "A123B", 3, 2.5, 72.0 / 25.4 * 0.33, codabar, 118.0 / 107.0},
        {9, "A", 3, 2.5, 0.5, codabar, 14 / 12.5},
        {7, "ABC", 3, 2.5, 1, "", 1.0},
        {11, "ABC", 3, 2.5, 1, "", 1.0},
        {13, "ABC", 3, 2.5, 1, "", 0.0},
        // no X dimension yet: the widths are 0 and the factor stays 1
        {2, "1234", 3, 2.5, 0, "", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.family) + " " + c.data);
        Module1::CodeTypeNumber = c.family;
        Module1::ratio = c.ratio;
        Module1::InitialWNRatio = c.initial;
        Drawing::thePass.layout.xDimension = c.x;
        Drawing::thePass.data = c.data;
        Drawing::thePass.layout.codeData = c.data;
        Drawing::thePass.validChars = c.valid;
        EXPECT_NEAR(HRCModule::myHRCtrack(vrxtest::handed()), c.expected, 1e-12);
    }
}

TEST(HrcStackedRows, RowPacking) {
    struct Case {
        int64_t width;
        std::vector<std::pair<std::string, std::string>> elements;
        std::string rows;  // "|" between rows
    };
    const std::string az = "ABCDEFGHIJKLMNOPQRSTUVWXYZ", ax = az + "ABCDEFGHIJKLMNOPQRSTUVWX";
    const Case cases[] = {
        {18, {}, ""},
        {18, {{"10", "ABCDEFGHIJKLMN"}, {"3103", "000123"}}, "(10)ABCDEFGHIJKLMN|(3103)000123"},
        {36, {{"10", "ABCDEFGHIJKLMN"}, {"3103", "000123"}}, "(10)ABCDEFGHIJKLMN(3103)000123"},
        {18, {{"3103", "000123"}, {"10", "ABCDEFGHIJKL"}}, "(3103)000123|(10)ABCDEFGHIJKL"},
        {18, {{"10", az + "0123456789"}}, "(10)ABCDEFGHIJKLMN|OPQRSTUVWXYZ012345|6789"},
        {18, {{"10", az + "012345"}}, "(10)ABCDEFGHIJKLMN|OPQRSTUVWXYZ012345"},
        {18,
         {{"3103", "000123"}, {"8200", ax}},
         "(3103)000123|(8200)ABCDEFGHIJKL|MNOPQRSTUVWXYZABCD|EFGHIJKLMNOPQRSTUV|WX"},
        {18,
         {{"10", az + "0123456789"}, {"3103", "000123"}},
         "(10)ABCDEFGHIJKLMN|OPQRSTUVWXYZ012345|6789|(3103)000123"},
        {6, {{"3103", "12"}}, "(3103)|12"},
        {9, {{"10", "12"}, {"3103", "0"}, {"12345678", "9"}, {"11", "1"}}, "(10)12|(3103)0|(11)1"},
        {18, {{"10", ""}}, "(10)"},
        {0, {{"10", "1"}}, ""},
    };
    for (const Case& c : cases) {
        auto& d = AI_Module::theData_s;
        d.Redim(int64_t(c.elements.size()), 3);
        for (size_t i = 0; i < c.elements.size(); ++i) {
            d.at(int64_t(i) + 1, 1) = c.elements.at(i).first;
            d.at(int64_t(i) + 1, 2) = c.elements.at(i).second;
        }
        EXPECT_EQ(fw::ReplaceAllB(HRCModule::myHRCStack(AI_Module::theProfile, c.width), "\r", "|"), c.rows)
            << c.width << " " << c.rows;
    }
}

TEST_F(HrcTest, StackedRecordPiecesPerRow) {
    const std::string rec = record(12, "GS1-Databar Expanded Stacked", 1, {"1\t0\t\t0\t0\t3.50\t6\tOCR-B\t3.9"});
    auto& d = AI_Module::theData_s;
    d.Redim(2, 3);
    d.at(1, 1) = "10", d.at(1, 2) = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    d.at(2, 1) = "3103", d.at(2, 2) = "000123";
    Module1::theHideHRC = false;
    const std::string out =
        HRCModule::myStackHack("gs1-databar expanded stacked", rec, 2, AI_Module::theProfile, Module1::theHideHRC);
    EXPECT_EQ(fw::CountFieldsB(out, "\t"), 166);
    EXPECT_EQ(fw::NthFieldB(out, "\t", 9), "4");
    for (auto [piece, y, text] :
         std::vector<std::tuple<int, std::string, std::string>>{{0, "3.5", "(10)ABCDEFGHIJKLMN"},
                                                                {1, "7", "OPQRSTUVWXYZ012345"},
                                                                {2, "10.5", "6789"},
                                                                {3, "14", "(3103)000123"}}) {
        EXPECT_EQ(fw::NthFieldB(out, "\t", 13 + 9 * piece + 3), text);
        EXPECT_EQ(fw::NthFieldB(out, "\t", 13 + 9 * piece + 6), y);
        EXPECT_EQ(fw::NthFieldB(out, "\t", 13 + 9 * piece + 8), "OCR-B");
    }
    // seventeen rows: every row keeps a piece and one blank piece follows
    d.Redim(17, 3);
    for (int i = 1; i <= 17; ++i) d.at(i, 1) = "10", d.at(i, 2) = "ABCDEFGHIJKLMN";
    const std::string tall =
        HRCModule::myStackHack("GS1-Databar Expanded Stacked", rec, 2, AI_Module::theProfile, Module1::theHideHRC);
    EXPECT_EQ(fw::CountFieldsB(tall, "\t"), 175);
    EXPECT_EQ(fw::NthFieldB(tall, "\t", 9), "17");
    // coupon: the two halves of the coupon text, both under the symbol, one
    // line pitch apart (never raised over the bars of the last row)
    const std::string coupon = HRCModule::myStackHack("GS1-Databar US Coupon", rec, 2, AI_Module::theProfile,
                                                      Module1::theHideHRC, "ABC-DEF-GHI");
    EXPECT_EQ(fw::NthFieldB(coupon, "\t", 9), "2");
    EXPECT_EQ(fw::NthFieldB(coupon, "\t", 16), "ABC");
    EXPECT_EQ(fw::NthFieldB(coupon, "\t", 19), "3.5");
    EXPECT_EQ(fw::NthFieldB(coupon, "\t", 25), "-DEF");
    EXPECT_EQ(fw::NthFieldB(coupon, "\t", 28), "7");
    EXPECT_EQ(HRCModule::myStackHack("EAN-13", rec, 2, AI_Module::theProfile, Module1::theHideHRC), "");
    Module1::theHideHRC = true;
    const std::string hidden =
        HRCModule::myStackHack("GS1-Databar Expanded Stacked", rec, 2, AI_Module::theProfile, Module1::theHideHRC);
    EXPECT_EQ(fw::CountFieldsB(hidden, "\t"), 166);
    EXPECT_EQ(fw::NthFieldB(hidden, "\t", 17), "5");
    EXPECT_EQ(fw::NthFieldB(hidden, "\t", 22), "0");
}

class HrcMargins : public HrcTest {
protected:
    void SetUp() override {
        HrcTest::SetUp();
        Module1::CodeTypeNumber = 7;
        Module1::CodeTypeName = "Code 128";
        Module1::BarHeightSelected = true;
        Module1::ratio = 2.5;
        Module1::InitialWNRatio = 2.5;
        Drawing::thePass.layout.bbTop = Drawing::thePass.layout.bbBottom = 0;
    }
};

TEST_F(HrcMargins, LiteralPieceRightOfTheBars) {
    // "AB" with pitch 5 at 100 %: 2 x 5 points x 2 = 20 drawing units past the bars
    HRCModule::theHRCinfo = record(7, "Code 128", 1, {"0\t0\tAB\t1\t0\t0\t5\tHelvetica\t1"});
    HRCModule::myHRCsize(vrxtest::handed(), 100, 3, 4, 5, 6, 10, "DATA");
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.xtraRight, 20);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzRight, 20);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.xtraLeft, 0);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzLeft, 3);
    EXPECT_GT(Drawing::thePass.layout.xtraBottom, 0) << "text below the bars";
    EXPECT_NEAR(Drawing::thePass.layout.barBoxHeight, 10 * 72 / 25.4, 1e-9);
    EXPECT_FLOAT_EQ(Drawing::thePass.layout.lmiSize, 42.0f);
}

TEST_F(HrcMargins, NoPiecesLeavesTheQuietZones) {
    // the indicator size of a symbol drawn before
    Drawing::thePass.layout.lmiSize = 7.0f;
    HRCModule::theHRCinfo = record(7, "Code 128", 0, {});
    HRCModule::myHRCsize(vrxtest::handed(), 100, 3, 4, 5, 6, 10, "DATA");
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzLeft, 3);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzRight, 4);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzTop, 5);
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzBottom, 6);
    EXPECT_FLOAT_EQ(Drawing::thePass.layout.lmiSize, 42.0f) << "the code type's own, though nothing is measured";
    Drawing::thePass.layout.lmiSize = 7.0f;
    HRCModule::theHRCinfo.clear();
    HRCModule::myHRCsize(vrxtest::handed(), 100, 3, 4, 5, 6, 10, "DATA");
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.qzBottom, 6);
    EXPECT_FLOAT_EQ(Drawing::thePass.layout.lmiSize, 42.0f);
}

TEST_F(HrcMargins, ExtraTextMeasuredFromTheFirstSizing) {
    // No text has been laid out yet (as after start-up): "AB" right of the bars
    // at pitch 5 still reaches 2 x 5 points x 2 = 20 drawing units past them,
    // as in every later sizing, and no extra-text size of an earlier picture
    // is left for this pass.
    Drawing::thePass.extraText[0] = {80, 24, 10};
    HRCModule::theHRCinfo = record(7, "Code 128", 1, {"1\t3\t\t0\t0\t0\t10\tHelvetica\t3"});
    Module1::ET1String = "0\t0\tAB\t1\t0\t0\t5\tHelvetica\t1\tx";
    Module1::ET1CheckFlag = "1";
    Module1::ET1flag = true;
    HRCModule::myHRCsize(vrxtest::handed(), 100, 3, 4, 5, 6, 10, "ABC");
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.xtraRight, 20);
    EXPECT_DOUBLE_EQ(Drawing::thePass.extraText[0].width, 0);
    const double first = Drawing::thePass.layout.xtraRight;
    HRCModule::myHRCsize(vrxtest::handed(), 100, 3, 4, 5, 6, 10, "ABC");
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.xtraRight, first);
}

TEST_F(HrcMargins, TrackingWidensTheMarginsAsTheDrawing) {
    // Code 39 text of 4 characters wider at ratio 3 than at 2.5: the margin of a
    // piece that fits the data grows by the same factor the layout draws it with.
    Module1::CodeTypeNumber = 5;
    Module1::CodeTypeName = "Code 39";
    Drawing::thePass.layout.xDimension = 1;
    Drawing::thePass.data = "ABCD";
    HRCModule::theHRCinfo = record(5, "Code 39", 1, {"1\t4\t\t1\t0\t0\t5\tHelvetica\t1"});
    Module1::ratio = 2.5;
    HRCModule::myHRCsize(vrxtest::handed(), 100, 0, 0, 0, 0, 10, "ABCD");
    const double plain = Drawing::thePass.layout.xtraRight;
    Module1::ratio = 3;
    HRCModule::myHRCsize(vrxtest::handed(), 100, 0, 0, 0, 0, 10, "ABCD");
    EXPECT_NEAR(Drawing::thePass.layout.xtraRight / plain, HRCModule::myHRCtrack(vrxtest::handed()), 1e-12);
    EXPECT_DOUBLE_EQ(plain, 40);
}

TEST_F(HrcMargins, FullAsciiWidensTheMarginsAsTheDrawing) {
    Module1::CodeTypeNumber = 5;
    Module1::CodeTypeName = "Code 39  - Full ASCII A";
    Drawing::thePass.layout.xDimension = 1;
    Drawing::thePass.data = "ab";
    FullASCIIModule::theC39FullASCIIData = "+A+B";
    HRCModule::theHRCinfo = record(5, "Code 39  - Full ASCII A", 1, {"1\t2\t\t1\t0\t0\t5\tHelvetica\t1"});
    HRCModule::myHRCsize(vrxtest::handed(), 100, 0, 0, 0, 0, 10, "ab");
    EXPECT_DOUBLE_EQ(Drawing::thePass.layout.xtraRight, 2 * 20.0);
}

// An ITF record with option flag 1 keeps its text at the 62.5 % size below
// that magnification: at 50 % its text is measured as a plain record's at
// 80 %, whatever record the text layout before read its flags from.
TEST_F(HrcMargins, ItfTextRoomFollowsTheOptionFlagsOfTheRecordMeasured) {
    Module1::CodeTypeNumber = 2;
    Module1::CodeTypeName = "ITF-14";
    const std::vector<std::string> piece{"1\t4\t\t0\t0\t3\t5\tHelvetica\t10"};
    auto bottom = [&](double mag, const std::string& flags, int64_t flagsLaidOutBefore) {
        Module1::mag = mag;
        Drawing::thePass.text.theOptionFlags = flagsLaidOutBefore;
        HRCModule::theHRCinfo = record(2, "ITF-14", 1, piece, "0", flags);
        HRCModule::myHRCsize(vrxtest::handed(), 100, 0, 0, 0, 0, 10, "1234");
        return Drawing::thePass.layout.xtraBottom;
    };
    const double kept = bottom(50, "1", 0);
    EXPECT_DOUBLE_EQ(kept, bottom(80, "0", 0));
    EXPECT_DOUBLE_EQ(kept, bottom(50, "1", 1));
    EXPECT_LT(bottom(50, "0", 1), kept);
}

// The add-ons' top margin is their text room in millimetres, 3.41 x mag/100,
// whatever the text asks for (the text layout converts it).
TEST_F(HrcMargins, EanTopMarginOfSubTypesFiveAndSix) {
    Module1::CodeTypeNumber = 1;
    Module1::CodeTypeName = "EAN-5 Addon";
    Module1::SubTypeNumber = 5;
    Module1::mag = 200;
    HRCModule::theHRCinfo = record(1, "EAN-5 Addon", 1, {"1\t5\t\t2\t0\t-3\t5\tOCR-B\t3"});
    HRCModule::myHRCsize(vrxtest::handed(), 100, 0, 0, 0, 0, 10, "12345");
    EXPECT_NEAR(Drawing::thePass.layout.qzTop, 2 * 3.41, 1e-9);
    EXPECT_NEAR(
        Drawing::thePass.layout.codeBoxHeight,
        Drawing::thePass.layout.barBoxHeight + Drawing::thePass.layout.qzTop / 2 + Drawing::thePass.layout.qzBottom / 2,
        1e-9);
}

TEST_F(HrcMargins, ExtraTextMeasuredBehindALongStackedRecord) {
    Module1::CodeTypeNumber = 12;
    Module1::CodeTypeName = "GS1-Databar Expanded Stacked";
    Module1::theHideHRC = false;
    DatabarModule::GlobalTopRowSegs = 2;
    auto& d = AI_Module::theData_s;
    d.Redim(17, 3);
    for (int i = 1; i <= 17; ++i) d.at(i, 1) = "10", d.at(i, 2) = "ABCDEFGHIJKLMN";
    HRCModule::theHRCinfo = record(12, "GS1-Databar Expanded Stacked", 1, {"1\t0\t\t0\t0\t2\t6\tHelvetica\t3"});
    Module1::ET1String = "0\t0\tExtra\t2\t0\t-3\t6\tHelvetica\t4\tx";
    Module1::ET1CheckFlag = "1";
    Module1::ET1flag = true;
    HRCModule::myHRCsize(vrxtest::handed(), 100, 0, 0, 0, 0, 10, "(10)ABCDEFGHIJKLMN");
    EXPECT_GT(Drawing::thePass.layout.xtraTop, 0) << "the extra text above the bars is measured";
    // every one of the 17 rows below the bars is measured, the last one lowest
    EXPECT_GT(Drawing::thePass.layout.xtraBottom, 17 * 2 * 7.2 * 2 - 40);
}
