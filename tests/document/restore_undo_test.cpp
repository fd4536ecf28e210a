// Restoring staged settings into the palettes, the undo snapshot and the undo:
// the order that leaves each control right, damaged staged rows, fonts that are
// not installed, the units, and every undo restoring the value from before the
// recorded edit (also the edits that earlier had nothing to restore).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "framework/window.h"
#include "output/EPSModule.h"
#include "state/Fonts.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "ui/CodeWindow.h"
#include "ui/RestoreDocument.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

std::vector<std::string> rowsOf(const fw::PopupMenu& m) {
    std::vector<std::string> r;
    for (int64_t i = 0; i < m.rowCount(); ++i) r.push_back(m.list(i));
    return r;
}

// Face rows as the font reader gives them.
void face(int64_t r, const std::string& display, const std::string& ps) {
    SettingsModule::myClearFlags();
    EPSModule::theATSlist(r, 1) = display;
    EPSModule::theATSlist(r, 2) = ps;
    EPSModule::theATSlist(r, 3) = SettingsModule::myNameParser(display, "MBS");
    for (int s = 1; s <= 9; ++s) EPSModule::theATSlist(r, 3 + s) = SettingsModule::theStyles(s, 1, 2);
}

class Palettes : public ::testing::Test {
protected:
    WindowTwo* w2 = nullptr;
    WindowThree* w3 = nullptr;
    CodeWindow* cw = nullptr;

    void SetUp() override {
        // Three families: Gentium with plain, bold and italic faces, Mono with a
        // bold face only, Sans with a plain face only.
        SettingsModule::mySetStyles();
        EPSModule::theATSlist.Redim(5, 12);
        face(1, "Gentium", "Gentium-Regular");
        face(2, "Gentium Bold", "Gentium-Bold");
        face(3, "Gentium Italic", "Gentium-Italic");
        face(4, "Mono Bold", "Mono-Bold");
        face(5, "Sans", "Sans-Regular");
        Module1::myMakeFontListFrom({"Gentium", "Mono", "Sans"});
        ASSERT_EQ(EPSModule::theFontlist.Ubound1(), 3);
        EPSModule::theFontStyles.Redim(7, 3);

        Module1::DetectChange = false;
        w2 = &Module1::Window2();
        w3 = &Module1::Window3();
        cw = &CodeWindow::instance();
        for (int64_t r = 0; r <= EPSModule::theFontlist.Ubound1(); ++r) {
            w3->FontMenu.addRow(EPSModule::theFontlist.at(r, 1));
            w3->LabelFontMenu.addRow(EPSModule::theFontlist.at(r, 1));
            w3->TextFontMenu1.addRow(EPSModule::theFontlist.at(r, 1));
        }
        Module1::CMYKArray.Redim(5, 8);
        Module1::CurrentBarColorRow = 0;
        Module1::CurrentBGColorRow = 1;
        APP::EditUndoText = "Can't Undo";
        cw->CodeDisplay.view = &display;
    }
    void TearDown() override {
        cw->CodeDisplay.view = nullptr;
        fw::destroyAllWindows();
    }

    // Repaints of the code window's display (its view, without a screen).
    struct CountingView : fw::ControlView {
        int* repaints;
        explicit CountingView(int* r) : repaints(r) {}
        void update() override {}
        void repaint() override { ++*repaints; }
    };
    int repaints = 0;
    CountingView display{&repaints};

    // Whether the undo verified and drew the symbol again: every verification
    // pass starts from the data it takes (Module1.OriginalCodeString).
    static constexpr const char* kNoPass = "no pass since";
    static void watchForPass() { Module1::OriginalCodeString = kNoPass; }
    static int redrawn() { return Module1::OriginalCodeString == kNoPass ? 0 : 1; }
};

// ---- restoring staged settings ---------------------------------------------------

