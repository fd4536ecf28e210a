// The text palette driven through its controls: where the grip, size and offset
// arrows stop in each unit, what Overprint keeps and undo brings back, what a
// pasted extra text is cleaned of, what the colour list and the bearer and gauge
// controls store, the extra-text records they build, and the records of a batch.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "batch/BatchRecord.h"
#include "batch/BatchState.h"
#include "batch/DataImport.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/hooks.h"
#include "framework/text.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "state/WindowHooks.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/textpalette_fixture.h"

namespace {

using TextPalette = vrxtest::TextPaletteFixture;

// ---------------------------------------------------------------- grip

TEST_F(TextPalette, GripArrowsStepInTheirUnitAndStopAtLimitsThatAgree) {
    const struct {
        int units;
        const char* start;
        bool up;
        int presses;
        const char* shown;
        int64_t microns;
    } cases[] = {
        {0, "499", true, 2, "500", 500},
        {0, "-500", false, 1, "-500", -500},
        {0, "12", false, 1, "11", 11},
        // Off the quarter grid, Up goes up to the grid and Down down to it.
        {1, "1.10", true, 1, "1.25", 32},
        {1, "1.10", false, 1, "1.00", 25},
        {1, "1.10", false, 2, "0.75", 19},
        {1, "1.00", true, 1, "1.25", 32},
        // The inch limit is the widest grip the metric limit allows.
        {1, "19.50", true, 1, "19.68", 500},
        {1, "19.50", true, 3, "19.68", 500},
        {1, "-19.50", false, 2, "-19.68", -500},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.start) + (c.up ? " up" : " down") + " x" + std::to_string(c.presses));
        units(c.units);
        type(w3().GripField, c.start);
        for (int i = 0; i < c.presses; ++i) c.up ? w3().GripArrows.pressUp() : w3().GripArrows.pressDown();
        EXPECT_EQ(w3().GripField.text(), c.shown);
        EXPECT_EQ(Module1::GripAmountMM, c.microns);
    }
}

