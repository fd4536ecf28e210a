// The layout driver, its steps and the piece renderer.

#include <gtest/gtest.h>

#include "framework/graphics.h"
#include "framework/text.h"
#include "hrc_fixture.h"
#include "render/HRCSteps.h"
#include "render/Pass.h"
#include "render/SymbolPostScript.h"
#include "state/PostScriptGlyphTable.h"
#include "support/symbol_setup.h"

using namespace hrctest;

namespace {
// The text layout the steps work in: the pass's.
HRCModule::TextLayout& layout() { return Drawing::thePass.text; }

bool hasInk(const fw::Picture& p) {
    for (int64_t y = 0; y < p.Height(); ++y)
        for (int64_t x = 0; x < p.Width(); ++x)
            if (p.Pixel(x, y).r < 128) return true;
    return false;
}
size_t count(const std::string& text, const std::string& what) {
    size_t n = 0;
    for (size_t pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

class StartStop : public HrcTest {
protected:
    void SetUp() override {
        HrcTest::SetUp();
        using namespace BarPatternModule;
        Drawing::thePass.layout.qzLeft = 21;
        Drawing::thePass.layout.qzTop = 0;
        Drawing::thePass.layout.qzBottom = 30;
        Drawing::thePass.layout.bbLeft = Drawing::thePass.layout.bbRight = Drawing::thePass.layout.bbTop =
            Drawing::thePass.layout.bbBottom = 0;
        Drawing::thePass.layout.codeBoxHeight = 10;
        Drawing::thePass.layout.barBoxHeight = 8.25;
        Drawing::thePass.layout.barWidth = 200;
        Drawing::thePass.theHRCpict = fw::Picture::create(300, 60, 32);
        layout().HRCPpX = 300;
        layout().HRCPssFont.at(1) = "Helvetica";
        layout().HRCPssFont.at(2) = "Helvetica";
        layout().HRCPssSize.at(1) = 20;
        layout().HRCPmyStart_s = "*";
        layout().HRCPmyStop_s = "*";
        Module1::ShowStartStop = 1;
        Module1::theHideHRC = false;
        Module1::BearerBars = 0;
        Module1::CodeTypeNumber = 5;
    }
};
}  // namespace

TEST_F(StartStop, StartCharacterPostScript) {
    ASSERT_TRUE(HRCModule::HRCPNine(vrxtest::handed()));
    const auto l = lines(Drawing::thePass.postScript.text);
    ASSERT_GE(l.size(), 10u);
    const std::vector<std::string> start(l.begin() + 1, l.begin() + 7);
    EXPECT_EQ(start, (std::vector<std::string>{"/Helvetica findfont 5.0000 scalefont setfont", "10.500 -3.250 moveto",
                                               "5.000 (*) Ashow", "/Helvetica findfont 2.5000 scalefont setfont",
                                               "21.000 -6.500 moveto", "2.500 ( ) Ashow"}));
    EXPECT_EQ(l.at(9), "5.000 (*) Ashow");
    EXPECT_TRUE(hasInk(*Drawing::thePass.theHRCpict));
}

TEST_F(StartStop, CodabarStopCharacterNudge) {
    Module1::CodeTypeNumber = 9;
    for (auto [mag, nudge] : std::vector<std::pair<double, int64_t>>{{100, 14}, {62.5, 8}, {200, 28}}) {
        Module1::mag = mag;
        HRCModule::HRCPNine(vrxtest::handed());
        EXPECT_EQ(layout().HRCPtheNudge, nudge) << mag;
        EXPECT_DOUBLE_EQ(layout().HRCPxEPS_d, (200 + 21 - 20.0 / 2) / 2 + double(nudge) / 2);
    }
}

TEST_F(StartStop, CharactersAreEscapedInPostScriptStrings) {
    Module1::CodeTypeNumber = 9;
    layout().HRCPmyStart_s = "(";
    layout().HRCPmyStop_s = "\\";
    HRCModule::HRCPNine(vrxtest::handed());
    EXPECT_NE(Drawing::thePass.postScript.text.find("5.000 (\\() Ashow"), std::string::npos);
    EXPECT_NE(Drawing::thePass.postScript.text.find("5.000 (\\\\) Ashow"), std::string::npos);
}

TEST_F(StartStop, AddOnPassMovesByAlmAndBt) {
    Drawing::thePass.theAddonState = 1;
    HRCModule::HRCPNine(vrxtest::handed());
    EXPECT_NE(Drawing::thePass.postScript.text.find("\r10.500 ALM add -3.250 BT add moveto"), std::string::npos);
    EXPECT_NE(Drawing::thePass.postScript.text.find("\r21.000 -6.500 moveto"), std::string::npos);
}

TEST_F(StartStop, GaugesInAllThreeOutputs) {
    Module1::ShowStartStop = 0;
    Module1::Hguages = 1;
    Module1::LeftHGuage = 0;
    Module1::RightHGuage = 6;
    Drawing::thePass.layout.xDimension = 1;
    HRCModule::HRCPNine(vrxtest::handed());
    EXPECT_EQ(Drawing::thePass.vector.grp_v->Count(), 2);
    EXPECT_EQ(Drawing::thePass.vector.mask_v->Count(), 2);
    EXPECT_NE(Drawing::thePass.postScript.text.find(" mm 1 HG\r"), std::string::npos);
    EXPECT_NE(Drawing::thePass.postScript.text.find(" mm 7 HG\r"), std::string::npos);
    EXPECT_EQ(fw::Left(Drawing::thePass.postScript.text, 14), "\r0.3527778 mm ") << "2 / (2 x 72/25.4) mm";
}

TEST_F(HrcTest, RendererResultWidths) {
    for (auto [width, expected] : std::vector<std::pair<double, int64_t>>{{30.7, 30}, {0.4, 1}, {0, -1}, {-3, -1}}) {
        auto pic = HRCModule::myHRCmaker(vrxtest::handed(), "Main", "12", "Helvetica", 24, fw::Color(0, 0, 0), width, 0,
                                         false, false, 0);
        if (expected < 0) {
            EXPECT_FALSE(pic) << width;
        } else {
            ASSERT_TRUE(pic) << width;
            EXPECT_EQ(pic->Width(), expected);
        }
    }
    auto tall = HRCModule::myHRCmaker(vrxtest::handed(), "Main", "12", "Helvetica", 24, fw::Color(0, 0, 0), 40, 500,
                                      false, false, 0);
    EXPECT_LT(tall->Height(), 100) << "as high as the text, not the height asked for";
    EXPECT_FALSE(HRCModule::myHRCmaker(vrxtest::handed(), "Main", "", "Helvetica", 24, fw::Color(0, 0, 0), 40, 0, false,
                                       false, 0));
}

TEST_F(HrcTest, RendererShapesSpreadOverTheBox) {
    Drawing::thePass.vector.hrcX_v = -100;
    Drawing::thePass.vector.hrcY_v = 7;
    Module1::CodeTypeNumber = 1;
    auto pic = HRCModule::myHRCmaker(vrxtest::handed(), "Main", "123", "Helvetica", 24, fw::Color(0, 0, 0), 120, 0,
                                     false, false, 0);
    ASSERT_TRUE(pic);
    ASSERT_EQ(Drawing::thePass.vector.grp_v->Count(), 3);
    ASSERT_EQ(Drawing::thePass.vector.mask_v->Count(), 3);
    auto a = std::static_pointer_cast<fw::StringShape>(Drawing::thePass.vector.grp_v->Item(0));
    auto c = std::static_pointer_cast<fw::StringShape>(Drawing::thePass.vector.grp_v->Item(2));
    EXPECT_EQ(a->Text, "1");
    EXPECT_DOUBLE_EQ(a->Y, 7);
    EXPECT_DOUBLE_EQ(a->TextSize, 12);
    // the characters are spread over the box: the last one ends at its right edge,
    // so the first and last centres stand the box width less one character apart
    fw::Picture probe(10, 10, 32);
    probe.graphics().TextFont = "Helvetica";
    probe.graphics().TextSize = 24;
    const double w = probe.graphics().StringWidth("3");
    EXPECT_NEAR(c->X - a->X, (120.0 - w) / 2, 0.05);
    // a 2-D symbol keeps its text in its own group only
    Drawing::thePass.vector.grp_v->Clear();
    Module1::CodeTypeNumber = 11;
    Drawing::thePass.qr.lmiGrid_qr = fw::Group2D::create();
    HRCModule::myHRCmaker(vrxtest::handed(), "Main", "123", "Helvetica", 24, fw::Color(0, 0, 0), 120, 0, false, false,
                          0);
    EXPECT_EQ(Drawing::thePass.vector.grp_v->Count(), 0);
    EXPECT_EQ(Drawing::thePass.qr.lmiGrid_qr->Count(), 3);
    EXPECT_EQ(Drawing::thePass.qr.lmiGrid_qr->Item(0)->Fill, 0);
}

class Layout : public HrcTest {
protected:
    void SetUp() override {
        HrcTest::SetUp();
        using namespace BarPatternModule;
        Module1::CodeTypeNumber = 7;
        Module1::CodeTypeName = "Code 128";
        Module1::BarHeightSelected = true;
        Module1::BearerBars = 0;
        Module1::ShowStartStop = -1;
        Drawing::thePass.layout.bbTop = Drawing::thePass.layout.bbBottom = Drawing::thePass.layout.bbLeft =
            Drawing::thePass.layout.bbRight = 0;
        Drawing::thePass.layout.barWidth = 300;
        Drawing::thePass.layout.barBoxWidth = 150;
        Drawing::thePass.layout.xDimension = 1;
    }
    // A Code 128 text with extra text 1 "Hello" turned by a quarter turn.
    static void turnedExtraText() {
        HRCModule::theHRCinfo = record(7, "Code 128", 1, {"1\t3\t\t0\t0\t0\t10\tHelvetica\t3"});
        Module1::ET1String = "0\t0\tHello\t0\t0\t3\t6\tHelvetica\t4\tx";
        Module1::ET1CheckFlag = "1";
        Module1::ET1flag = true;
        state::theDesign.texts.rotation1 = 1;
    }
    fw::PicturePtr run(const std::string& text) {
        HRCModule::myHRCsize(vrxtest::handed(), 300, 20, 20, 10, 10, 15, text);
        Drawing::thePass.layout.codeBoxWidth =
            (300 + Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.qzRight) / 2;
        return HRCModule::myHRCplotter(vrxtest::handed(), "Main", text, Module1::myBarColor,
                                       float(Drawing::thePass.layout.codeBoxWidth * 2),
                                       float(Drawing::thePass.layout.codeBoxHeight * 2));
    }
};

TEST_F(Layout, PiecesInThreeOutputs) {
    EPSModule::theFontStyles.at(4, 3) = "Helvetica";
    HRCModule::theHRCinfo =
        record(7, "Code 128", 2, {"1\t3\t\t0\t0\t0\t10\tHelvetica\t3", "4\t3\t\t0\t4\t0\t10\tHelvetica\t3"}, "1");
    auto pic = run("ABCDEF");
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic.get(), Drawing::thePass.theHRCpict.get());
    EXPECT_TRUE(hasInk(*pic));
    const auto l = lines(Drawing::thePass.postScript.text);
    ASSERT_EQ(l.size(), 1 + 8 + 1 + 6u);
    EXPECT_EQ(l.at(1), "/Rot0do -0 def");
    EXPECT_EQ(l.at(8), "/Rot270undo 270 def");
    EXPECT_EQ(l.at(10), "/Helvetica findfont 7.6200 scalefont setfont");
    EXPECT_EQ(l.at(12), "30.000 <414243> Ashow");
    EXPECT_EQ(l.at(15), "30.000 <444546> Ashow");
    EXPECT_EQ(Drawing::thePass.postScript.fonts, "\rHelvetica\rHelvetica");
    EXPECT_FALSE(Drawing::thePass.textFonts.empty());
    EXPECT_EQ(Drawing::thePass.vector.grp_v->Count(), 6);
    EXPECT_DOUBLE_EQ(Drawing::thePass.vector.grp_v->Scale, 0.5);
    // centring: the block of both pieces (0 .. 1 inch + 30 points) sits on the bars
    const double block = (4 * 7.2 + 30) * 4;
    EXPECT_DOUBLE_EQ(layout().HRCPtheCentreNudge.at(4), (150 * 4 - block) / 2);
}

// The text is laid out in the pass it is handed: a pass of its own leaves the
// pass under way as it was, and two fresh passes lay out the same text alike,
// whatever a layout before left.
TEST_F(Layout, LaysOutInThePassItIsGiven) {
    EPSModule::theFontStyles.at(4, 3) = "Helvetica";
    HRCModule::theHRCinfo =
        record(7, "Code 128", 2, {"1\t3\t\t0\t0\t0\t10\tHelvetica\t3", "4\t3\t\t0\t4\t0\t10\tHelvetica\t3"}, "1");
    layout().HRCPtheText = "BEFORE";
    Drawing::thePass.theHRCpict.reset();
    HRCModule::myHRCsize(vrxtest::handed(), 300, 20, 20, 10, 10, 15, "ABCDEF");
    Drawing::thePass.layout.codeBoxWidth = (300 + Drawing::thePass.layout.qzLeft + Drawing::thePass.layout.qzRight) / 2;
    // A fresh pass laid out with the same layout results as the pass under way.
    auto layOut = [](Drawing::Pass& pass) {
        vrxtest::handTheDesign(pass);
        pass.layout = Drawing::thePass.layout;
        return HRCModule::myHRCplotter(pass, "Main", "ABCDEF", Module1::myBarColor, float(pass.layout.codeBoxWidth * 2),
                                       float(pass.layout.codeBoxHeight * 2));
    };
    Drawing::Pass first;
    auto pic = layOut(first);
    ASSERT_TRUE(pic);
    EXPECT_EQ(pic.get(), first.theHRCpict.get());
    EXPECT_EQ(first.text.HRCPtheText, "ABCDEF");
    EXPECT_EQ(first.text.theHRCAlign, "1");
    EXPECT_EQ(first.text.HRCPc_i, 2);
    EXPECT_EQ(layout().HRCPtheText, "BEFORE") << "the pass under way is not the one laid out";
    EXPECT_FALSE(Drawing::thePass.theHRCpict);
    const std::string text = Drawing::thePass.postScript.text;
    Drawing::Pass second;
    second.text.HRCPtheCentreNudge.fill(99);  // what a layout before might have left
    layOut(second);
    EXPECT_EQ(Drawing::thePass.postScript.text, text);
    EXPECT_EQ(second.text.HRCPtheCentreNudge, first.text.HRCPtheCentreNudge);
}

TEST_F(Layout, EmptyPieceDrawsNothingAndKeepsTheWidthRule) {
    Module1::CodeTypeName = "vesk 39";
    HRCModule::theHRCinfo = record(5, "vesk 39", 1, {"5\t3\t\t0\t0\t0\t10\tHelvetica\t3"});
    auto pic = run("AB");  // the piece starts past the end of the text
    ASSERT_TRUE(pic);
    EXPECT_EQ(layout().HRCPtext_s, "");
    EXPECT_FALSE(hasInk(*pic));
    EXPECT_EQ(Drawing::thePass.vector.grp_v->Count(), 0);
}

TEST_F(Layout, MissingPostScriptFaceFallsBackToAFaceThatExists) {
    EPSModule::theFontStyles.at(4, 3) = "";
    HRCModule::theHRCinfo = record(7, "Code 128", 1, {"1\t3\t\t0\t0\t0\t10\tHelvetica\t3"});
    run("ABC");
    EXPECT_EQ(Drawing::thePass.postScript.text.find("/ findfont"), std::string::npos);
    EXPECT_NE(Drawing::thePass.postScript.text.find(" findfont 7.6200 scalefont setfont"), std::string::npos);
}

TEST_F(Layout, VectorPositionFromTheDocumentOrThePictureCentre) {
    Drawing::thePass.theHRCpict = fw::Picture::create(400, 120, 32);
    Drawing::thePass.layout.codeBoxWidth = 210;  // points
    Drawing::thePass.layout.codeBoxHeight = 65;
    layout().HRCPsize_d = 12;
    layout().HRCPxNew_d = 50;
    layout().HRCPyNew_d = 30;
    layout().HRCPxEPS_d = 25;  // where the document's Ashow starts, points from the lower left
    layout().HRCPyEPS_d = 4;
    layout().HRCPtext_s = "1";
    layout().HRCPspace_d = 10;
    layout().HRCPetBase_i = 17;
    layout().HRCPfont_s = "Helvetica";
    layout().HRCPCodeFontPS = "Helvetica";
    Drawing::thePass.theHRCpict->graphics().TextSize = 12;
    // A piece of the symbol's text stands where the document sets it: its start
    // and baseline, in drawing units from the code box's centre, y downward.
    layout().HRCPd_i = 3;
    HRCModule::HRCPEight(vrxtest::handed());
    EXPECT_TRUE(Drawing::thePass.vector.hrcAshow_v);
    EXPECT_DOUBLE_EQ(Drawing::thePass.vector.hrcX_v, (25 - 105) * 2);
    EXPECT_DOUBLE_EQ(Drawing::thePass.vector.hrcY_v, (32.5 - 4) * 2);
    // An extra text stands where the document moves to before it sets the
    // text glyph by glyph.
    layout().HRCPd_i = 17;
    HRCModule::HRCPEight(vrxtest::handed());
    EXPECT_FALSE(Drawing::thePass.vector.hrcAshow_v);
    EXPECT_DOUBLE_EQ(Drawing::thePass.vector.hrcX_v, (25 - 105) * 2);
    EXPECT_DOUBLE_EQ(Drawing::thePass.vector.hrcY_v, (32.5 - 4) * 2);
    // ITF-Addon 6 Wide: 6.7 modules of 1 point at 150 % and scale 2 further right
    Module1::CodeTypeName = "ITF-Addon 6 Wide";
    Module1::mag = 150;
    Drawing::thePass.layout.xDimension = 1;
    layout().HRCPxNew_d = 50;
    HRCModule::HRCPEight(vrxtest::handed());
    EXPECT_NEAR(layout().HRCPxNew_d, 70.1, 1e-9);
}

TEST_F(Layout, ChangedExtraTextIsPlacedByItsOwnPictureAtOnce) {
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulate());
    turnedExtraText();
    run("ABC");
    const double small = Drawing::thePass.extraText[0].width;
    // a longer, larger text: the first drawing after the change places it as
    // the second does
    Module1::ET1String = "0\t0\tHello again\t0\t0\t3\t9\tHelvetica\t8\tx";
    run("ABC");
    const auto once = Drawing::thePass.extraText[0];
    const std::string first = Drawing::thePass.postScript.text;
    run("ABC");
    EXPECT_GT(once.width, small);
    EXPECT_DOUBLE_EQ(once.width, Drawing::thePass.extraText[0].width);
    EXPECT_DOUBLE_EQ(once.height, Drawing::thePass.extraText[0].height);
    EXPECT_DOUBLE_EQ(once.ascent, Drawing::thePass.extraText[0].ascent);
    EXPECT_EQ(first, Drawing::thePass.postScript.text);
    // an emptied text is not drawn and keeps no size of the picture before
    Module1::ET1String = "0\t0\t\t0\t0\t3\t9\tHelvetica\t8\tx";
    run("ABC");
    EXPECT_EQ(Drawing::thePass.extraText[0].width, 0.0);
    EXPECT_EQ(Drawing::thePass.extraText[0].height, 0.0);
}

