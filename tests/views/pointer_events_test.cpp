// Presses and the pointer on the controls that report them, made with synthesised
// Qt mouse events: the model hears a press before the widget reacts to it (so a
// handler still sees the old value), a claimed press changes nothing, the
// keyboard makes the same press before it toggles or chooses, and the pointer
// leaving a control is reported once.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>

#include <functional>
#include <string>
#include <vector>

#include "framework/control.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "views/pointer_input.h"

namespace {

using vrxtest::pointer::center;
using vrxtest::pointer::chooseRow;
using vrxtest::pointer::click;
using vrxtest::pointer::enter;
using vrxtest::pointer::leave;
using vrxtest::pointer::press;

struct PressForm : fw::Window {
    fw::TabPanel Tabs{this, "Tabs"};
    fw::CheckBox Check{this, "Check"};
    fw::RadioButton RadioA{this, "RadioA"};
    fw::RadioButton RadioB{this, "RadioB"};
    fw::PopupMenu Menu{this, "Menu"};
    fw::UpDownArrows Arrows{this, "Arrows"};
    fw::TextField Field{this, "Field"};
    fw::StaticText Label{this, "Label"};
    fw::StaticText Caption{this, "Caption"};
    std::vector<std::string> log;
    bool claim = false;

    PressForm() : fw::Window("PressForm") {
        visibleAtOpen = false;
        setBounds(40, 40, 400, 300);
        Tabs.setBounds(0, 0, 400, 300);
        Tabs.addTab("One");
        Tabs.addTab("Two");
        Check.setBounds(20, 40, 120, 20);
        RadioA.setBounds(20, 70, 120, 20);
        RadioB.setBounds(20, 100, 120, 20);
        Menu.setBounds(20, 130, 140, 22);
        Arrows.setBounds(200, 40, 13, 23);
        Field.setBounds(220, 40, 100, 22);
        Label.setBounds(200, 100, 100, 20);
        Label.setText("Overprint");
        Caption.setBounds(200, 130, 100, 20);
        Caption.setText("Grip");
        for (const char* r : {"Plain", "Bold", "Italic"}) Menu.addRow(r);
        Menu.setListIndex(0);
        RadioA.setValue(true);
        auto down = [this](const std::string& what, std::function<int()> value) {
            return [this, what, value](int, int) {
                log.push_back(what + " down " + std::to_string(value()));
                return claim;
            };
        };
        Check.MouseDown = down("check", [this] { return int(Check.value()); });
        RadioB.MouseDown = down("radio", [this] { return int(RadioB.value()); });
        Menu.MouseDown = down("menu", [this] { return int(Menu.listIndex()); });
        Tabs.MouseDown = down("tabs", [this] { return int(Tabs.value()); });
        Check.Action = [this] { log.push_back("check action " + std::to_string(int(Check.value()))); };
        RadioB.Action = [this] { log.push_back("radio action " + std::to_string(int(RadioB.value()))); };
        Menu.Change = [this] { log.push_back("menu change " + std::to_string(Menu.listIndex())); };
        Tabs.Change = [this] { log.push_back("tabs change " + std::to_string(Tabs.value())); };
        Menu.MouseExit = [this] { log.push_back("menu exit"); };
        Arrows.MouseEnter = [this] { log.push_back("arrows enter"); };
        Arrows.MouseExit = [this] { log.push_back("arrows exit"); };
        Field.MouseExit = [this] { log.push_back("field exit"); };
        Label.MouseDown = [this](int, int) {
            log.push_back("label down");
            return false;
        };
    }
    bool Event_MouseDown(int, int) override {
        log.push_back("window down");
        return false;
    }
};

class PointerEvents : public ::testing::Test {
protected:
    void SetUp() override { fw::setViewsEnabled(true); }
    void TearDown() override {
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
};

QTabBar* tabBarOf(const fw::TabPanel& t) {
    auto* w = qobject_cast<QTabWidget*>(fw::qt::widgetOf(t));
    return w ? w->tabBar() : nullptr;
}

using Log = std::vector<std::string>;

TEST_F(PointerEvents, ThePressComesBeforeTheChangeItMakes) {
    PressForm f;
    f.Show();
    click(fw::qt::widgetOf(f.Check));
    click(fw::qt::widgetOf(f.RadioB));
    auto* combo = qobject_cast<QComboBox*>(fw::qt::widgetOf(f.Menu));
    ASSERT_NE(combo, nullptr);
    chooseRow(combo, 2);
    QTabBar* bar = tabBarOf(f.Tabs);
    ASSERT_NE(bar, nullptr);
    click(bar, bar->tabRect(1).center());
    EXPECT_EQ(f.log, (Log{"check down 0", "check action 1", "radio down 0", "radio action 1", "menu down 0",
                          "menu change 2", "tabs down 0", "tabs change 1"}));
    EXPECT_TRUE(f.Check.value());
    EXPECT_FALSE(f.RadioA.value()) << "the group still keeps one button on";
}

TEST_F(PointerEvents, AClaimedOrDisabledPressChangesNothing) {
    PressForm f;
    f.Show();
    f.claim = true;
    click(fw::qt::widgetOf(f.Check));
    click(fw::qt::widgetOf(f.RadioB));
    auto* combo = qobject_cast<QComboBox*>(fw::qt::widgetOf(f.Menu));
    press(combo, center(combo));
    fw::processEvents(20);
    EXPECT_FALSE(combo->view()->isVisible()) << "a claimed press opens no list";
    QTabBar* bar = tabBarOf(f.Tabs);
    click(bar, bar->tabRect(1).center());
    EXPECT_EQ(f.log, (Log{"check down 0", "radio down 0", "menu down 0", "tabs down 0"}));
    EXPECT_FALSE(f.Check.value());
    EXPECT_TRUE(f.RadioA.value());
    EXPECT_EQ(f.Tabs.value(), 0);

    f.claim = false;
    f.log.clear();
    f.Check.setEnabled(false);
    click(fw::qt::widgetOf(f.Check));
    EXPECT_TRUE(f.log.empty()) << "a disabled box hears no press";
    EXPECT_FALSE(f.Check.value());
}

// Space on a box and a row chosen with the keys come after the press a click
// makes, so what a press records (the undo) is recorded from the keyboard too;
// a claimed press leaves the value as it was.
TEST_F(PointerEvents, TheKeyboardTogglesAndChoosesAfterThePressOfAClick) {
    PressForm f;
    f.Show();
    QWidget* check = fw::qt::widgetOf(f.Check);
    auto space = [check] {
        QKeyEvent spaceDown(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QKeyEvent spaceUp(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        QApplication::sendEvent(check, &spaceDown);
        QApplication::sendEvent(check, &spaceUp);
    };
    f.Check.SetFocus();
    fw::processEvents(20);
    space();
    EXPECT_TRUE(f.Check.value());
    EXPECT_TRUE(f.Check.hasFocus());
    QWidget* combo = fw::qt::widgetOf(f.Menu);
    f.Menu.SetFocus();
    QKeyEvent downKey(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(combo, &downKey);
    EXPECT_EQ(f.Menu.listIndex(), 1);
    EXPECT_EQ(f.log, (Log{"check down 0", "check action 1", "menu down 0", "menu change 1"}));
    f.log.clear();
    f.claim = true;
    f.Check.SetFocus();
    space();
    EXPECT_TRUE(f.Check.value());
    EXPECT_TRUE(qobject_cast<QCheckBox*>(check)->isChecked());
    EXPECT_EQ(f.log, (Log{"check down 1"}));
}

// A label that handles presses has them to itself; a plain label is part of
// the window's background.
TEST_F(PointerEvents, ALabelWithAPressHandlerKeepsThePressFromItsWindow) {
    PressForm f;
    f.Show();
    click(fw::qt::widgetOf(f.Label), QPoint(5, 5));
    click(fw::qt::widgetOf(f.Caption), QPoint(5, 5));
    EXPECT_EQ(f.log, (Log{"label down", "window down"}));
}

TEST_F(PointerEvents, ThePointerLeavingIsReportedOncePerCrossing) {
    PressForm f;
    f.Show();
    QWidget* arrows = fw::qt::widgetOf(f.Arrows);
    QWidget* field = fw::qt::widgetOf(f.Field);
    QWidget* combo = fw::qt::widgetOf(f.Menu);
    enter(arrows);
    leave(arrows);
    leave(arrows);  // a second leave without coming back is not a new crossing
    enter(field);
    leave(field);
    enter(combo);
    leave(combo);
    EXPECT_EQ(f.log, (Log{"arrows enter", "arrows exit", "field exit", "menu exit"}));
    EXPECT_FALSE(f.Arrows.pointerInside());
}

}  // namespace
