// The palettes on screen, worked with synthesised mouse input: the press on a
// check box, radio button or popup menu records the undo before the click changes
// the setting, so Undo puts the old value back. The gesture menus record only
// once the pointer has left one of them, which the view reports.

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>

#include <functional>
#include <string>
#include <vector>

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "state/Module1.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/textpalette_fixture.h"
#include "views/pointer_input.h"
#include "support/fresh_process.h"

namespace {

using namespace vrxtest::pointer;

class PalettePress : public vrxtest::TextPaletteFixture {
protected:
    void SetUp() override {
        fw::setViewsEnabled(true);
        TextPaletteFixture::SetUp();
        Module1::Window2().Show();
        w3().Show();
        fw::processEvents(50);
    }
    void TearDown() override {
        TextPaletteFixture::TearDown();
        fw::setViewsEnabled(false);
    }
    // The tab is chosen as a user does: a click on it.
    static void showTab(fw::TabPanel& panel, int tab) {
        auto* tabs = qobject_cast<QTabWidget*>(fw::qt::widgetOf(panel));
        ASSERT_NE(tabs, nullptr);
        click(tabs->tabBar(), tabs->tabBar()->tabRect(tab).center());
        ASSERT_EQ(panel.value(), tab);
    }
};

std::string on(const fw::CheckBox& c) { return c.value() ? "on" : "off"; }

TEST_F(PalettePress, UndoAfterAClickPutsBackTheValueBeforeIt) {
    WindowThree& t = w3();
    WindowTwo& s = Module1::Window2();
    struct Case {
        const char* edit;  // the undo's name
        fw::TabPanel* panel;
        int tab;
        fw::Control* control;
        std::function<std::string()> value;
        bool gesture;  // records only after the pointer left a menu
    };
    auto origin1 = [&t] {
        const fw::RadioButton* b[] = {&t.RadioButton1, &t.RadioButton2, &t.RadioButton3, &t.RadioButton4};
        std::string v;
        for (const auto* r : b) v += r->value() ? "1" : "0";
        return v;
    };
    auto origin2 = [&t] {
        const fw::RadioButton* b[] = {&t.RadioButton5, &t.RadioButton7, &t.RadioButton9, &t.RadioButton10};
        std::string v;
        for (const auto* r : b) v += r->value() ? "1" : "0";
        return v;
    };
    const std::vector<Case> cases = {
        {"Code Font", &t.TabPanel1, 0, &t.FontMenu, [&t] { return t.FontMenu.text(); }, true},
        {"Overprint", &t.TabPanel1, 1, &t.OPrintCheck, [&t] { return on(t.OPrintCheck); }, false},
        {"Light Margin Indicators", &t.TabPanel1, 2, &t.LMICheck, [&t] { return on(t.LMICheck); }, false},
        {"Bearer Type", &t.TabPanel1, 2, &t.BBPopup, [&t] { return t.BBPopup.text(); }, false},
        {"Text 1 Origin", &t.TabPanel1, 3, &t.RadioButton3, origin1, false},
        {"Text 2 Origin", &t.TabPanel1, 4, &t.RadioButton9, origin2, false},
        {"Recommended Height", &s.TabPanel1, 0, &s.RecHeightCheck, [&s] { return on(s.RecHeightCheck); }, false},
        {"Height Menu", &s.TabPanel1, 0, &s.HeightMenu, [&s] { return s.HeightMenu.text(); }, false},
        {"in/mm Menu", &s.TabPanel1, 0, &s.MeasUnits, [&s] { return s.MeasUnits.text(); }, false},
    };
    // The origin buttons work while their text is on.
    t.ETCheck.setValue(true);
    t.ET2Check.setValue(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.edit);
        showTab(*c.panel, c.tab);
        QWidget* w = fw::qt::widgetOf(*c.control);
        ASSERT_NE(w, nullptr);
        ASSERT_TRUE(w->isVisible());
        ASSERT_TRUE(w->isEnabled());
        APP::EditUndoText = "Can't Undo";
        const std::string before = c.value();
        if (c.gesture) {
            enter(w);
            leave(w);
        }
        if (auto* combo = qobject_cast<QComboBox*>(w))
            chooseRow(combo, (combo->currentIndex() + 1) % combo->count());
        else
            click(w);
        ASSERT_NE(c.value(), before) << "the click changes the setting";
        EXPECT_EQ(APP::EditUndoText, std::string("Undo ") + c.edit);
        Module1::DoUndo();
        EXPECT_EQ(c.value(), before);
    }
    // The size mode menu records on the press too (an EAN offers one mode only).
    APP::EditUndoText = "Can't Undo";
    auto* magMenu = qobject_cast<QComboBox*>(fw::qt::widgetOf(s.MagMenu));
    ASSERT_NE(magMenu, nullptr);
    chooseRow(magMenu, 0);
    EXPECT_EQ(APP::EditUndoText, "Undo Magnification/Narrow Bar");
}