TEST_F(Layout, RotatedExtraTextUsesTheSizesOfThisDrawing) {
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulate());
    turnedExtraText();
    ASSERT_EQ(Drawing::thePass.extraText[0].width, 0.0);
    run("ABC");
    EXPECT_GT(Drawing::thePass.extraText[0].width, 0.0) << "measured in this pass, not zero from the previous one";
    const std::string& hrc = Drawing::thePass.postScript.text;
    const size_t rot = hrc.find("\rRot90do rotate");
    ASSERT_NE(rot, std::string::npos);
    EXPECT_NE(hrc.find(HRCModule::psShort(Drawing::thePass.extraText[0].height) + " " +
                       HRCModule::psShort(Drawing::thePass.extraText[0].width / 2) + " rmoveto"),
              std::string::npos);
    EXPECT_NE(hrc.find("Rot90undo rotate\r"), std::string::npos);
    EXPECT_NE(hrc.find("/H glyphshow"), std::string::npos);
}

TEST_F(Layout, ExtraTextsFollowALongStackedRecord) {
    ASSERT_TRUE(EPSModule::myPSglyphNameArrayPopulate());
    Module1::CodeTypeNumber = 12;
    Module1::CodeTypeName = "GS1-Databar Expanded Stacked";
    Module1::theHideHRC = false;
    DatabarModule::GlobalTopRowSegs = 2;
    auto& d = AI_Module::theData_s;
    d.Redim(17, 3);
    for (int i = 1; i <= 17; ++i) d.at(i, 1) = "10", d.at(i, 2) = "ABCDEFGHIJKLMN";
    HRCModule::theHRCinfo = record(12, "GS1-Databar Expanded Stacked", 1, {"1\t0\t\t0\t0\t2\t6\tHelvetica\t3"});
    Module1::ET1String = "0\t0\tExtra\t0\t0\t3\t6\tHelvetica\t4\tx";
    Module1::ET1CheckFlag = "1";
    Module1::ET1flag = true;
    state::theDesign.texts.rotation1 = 0;
    run("(10)ABCDEFGHIJKLMN");
    EXPECT_EQ(layout().HRCPetBase_i, 18);
    EXPECT_EQ(layout().HRCPc_i, 19);
    EXPECT_EQ(count(Drawing::thePass.postScript.text, "<2831302941424344"), 17u) << "every row is written";
    EXPECT_NE(Drawing::thePass.postScript.text.find("/E glyphshow"), std::string::npos) << "the extra text is drawn";
}