TEST_F(TextPalette, LeavingTheGripFieldClampsOnceWithOneBeep) {
    const struct {
        int units;
        const char* typed;
        const char* shown;
        int64_t microns;
        int64_t beeps;
    } cases[] = {
        {0, "400", "400", 400, 0},     {0, "612", "500", 500, 1}, {0, "-612", "-500", -500, 1},
        {0, "12.7", "12.7", 12, 0},    {1, "1,5", "1,5", 38, 0},  {1, "25", "19.68", 500, 1},
        {1, "-20", "-19.68", -500, 1}, {0, "abc", "abc", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        units(c.units);
        fw::ResetBeepCount();
        type(w3().GripField, c.typed);
        w3().ClearFocus();  // the clamp gave the focus back to the field
        EXPECT_EQ(w3().GripField.text(), c.shown);
        EXPECT_EQ(Module1::GripAmountMM, c.microns);
        EXPECT_EQ(fw::BeepCount(), c.beeps);
    }
}

TEST_F(TextPalette, OverprintKeepsTheGripAndUndoBringsBothBack) {
    units(0);
    type(w3().GripField, "40");
    w3().OPrintCheck_MouseDown(0, 0);
    w3().OPrintCheck.setValue(true);
    EXPECT_EQ(Module1::OverprintChecked, 1);
    EXPECT_FALSE(w3().GripField.enabled());
    EXPECT_EQ(Module1::GripAmountMM, 40) << "overprint rests the grip, it does not clear it";
    Module1::DoUndo();
    EXPECT_FALSE(w3().OPrintCheck.value());
    EXPECT_EQ(Module1::OverprintChecked, 0);
    EXPECT_TRUE(w3().GripField.enabled());
    EXPECT_EQ(Module1::GripAmountMM, 40);

    // Undoing a grip edit made under no overprint, after overprint went on.
    w3().OPrintCheck.setValue(true);
    w3().OPrintCheck_MouseDown(0, 0);
    w3().OPrintCheck.setValue(false);
    type(w3().GripField, "-30");
    w3().OPrintCheck_MouseDown(0, 0);
    w3().OPrintCheck.setValue(true);
    Module1::DoUndo();
    EXPECT_EQ(Module1::OverprintChecked, 0);
    EXPECT_EQ(Module1::GripAmountMM, -30);
}

// ---------------------------------------------------------------- texts

TEST_F(TextPalette, PastedControlCharactersNeverReachTheRecordOrThePrefs) {
    w3().ETCheck.setValue(true);
    const struct {
        std::string pasted, kept;
    } cases[] = {
        {"LOT\t42", "LOT 42"},
        {"A\rB\nC", "A BC"},
        {std::string("x\x04y\x08z\x0B\x0C"), "xyz"},
        {"é ok", "é ok"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        type(w3().Text1Field, c.pasted);
        EXPECT_EQ(w3().Text1Field.text(), c.kept);
        EXPECT_EQ(APP::ExtraText1_prf, c.kept);
        const auto f = fields(Module1::ET1String);
        ASSERT_EQ(f.size(), 10u);
        EXPECT_EQ(f.at(2), c.kept);
        EXPECT_EQ(fields(APP::ETStringSaver()).size(), 11u);
    }
}

TEST_F(TextPalette, TheKeyFilterRefusesWhatTheFacesCannotPrint) {
    const struct {
        int key;
        bool refused;
    } cases[] = {{'A', false}, {0xE9, false}, {0x4E2D, true}, {8, false}, {127, false}, {28, false}, {13, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        fw::ResetBeepCount();
        EXPECT_EQ(w3().Text1Field_KeyDown(c.key), c.refused);
        EXPECT_EQ(fw::BeepCount(), c.refused ? 1 : 0);
    }
}

TEST_F(TextPalette, SwitchingATextOffClosesItsDrawerAndLocksItsControls) {
    w3().ETCheck.setValue(true);
    w3().TabPanel1.setValue(3);
    w3().DisclosureTriangle1.setValue(true);
    EXPECT_TRUE(Module1::DrawerOpen);
    EXPECT_TRUE(DataimpDrawer::instance().visible());
    EXPECT_EQ(DataimpDrawer::instance().top(), w3().top() + w3().height());
    w3().ETCheck.setValue(false);
    EXPECT_FALSE(Module1::DrawerOpen);
    EXPECT_FALSE(DataimpDrawer::instance().visible());
    EXPECT_FALSE(w3().DisclosureTriangle1.enabled());
    EXPECT_FALSE(w3().Offset1x.enabled());
    EXPECT_EQ(Module1::ET1CheckFlag, "0");
    EXPECT_EQ(Module1::ETActiveFlag, "0");
    // Another tab closes an open drawer.
    w3().ETCheck.setValue(true);
    w3().DisclosureTriangle1.setValue(true);
    w3().TabPanel1.setValue(1);
    EXPECT_FALSE(w3().DisclosureTriangle1.value());
    EXPECT_FALSE(Module1::DrawerOpen);
}

// A drawer opened, or its palette moved, stands wholly on the screen: under
// the palette where there is room, above it on a screen too short for that,
// and at the screen's foot where neither has room.
TEST_F(TextPalette, ADrawerStandsOnTheScreenUnderItsPaletteOrAboveIt) {
    struct Case {
        int64_t screenHeight;
        int paletteTop;
        int drawerTop;  // -1: under the palette
    };
    const int under = w3().menuBarHeight() + w3().height();
    const int drawer = DataimpDrawer::instance().height();
    const Case cases[] = {
        {1000, 300, -1},
        {int64_t(300 + under + drawer), 300, -1},
        {int64_t(300 + under + drawer - 1), 300, 300 - w3().frameTop() - drawer},
        {int64_t(60 + under + 20), 60, 60 + under + 20 - drawer},
    };
    for (const Case& c : cases) {
        fw::hooks::screenSize = [h = c.screenHeight] { return std::pair<int64_t, int64_t>(1600, h); };
        const int expected = c.drawerTop < 0 ? c.paletteTop + under : c.drawerTop;
        w3().ETCheck.setValue(true);
        w3().ET2Check.setValue(true);
        w3().setTop(200);
        w3().TabPanel1.setValue(3);
        w3().DisclosureTriangle1.setValue(true);
        w3().setTop(c.paletteTop);
        EXPECT_EQ(DataimpDrawer::instance().top(), expected) << "moved, on a screen " << c.screenHeight << " high";
        w3().DisclosureTriangle1.setValue(false);
        w3().TabPanel1.setValue(4);
        w3().DisclosureTriangle2.setValue(true);
        EXPECT_EQ(DataimpDrawer2::instance().top(), expected) << "opened, on a screen " << c.screenHeight << " high";
        EXPECT_EQ(DataimpDrawer2::instance().left(), w3().left());
        w3().DisclosureTriangle2.setValue(false);
    }
    fw::hooks::screenSize = nullptr;
}

TEST_F(TextPalette, SizeAndOffsetArrowsLandOnTheirGridAndStopAtTheBounds) {
    w3().ETCheck.setValue(true);
    w3().ET2Check.setValue(true);
    const struct {
        int units;
        fw::TextField* field;
        fw::UpDownArrows* arrows;
        const char* start;
        bool up;
        const char* shown;
    } cases[] = {
        {0, &w3().Size1EditField, &w3().SizeArrows1, "6.3", true, "7"},
        {0, &w3().Size1EditField, &w3().SizeArrows1, "7.2", false, "6.5"},
        {0, &w3().Size1EditField, &w3().SizeArrows1, "63.8", true, "64"},
        {0, &w3().Size1EditField, &w3().SizeArrows1, "3.1", false, "3"},
        {0, &w3().Offset1x, &w3().xArrows1, "1.3", true, "2"},
        {0, &w3().Offset1x, &w3().xArrows1, "-0.2", true, "0.5"},
        {0, &w3().Offset1x, &w3().xArrows1, "99.9", true, "100"},
        {0, &w3().Offset1y, &w3().yArrows1, "-99.8", false, "-100"},
        {0, &w3().Offset2y, &w3().yArrows2, "150", false, "149.5"},
        {1, &w3().Offset2x, &w3().xArrows2, "0.1", true, "0.12"},
        {1, &w3().Offset2x, &w3().xArrows2, "3.99", true, "4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field->name() + " " + c.start);
        units(c.units);
        type(*c.field, c.start);
        c.up ? c.arrows->pressUp() : c.arrows->pressDown();
        EXPECT_EQ(c.field->text(), c.shown);
    }
    // At the bound nothing moves.
    units(0);
    type(w3().Offset1x, "99.9");
    w3().xArrows1.pressUp();
    w3().xArrows1.pressUp();
    EXPECT_EQ(w3().Offset1x.text(), "100");
    EXPECT_DOUBLE_EQ(Module1::ETOff1x, 100);
}

TEST_F(TextPalette, LeavingASizeFieldClampsToThreeAndSixtyFourWithOneBeep) {
    w3().ETCheck.setValue(true);
    const struct {
        const char* typed;
        const char* shown;
        int64_t beeps;
    } cases[] = {{"80", "64", 1}, {"", "3", 1}, {"12,5", "12,5", 0}};
    for (fw::TextField* f : {&w3().Size1EditField, &w3().Size2EditField})
        for (const auto& c : cases) {
            SCOPED_TRACE(f->name() + " " + c.typed);
            fw::ResetBeepCount();
            type(*f, c.typed);
            w3().ClearFocus();
            EXPECT_EQ(f->text(), c.shown);
            EXPECT_EQ(fw::BeepCount(), c.beeps);
        }
    EXPECT_NEAR(fw::Val(fields(Module1::ET2String).at(8)) * 2.54, 12.5, 1e-6);
}

TEST_F(TextPalette, TheRecordsFollowTheTabsAsTheFormatSays) {
    w3().ETCheck.setValue(true);
    w3().ET2Check.setValue(true);
    units(0);
    type(w3().Text1Field, "LOT 42");
    w3().RadioButton1.setValue(true);
    type(w3().Offset1x, "2.54");
    type(w3().Offset1y, "-5.08");
    type(w3().Size1EditField, "12.7");
    const auto f1 = fields(Module1::ET1String);
    ASSERT_EQ(f1.size(), 10u);
    EXPECT_EQ(f1.at(2), "LOT 42");
    EXPECT_EQ(f1.at(3), "2");
    EXPECT_EQ(f1.at(4), "1");
    EXPECT_EQ(f1.at(5), "2");
    EXPECT_EQ(f1.at(8), "5");
    EXPECT_GT(fw::Val(f1.at(6)), 0) << "the pitch of a text that has characters";
    EXPECT_TRUE(Module1::ET1flag);

    // In inches the typed offsets are inches; the pair is kept in both units.
    units(1);
    type(w3().Offset2x, "0.5");
    type(w3().Offset2y, "0.25");
    w3().RadioButton10.setValue(true);
    type(w3().Text2Field, "");
    const auto f2 = fields(Module1::ET2String);
    EXPECT_EQ(f2.at(3), "1");
    EXPECT_EQ(f2.at(4), "5");
    EXPECT_EQ(f2.at(5), "-2.5");
    EXPECT_EQ(f2.at(6), "0");
    EXPECT_FALSE(Module1::ET2flag);
    EXPECT_DOUBLE_EQ(Module1::ETOff2x, 12.7);
}

TEST_F(TextPalette, ClearingTheExtraTextsPutsTheDefaultRecordsIntoBothTabs) {
    w3().ETCheck.setValue(true);
    type(w3().Text1Field, "X");
    w3().RadioButton4.setValue(true);
    type(w3().Offset1x, "7");
    Module1::Export2On = true;
    ASSERT_TRUE(w3().ETClear());
    EXPECT_TRUE(Module1::DetectChange);
    EXPECT_EQ(w3().Text1Field.text(), "");
    EXPECT_EQ(w3().Offset1x.text(), "0");
    EXPECT_EQ(w3().Size1EditField.text(), "16");
    EXPECT_EQ(w3().Size2EditField.text(), "16");
    EXPECT_TRUE(w3().RadioButton1.value());
    EXPECT_TRUE(w3().RadioButton7.value());
    EXPECT_FALSE(Module1::Export2On);
    EXPECT_EQ(Module1::ET2String, "0\t0\t\t3\t0\t0\t0\tArial\t6.3\tArial");
}

TEST_F(TextPalette, ABatchRunWithoutAFontStillBuildsItsRecords) {
    batch::BatchRun run;
    run.TextFontMenu1Listindex = -1;
    run.TextFontMenu2Listindex = 0;
    run.GlobalTxt1Text = "REC\t7";
    run.GlobalWindow3RadioButton2Value = true;
    run.GlobalWindow3RadioButton4Value = true;
    run.Window3Offset1xtext = "1,5";
    run.Window3Offset1ytext = "1,5";
    run.Size1EditFieldtext = "6.3";
    run.ETStylesMenu1text = "bold italic";
    Module1::MicronText = "1";
    Module1::ET1String = "the user's record";
    ASSERT_TRUE(w3().BatchETStringMaker(run, ""));
    // The record's own design takes it; the user's keeps its own.
    EXPECT_EQ(Module1::ET1String, "the user's record");
    const std::string& record = batch::recordOf(run).start.design.texts.ET1String;
    const auto f = fields(record);
    ASSERT_EQ(f.size(), 10u) << record;
    EXPECT_EQ(f.at(2), "REC 7");
    EXPECT_EQ(f.at(3), "1") << "the last origin that is on";
    EXPECT_NEAR(fw::Val(f.at(4)), 1.5 / 2.54, 1e-6);
    EXPECT_NEAR(fw::Val(f.at(5)), -1.5 / 2.54, 1e-6);
    EXPECT_NEAR(fw::Val(f.at(8)), 6.3 / 2.54, 1e-6);
    // The family the default records name stands in: the last of Arial, Geneva
    // and Helvetica in the list.
    std::string family;
    for (int64_t r = 0; r <= EPSModule::theFontlist.Ubound1(); ++r)
        for (const char* n : {"Arial", "Geneva", "Helvetica"})
            if (fw::eq(EPSModule::theFontlist.at(r, 1), n)) family = EPSModule::theFontlist.at(r, 1);
    ASSERT_FALSE(family.empty());
    EXPECT_EQ(f.at(9), family);
}

// The batch and the data import reach the palette and the drawers through the
// window table: the batch's record maker is the palette's, and the drawers'
// result fields show the data their position menus cut.
TEST_F(TextPalette, TheBatchAndTheImportReachThePaletteAndTheDrawersThroughTheWindowTable) {
    batch::BatchRun run;
    run.TextFontMenu1Listindex = 0;
    run.TextFontMenu2Listindex = 0;
    run.GlobalTxt1Text = "ONE";
    run.GlobalTxt2Text = "TWO";
    run.Size1EditFieldtext = "6.3";
    run.Size2EditFieldtext = "8";
    ASSERT_NE(WindowHooks::table.batchExtraTextRecords, nullptr);
    ASSERT_TRUE(w3().BatchETStringMaker(run, ""));
    state::Design::ExtraTexts& texts = batch::recordOf(run).start.design.texts;
    const std::string one = texts.ET1String, two = texts.ET2String;
    ASSERT_EQ(fields(one).size(), 10u) << one;
    EXPECT_EQ(fields(two).at(2), "TWO");
    texts.ET1String.clear();
    texts.ET2String.clear();
    ASSERT_TRUE(WindowHooks::table.batchExtraTextRecords(run, ""));
    EXPECT_EQ(texts.ET1String, one);
    EXPECT_EQ(texts.ET2String, two);

    Module1::DetectChange = false;
    DataimpDrawer& d1 = DataimpDrawer::instance();
    DataimpDrawer2& d2 = DataimpDrawer2::instance();
    d1.FromMenu.setListIndex(2);  // positions 3 to 5
    d1.ToMenu.setListIndex(4);
    d2.FromMenu.setListIndex(0);  // positions 1 to 2
    d2.ToMenu.setListIndex(1);
    Module1::DetectChange = true;
    state::theDesign.shown.DataField_prf = "4006381333931";
    state::theDesign.shown.ExtraText1_prf = "No. ";
    state::theDesign.shown.ExtraText2_prf = "";
    ASSERT_TRUE(Module1::CalcTextImportOne(""));
    EXPECT_EQ(d1.ResultsField.text(), Module1::myImportText("No. ", "4006381333931", 3, 5, Module1::Counting1Data));
    EXPECT_EQ(d2.ResultsField.text(), Module1::myImportText("", "4006381333931", 1, 2, Module1::Counting2Data));
    EXPECT_NE(d1.ResultsField.text(), d2.ResultsField.text());
}

// ---------------------------------------------------------------- colours, bearers, gauges

TEST_F(TextPalette, AColourClickSetsTheChosenColourAndARowPastTheTableIsRefused) {
    w3().BarsRadioButton.setValue(true);
    w3().ColorTabListBox.clickCell(4, 1);
    EXPECT_EQ(Module1::CurrentBarColorRow, 4);
    EXPECT_TRUE(Module1::myBarColor == fw::Color(255, 0, 255));
    EXPECT_EQ(APP::EditUndoText, "Undo Bar Color");
    w3().BGRadioButton.setValue(true);
    w3().ColorTabListBox.clickCell(2, 0);
    EXPECT_EQ(Module1::CurrentBGColorRow, 2);
    EXPECT_EQ(Module1::CurrentBarColorRow, 4);

    // A remembered row the table no longer has is clamped when the palette comes to the front.
    Module1::ColorListRow = 40;
    w3().Event_Activate();
    EXPECT_EQ(Module1::ColorListRow, w3().ColorTabListBox.rowCount() - 1);
    EXPECT_TRUE(w3().BarsRadioButton.value());
}

// Every activation of the palette starts on the bars' colour, but a click on
// Bars or Background that brings the palette forward is the user's choice: the
// platform may deliver the press before the activation.
TEST_F(TextPalette, TheColourTargetClickedFromBehindStaysChosen) {
    const int64_t bars = Module1::CurrentBarColorRow;
    w3().Show();
    w3().TabPanel1.setValue(1);  // the colours' tab
    CodeWindow::instance().Show();
    CodeWindow::instance().Activate();
    ASSERT_NE(fw::frontWindow(), &w3());
    w3().BGRadioButton.mouseDown();
    w3().BGRadioButton.Push();
    w3().viewActivated();
    ASSERT_EQ(fw::frontWindow(), &w3());
    EXPECT_TRUE(w3().BGRadioButton.value());
    w3().ColorTabListBox.clickCell(2, 0);
    EXPECT_EQ(Module1::CurrentBGColorRow, 2);
    EXPECT_EQ(Module1::CurrentBarColorRow, bars) << "the click recoloured the bars";

    // An activation by anything else turns Bars back on, and a press while
    // the palette is in front is remembered for no later activation.
    w3().BGRadioButton.mouseDown();
    CodeWindow::instance().Activate();
    w3().viewActivated();
    EXPECT_TRUE(w3().BarsRadioButton.value());
}

TEST_F(TextPalette, TheBearerTypeSetsTheWidthControlsAndTheGaugesKeepTheirSides) {
    WindowTwo& w2 = Module1::Window2();
    const struct {
        int64_t row;
        bool recommended, fieldOn, checkOn;
        fw::Color text;
    } cases[] = {
        {0, false, false, false, fw::Color(255, 255, 255)},
        {3, false, false, false, fw::Color(255, 255, 255)},
        {1, false, true, true, fw::Color(0, 0, 0)},
        {2, true, false, true, fw::Color(128, 128, 128)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.row);
        w2.RecBearerCheck.setValue(c.recommended);
        w3().BBPopup.setListIndex(-1);
        w3().BBPopup.setListIndex(c.row);
        EXPECT_EQ(Module1::BearerBars, c.row);
        EXPECT_EQ(w2.BearerField.enabled(), c.fieldOn);
        EXPECT_EQ(w2.RecBearerCheck.enabled(), c.checkOn);
        EXPECT_TRUE(w2.BearerField.textColor() == c.text);
    }
    w3().HGuageCheck.setValue(true);
    w3().LGuagePopup.setListIndex(2);
    w3().RGuagePopup.setListIndex(5);
    w3().HGuageCheck.setValue(false);
    EXPECT_EQ(w3().LGuagePopup.listIndex(), -1);
    w3().LGuagePopup.setListIndex(0);  // off: the side is kept
    w3().HGuageCheck.setValue(true);
    EXPECT_EQ(Module1::LeftHGuage, 2);
    EXPECT_EQ(w3().RGuagePopup.listIndex(), 5);
    EXPECT_TRUE(Module1::DetectChange);
}

// Each font menu's style menu offers the faces the chosen family has in the
// face table, whatever the family of another menu: the extra texts' menus
// offered a plain face the family lacks where the other line's family had
// one (the handling of the rows' going looked both lines' families up), and
// the document set that line in the plain face of a family chosen before.
TEST_F(TextPalette, AFontFamilyOffersOnlyTheStylesItHas) {
    const auto& list = EPSModule::theFontlist;
    const auto& faces = SettingsModule::theFontArray;
    struct Menus {
        fw::PopupMenu& font;
        fw::PopupMenu& style;
        int64_t column;
    };
    const Menus menus[] = {{w3().FontMenu, w3().CodeStyleMenu, 3},
                           {w3().TextFontMenu1, w3().ETStylesMenu1, 1},
                           {w3().TextFontMenu2, w3().ETStylesMenu2, 2}};
    int checked = 0;
    for (const Menus& m : menus) {
        for (int64_t r = 1; r <= list.Ubound1() && r < m.font.rowCount(); ++r) {
            SCOPED_TRACE(m.font.name() + ": " + list.at(r, 1));
            m.font.setListIndex(r);
            bool has[4] = {};
            for (int64_t k = 1; k <= faces.Ubound1(); ++k) {
                if (faces.at(k, 6) != std::to_string(r)) continue;
                int style = 0;
                for (int g = 1; g <= 3; ++g)
                    if (faces.at(k, 6 + g) == "ON") style = g;
                has[style] = true;
            }
            std::vector<std::string> expect;
            const char* names[] = {"Plain", "Bold", "Italic", "Bold Italic"};
            for (int i = 0; i <= 3; ++i)
                if (has[i]) expect.push_back(names[i]);
            std::vector<std::string> rows;
            for (int64_t i = 0; i < m.style.rowCount(); ++i) rows.push_back(m.style.list(i));
            EXPECT_EQ(rows, expect);
            EXPECT_EQ(m.style.enabled(), expect.size() > 1 || (expect.size() == 1 && expect[0] != "Plain"));
            const std::string first = expect.empty() ? "" : expect[0];
            const std::string code = first == "Plain"    ? "0"
                                     : first == "Bold"   ? "1"
                                     : first == "Italic" ? "2"
                                     : first.empty()     ? ""
                                                         : "3";
            EXPECT_EQ(EPSModule::theFontStyles.at(0, m.column), code);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
