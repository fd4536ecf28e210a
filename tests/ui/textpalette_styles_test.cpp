// The extra texts' style codes: the style menus' texts become "0" to "3" in the
// face table and the extra-text values; a text that is no style keeps the code
// there was; nothing changes while change detection is off or a font menu has no
// row; a batch run takes the texts it recorded when it started, not the menus'.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "batch/BatchRecord.h"
#include "batch/BatchState.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"
#include "ui/textpalette_fixture.h"

namespace {

using TextPaletteStyles = vrxtest::TextPaletteFixture;

// A code no style gives: a cell still holding it was not written.
constexpr const char* kUntouched = "7";

// The style menus showing `s1` and `s2` (a text no row has: no row selected),
// without their handlers, which would rebuild the menus from the faces.
void showStyles(const std::string& s1, const std::string& s2) {
    WindowThree& w3 = Module1::Window3();
    const bool keep = Module1::DetectChange;
    Module1::DetectChange = false;
    for (auto [menu, text] : {std::pair{&w3.ETStylesMenu1, s1}, std::pair{&w3.ETStylesMenu2, s2}}) {
        menu->deleteAllRows();
        for (const char* row : {"plain", "Bold", "ITALIC", "Bold Italic", "Oblique"}) menu->addRow(row);
        menu->setListIndex(-1);
        for (int64_t r = 0; r < menu->rowCount(); ++r)
            if (menu->list(r) == text) menu->setListIndex(r);
    }
    Module1::DetectChange = keep;
}

void markUntouched() {
    EPSModule::theFontStyles.at(0, 1) = kUntouched;
    EPSModule::theFontStyles.at(0, 2) = kUntouched;
    Module1::ET1Style = "";
    Module1::ET2Style = "";
}

TEST_F(TextPaletteStyles, StyleNamesBecomeTheirCodes) {
    struct Case {
        const char* s1;
        const char* s2;
        const char* code1;
        const char* code2;
    };
    const Case cases[] = {
        {"Bold", "Bold Italic", "1", "3"},
        {"plain", "ITALIC", "0", "2"},         // letter case ignored
        {"Oblique", "Bold", kUntouched, "1"},  // no style of ours: the code stays
        {"", "plain", kUntouched, "0"},        // no row selected: the code stays
    };
    ASSERT_GE(w3().TextFontMenu1.listIndex(), 0);
    ASSERT_GE(w3().TextFontMenu2.listIndex(), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.s1) + " / " + c.s2);
        showStyles(c.s1, c.s2);
        markUntouched();
        w3().ETStyleMaker();
        EXPECT_EQ(EPSModule::theFontStyles.at(0, 1), c.code1);
        EXPECT_EQ(EPSModule::theFontStyles.at(0, 2), c.code2);
        EXPECT_EQ(Module1::ET1Style, c.code1) << "the value follows the cell";
        EXPECT_EQ(Module1::ET2Style, c.code2);
    }
}

TEST_F(TextPaletteStyles, NothingChangesWhenTheStylesCannotBeKnown) {
    struct Case {
        const char* what;
        bool detect;
        int fontWithoutRow;  // 0 none, 1 or 2: that font menu has no selected row
    };
    const Case cases[] = {
        {"change detection off", false, 0},
        {"no font for extra text 1", true, 1},
        {"no font for extra text 2", true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        showStyles("Bold", "Italic");
        const int64_t f1 = w3().TextFontMenu1.listIndex(), f2 = w3().TextFontMenu2.listIndex();
        Module1::DetectChange = false;
        if (c.fontWithoutRow == 1) w3().TextFontMenu1.setListIndex(-1);
        if (c.fontWithoutRow == 2) w3().TextFontMenu2.setListIndex(-1);
        Module1::DetectChange = c.detect;
        markUntouched();
        w3().ETStyleMaker();
        EXPECT_EQ(EPSModule::theFontStyles.at(0, 1), kUntouched);
        EXPECT_EQ(EPSModule::theFontStyles.at(0, 2), kUntouched);
        EXPECT_EQ(Module1::ET1Style, "");
        EXPECT_EQ(Module1::ET2Style, "");
        Module1::DetectChange = false;
        w3().TextFontMenu1.setListIndex(f1);
        w3().TextFontMenu2.setListIndex(f2);
        Module1::DetectChange = true;
    }
}

// A batch record is drawn with the styles the run started with, whatever the
// palette shows: they go into the record's own style table and texts, and the
// palette's stay the palette's, during the run too.
TEST_F(TextPaletteStyles, ABatchRunTakesTheStylesItStartedWith) {
    showStyles("Bold", "Bold");
    batch::BatchRun run;
    run.BatchProcessing = true;
    run.TextFontMenu1Listindex = 0;
    run.TextFontMenu2Listindex = 0;
    run.ETStylesMenu1text = "Italic";
    run.ETStylesMenu2text = "Plain";
    markUntouched();
    const batch::RunScope scope(run);
    ASSERT_TRUE(w3().BatchETStringMaker(run, ""));
    const batch::Record& record = batch::recordOf(run);
    EXPECT_EQ(record.start.inputs.fontStyles.at(0, 1), "2");
    EXPECT_EQ(record.start.inputs.fontStyles.at(0, 2), "0");
    EXPECT_EQ(record.start.design.texts.ET1Style, "2");
    EXPECT_EQ(record.start.design.texts.ET2Style, "0");
    EXPECT_EQ(EPSModule::theFontStyles.at(0, 1), kUntouched) << "the palette's styles are the user's";
    EXPECT_EQ(EPSModule::theFontStyles.at(0, 2), kUntouched);
    w3().ETStyleMaker();
    EXPECT_EQ(EPSModule::theFontStyles.at(0, 1), "1") << "the menus, during the run too";
    EXPECT_EQ(EPSModule::theFontStyles.at(0, 2), "1");
}

}  // namespace
