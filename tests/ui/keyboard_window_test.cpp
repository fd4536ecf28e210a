// The Code 128 keyboard's window: how it opens, the page buttons, the data
// area that takes no typing, pasting or cutting, the Draw rule, the scripting
// information, and the restore of the keyboard from a stored map (documents,
// start-up, scripts), including maps that do not fit their text.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/dialogs.h"
#include "framework/menu.h"
#include "document/SaveDocument.h"
#include "output/ExportModule.h"
#include "render/Pass.h"
#include "resources/Pictures.h"
#include "scripting/AEModule.h"
#include "ui/BCSelWindow.h"
#include "support/decode_check.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/keyboard_fixture.h"
#include "verify/Verify.h"
#include "ui/Redraw.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

using namespace kbtest;

class KeyboardWindow : public KeyboardTest {};

TEST_F(KeyboardWindow, OpensOnTheControlCodePageWithEveryKeyAtRest) {
    EXPECT_EQ(kb().title(), "Code128 Keyboard");
    EXPECT_EQ(kb().width(), 643);
    EXPECT_EQ(kb().height(), 252);
    EXPECT_EQ(kb().kind(), fw::WindowKind::Floating);
    EXPECT_FALSE(kb().resizable);
    EXPECT_FALSE(kb().hasCloseBox);
    EXPECT_TRUE(kb().ContButton.value());
    EXPECT_FALSE(kb().UpperButton.value() || kb().LowerButton.value() || kb().OthersButton.value());
    EXPECT_EQ(kb().customdatafield.text(), "");
    EXPECT_EQ(kb().Key(1).Text, "NUL");
    EXPECT_EQ(kb().Key(32).Text, "US");
    EXPECT_EQ(kb().Key(36).Text, "FNC1");
    EXPECT_EQ(kb().Key(37).Text, "");
    EXPECT_EQ(kb().Key(42).Text, "SHIFT");
    for (int n = 1; n <= 42; ++n) EXPECT_EQ(kb().Key(n).backdrop(), res::_x_KeyUp::KeyUp()) << n;
    EXPECT_EQ(kb().Canvas43.backdrop(), res::_x_DelKeyUp::DelKeyUp());
    // Key 37 is where the grid puts it; no click of a key takes the focus
    // from the data area, and Tab reaches the keys at key 1.
    EXPECT_EQ(kb().Key(37).left(), 328);
    EXPECT_EQ(kb().Key(37).top(), 149);
    for (int n = 1; n <= 42; ++n) {
        EXPECT_FALSE(kb().Key(n).focusOnClick()) << n;
        EXPECT_EQ(kb().Key(n).tabStop(), n == 1) << n;
    }
    EXPECT_FALSE(kb().Canvas43.focusOnClick());
}

TEST_F(KeyboardWindow, PagesRelabelTheKeysOnly) {
    C128Keyboard::RestoreFrom("1A", "12");
    choose(Lower);
    for (int n = 1; n <= 11; ++n) EXPECT_EQ(kb().Key(n).Text, "") << n;
    EXPECT_EQ(kb().Key(37).Text, "n");
    EXPECT_EQ(kb().Key(41).Text, "}");
    EXPECT_EQ(kb().Key(42).Text, "~");
    EXPECT_FALSE(kb().ContButton.value());
    choose(Others);
    EXPECT_EQ(kb().Key(1).Text, "SPACE");
    EXPECT_EQ(kb().Key(7).Text, "&");
    EXPECT_EQ(kb().Key(3).Text, "\"");
    // Keys 12 to 28 have a character on every page: their presses never add a
    // page code without a character.
    for (Page p : {Control, Upper, Lower, Others}) {
        choose(p);
        for (int n = 12; n <= 28; ++n) EXPECT_EQ(fw::Len(kb().getcustomkeypress(n)), 1) << p << " " << n;
        EXPECT_EQ(kb().getcustomkeypress(0), "");
        EXPECT_EQ(kb().getcustomkeypress(43), "");
    }
    // The data and its map stay as they were.
    EXPECT_EQ(kb().customdatafield.text(), "1A");
    EXPECT_EQ(kb().FontMap, "12");
}

