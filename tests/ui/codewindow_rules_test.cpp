// The code window's rules and second row, driven through its real controls: when
// Draw may be pressed for each family, the add-on field's key filter, the FNC1
// button and the verification's FNC1 checks, the Format menu, the Settings menu
// items and the window's frame kept for the prefs.

#include <gtest/gtest.h>

#include <string>

#include "app/APP.h"
#include "render/Pass.h"
#include "batch/BatchState.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "support/decode_check.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "ui/DrawAction.h"
#include "ui/Redraw.h"

namespace {

const std::string kFNC1 = fw::Chr(185);

class CodeWindowRules : public ::testing::Test {
protected:
    void SetUp() override {
        fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
        if (fw::app().menuBar.count() == 0) {
            APP::buildMenuBar();
            APP::installMenuHandlers();
        }
        APP::OpenZero();
        ASSERT_TRUE(CodeWindow::exists());
    }
    void TearDown() override {
        fw::setMessageAnswerer(nullptr);
        fw::destroyAllWindows();
    }
    CodeWindow& cw() { return CodeWindow::instance(); }
    // Loads a code type as a choice in the selection window does.
    void load(const std::string& name) {
        Module1::DetectChange = false;
        Module1::myInfoSource = name;
        Module1::CodeTypeName = name;
        for (int64_t r = 1; r <= Module1::RetCount; ++r)
            if (fw::eq(Module1::BCArray.at(2, r), name))
                Module1::CodeTypeNumber = fw::ValInt(Module1::BCArray.at(1, r));
        ASSERT_TRUE(Module1::SetCodeParams());
        cw().AddonField.setText("");
        Module1::DetectChange = true;
    }
};

TEST_F(CodeWindowRules, DrawFollowsTheLengthRulesOfEachFamily) {
    const struct {
        const char* type;
        std::string data;
        const char* addon;
        int64_t fixed;  // the Fixed Length option's length, 0 off
        bool draw;
    } cases[] = {
        {"EAN-13", "4006381333931", "", 0, true},
        {"EAN-13", "400638133393", "", 0, false},
        {"EAN-13", "40063813339310", "", 0, false},
        {"EAN-13 + 2", "4006381333931", "", 0, false},  // the add-on is required
        {"EAN-13 + 2", "4006381333931", "1", 0, false},
        {"EAN-13 + 2", "4006381333931", "12", 0, true},
        {"EAN-13 + 2", "4006381333931", "123", 0, false},
        {"EAN-13", "4006381333931", "12345", 0, true},  // no add-on: the field is not counted
        {"Code 39", "A", "", 0, true},                  // both ends of the range
        {"Code 39", std::string(43, 'A'), "", 0, true},
        {"Code 39", std::string(44, 'A'), "", 0, false},
        {"Code 39", "", "", 0, false},
        {"Code 39", "ABCDEFG", "", 8, false},  // fixed length 8 inside the range
        {"Code 39", "ABCDEFGH", "", 8, true},
        {"Code 39", "ABCDEFGHI", "", 8, false},
        {"ITF-Variable", "1234567", "", 0, false},
        {"ITF-Variable", "12345678", "", 0, true},
        {"Intelligent Mail", std::string(20, '1'), "", 0, true},
        {"Intelligent Mail", std::string(25, '1'), "", 0, true},
        {"Intelligent Mail", std::string(29, '1'), "", 0, true},
        {"Intelligent Mail", std::string(31, '1'), "", 0, true},
        {"Intelligent Mail", std::string(21, '1'), "", 0, false},
        {"Intelligent Mail", std::string(30, '1'), "", 0, false},
        {"Intelligent Mail", std::string(11, '1'), "", 0, false},
        {"Intelligent Mail", std::string(20, '1'), "", 11, true},  // fixed length does not count
        {"Intelligent Mail", std::string(21, '1'), "", 21, false},
        {"POSTNET", "12345", "", 0, true},  // the family's other types keep their range
        {"POSTNET", "12345678901", "", 0, true},
        {"POSTNET", "1234", "", 0, false},
        {"Code 128", "AB" + kFNC1 + "C", "", 4, true},  // an FNC1 is one character
        {"Code 128", std::string(47, 'A') + kFNC1, "", 0, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " [" + c.data + "] + [" + c.addon + "] fixed " + std::to_string(c.fixed));
        load(c.type);
        WindowTwo& w2 = Module1::Window2();
        Module1::BCLen = c.fixed;
        w2.FixedLengthCheckBox.setValue(c.fixed > 0);
        Module1::BCLen = c.fixed;
        cw().DataField.setText("");
        cw().DataField.setText(c.data);
        cw().AddonField.setText(c.addon);
        EXPECT_EQ(cw().DrawButton.enabled(), c.draw);
        w2.FixedLengthCheckBox.setValue(false);
    }
}

TEST_F(CodeWindowRules, EveryRunTakesSaveAwayUntilTheNextPaint) {
    load("EAN-13");
    cw().DataField.setText("4006381333931");
    cw().SaveButton.setEnabled(true);
    Module1::SavePrintEnabled = true;
    cw().IsItOKToEnableDrawButton();
    EXPECT_FALSE(cw().SaveButton.enabled());
    EXPECT_FALSE(Module1::SavePrintEnabled);
    // While settings are applied by code nothing is decided.
    cw().SaveButton.setEnabled(true);
    Module1::DetectChange = false;
    cw().DataField.setText("1");
    EXPECT_TRUE(cw().SaveButton.enabled());
    EXPECT_TRUE(cw().DrawButton.enabled());
    Module1::DetectChange = true;
}

TEST_F(CodeWindowRules, TheAddOnFieldTakesOnlyWhatFits) {
    load("EAN-13 + 5");
    fw::TextField& f = cw().AddonField;
    f.setText("12345");
    fw::ResetBeepCount();
    APP::EditUndoText = "Can't Undo";
    EXPECT_TRUE(cw().AddonField_KeyDown('6')) << "a sixth digit";
    EXPECT_EQ(APP::EditUndoText, "Undo Addon Data") << "also for a refused key";
    f.setSelStart(1);
    f.setSelLength(2);
    EXPECT_FALSE(cw().AddonField_KeyDown('6')) << "it replaces the selection";
    f.setSelLength(0);
    EXPECT_TRUE(cw().AddonField_KeyDown('A'));
    EXPECT_TRUE(cw().AddonField_KeyDown(fw::keys::Up));
    EXPECT_TRUE(cw().AddonField_KeyDown(fw::keys::Down));
    for (int k : {fw::keys::Backspace, fw::keys::Delete, fw::keys::Tab, fw::keys::Return, fw::keys::Enter,
                  fw::keys::Escape, fw::keys::Left, fw::keys::Right})
        EXPECT_FALSE(cw().AddonField_KeyDown(k)) << k;
    EXPECT_EQ(fw::BeepCount(), 4) << "one beep per refused key";
}

TEST_F(CodeWindowRules, AnAddOnChangeMarksTheDocumentExceptTheKeyboardsMap) {
    load("EAN-13 + 2");
    Module1::HasSavedFile = true;
    cw().AddonField.setText("12");
    EXPECT_FALSE(Module1::HasSavedFile);
    EXPECT_EQ(APP::AddonField_prf, "12");

    load("Code 128 Subset A");
    cw().DrawButton.setEnabled(true);
    Module1::HasSavedFile = true;
    cw().AddonField.setText("A1,B2,");
    EXPECT_TRUE(Module1::HasSavedFile);
    EXPECT_TRUE(cw().DrawButton.enabled());
    EXPECT_EQ(APP::AddonField_prf, "A1,B2,");
}

TEST_F(CodeWindowRules, TheFNC1ButtonPutsOneAtTheCaret) {
    load("GS1-128 Freeform");
    const struct {
        int64_t start, length;
        std::string result;
    } cases[] = {
        {2, 0, "AB" + kFNC1 + "CD"},
        {1, 2, "A" + kFNC1 + "D"},
        {0, 0, kFNC1 + "ABCD"},
        {4, 0, "ABCD" + kFNC1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.result);
        cw().DataField.setText("ABCD");
        cw().DataField.SetFocus();
        cw().DataField.setSelStart(c.start);
        cw().DataField.setSelLength(c.length);
        cw().FNC1Button.Push();
        EXPECT_EQ(cw().DataField.text(), c.result);
        EXPECT_EQ(cw().DataField.selStart(), c.start + 1);
        EXPECT_EQ(cw().DataField.selLength(), 0);
    }
    // No caret in a hidden field: nothing changes.
    cw().ClearFocus();
    cw().DataField.setVisible(false);
    cw().DataField.setText("ABCD");
    cw().FNC1Button_Action();
    EXPECT_EQ(cw().DataField.text(), "ABCD");
}

TEST_F(CodeWindowRules, TheFNC1ChecksReadTheDataBeingChecked) {
    load("GS1-128 Freeform");
    auto at = [](std::initializer_list<int> positions, int length) {
        std::string s;
        for (int p = 1; p <= length; ++p) {
            bool f = false;
            for (int q : positions) f = f || q == p;
            s += f ? kFNC1 : std::string("1");
        }
        return s;
    };
    const struct {
        std::string data;
        bool tooClose, atStart;
    } cases[] = {
        {at({3, 6}, 8), true, true}, {at({3, 7}, 8), false, true}, {at({1, 5, 7}, 8), true, true},
        {at({1, 4}, 6), true, true}, {at({1, 5}, 6), false, true}, {at({4}, 6), false, false},
        {"", false, false},          {at({}, 6), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.data);
        cw().DataField.setText(c.data);
        EXPECT_EQ(cw().FNC1Check(), c.tooClose);
        EXPECT_EQ(cw().EANFNCcheck(), c.atStart);
    }
    // During a batch both look at the data field, the user's design: the
    // record being produced is the run's own.
    cw().DataField.setText("1234567");
    batch::BatchRun run;
    run.BatchBCdata = "12" + kFNC1 + "4" + kFNC1 + "67";
    const batch::RunScope scope(run);
    EXPECT_FALSE(cw().FNC1Check());
    EXPECT_FALSE(cw().EANFNCcheck());
}

// What a check asks of the windows reaches them: a failed value check turns
// Draw off, and an overall height below the least shows raised in the height
// field, also while a batch run makes its records (from a design of its own).
TEST_F(CodeWindowRules, TheWindowsShowWhatTheCheckAsksFor) {
    load("GS1-128 Freeform");
    cw().DataField.setText("(17)250230");
    {
        batch::BatchRun run;
        const batch::RunScope scope(run);
        ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
        EXPECT_TRUE(verify::LastPassFailed());
        EXPECT_FALSE(cw().DrawButton.enabled());
    }
    ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
    EXPECT_TRUE(verify::LastPassFailed());
    EXPECT_FALSE(cw().DrawButton.enabled());

    load("Code 128");
    WindowTwo& w2 = WindowTwo::instance();
    w2.RecHeightCheck.setValue(false);
    w2.HeightMenu.setListIndex(1);  // overall height
    w2.MeasUnits.setListIndex(0);
    cw().DataField.setText("VRX12345");
    Module1::myheight = 1;
    ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
    ASSERT_FALSE(verify::LastPassFailed());
    EXPECT_GT(Module1::myheight, 1);
    EXPECT_EQ(w2.HeightField.text(), fw::Format(Module1::myheight, "#.000"));
}

// A GS1-128 variant that starts with FNC1 but does not read AI brackets would
// carry them as data after the FNC1. It refuses them and says how to enter the
// data, which stays as typed; entered that way, or in the free-form variant,
// the element string is drawn and read back.
TEST_F(CodeWindowRules, BracketsWhereNoAIBracketsAreReadAreRefusedWithTheWayToEnterTheData) {
    const std::vector<std::string> refusal = {"Brackets cannot be encoded in this GS1-128 symbol.",
                                              "Enter the data without them, with FNC1 between fields,",
                                              "or choose \"GS1-128 Freeform\"."};
    const struct {
        const char* type;
        int64_t dataKind;
        std::string typed;
        bool refused;
        std::string read;  // what the decoders give for a symbol drawn
    } cases[] = {
        {"GS1-128", 1, "(01)09501101530003(10)AB12", true, ""},
        {"GS1-128", 1,
         "0109501101530003"
         "10AB12",
         false, "010950110153000310AB12"},
        {"GS1-128", 0, "(01)09501101530003(10)1234", true, ""},
        {"GS1-128", 0,
         "0109501101530003"
         "10123" +
             kFNC1 + "21456",
         false,
         "010950110153000310123\x1d"
         "21456"},
        {"GS1-128 Kaldor 1", 0, "(00)1234567890123456", true, ""},
        {"GS1-128 Freeform", 1, "(01)09501101530003(10)AB12", false, "010950110153000310AB12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " \"" + c.typed + "\"");
        load(c.type);
        Module1::DetectChange = false;
        WindowTwo::instance().DataKindPopup.setListIndex(c.dataKind);
        Module1::DataKind = c.dataKind;
        Module1::mag = 50;
        Module1::DetectChange = true;
        SettingsModule::myLaunchBoolean = true;
        cw().DataField.setText(c.typed);
        ui::DrawAction(Drawing::host(), ui::verifyAndDraw);
        std::vector<std::string> lines;
        for (const auto& l : verify::theDrawnLines) lines.push_back(l.text);
        EXPECT_EQ(cw().DataField.text(), c.typed);
        if (c.refused) {
            EXPECT_TRUE(verify::LastPassFailed());
            EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
            EXPECT_EQ(lines, refusal);
            continue;
        }
        ASSERT_FALSE(verify::LastPassFailed()) << ::testing::PrintToString(lines);
        ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
        ASSERT_TRUE(Drawing::thePass.theOSpict);
        EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, c.read, "Code128"));
    }
}