class Restore : public Palettes {
protected:
    void SetUp() override {
        Palettes::SetUp();
        using namespace Module1;
        PrefsFound = true;
        MicronText = "1";
        HRCFixedFont = "No";
        SavedLMI = 1;
        SavedShowStartStop = -1;
        SavedShortCentreBars = 1;
        SavedShortGuardbars = 0;
        SavedShortAddonbars = 2;
        SavedMinImizeLength = 1;
        SavedBearerBars = 2;
        SavedHguages = 1;
        SavedLeftHGuage = 3;
        SavedRightHGuage = 6;
        SavedBarWidAdj = 15;
        SavedDevComp = -5;
        SavedBWAInches = 0.6;
        SavedDCInches = -0.2;
        SavedCodeFont = "gentium";
        SavedLabelFont = "Mono";
        CodeStyle = "2";
        LabelStyle = "";
        SavedDataKind = 1;
        SavedBCLen = 12;
        SavedFixedLengthChecked = 1;
        SavedVerifyMenuSelection = 2;
        SavedShowLabel = 1;
        SavedOverprintChecked = 0;
        SavedGripAmountMM = -120;
        SavedGripAmountIn = -4.5;
        // The fixed-length switch keeps the length within the code type's limits.
        MinChars = 8;
        MaxChars = 20;
    }
};

TEST_F(Restore, MetricDocumentReachesEveryControl) {
    Module1::RestoreCodeSpecifics();
    EXPECT_TRUE(w3->LMICheck.value());
    EXPECT_FALSE(w3->StartStopCheck.value()) << "-1, not applicable, is off";
    EXPECT_TRUE(w3->ShortCCheck.value());
    EXPECT_FALSE(w3->ShGuardCheck.value());
    EXPECT_FALSE(w3->ShAddBarCheck.value()) << "only 1 is on";
    EXPECT_TRUE(w3->MinCheck.value());
    EXPECT_EQ(w3->BBPopup.text(), "Enclosing");
    EXPECT_TRUE(w3->HGuageCheck.value());
    EXPECT_EQ(w3->LGuagePopup.listIndex(), 3);
    EXPECT_EQ(w3->RGuagePopup.listIndex(), 6);

    EXPECT_EQ(Module1::BarWidAdj, 15);
    EXPECT_EQ(Module1::DevComp, -5);
    EXPECT_DOUBLE_EQ(Module1::BWAInches, 0.6);
    EXPECT_DOUBLE_EQ(Module1::DCInches, -0.2);
    EXPECT_EQ(w2->BWAField.text(), "15");
    EXPECT_EQ(w2->DevCompField.text(), "-5");

    EXPECT_EQ(w2->DataKindPopup.text(), "Alphanumeric");
    EXPECT_EQ(Module1::BCLen, 12);
    EXPECT_EQ(w2->FixedLengthField.text(), "12");
    EXPECT_TRUE(w2->FixedLengthCheckBox.value());
    EXPECT_EQ(w2->VerifyMenu.text(), "Ignore") << "the check-digit menu comes after the data kind";
    EXPECT_EQ(Module1::VerifyMenuSelection, 2);

    EXPECT_TRUE(w3->ShowLabelCheck.value());
    EXPECT_EQ(Module1::ShowLabel, 1);
    EXPECT_FALSE(w3->OPrintCheck.value());
    EXPECT_EQ(w3->GripField.text(), "-120");
    EXPECT_EQ(Module1::GripAmountMM, -120);

    EXPECT_EQ(w2->BWAUnitTab.text(), "µm");
    EXPECT_EQ(w2->DCTab.text(), "µm");
    EXPECT_EQ(w2->BBTab.text(), "mm");
    EXPECT_EQ(w2->HeightStatic.text(), "mm");
    EXPECT_EQ(w3->GripUnitsText.text(), "µm");
}

TEST_F(Restore, InchUnitsShowTheInchValuesAndKeepAllFour) {
    Module1::MicronText = "0";
    Module1::RestoreCodeSpecifics();
    EXPECT_EQ(w2->BWAField.text(), "0.6");
    EXPECT_EQ(w2->DevCompField.text(), "-0.2");
    EXPECT_EQ(Module1::BarWidAdj, 15);
    EXPECT_EQ(Module1::DevComp, -5);
    EXPECT_EQ(w3->GripField.text(), "-4.5");
    EXPECT_DOUBLE_EQ(Module1::GripAmountIn, -4.5);
    const std::vector<std::string> labels = {w2->BWAUnitTab.text(), w2->DCTab.text(), w2->BBTab.text(),
                                             w2->HeightStatic.text(), w3->GripUnitsText.text()};
    EXPECT_EQ(labels, (std::vector<std::string>{"thou", "thou", "in", "in", "thou"}));
}

