// A setting changed from the keyboard records its undo as a click records it:
// a row chosen in a palette's menu with the keys (Up, Up, Return in the open
// list), Space on a box, an origin button or a rotate button, a key typed
// into an extra text's field. It does so also while a press of the pointer is still held open on
// another control (arrows clicked and not left yet), and Undo brings the value
// before the key back.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/control.h"
#include "framework/window.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/textpalette_fixture.h"

namespace {

using KeyboardUndo = vrxtest::TextPaletteFixture;

std::string on(const fw::CheckBox& c) { return c.value() ? "on" : "off"; }

TEST_F(KeyboardUndo, EveryKeyboardChangeOfASettingRecordsItsUndo) {
    WindowThree& t = w3();
    WindowTwo& s = w();
    enum class Key { Row, Space, Digit };
    struct Case {
        const char* edit;  // the undo's name
        fw::TabPanel* panel;
        int tab;
        fw::Control* control;
        Key key;
        std::function<std::string()> value;
    };
    auto origin2 = [&t] {
        std::string v;
        for (const fw::RadioButton* r : {&t.RadioButton5, &t.RadioButton7, &t.RadioButton9, &t.RadioButton10})
            v += r->value() ? "1" : "0";
        return v;
    };
    auto text = [](const fw::TextField& f) { return [&f] { return f.text(); }; };
    auto row = [](const fw::PopupMenu& m) { return [&m] { return m.text(); }; };
    auto box = [](const fw::CheckBox& c) { return [&c] { return on(c); }; };
    t.ETCheck.setValue(true);
    t.ET2Check.setValue(true);
    const std::vector<Case> cases = {
        {"Code Font", &t.TabPanel1, 0, &t.FontMenu, Key::Row, row(t.FontMenu)},
        {"Hide HRC's", &t.TabPanel1, 0, &t.HideHRCcheck, Key::Space, box(t.HideHRCcheck)},
        {"Overprint", &t.TabPanel1, 1, &t.OPrintCheck, Key::Space, box(t.OPrintCheck)},
        // The symbology tab.
        {"Light Margin Indicators", &t.TabPanel1, 2, &t.LMICheck, Key::Space, box(t.LMICheck)},
        {"Short Guard Bars", &t.TabPanel1, 2, &t.ShGuardCheck, Key::Space, box(t.ShGuardCheck)},
        {"Short Centre Bars", &t.TabPanel1, 2, &t.ShortCCheck, Key::Space, box(t.ShortCCheck)},
        {"Bearer Type", &t.TabPanel1, 2, &t.BBPopup, Key::Row, row(t.BBPopup)},
        {"H Gauges", &t.TabPanel1, 2, &t.HGuageCheck, Key::Space, box(t.HGuageCheck)},
        {"Left H Guage", &t.TabPanel1, 2, &t.LGuagePopup, Key::Row, row(t.LGuagePopup)},
        {"Right H Guage", &t.TabPanel1, 2, &t.RGuagePopup, Key::Row, row(t.RGuagePopup)},
        {"Text 1 Font", &t.TabPanel1, 3, &t.TextFontMenu1, Key::Row, row(t.TextFontMenu1)},
        {"Text 1 Rotation", &t.TabPanel1, 3, &t.rotateCanvas1, Key::Space,
         [] { return std::to_string(state::theDesign.texts.rotation1); }},
        // The second extra text, control by control.
        {"Text 2", &t.TabPanel1, 4, &t.Text2Field, Key::Digit, text(t.Text2Field)},
        {"Text 2 Size", &t.TabPanel1, 4, &t.Size2EditField, Key::Digit, text(t.Size2EditField)},
        {"Text 2 X Offset", &t.TabPanel1, 4, &t.Offset2x, Key::Digit, text(t.Offset2x)},
        {"Text 2 Y Offset", &t.TabPanel1, 4, &t.Offset2y, Key::Digit, text(t.Offset2y)},
        {"Text 2 Font", &t.TabPanel1, 4, &t.TextFontMenu2, Key::Row, row(t.TextFontMenu2)},
        {"Text 2 Origin", &t.TabPanel1, 4, &t.RadioButton9, Key::Space, origin2},
        {"Text 2 Rotation", &t.TabPanel1, 4, &t.rotateCanvas2, Key::Space,
         [] { return std::to_string(state::theDesign.texts.rotation2); }},
        {"Text 2 Check", &t.TabPanel1, 4, &t.ET2Check, Key::Space, box(t.ET2Check)},
        // The settings palette.
        {"Recommended Height", &s.TabPanel1, 0, &s.RecHeightCheck, Key::Space, box(s.RecHeightCheck)},
        {"Height Menu", &s.TabPanel1, 0, &s.HeightMenu, Key::Row, row(s.HeightMenu)},
        {"in/mm Menu", &s.TabPanel1, 0, &s.MeasUnits, Key::Row, row(s.MeasUnits)},
        {"Check Digit Verification", &s.TabPanel1, 1, &s.VerifyMenu, Key::Row, row(s.VerifyMenu)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        c.panel->setValue(c.tab);
        fw::Window& win = *c.control->window();
        if (c.control == &t.LGuagePopup || c.control == &t.RGuagePopup) t.HGuageCheck.setValue(true);
        ASSERT_TRUE(c.control->effectivelyEnabled());
        ASSERT_TRUE(c.control->effectivelyVisible());
        const std::string before = c.value();
        // The arrows of another control were clicked and the pointer rests on
        // them: their gesture is still open, and the undo offered is theirs.
        Module1::OKToRecordForUndo = false;
        APP::EditUndoText = "Undo Grip Amount";
        c.control->SetFocus();
        switch (c.key) {
            case Key::Row: {
                auto& menu = static_cast<fw::PopupMenu&>(*c.control);
                ASSERT_GT(menu.rowCount(), 1);
                // Up in the open list, or Down on the closed menu: the row next to it.
                menu.keyChoose(menu.listIndex() > 0 ? menu.listIndex() - 1 : menu.listIndex() + 1);
                break;
            }
            case Key::Space:
                EXPECT_TRUE(win.keyPressed(' '));
                break;
            case Key::Digit:
                win.keyPressed('7');
                win.ClearFocus();
                break;
        }
        ASSERT_NE(c.value(), before) << "the key changes the setting";
        EXPECT_EQ(APP::EditUndoText, std::string("Undo ") + c.edit);
        Module1::DoUndo();
        EXPECT_EQ(c.value(), before);
    }
}

TEST_F(KeyboardUndo, AClaimedPressFromTheKeysChangesNothing) {
    // A press a handler claims (as a rotate button claims its press) keeps the
    // value: the key neither flips the box nor chooses the row.
    WindowThree& t = w3();
    t.TabPanel1.setValue(2);
    const bool lmi = t.LMICheck.value();
    auto keep = t.LMICheck.MouseDown;
    t.LMICheck.MouseDown = [](int, int) { return true; };
    t.LMICheck.SetFocus();
    EXPECT_TRUE(t.keyPressed(' '));
    EXPECT_EQ(t.LMICheck.value(), lmi);
    t.LMICheck.MouseDown = keep;
    const int64_t bearer = t.BBPopup.listIndex();
    auto keepMenu = t.BBPopup.MouseDown;
    t.BBPopup.MouseDown = [](int, int) { return true; };
    t.BBPopup.keyChoose(bearer + 1);
    EXPECT_EQ(t.BBPopup.listIndex(), bearer);
    t.BBPopup.MouseDown = keepMenu;
}

}  // namespace
