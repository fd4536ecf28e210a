// The size row of the settings palette's Dimensions tab, driven through its
// real controls: the mode menu and what the field shows, the arrows' steps to
// round values, the range check when the field is left, and the document's
// saved state.

#include <gtest/gtest.h>

#include <string>

#include "app/APP.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/text.h"
#include "framework/window.h"
#include "document/SaveDocument.h"
#include "output/ExportModule.h"
#include "render/Pass.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

namespace {

class SizeRow : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
        // A code type whose size may also be given as a narrow-bar width.
        Module1::DetectChange = false;
        Module1::myInfoSource = codeType();
        Module1::CodeTypeName = codeType();
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), codeType()))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        Module1::UpdateCodeHeight();
        Module1::DetectChange = true;
        CodeWindow::instance().DataField.setText("VRX12345");
        Module1::XatNominal = 0.33;
        Module1::MinMag = 80;
        Module1::MaxMag = 200;
        Module1::MinX = 0.264;
        Module1::MaxX = 0.66;
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    virtual const char* codeType() const { return "Code 128"; }
    WindowTwo& w() { return Module1::Window2(); }
    void mode(int row, int units) {
        w().MeasUnits.setListIndex(units);
        Module1::Microns = units == 0;
        ASSERT_EQ(w().MagMenu.rowCount(), 2);
        w().MagMenu.setListIndex(row);
    }
    // Types the text as the user does: focus, text, focus elsewhere.
    void type(const std::string& text) {
        w().setFocusTo(&w().MagField);
        w().MagField.setText(text);
        w().ClearFocus();
    }
};

TEST_F(SizeRow, TheModeMenuShowsTheSameSizeInItsUnit) {
    Module1::mag = 100;
    mode(0, 0);
    type("120");
    const struct {
        int row, units;
        const char* shown;
        const char* unit;
    } cases[] = {
        {1, 0, ".40", "mm"},  // 120 % of 0.33 mm = 0.396 mm
        {0, 0, "120.0", "%"},
        {1, 1, ".0156", "in"},
        {0, 1, "120.0", "%"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.shown));
        Module1::HasSavedFile = true;
        mode(c.row, c.units);
        EXPECT_EQ(w().MagField.text(), c.shown);
        EXPECT_EQ(w().MagOrNBStaticText.text(), c.unit);
        EXPECT_DOUBLE_EQ(Module1::mag, 120) << "the size itself does not change";
        EXPECT_FALSE(Module1::HasSavedFile);
    }
}

TEST_F(SizeRow, ArrowsStepToTheNextRoundValue) {
    const struct {
        int row, units;
        const char* start;
        bool up;
        const char* first;
        const char* second;
    } cases[] = {
        {0, 0, "100", true, "105.0", "110.0"},   {0, 0, "102.3", true, "105.0", "110.0"},
        {0, 0, "102.3", false, "100.0", "95.0"}, {1, 0, ".33", true, ".35", ".40"},
        {1, 0, ".33", false, ".30", ".25"},      {1, 1, ".013", true, ".0150", ".0175"},
        {1, 1, ".013", false, ".0125", ".0100"},
    };
    Module1::MinX = 0.2;  // room below the start values
    Module1::MinMag = 60;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down"));
        mode(0, 0);
        type("100");
        mode(c.row, c.units);
        type(c.start);
        for (const char* expected : {c.first, c.second}) {
            if (c.up)
                w().MagArrows.pressUp();
            else
                w().MagArrows.pressDown();
            EXPECT_EQ(w().MagField.text(), expected);
        }
        // The three forms of the size agree.
        EXPECT_NEAR(Module1::NarrowBarMM, Module1::mag / 100 * 0.33, 1e-9);
        EXPECT_NEAR(Module1::NarrowBarInches * 25.4, Module1::NarrowBarMM, 1e-9);
    }
}

TEST_F(SizeRow, AnArrowAtItsLimitChangesNothing) {
    mode(0, 0);
    type("200");
    Module1::HasSavedFile = true;
    fw::ResetBeepCount();
    w().MagArrows.pressUp();
    EXPECT_EQ(w().MagField.text(), "200");
    EXPECT_DOUBLE_EQ(Module1::mag, 200);
    EXPECT_EQ(fw::BeepCount(), 0);
    EXPECT_FALSE(Module1::HasSavedFile) << "the click still counts as an edit";
}

TEST_F(SizeRow, LeavingTheFieldBringsTheValueIntoItsLimits) {
    const struct {
        int row, units;
        const char* typed;
        const char* shown;
        double mag;
        int beeps;
    } cases[] = {
        {0, 0, "250", "200", 200, 1},         {0, 0, "", "80", 80, 1},
        {0, 0, "200", "200", 200, 0},          // equal to the limit: unchanged
        {1, 0, "0.9", "0.66", 200, 1},         // past MaxMag first, then in range
        {1, 0, "0.1", "0.264", 80, 1},         // MinMag's width is 0.264
        {1, 1, "0.03", "0.02598425", 200, 1},  // past MaxMag: 0.66 mm in inches
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        mode(c.row, c.units);
        fw::ResetBeepCount();
        type(c.typed);
        EXPECT_EQ(w().MagField.text(), c.shown);
        // What is stored is what the field shows, read back.
        EXPECT_NEAR(Module1::mag, c.mag, 1e-3);
        EXPECT_EQ(fw::BeepCount(), c.beeps);
    }
}