TEST_F(KeyboardWindow, AKeyShowsItsPressAndABlankKeyEntersNothing) {
    auto& key = kb().Key(38);  // blank on the control-code page
    key.mouseDown(2, 2);
    EXPECT_EQ(key.backdrop(), res::_x_Keydown::Keydown());
    key.mouseUp(2, 2);
    EXPECT_EQ(key.backdrop(), res::_x_KeyUp::KeyUp());
    EXPECT_EQ(kb().customdatafield.text(), "");
    EXPECT_EQ(kb().FontMap, "");
    kb().Canvas43.mouseDown(2, 2);
    EXPECT_EQ(kb().Canvas43.backdrop(), res::_x_DelKeydown::DelKeydown());
    kb().Canvas43.mouseUp(2, 2);
    EXPECT_EQ(kb().Canvas43.backdrop(), res::_x_DelKeyUp::DelKeyUp());
}

// Pasting, dropping, cutting and clearing would change the text without its
// page codes: none of them reaches the data area, and the clipboard is the
// user's. (Typed characters go in as their keys would: keyboard_keys_test.)
TEST_F(KeyboardWindow, TheDataAreaTakesNoEditOfItsOwn) {
    type({{Upper, 22}, {Control, 1}, {Lower, 22}});
    const std::string text = kb().customdatafield.text();
    ASSERT_EQ(kb().FontMap, "210");
    kb().Show();
    kb().customdatafield.SetFocus();
    kb().customdatafield.selectAll();
    fw::Clipboard::setText("keep");

    for (int key : {int(fw::keys::Return), int(fw::keys::Escape)}) kb().customdatafield.typeKey(key);
    kb().customdatafield.userInsert("pasted");
    kb().customdatafield.userSetText("dropped");
    for (const char* item : {"EditPaste", "EditCut", "EditClear"}) fw::dispatchMenu(item);
    EXPECT_EQ(kb().customdatafield.text(), text);
    EXPECT_EQ(kb().FontMap, "210");

    fw::runMenuEnabling();
    for (const char* item : {"EditPaste", "EditCut", "EditClear"}) {
        fw::MenuItem* m = fw::app().menuBar.find(item);
        ASSERT_NE(m, nullptr);
        EXPECT_FALSE(m->enabled()) << item;
    }
    EXPECT_TRUE(fw::app().menuBar.find("EditCopy")->enabled());
    EXPECT_EQ(fw::Clipboard::text(), "keep");
}