TEST_F(Restore, FontsAndTheirStyleMenus) {
    Module1::RestoreCodeSpecifics();
    EXPECT_EQ(w3->FontMenu.listIndex(), 1);
    EXPECT_EQ(rowsOf(w3->CodeStyleMenu), (std::vector<std::string>{"Plain", "Bold", "Italic"}));
    EXPECT_EQ(w3->CodeStyleMenu.text(), "Italic");
    EXPECT_TRUE(w3->CodeStyleMenu.enabled());
    EXPECT_EQ(Module1::SavedCodeFont, "Gentium") << "the name the look-up gives, not the staged spelling";

    // A family with styled faces only: no "Plain", its first row chosen.
    EXPECT_EQ(w3->LabelFontMenu.listIndex(), 2);
    EXPECT_EQ(rowsOf(w3->LabelStyleMenu), (std::vector<std::string>{"Bold"}));
    EXPECT_EQ(w3->LabelStyleMenu.text(), "Bold");
}

TEST_F(Restore, StyleCasesOfTheCodeFont) {
    struct Case {
        const char* family;
        const char* style;
        const char* fixed;
        int64_t index;
        bool enabled;
    };
    const Case cases[] = {
        {"Sans", "0", "No", 0, false},       // plain face only: "Plain" alone, disabled
        {"Gentium", "3", "No", 0, true},     // no bold italic face: the first row stays
        {"Gentium", "0", "Yes", -1, false},  // fixed font: nothing chosen
        {"Gentium", "1", "Yes", 1, false},   // a staged style still shows in the locked menu
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.family) + " style " + c.style + " fixed " + c.fixed);
        Module1::SavedCodeFont = c.family;
        Module1::CodeStyle = c.style;
        Module1::HRCFixedFont = c.fixed;
        Module1::RestoreCodeSpecifics();
        EXPECT_EQ(w3->CodeStyleMenu.listIndex(), c.index);
        EXPECT_EQ(w3->CodeStyleMenu.enabled(), c.enabled);
    }
}

TEST_F(Restore, MissingFontsAndRejectedPrefsLeaveTheFontMenus) {
    w3->FontMenu.setListIndex(3);
    w3->CodeStyleMenu.addRow("Plain");
    w3->CodeStyleMenu.setListIndex(0);
    for (const char* name : {"Not Installed", ""}) {
        SCOPED_TRACE(name);
        Module1::SavedCodeFont = name;
        Module1::RestoreCodeSpecifics();
        EXPECT_EQ(w3->FontMenu.listIndex(), 3);
        EXPECT_EQ(rowsOf(w3->CodeStyleMenu), (std::vector<std::string>{"Plain"}));
        EXPECT_EQ(Module1::SavedCodeFont, name);
    }
    Module1::SavedCodeFont = "Gentium";
    Module1::PrefsFound = false;
    Module1::RestoreCodeSpecifics();
    EXPECT_EQ(w3->FontMenu.listIndex(), 3);
    EXPECT_EQ(Module1::SavedCodeFont, "Gentium");
    EXPECT_TRUE(w3->LMICheck.value()) << "every other step still runs";
}

TEST_F(Restore, DamagedRowsLeaveTheirMenusAndGaugesOffSelectNothing) {
    w3->BBPopup.setListIndex(1);
    w2->VerifyMenu.setListIndex(0);
    Module1::VerifyMenuSelection = 0;
    Module1::SavedBearerBars = 9;
    Module1::SavedVerifyMenuSelection = -3;
    Module1::SavedLeftHGuage = 12;
    Module1::RestoreCodeSpecifics();
    EXPECT_EQ(w3->BBPopup.listIndex(), 1);
    EXPECT_EQ(w2->VerifyMenu.listIndex(), 0);
    EXPECT_EQ(Module1::VerifyMenuSelection, 0);
    EXPECT_EQ(w3->RGuagePopup.listIndex(), 6);

    Module1::SavedHguages = 0;
    Module1::SavedLeftHGuage = 2;
    Module1::RestoreCodeSpecifics();
    EXPECT_FALSE(w3->HGuageCheck.value());
    EXPECT_EQ(w3->LGuagePopup.listIndex(), -1);
    EXPECT_EQ(w3->RGuagePopup.listIndex(), -1);
}