TEST_F(Layout, TwoDimensionalSymbolsLeaveTheSymbolGroupsAlone) {
    Module1::CodeTypeNumber = 11;
    Module1::CodeTypeName = "QR Code";
    Module1::BearerBars = 1;  // the error-correction level, not a bearer kind
    Module1::Hguages = 1;
    Drawing::thePass.qr.lmiGrid_qr = fw::Group2D::create();
    HRCModule::theHRCinfo = record(11, "QR Code", 1, {"1\t3\t\t0\t0\t0\t10\tHelvetica\t3"});
    for (int i = 0; i < 3; ++i) run("ABC");
    EXPECT_EQ(Drawing::thePass.vector.grp_v->Count(), 0);
    EXPECT_EQ(Drawing::thePass.vector.mask_v->Count(), 0);
    EXPECT_EQ(Drawing::thePass.qr.lmiGrid_qr->Count(), 9);
}

// ---------------------------------------------------------------------------
// The first pass's piece rules per family: text size and offsets against the
// magnification, what a slice counts when the text runs out, the Codabar start
// and stop characters and the Full ASCII widening. Units: points x s x p with
// s = 2 and p = 2 (the start-up values), so 7.2 points of offset per unit of a
// field and 2.54 points of size per unit.
class PieceRules : public HrcTest {
protected:
    struct Piece {
        double size, xoff, yoff, space;
        std::string start, stop;
    };
    void SetUp() override {
        HrcTest::SetUp();
        Module1::ratio = Module1::InitialWNRatio = 2.5;  // no tracking: factor 1
        Module1::ET1CheckFlag = Module1::ET2CheckFlag = "0";
        Module1::ShowLabel = 1;
        layout().HRCPpX = 300;
        layout().HRCPpY = 60;
    }
    // Step one, then steps two and three for every piece, as the driver's first
    // pass runs them.
    std::vector<Piece> firstPass(int family, const std::string& name, const std::vector<std::string>& pieces,
                                 const std::string& text, const std::string& optionFlags = "0") {
        Module1::CodeTypeNumber = family;
        Module1::CodeTypeName = name;
        HRCModule::theHRCinfo = record(family, name, int(pieces.size()), pieces, "0", optionFlags);
        layout().HRCPtheText = text;
        EXPECT_TRUE(HRCModule::HRCPOne(vrxtest::handed()));
        std::vector<Piece> out;
        for (layout().HRCPd_i = 0; layout().HRCPd_i < int64_t(pieces.size()); ++layout().HRCPd_i) {
            const std::string& p = pieces.at(size_t(layout().HRCPd_i));
            layout().HRCPet_i = 3;
            layout().HRCPstart_i = fw::ValInt(fw::NthFieldB(p, "\t", 1));
            layout().HRCPlen_i = fw::ValInt(fw::NthFieldB(p, "\t", 2));
            EXPECT_TRUE(HRCModule::HRCPTwo(vrxtest::handed()));
            EXPECT_TRUE(HRCModule::HRCPThree(vrxtest::handed()));
            const HRCModule::TextLayout& L = layout();
            out.push_back({L.HRCPsize_d, L.HRCPxoff_d, L.HRCPyoff_d, L.HRCPspace_d, L.HRCPmyStart_s, L.HRCPmyStop_s});
        }
        return out;
    }
};