TEST_F(KeyboardWindow, DrawFollowsTheLengthRule) {
    const struct {
        std::string text;
        bool keyboardDraw, windowDraw;
    } cases[] = {
        {"", false, false},
        {"A", true, true},
        {" ", true, false},  // blanks alone are no data for the code window
        {std::string(48, 'A'), true, true},
        {std::string(49, 'A'), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        C128Keyboard::RestoreFrom(c.text, std::string(c.text.size(), c.text == " " ? '3' : '2'));
        (void)kb().DrawAction();  // as after a key; Draw itself may be off
        EXPECT_EQ(kb().DrawButton1.enabled(), c.keyboardDraw);
        EXPECT_EQ(cw().DrawButton.enabled(), c.windowDraw);
        EXPECT_EQ(Module1::CodeDrawn, 1);
    }
}

TEST_F(KeyboardWindow, TheInformationWellShowsMapAndData) {
    fw::clearShownMessages();
    EXPECT_FALSE(kb().ImageWell1.mouseDown(3, 3));
    type({{Control, 1}, {Upper, 22}});
    EXPECT_FALSE(kb().ImageWell1.mouseDown(3, 3));
    ASSERT_EQ(fw::shownMessages().size(), 2u);
    EXPECT_EQ(fw::shownMessages()[0].message, "AppleScript Info:\rMap Data = \rCode Data = ");
    EXPECT_EQ(fw::shownMessages()[1].message, "AppleScript Info:\rMap Data = 12\rCode Data = 1A");
}

TEST(KeyboardValues, StoredMapsRebuildTheValueList) {
    const struct {
        std::string map, text, list;
    } cases[] = {
        {"", "", ""},
        {"10", "1a", "A64,B65,"},
        {"2", "A", "A33,"},
        {"3", " ", "A0,"},
        {"3", "`", "B64,"},
        {"1", "W", "A102,"},
        {"1", "S", "A98,"},
        {"1", ":", "A74,"},   // LF
        {"3", ":", "A26,"},   // the colon itself
        {"0", "A", "A33,"},   // the character decides off the control-code page
        {"12", "1", "fail"},  // lengths differ
        {"1", "M", "fail"},   // no control-code glyph
        {"2", "\xC3\xA9", "fail"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C128Keyboard::restorefromload(c.map, c.text), c.list) << c.map << " " << c.text;
    EXPECT_EQ(C128Keyboard::CCascToC128('1'), 64);
    EXPECT_EQ(C128Keyboard::CCascToC128('0'), 65);
    EXPECT_EQ(C128Keyboard::OthersAscToC128(96), -1);
    EXPECT_EQ(C128Keyboard::LCascToC128(95), -1);
}

TEST_F(KeyboardWindow, RestoreStylesTheTextAndKeepsOneCodePerCharacter) {
    C128Keyboard::RestoreFrom("1A1", "121");
    EXPECT_EQ(C128Keyboard::C128FontMap, "A64,A33,A64,");
    EXPECT_EQ(kb().FontMap, "121");
    EXPECT_EQ(kb().customdatafield.fontAt(0), "Quellby");
    EXPECT_EQ(kb().customdatafield.fontAt(1), "System");

    // A map that does not fit its text: the value list is a data error (no
    // symbol from it), and the map is cut to the text so the keys stay in step.
    C128Keyboard::RestoreFrom("1A", "1222");
    EXPECT_EQ(C128Keyboard::C128FontMap, "fail");
    EXPECT_EQ(kb().FontMap, "12");
    ui::installHosts();
    Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
    C128Keyboard::RestoreFrom("1AB", "1");
    EXPECT_EQ(kb().FontMap, "122");
    click(43);
    EXPECT_EQ(kb().FontMap, "12");
    EXPECT_EQ(C128Keyboard::C128FontMap, "A64,A33,");

    // Page codes the keyboard never writes (a damaged document): the
    // character speaks for itself, and the symbol is drawn.
    C128Keyboard::RestoreFrom("aA}", "9x2");
    EXPECT_EQ(C128Keyboard::C128FontMap, "B65,A33,B93,");
    (void)kb().DrawAction();
    EXPECT_EQ(C128Keyboard::C128FontMap, "B65,A33,B93,");
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, "aA}", "Code128"));

    // Data the keyboard never makes (a character without a Code 128 value)
    // turns the list into a data error, never a value of -1.
    C128Keyboard::RestoreFrom("A\xC3\xA9", "22");
    kb().DrawButton1.Push();
    EXPECT_EQ(C128Keyboard::C128FontMap, "fail");
    EXPECT_NE(Drawing::theLastOutcome, Drawing::Outcome::Drawn);
}

TEST_F(KeyboardWindow, ScriptsSetTheMapAndTheData) {
    ASSERT_TRUE(AEModule::ChangeAddonData("12"));
    ASSERT_TRUE(AEModule::ChangeCodeData("1A"));
    EXPECT_EQ(kb().customdatafield.text(), "1A");
    EXPECT_EQ(kb().FontMap, "12");
    EXPECT_EQ(cw().AddonField.text(), "12");
    EXPECT_EQ(C128Keyboard::C128FontMap, "A64,A33,");
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict, std::string("\0A", 2), "Code128"));
}

}  // namespace

namespace {

using namespace kbtest;

// The map travels in the document: opening it gives the keyboard back its
// text, its page codes and its faces, and the symbol drawn from them.
TEST_F(KeyboardWindow, ADocumentBringsTheKeyboardBack) {
    type({{Control, 3}, {Upper, 22}, {Lower, 22}, {Others, 28}, {Control, 42}, {Lower, 36}});
    const std::string text = kb().customdatafield.text();
    const std::string map = kb().FontMap;
    ASSERT_EQ(map, "120310");
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    const fw::FolderItem file(vrxtest::scratchDir("keyboard-document") + "/keys.eps");
    std::string why;
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), file, "keys.eps", &why)) << why;

    C128Keyboard::RestoreFrom("", "");
    type({{Upper, 1}});
    Module1::HasSavedFile = true;
    APP::Event_OpenDocument(file);
    EXPECT_EQ(kb().customdatafield.text(), text);
    EXPECT_EQ(kb().FontMap, map);
    EXPECT_EQ(C128Keyboard::C128FontMap, "A66,A33,B65,B64,A98,B66,");
    EXPECT_EQ(kb().customdatafield.fontAt(0), "Quellby");
    EXPECT_EQ(kb().customdatafield.fontAt(1), "System");
    EXPECT_EQ(kb().customdatafield.fontAt(4), "Quellby");
    (void)kb().DrawAction();
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    EXPECT_TRUE(vrxtest::decodePictureCheck(*Drawing::thePass.theOSpict,
                                            "\x02"
                                            "Aa`b",
                                            "Code128"));
}

}  // namespace