TEST_F(Restore, OverprintOnLeavesTheGripAlone) {
    Module1::GripAmountMM = 40;
    w3->GripField.setText("40");
    Module1::SavedOverprintChecked = 1;
    Module1::SavedDataKind = 2;
    Module1::RestoreCodeSpecifics();
    EXPECT_TRUE(w3->OPrintCheck.value());
    EXPECT_EQ(Module1::GripAmountMM, 40);
    EXPECT_EQ(w2->DataKindPopup.text(), "Numeric only") << "any kind but 1 is numeric";
}

// ---- the snapshot ----------------------------------------------------------------

class Undo : public Palettes {
protected:
    void SetUp() override {
        Palettes::SetUp();
        Module1::DetectChange = true;
        Module1::CodeWindowExists = true;
        Module1::IgnoreEvent = false;
        Module1::Microns = true;
        Module1::MicronText = "1";
        Module1::CodeTypeName = "EAN-13";
        Module1::CodeTypeNumber = 1;
        // EAN-13's length rules: the Draw button follows them on every data change.
        Module1::MinChars = 13;
        Module1::MaxChars = 13;
        cw->DataField.setText("4006381333931");
        cw->DrawButton.setEnabled(true);
        w2->MeasUnits.setListIndex(0);
    }
};

TEST_F(Undo, SnapshotOnlyWhileChangesAreLiveAndMarksTheDocument) {
    Module1::ratio = 2.5;
    Module1::HasSavedFile = true;
    Module1::DetectChange = false;
    Module1::SaveUndo();
    EXPECT_NE(Module1::SavedRatio, 2.5);
    Module1::DetectChange = true;
    Module1::CodeWindowExists = false;
    Module1::SaveUndo();
    EXPECT_NE(Module1::SavedRatio, 2.5);
    EXPECT_TRUE(Module1::HasSavedFile);

    // Focusing the data field is no edit: the flag is spent instead.
    Module1::CodeWindowExists = true;
    Module1::IgnoreEvent = true;
    Module1::SaveUndo();
    EXPECT_EQ(Module1::SavedRatio, 2.5);
    EXPECT_FALSE(Module1::IgnoreEvent);
    EXPECT_TRUE(Module1::HasSavedFile);
    Module1::SaveUndo();
    EXPECT_FALSE(Module1::HasSavedFile);
}

TEST_F(Undo, GestureControlsRecordOncePerGesture) {
    Module1::OKToRecordForUndo = false;
    Module1::RecordUndo("Size Change", true);
    EXPECT_EQ(APP::EditUndoText, "Can't Undo") << "no gesture armed yet";
    Module1::OKToRecordForUndo = true;
    Module1::mag = 100;
    Module1::RecordUndo("Size Change", true);
    Module1::mag = 110;
    Module1::RecordUndo("Size Change", true);
    Module1::mag = 120;
    EXPECT_EQ(APP::EditUndoText, "Undo Size Change");
    EXPECT_EQ(Module1::SavedMag, 100) << "the value before the first step";
}

// ---- undo ---------------------------------------------------------------------

// One recorded edit per case: the value before, the edit, and what the undo shows.
struct UndoCase {
    const char* name;
    std::function<void()> before;
    std::function<void()> edit;
    std::function<void(WindowTwo&, WindowThree&, CodeWindow&)> check;
    int redraws;
};