TEST_F(PieceRules, ITFTextKeepsItsSizeFromSixtyTwoAndAHalfPerCentWithOptionFlagOne) {
    // 4 digits from position 1, x offset 1, y offset 1, pitch 5, size 10.
    const std::vector<std::string> piece = {"1\t4\t\t0\t1\t1\t5\tOCR-B\t10"};
    const struct {
        const char* flags;
        double mag, size, yoff, xoff, space;
    } cases[] = {
        {"1", 50, 10 * 4 * 0.8 * 2.54, 1 * 4 * 0.8 * 7.2, 1 * 4 * 0.5 * 7.2, 5 * 2 * 4 * 2 * 0.5},
        {"1", 62.5, 10 * 4 * 2.54, 1 * 4 * 7.2, 1 * 4 * 0.625 * 7.2, 5 * 2 * 4 * 2 * 0.625},
        {"1", 200, 10 * 4 * 2.54, 1 * 4 * 7.2, 1 * 4 * 2 * 7.2, 5 * 2 * 4 * 2 * 2},
        {"0", 50, 10 * 4 * 0.5 * 2.54, 1 * 4 * 0.5 * 7.2, 1 * 4 * 0.5 * 7.2, 5 * 2 * 4 * 2 * 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("flags ") + c.flags + " at " + std::to_string(c.mag) + " %");
        Module1::mag = c.mag;
        const Piece p = firstPass(2, "ITF-14", piece, "1234", c.flags).at(0);
        EXPECT_NEAR(p.size, c.size, 1e-9);
        EXPECT_NEAR(p.yoff, c.yoff, 1e-9);
        EXPECT_NEAR(p.xoff, c.xoff, 1e-9);
        EXPECT_NEAR(p.space, c.space, 1e-9);
        EXPECT_EQ(p.start + p.stop, "");
    }
}