// A Backspace in QR Code data keeps the drawing on screen for the redraw its
// edit asks for, and the next redraw draws the data as it stands; a family
// that does not keep its drawing redraws at once.
TEST_F(CodeWindowRules, ABackspaceInQRDataKeepsTheDrawingOnce) {
    const struct {
        const char* type;
        const char* before;
        const char* after;
        bool keeps;
    } cases[] = {
        {"QR Code", "VRX12345", "VRX1234", true},
        {"Code 128", "VRX12345", "VRX1234", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        load(c.type);
        cw().DataField.setText(c.before);
        ASSERT_TRUE(Drawing::RunPendingRedraw());
        ASSERT_EQ(Drawing::drawnPass().data, c.before) << Drawing::theLastMessage;
        (void)cw().DataField_KeyDown(8);
        cw().DataField.setText(c.after);
        ASSERT_TRUE(Drawing::RunPendingRedraw());
        EXPECT_EQ(Drawing::drawnPass().data, c.keeps ? c.before : c.after);
        EXPECT_EQ(cw().GlobalDelKeyPressed, !c.keeps) << "only a drawing kept takes the Backspace";
        Drawing::RequestRedraw(Drawing::host(), ui::redrawDisplay);
        ASSERT_TRUE(Drawing::RunPendingRedraw());
        EXPECT_EQ(Drawing::drawnPass().data, c.after);
    }
}

TEST_F(CodeWindowRules, OnlyFreeFormDataIsTypedIntoTheField) {
    load("QR Code");
    cw().DataField.setText("hello");
    for (int64_t row = 1; row < cw().FormatMenu.rowCount(); ++row) {
        cw().FormatMenu.setListIndex(row);
        EXPECT_FALSE(cw().DataField.enabled()) << cw().FormatMenu.text();
        cw().FormatMenu.setListIndex(0);
        EXPECT_TRUE(cw().DataField.enabled());
    }
    EXPECT_EQ(cw().DataField.text(), "hello");
}

TEST_F(CodeWindowRules, SettingsItemsBringAPaletteTabToTheFront) {
    const struct {
        const char* item;
        bool settingsPalette;
        int64_t tab;
    } cases[] = {
        {"DimensionsMenuItem", true, 0},  {"DataMenuItem", true, 1},        {"AdjustmentMenuItem", true, 2},
        {"FontMenuItem", false, 0},       {"ColorMenuItem", false, 1},      {"SymbologySpecificMenuItem", false, 2},
        {"SettingsExtraText1", false, 3}, {"SettingsExtraText2", false, 4},
    };
    cw().Activate();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        Module1::Window2().Hide();
        Module1::Window3().Hide();
        Module1::Window2().TabPanel1.setValue(c.settingsPalette ? (c.tab + 1) % 3 : 0);
        Module1::Window3().TabPanel1.setValue(c.settingsPalette ? 0 : (c.tab + 1) % 5);
        Module1::HasSavedFile = true;
        APP::EditUndoText = "Can't Undo";
        cw().Activate();
        fw::runMenuEnabling();
        fw::MenuItem* m = fw::app().menuBar.find(c.item);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(m->enabled());
        EXPECT_TRUE(fw::dispatchMenu(*m));
        fw::Window& shown = c.settingsPalette ? static_cast<fw::Window&>(Module1::Window2())
                                              : static_cast<fw::Window&>(Module1::Window3());
        EXPECT_TRUE(shown.visible());
        EXPECT_EQ(c.settingsPalette ? Module1::Window2().TabPanel1.value() : Module1::Window3().TabPanel1.value(),
                  c.tab);
        EXPECT_TRUE(Module1::HasSavedFile);
        EXPECT_EQ(APP::EditUndoText, "Can't Undo");
    }
}

TEST_F(CodeWindowRules, TheFrameIsKeptForThePrefs) {
    cw().userMoved(31, 47);
    EXPECT_EQ(APP::CodeWindowLeft_prf, 31);
    EXPECT_EQ(APP::CodeWindowTop_prf, 47);
    const int64_t width = APP::CodeWindowWidth_prf;
    cw().userMoved(40, 50);
    EXPECT_EQ(APP::CodeWindowWidth_prf, width) << "a move keeps the size";
    cw().userResized(480, 390);
    EXPECT_EQ(APP::CodeWindowWidth_prf, 480);
    EXPECT_EQ(APP::CodeWindowHeight_prf, 390);
    EXPECT_EQ(APP::CodeWindowLeft_prf, 40);
}

}  // namespace