TEST_F(Undo, EachEntryRestoresItsOneSetting) {
    const std::vector<UndoCase> cases =
        {
            {"Ratio", [] { Module1::ratio = 2.5; }, [] { Module1::ratio = 3.0; },
             [](WindowTwo& w2, WindowThree&, CodeWindow&) {
        EXPECT_EQ(Module1::ratio, 2.5);
        EXPECT_EQ(w2.WNField.text(), "2.5");
             },
             0},
            {"Height", [] { Module1::myheight = 22.85; }, [] { Module1::myheight = 30; },
             [](WindowTwo& w2, WindowThree&, CodeWindow&) { EXPECT_EQ(w2.HeightField.text(), "22.850"); }, 1},
            {"Size Change",
             [] {
        Module1::MagOrNarrowBarSelected = "1";
        Module1::Microns = false;
        Module1::NarrowBarInches = 0.013;
             },
             [] { Module1::NarrowBarInches = 0.02; },
             [](WindowTwo& w2, WindowThree&, CodeWindow&) {
        EXPECT_EQ(w2.MagField.text(), ".0130");
        EXPECT_DOUBLE_EQ(Module1::NarrowBarInches, 0.013);
            },
            1},
        {"Bearer Type", [] { Module1::BearerBars = 1; }, [] { Module1::BearerBars = 3; },
         [](WindowTwo&, WindowThree& w3, CodeWindow&) {
        EXPECT_EQ(Module1::BearerBars, 1);
        EXPECT_EQ(w3.BBPopup.text(), "Abutting");
         },
         0},
        {"Light Margin Indicators", [] { Module1::LMI = -1; }, [] { Module1::LMI = 1; },
         [](WindowTwo&, WindowThree& w3, CodeWindow&) {
        EXPECT_EQ(Module1::LMI, 0) << "not applicable comes back off";
        EXPECT_FALSE(w3.LMICheck.value());
         },
         0},
        {"Bar Code Data", [] { CodeWindow::instance().DataField.setText("4006381333931"); },
         [] { CodeWindow::instance().DataField.setText("12"); },
         [](WindowTwo&, WindowThree&, CodeWindow& cw) { EXPECT_EQ(cw.DataField.text(), "4006381333931"); }, 0},
        {"Bar Color", [] { Module1::CurrentBarColorRow = 3; }, [] { Module1::CurrentBarColorRow = 4; },
         [](WindowTwo&, WindowThree& w3, CodeWindow&) {
        EXPECT_EQ(Module1::CurrentBarColorRow, 3);
        EXPECT_EQ(w3.ColorTabListBox.listIndex(), 3);
         },
         1},
        {"Device Compensation",
         [] {
        Module1::Microns = false;
        Module1::DCInches = -1.25;
        Module1::DevComp = -32;
         },
         [] { Module1::DCInches = 2; },
         [](WindowTwo& w2, WindowThree&, CodeWindow&) { EXPECT_EQ(w2.DevCompField.text(), "-1.25"); }, 0},
        // Edits whose settings the snapshot now keeps.
        {"App.XtraQZField", [] { APP::XtraQZ = 2; }, [] { APP::XtraQZ = 7; },
         [](WindowTwo& w2, WindowThree&, CodeWindow&) {
        EXPECT_EQ(APP::XtraQZ, 2);
        EXPECT_EQ(w2.XtraQZField.text(), "2");
         },
         0},
        {"App.BearerField", [] { APP::BearAdj = 3.5, APP::BearAdjIn = 3.5 / 25.4; },
         [] { APP::BearAdj = 6, APP::BearAdjIn = 6 / 25.4; },
         [](WindowTwo& w2, WindowThree&, CodeWindow&) {
        EXPECT_EQ(APP::BearAdj, 3.5);
        EXPECT_EQ(w2.BearerField.text(), "3.50");
         },
         0},
        {"Recommended Bearer",
         [] {
        Module1::BearerBars = 1;
        APP::RecBearer = false;
        APP::BearAdj = 2.5, APP::BearAdjIn = 2.5 / 25.4;
         },
         [] { Module1::Window2().RecBearerCheck.setValue(true); },
         [](WindowTwo& w2, WindowThree&, CodeWindow&) {
        EXPECT_FALSE(APP::RecBearer);
        EXPECT_FALSE(w2.RecBearerCheck.value());
        EXPECT_EQ(APP::BearAdj, 2.5) << "the width from before the click";
        EXPECT_EQ(w2.BearerField.text(), "2.50");
        },
        0},
        {"Hide HRC's", [] { Module1::theHideHRC = false; }, [] { Module1::theHideHRC = true; },
         [](WindowTwo&, WindowThree& w3, CodeWindow&) {
        EXPECT_FALSE(Module1::theHideHRC);
        EXPECT_FALSE(w3.HideHRCcheck.value());
         },
         1},
        };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        Module1::RecordUndo(c.name);
        EXPECT_EQ(APP::EditUndoText, std::string("Undo ") + c.name);
        EXPECT_TRUE(APP::EditUndoEnabled());
        c.edit();
        watchForPass();
        repaints = 0;
        EXPECT_TRUE(APP::_EditUndo_Action());
        c.check(*w2, *w3, *cw);
        EXPECT_EQ(redrawn(), c.redraws);
        // The preview shows the symbol of the restored setting, not the undone one.
        if (c.redraws) EXPECT_GT(repaints, 0);
        EXPECT_EQ(APP::EditUndoText, "Can't Undo");
        EXPECT_FALSE(APP::EditUndoEnabled());
        Module1::Microns = true;
        Module1::MagOrNarrowBarSelected = "0";
    }
}

