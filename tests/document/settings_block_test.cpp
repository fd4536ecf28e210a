// The settings block of the documents and the display colours.

#include <gtest/gtest.h>

#include <string>

#include "document/DocumentModule.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "support/symbol_setup.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"

namespace {

// The factory colour table with `extra` further colours after it.
void factoryColours(int extra = 0) {
    vrxtest::factoryColours();
    auto& a = Module1::CMYKArray;
    a.RedimPreserve(5 + extra, 8);
    for (int r = 6; r <= 5 + extra; ++r) {
        a.at(r, 0) = "2";
        a.at(r, 5) = "Extra";
    }
}

class SettingsBlock : public ::testing::Test {
protected:
    void SetUp() override {
        factoryColours();
        Module1::CodeTypeNumber = 1;
        Module1::CodeTypeName = "EAN-13";
        Module1::CurrentBarColorRow = 0;
        Module1::CurrentBGColorRow = 1;
        APP::RecBearer = false;
        CodeWindow::instance().DataField.setText("4006381333931");
        CodeWindow::instance().AddonField.setText("");
        Module1::Window2().HeightField.setText("22.850");
        Module1::Window2().MeasUnits.setListIndex(0);
        Module1::HasSavedFile = false;
    }
    static std::vector<std::string> lines() { return fw::SplitB(Module1::SaveList, "\r"); }
};

TEST_F(SettingsBlock, FactoryTableGivesOneHundredThirtyLines) {
    Module1::CurrentBarColorRow = 3;
    APP::RecBearer = true;
    Module1::SaveFileData();
    const auto l = lines();
    ASSERT_EQ(l.size(), 130u);
    for (const auto& x : l) EXPECT_EQ(x.rfind("%%vrx ", 0), 0u) << x;
    EXPECT_EQ(l.at(0), "%%vrx 1");
    EXPECT_EQ(l.at(1), "%%vrx EAN-13");
    EXPECT_EQ(l.at(3), "%%vrx 4006381333931");
    EXPECT_EQ(l.at(19), "%%vrx ");  // empty add-on field
    EXPECT_EQ(l.at(24), "%%vrx 5");
    EXPECT_EQ(l.at(25), "%%vrx 0");
    EXPECT_EQ(l.at(30), "%%vrx Black");
    EXPECT_EQ(l.at(79), "%%vrx 3");  // the bar colour row
    EXPECT_EQ(l.at(129), "%%vrx True");
    // Writing the block is not saving: only a file safely on disk marks the document saved.
    EXPECT_FALSE(Module1::HasSavedFile);
    // The closing line's checksum: Adler-32 of CR + block.
    EXPECT_EQ(document::blockChecksum(Module1::SaveList), Adler32().Checksum("\r" + Module1::SaveList));
    EXPECT_EQ(document::blockChecksum(""), "000E000E");
}

TEST_F(SettingsBlock, EachFurtherColourAddsNineLines) {
    factoryColours(1);
    Module1::CurrentBarColorRow = 6;
    Module1::SaveFileData();
    const auto l = lines();
    ASSERT_EQ(l.size(), 139u);
    EXPECT_EQ(l.at(88), "%%vrx 6");
}

TEST_F(SettingsBlock, HeightInThePalettesUnits) {
    Module1::Window2().MeasUnits.setListIndex(1);
    Module1::Window2().HeightField.setText("1");
    Module1::RecHeight = true;
    Module1::BarHeightSelected = false;
    Module1::SavedHeight = 7.0;  // the undo's copy, which the block leaves alone
    Module1::SavedHeightInches = 7.0 / 25.4;
    Module1::SaveFileData();
    const auto v = document::settingsValues(Module1::SaveList);
    EXPECT_DOUBLE_EQ(fw::Val(v.at(5)), 25.4);
    EXPECT_EQ(v.at(6), "1");
    EXPECT_EQ(Module1::SavedHeight, 7.0);
    EXPECT_EQ(Module1::SavedHeightInches, 7.0 / 25.4);
    EXPECT_EQ(v.at(7), "true");
    EXPECT_EQ(v.at(9), "false");
    EXPECT_EQ(Module1::RecommendedHeightCheck, "true");
    EXPECT_EQ(Module1::BarHeightPopup, "false");
}

TEST_F(SettingsBlock, ValuesNeverEndTheirLine) {
    struct Case {
        int64_t family;
        std::string data;
        std::string written;  // position 4 as it stands in the file
    };
    const Case cases[] = {
        {11, "A\rB", "A\tB"},  // QR line breaks in their old form
        {11, "A\tB\rC",
         "A\x1B"
         "09B\tC"},  // and QR TABs stay TABs
        {1, "A\rB",
         "A\x1B"
         "0DB"},  // a CR elsewhere cannot end the comment
        {1, "x\n%%EOF\fy",
         "x\x1B"
         "0A%%EOF\x1B"
         "0Cy"},
        {1, "a\tb", "a\tb"},
    };
    for (const auto& c : cases) {
        Module1::CodeTypeNumber = c.family;
        CodeWindow::instance().DataField.setText(c.data);
        CodeWindow::instance().AddonField.setText("add\r%%BeginResource");
        Module1::SaveFileData();
        const auto l = lines();
        ASSERT_EQ(l.size(), 130u) << c.data;
        EXPECT_EQ(l.at(3), "%%vrx " + c.written);
        EXPECT_EQ(Module1::SaveList.find('\n'), std::string::npos);
        const auto v = document::settingsValues(Module1::SaveList);
        EXPECT_EQ(v.at(3), c.data);
        EXPECT_EQ(v.at(19), "add\r%%BeginResource");
    }
}

TEST_F(SettingsBlock, ReadBackEqualsWritten) {
    Module1::mag = 80;
    Module1::ratio = 2.5;
    Module1::ET1String = "Text one\t1\tÄpfel";
    APP::XtraQZ = 3;
    APP::BearAdj = 4.8;
    Module1::Counting1Data = true;
    Module1::theHideHRC = true;
    Module1::SaveFileData();
    const std::string file = "%!PS\r%%BeginProlog\r" + Module1::SaveList + "\r%%vrx " +
                             document::blockChecksum(Module1::SaveList) + "\r%%BeginResource\r";
    const auto cut = document::cutSettingsBlock(file);
    ASSERT_TRUE(cut.has_value());
    const auto v = document::settingsValues(*cut);
    ASSERT_EQ(v.size(), 130u);
    EXPECT_EQ(v.at(4), "80");
    EXPECT_EQ(v.at(23), "2.5");
    const int64_t k = 80;
    EXPECT_EQ(v.at(k + 29 - 1), "Text one\t1\tÄpfel");
    EXPECT_EQ(v.at(k + 37 - 1), "1");
    EXPECT_EQ(v.at(k + 41 - 1), "True");
    EXPECT_EQ(v.at(k + 47 - 1), "3");
    EXPECT_EQ(v.at(k + 48 - 1), "4.8");
    EXPECT_EQ(document::settingsValues(Module1::SaveList), v);
    EXPECT_FALSE(document::cutSettingsBlock("no marks here").has_value());
}

// A batch file's block must reopen with the extra text that file was drawn
// with: the record as drawn goes in, with its quarter turns, never the text
// the palette holds for the whole run.
TEST_F(SettingsBlock, ExtraTextRecordsAreTheOnesDrawn) {
    Module1::ET1String = "0\t0\tLot 42\t2\t0\t0\t3.5\tArial\t2.48\tArial";
    Module1::ET2String = "0\t0\t\t2\t0\t0\t0\tArial\t2.48\tArial";
    APP::ExtraText1_prf = "Lot #";
    state::theDesign.texts.rotation1 = 3;
    state::theDesign.texts.rotation2 = 0;
    Module1::SaveFileData();
    const auto v = document::settingsValues(Module1::SaveList);
    ASSERT_EQ(v.size(), 130u);
    const int64_t k = 80;
    EXPECT_EQ(v.at(k + 29 - 1), Module1::ET1String + "\t3");
    EXPECT_EQ(v.at(k + 30 - 1), Module1::ET2String + "\t0");
}

TEST(DisplayColours, CMYKFoldsBlackIntoEachChannel) {
    factoryColours(1);
    auto& a = Module1::CMYKArray;
    a.at(6, 1) = "0.6";
    a.at(6, 2) = "0";
    a.at(6, 3) = "0.2";
    a.at(6, 4) = "0.7";
    a.at(6, 6) = "12.9";
    a.at(6, 7) = "300";
    a.at(6, 8) = "0";
    const struct {
        int64_t row;
        fw::Color c;
    } cases[] = {{0, fw::Color(0, 0, 0)},
                 {1, fw::Color(255, 255, 255)},
                 {2, fw::Color(255, 255, 255)},
                 {3, fw::Color(0, 255, 255)},
                 {6, fw::Color(0, 77, 26)}};
    for (const auto& c : cases) EXPECT_EQ(Module1::myCMYKScreenColor(c.row), c.c) << c.row;
    Module1::CurrentBarColorRow = 6;
    Module1::CurrentBGColorRow = 3;
    Module1::RestoreColors();
    EXPECT_EQ(Module1::myBarColor.Red(), 0);
    EXPECT_EQ(Module1::MyBGColor, fw::Color(0, 255, 255));
    Module1::ColorListRow = 6;
    a.at(6, 0) = "2";
    Module1::SetOldCanvasColor();
    EXPECT_EQ(Module1::OldBarRGBColor, fw::Color(12, 255, 0));
    a.at(6, 0) = "0";
    Module1::SetOldCanvasColor();
    EXPECT_EQ(Module1::OldBarCMYColor, fw::Color(0, 77, 26));
}

}  // namespace