namespace {

using namespace kbtest;

// The prefs keep the map as the add-on data: the next start restores the keyboard.
TEST_F(KeyboardWindow, TheNextStartBringsTheKeyboardBack) {
    type({{Upper, 22}, {Control, 1}, {Lower, 36}});
    APP::SavePrefs("Prefs", "", "App", "Test");
    fw::destroyAllWindows();
    C128Keyboard::C128FontMap.clear();
    APP::OpenZero();
    ASSERT_TRUE(C128Keyboard::exists());
    EXPECT_EQ(Module1::CodeTypeName, "Code 128 Subset A");
    EXPECT_EQ(kb().customdatafield.text(), "A1b");
    EXPECT_EQ(kb().FontMap, "210");
    EXPECT_EQ(C128Keyboard::C128FontMap, "A33,A64,B66,");
    EXPECT_EQ(kb().customdatafield.fontAt(1), "Quellby");
    EXPECT_FALSE(cw().DataField.visible());
}

}  // namespace

namespace {

using namespace kbtest;

// Chooses a variant in the selection window as the user does.
void chooseCodeType(int64_t family, const std::string& name) {
    ASSERT_TRUE(APP::_CodeTypeMenuItem_Action());
    BCSelWindow& w = BCSelWindow::instance();
    w.FamilyButton(family)->Push();
    for (int64_t r = 0; r < w.CodeTypeList.rowCount(); ++r)
        if (w.CodeTypeList.cell(r, 0) == name) w.CodeTypeList.clickCell(r, 0);
    w.ChooseOKButton.Push();
    ASSERT_EQ(Module1::CodeTypeName, name);
}

// Coming back to Subset A from another variant, the code window's data is the
// keyboard's again, not the other variant's digits under the keyboard's map.
TEST_F(KeyboardWindow, ChoosingSubsetAgainHandsTheKeyboardDataOver) {
    type({{Upper, 22}, {Control, 1}});
    chooseCodeType(1, "EAN-13");
    EXPECT_FALSE(kb().visible());
    cw().DataField.setText("4006381333931");
    chooseCodeType(7, "Code 128 Subset A");
    EXPECT_TRUE(kb().visible());
    EXPECT_EQ(cw().DataField.text(), "A1");
    EXPECT_EQ(cw().AddonField.text(), "21");
    EXPECT_EQ(C128Keyboard::C128FontMap, "A33,A64,");
}

}  // namespace

namespace {

using namespace kbtest;

// A Subset A document opened from the File menu shows the code window as the
// selection window leaves it: no data field and no FNC1 button, which the
// keyboard's data has no use for, and the keyboard over the palettes.
TEST_F(KeyboardWindow, AnOpenedDocumentShowsNoFNC1Button) {
    type({{Upper, 22}, {Control, 1}});
    ASSERT_EQ(Drawing::theLastOutcome, Drawing::Outcome::Drawn) << Drawing::theLastMessage;
    const fw::FolderItem file(vrxtest::scratchDir("keyboard-open") + "/keys.eps");
    std::string why;
    ASSERT_TRUE(EPSModule::myWriteDocument(Drawing::drawnPass(), file, "keys.eps", &why)) << why;
    chooseCodeType(7, "GS1-128");
    EXPECT_TRUE(cw().FNC1Button.visible());

    Module1::HasSavedFile = true;
    fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(file); });
    ASSERT_TRUE(APP::_FileOpen_Action());
    fw::setFileChooser(nullptr);
    ASSERT_EQ(Module1::CodeTypeName, "Code 128 Subset A");
    EXPECT_TRUE(kb().visible());
    EXPECT_FALSE(cw().DataField.visible());
    EXPECT_FALSE(cw().FNC1Button.visible());
    // The keyboard stands over both palettes, which would hide its keys.
    const std::vector<fw::Window*> order = fw::windowsFrontToBack();
    auto place = [&](const fw::Window& w) { return std::find(order.begin(), order.end(), &w) - order.begin(); };
    EXPECT_LT(place(kb()), place(Module1::Window2()));
    EXPECT_LT(place(kb()), place(Module1::Window3()));
}

}  // namespace