TEST_F(PieceRules, ISSNLabelKeepsItsSizeAndOffsetsAndHasNoSizeWhenSwitchedOff) {
    // Pieces 0 and 1 are the label ("ISSN" and its number), piece 2 the digits.
    const std::vector<std::string> pieces = {"0\t0\tISSN\t2\t-0.5\t-0.4\t4\tOCR-B\t2.8",
                                             "1\t9\t\t2\t2.4\t-0.4\t4\tOCR-B\t2.8",
                                             "1\t9\t\t0\t-1\t1.2\t6.5\tOCR-B\t3.9"};
    Module1::mag = 200;
    for (int64_t label : {1, 0}) {
        SCOPED_TRACE(label ? "label on" : "label off");
        Module1::ShowLabel = label;
        const std::vector<Piece> p = firstPass(8, "ISSN", pieces, "1234-5679");
        EXPECT_NEAR(p.at(0).size, label ? 2.8 * 4 * 2.54 : 0, 1e-9);
        EXPECT_NEAR(p.at(1).size, label ? 2.8 * 4 * 2.54 : 0, 1e-9);
        // The label's offsets and width do not follow the magnification.
        EXPECT_NEAR(p.at(0).xoff, -0.5 * 4 * 7.2, 1e-9);
        EXPECT_NEAR(p.at(0).yoff, -0.4 * 4 * 7.2, 1e-9);
        EXPECT_NEAR(p.at(1).xoff, 2.4 * 4 * 7.2, 1e-9);
        EXPECT_NEAR(p.at(0).space, 4 * 2 * 4 * 2, 1e-9);
        // The digits do.
        EXPECT_NEAR(p.at(2).size, 3.9 * 4 * 2 * 2.54, 1e-9);
        EXPECT_NEAR(p.at(2).xoff, -1 * 4 * 2 * 7.2, 1e-9);
        EXPECT_NEAR(p.at(2).yoff, 1.2 * 4 * 2 * 7.2, 1e-9);
    }
}