// A width limit that the field's usual two places would round past: what is
// stored, read back from the field, stays within the limit.
TEST_F(SizeRow, AClampedWidthStaysWithinItsLimit) {
    Module1::MaxX = 1.016;
    Module1::MaxMag = 400;
    Module1::XatNominal = 0.508;  // 1.016 mm at 200 %, within the magnification limits
    mode(1, 0);
    type("1.5");
    EXPECT_LE(Module1::NarrowBarMM, 1.016);
    EXPECT_EQ(w().MagField.text(), "1.016");
    EXPECT_LE(Module1::mag / 100 * Module1::XatNominal, 1.016 + 1e-12);
}

TEST_F(SizeRow, ProgramStepsLeaveTheDocumentSaved) {
    Module1::HasSavedFile = true;
    Module1::DetectChange = false;
    w().MagMenu.setListIndex(1);
    w().MagField.setText("0.5");
    EXPECT_TRUE(Module1::HasSavedFile) << "loading values is not an edit";
    Module1::DetectChange = true;
}

TEST_F(SizeRow, TheResizedSymbolStillScans) {
    mode(0, 0);
    type("150");
    w().MagArrows.pressUp();
    EXPECT_DOUBLE_EQ(Module1::mag, 155);
    const std::string path = vrxtest::scratchDir("size") + "/resized.eps";
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), fw::FolderItem(path), "resized.eps"));
    EXPECT_TRUE(vrxtest::decodeCheck(path, "VRX12345", "Code128"));
}

}  // namespace

namespace {

// Code 39 draws its bars in two widths.
class RatioRow : public SizeRow {
protected:
    const char* codeType() const override { return "Code 39"; }
};

TEST_F(RatioRow, TypedRatiosAreBroughtIntoTheLimitsWhenTheFieldIsLeft) {
    Module1::LowerRatioLimit = 2.0;
    Module1::UpperRatioLimit = 3.0;
    WindowTwo& p = w();
    const struct {
        const char* typed;
        const char* shown;
        double ratio;
        int beeps;
    } cases[] = {
        {"2.7", "2.7", 2.7, 0}, {"5", "3", 3.0, 1}, {"", "2", 2.0, 1}, {"3", "3", 3.0, 0}, {"2", "2", 2.0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fw::ResetBeepCount();
        p.setFocusTo(&p.WNField);
        p.WNField.setText(c.typed);
        p.ClearFocus();
        EXPECT_EQ(p.WNField.text(), c.shown);
        EXPECT_DOUBLE_EQ(Module1::ratio, c.ratio);
        EXPECT_EQ(fw::BeepCount(), c.beeps);
    }
    // A comma typed on any keyboard is the point.
    p.setFocusTo(&p.WNField);
    p.WNField.setText("2");
    p.WNField.setSelStart(1);
    EXPECT_TRUE(p.WNField_KeyDown(','));
    EXPECT_EQ(p.WNField.text(), "2.");
    EXPECT_TRUE(p.WNField_KeyDown('-'));
    EXPECT_FALSE(p.WNField_KeyDown('7'));
}

// Code 39's own limits reach 400 %, but the next start reads back no more than
// 300 %: the field and the arrows keep the size within both.
TEST_F(RatioRow, TheSizeStaysWithinWhatTheNextStartReadsBack) {
    ASSERT_TRUE(Module1::SetCodeParams());  // the row's own limits again
    ASSERT_EQ(Module1::MaxMag, 400);
    const struct {
        int row, units;
        const char* typed;
        const char* shown;
        int beeps;
    } cases[] = {
        {0, 0, "350", "300", 1},
        {1, 0, "1", "0.75", 1},
        {1, 1, "0.04", "0.02952756", 1},
        {1, 0, "0.75", "0.75", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        mode(c.row, c.units);
        fw::ResetBeepCount();
        type(c.typed);
        EXPECT_EQ(w().MagField.text(), c.shown);
        EXPECT_LE(Module1::mag, 300);
        EXPECT_NEAR(Module1::mag, 300, 1e-9);
        EXPECT_EQ(fw::BeepCount(), c.beeps);
    }
    for (int units : {0, 1}) {
        SCOPED_TRACE(units);
        for (int row : {0, 1}) {
            mode(row, units);
            w().MagArrows.pressUp();
            EXPECT_LE(Module1::mag, 300);
        }
    }
}

TEST_F(RatioRow, ArrowsStepByATenthWithinTheLimits) {
    Module1::LowerRatioLimit = 2.0;
    Module1::UpperRatioLimit = 3.0;
    const struct {
        double start;
        bool up;
        const char* shown;
        double ratio;
    } cases[] = {
        {2.73, true, "2.8", 2.8},
        {2.73, false, "2.6", 2.6},
        {3.0, true, "3", 3.0},
        {2.0, false, "2", 2.0},
    };
    ASSERT_TRUE(w().RatioArrows.enabled());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        w().WNField.setText(fw::Str(c.start));
        Module1::HasSavedFile = true;
        if (c.up)
            w().RatioArrows.pressUp();
        else
            w().RatioArrows.pressDown();
        EXPECT_EQ(w().WNField.text(), c.shown);
        EXPECT_DOUBLE_EQ(Module1::ratio, c.ratio);
        EXPECT_FALSE(Module1::HasSavedFile) << "every click counts as an edit";
    }
}

}  // namespace