// With the recommended height a size change moves the height as well; its undo
// puts both back, so a save afterwards writes the old size with its own height.
TEST_F(Undo, SizeChangeWithTheRecommendedHeightPutsTheHeightBack) {
    struct Case {
        bool microns;
        const char* heightShown;
    };
    for (const Case c : {Case{true, "22.850"}, Case{false, ".900"}}) {
        SCOPED_TRACE(c.microns ? "mm" : "in");
        Module1::Microns = c.microns;
        Module1::MagOrNarrowBarSelected = "0";
        Module1::RecHeight = true;
        Module1::mag = 100;
        Module1::myheight = 22.85;
        Module1::MyHeightInches = 0.9;
        Module1::RecordUndo("Size Change");
        Module1::mag = 105;  // the arrow's step, and the height it recommends
        Module1::myheight = 23.993;
        Module1::MyHeightInches = 0.945;
        Module1::DoUndo();
        EXPECT_EQ(Module1::mag, 100);
        EXPECT_EQ(w2->MagField.text(), "100.0");
        EXPECT_DOUBLE_EQ(Module1::myheight, 22.85);
        EXPECT_DOUBLE_EQ(Module1::MyHeightInches, 0.9);
        EXPECT_EQ(w2->HeightField.text(), c.heightShown);
    }
}

TEST_F(Undo, ItemTextIsMatchedWithoutCaseAndUnknownNamesOnlyReset) {
    Module1::ratio = 2.5;
    Module1::SaveUndo();
    Module1::ratio = 3.0;
    APP::EditUndoText = "undo RATIO";
    Module1::DoUndo();
    EXPECT_EQ(Module1::ratio, 2.5);

    Module1::ratio = 3.0;
    APP::EditUndoText = "Undo Something Else";
    Module1::DoUndo();
    EXPECT_EQ(Module1::ratio, 3.0);
    EXPECT_EQ(APP::EditUndoText, "Can't Undo");

    // Nothing recorded: the menu's action does not undo.
    Module1::ratio = 4.0;
    APP::_EditUndo_Action();
    EXPECT_EQ(Module1::ratio, 4.0);
    APP::EditUndoText = "Undo";
    EXPECT_FALSE(APP::EditUndoEnabled()) << "before start-up completes";
}

TEST_F(Undo, HeightMenuOfQRCodeIsLeftAlone) {
    Module1::BarHeightSelected = true;
    Module1::RecordUndo("Height Menu");
    Module1::BarHeightSelected = false;
    Module1::CodeTypeNumber = 11;
    Module1::DoUndo();
    EXPECT_FALSE(Module1::BarHeightSelected);
    EXPECT_EQ(APP::EditUndoText, "Can't Undo");
    Module1::CodeTypeNumber = 1;
    Module1::RecordUndo("Height Menu");
    Module1::DoUndo();
    EXPECT_FALSE(Module1::BarHeightSelected) << "the snapshot was taken with overall height";
}

TEST_F(Undo, RedrawFollowsTheDrawButtonExceptForTheStackedDataBarKinds) {
    cw->DataField.setText("12");  // too short for EAN-13: the Draw button goes off
    ASSERT_FALSE(cw->DrawButton.enabled());
    for (const char* name : {"EAN-13", "GS1-Databar Expanded Stacked", "gs1-databar us coupon"}) {
        SCOPED_TRACE(name);
        Module1::CodeTypeName = name;
        Module1::RecordUndo("Height");
        watchForPass();
        Module1::DoUndo();
        EXPECT_EQ(redrawn(), std::string(name) == "EAN-13" ? 0 : 1);
    }
}

TEST_F(Undo, RemovedColourRowIsNotRestored) {
    Module1::CurrentBGColorRow = 5;
    Module1::RecordUndo("Background Color");
    Module1::CMYKArray.Redim(4, 8);
    Module1::CurrentBGColorRow = 1;
    Module1::DoUndo();
    EXPECT_EQ(Module1::CurrentBGColorRow, 1);
}

}  // namespace