TEST_F(PieceRules, SlicesPastTheEndOfTheTextCountOnlyWhatIsLeft) {
    // Five characters in slices of 3, 4 and 2, then a literal of 4: the second
    // slice counts 2, the third none, the literal its own 4 (pitch 5 each).
    const std::vector<std::string> pieces = {"1\t3\t\t0\t0\t0\t5\tHelvetica\t3", "4\t4\t\t0\t0\t0\t5\tHelvetica\t3",
                                             "8\t2\t\t0\t0\t0\t5\tHelvetica\t3",
                                             "0\t0\tLOTS\t0\t0\t0\t5\tHelvetica\t3"};
    const std::vector<Piece> p = firstPass(7, "Code 128", pieces, "ABCDE");
    const double perCharacter = 5 * 2 * 2;
    EXPECT_NEAR(p.at(0).space, 3 * perCharacter, 1e-9);
    EXPECT_NEAR(p.at(1).space, 2 * perCharacter, 1e-9);
    EXPECT_NEAR(p.at(2).space, 0, 1e-9);
    EXPECT_NEAR(p.at(3).space, 4 * perCharacter, 1e-9);
    EXPECT_EQ(layout().HRCPextraLen_i, 4);
    EXPECT_EQ(layout().HRCPflag_i, 9);
    // The centring extent runs over the widest piece.
    EXPECT_NEAR(layout().HRCPtheCentreNudge.at(2), 4 * perCharacter, 1e-9);
}