// From the keyboard as with the mouse: Space opens the menu's list and Up, Up,
// Return choose in it; Space flips a box; Ctrl+Tab shows the next tab. Each
// change records its undo, also while the pointer rests on arrows just
// clicked (their press still open).
TEST_F(PalettePress, UndoAfterAKeyboardChoicePutsBackTheValueBeforeIt) {
    // The platform's focus, activation and painting of this process carry over
    // from the windows of the tests before (a run twice over shows it).
    if (vrxtest::ranInAFreshProcess()) return;
    WindowThree& t = w3();
    auto key = [](QWidget* w, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier, const QString& text = {}) {
        QKeyEvent press(QEvent::KeyPress, k, m, text);
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, k, m, text);
        QApplication::sendEvent(w, &release);
        fw::processEvents(20);
    };
    showTab(t.TabPanel1, 0);
    auto* combo = qobject_cast<QComboBox*>(fw::qt::widgetOf(t.FontMenu));
    ASSERT_NE(combo, nullptr);
    ASSERT_GT(t.FontMenu.listIndex(), 1);
    const std::string font = t.FontMenu.text();
    Module1::OKToRecordForUndo = false;
    APP::EditUndoText = "Undo Grip Amount";
    combo->setFocus();
    fw::processEvents(20);
    key(combo, Qt::Key_Space, Qt::NoModifier, " ");
    ASSERT_TRUE(combo->view()->isVisible()) << "Space opens the list";
    key(combo->view(), Qt::Key_Up);
    key(combo->view(), Qt::Key_Up);
    key(combo->view(), Qt::Key_Return);
    ASSERT_NE(t.FontMenu.text(), font);
    EXPECT_EQ(APP::EditUndoText, "Undo Code Font");
    Module1::DoUndo();
    EXPECT_EQ(t.FontMenu.text(), font);

    // Ctrl+Tab from the menu shows the next tab, where Space flips the box.
    key(combo, Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(t.TabPanel1.value(), 1);
    QWidget* box = fw::qt::widgetOf(t.OPrintCheck);
    t.OPrintCheck.SetFocus();
    fw::processEvents(20);
    APP::EditUndoText = "Can't Undo";
    key(box, Qt::Key_Space, Qt::NoModifier, " ");
    EXPECT_TRUE(t.OPrintCheck.value());
    EXPECT_EQ(APP::EditUndoText, "Undo Overprint");
    Module1::DoUndo();
    EXPECT_FALSE(t.OPrintCheck.value());
    // Ctrl+Page Up goes back; on the focused tab bar the arrows choose.
    key(box, Qt::Key_PageUp, Qt::ControlModifier);
    EXPECT_EQ(t.TabPanel1.value(), 0);
    auto* tabs = qobject_cast<QTabWidget*>(fw::qt::widgetOf(t.TabPanel1));
    ASSERT_NE(tabs, nullptr);
    EXPECT_TRUE(tabs->tabBar()->hasFocus()) << "the focus left on the tab that went is on the tab bar";
    key(tabs->tabBar(), Qt::Key_Right);
    EXPECT_EQ(t.TabPanel1.value(), 1);
    EXPECT_EQ(tabs->currentIndex(), 1);
}

// A colour reached in the Color tab's list with the keyboard is applied as a
// click applies it: the bars (or the background) take it at once, with its undo.
TEST_F(PalettePress, AColourChosenWithTheKeysIsApplied) {
    WindowThree& t = w3();
    showTab(t.TabPanel1, 1);
    t.BarsRadioButton.Push();
    auto* tree = qobject_cast<QTreeWidget*>(fw::qt::widgetOf(t.ColorTabListBox));
    ASSERT_NE(tree, nullptr);
    // A click on Black first, as a user would start; then the keys.
    click(tree->viewport(), tree->visualItemRect(tree->topLevelItem(0)).center());
    ASSERT_EQ(Module1::CurrentBarColorRow, 0);
    struct Case {
        Qt::Key key;
        int64_t row;  // the colour row the bars take
    };
    const int64_t last = t.ColorTabListBox.rowCount() - 1;
    const Case cases[] = {{Qt::Key_End, last}, {Qt::Key_Up, last - 1}, {Qt::Key_Home, 0}, {Qt::Key_Down, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.key));
        tree->setFocus();
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(tree, &press);
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QApplication::sendEvent(tree, &release);
        fw::processEvents(20);
        EXPECT_EQ(t.ColorTabListBox.listIndex(), c.row);
        EXPECT_EQ(Module1::CurrentBarColorRow, c.row);
        EXPECT_EQ(Module1::myBarColor.toInt(), Module1::myCMYKScreenColor(c.row).toInt());
        EXPECT_EQ(APP::EditUndoText, "Undo Bar Color");
    }
}

}  // namespace