TEST_F(PieceRules, CodabarStartAndStopComeFromTheData) {
    const std::vector<std::string> piece = {"1\t6\t\t0\t0\t0\t5\tHelvetica\t3"};
    const struct {
        std::string data, start, stop;
    } cases[] = {{"A1234B", "A", "B"}, {"C12-3D", "C", "D"}, {"", "", ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        Drawing::thePass.data = c.data;
        const Piece p = firstPass(9, "Codabar", piece, c.data).at(0);
        EXPECT_EQ(p.start, c.start);
        EXPECT_EQ(p.stop, c.stop);
    }
    // Code 39 always has its asterisks, every other family none.
    EXPECT_EQ(firstPass(5, "Code 39", piece, "AB").at(0).start, "*");
    EXPECT_EQ(firstPass(7, "Code 128", piece, "AB").at(0).stop, "");
}

TEST_F(PieceRules, FullASCIITextSpansTheEncodedCharacters) {
    const std::vector<std::string> piece = {"1\t3\t\t0\t0\t0\t5\tHelvetica\t3"};
    const double plain = 3 * 5 * 2 * 2;
    FullASCIIModule::theC39FullASCIIData = "+A+B+C";  // twice as long as the text
    for (const char* name : {"Code 39  - Full ASCII A", "Code 39  - Full ASCII N", "code 39  - full ascii a"}) {
        SCOPED_TRACE(name);
        EXPECT_NEAR(firstPass(5, name, piece, "abc").at(0).space, 2 * plain, 1e-9);
    }
    EXPECT_NEAR(firstPass(5, "Code 39", piece, "abc").at(0).space, plain, 1e-9);
}
