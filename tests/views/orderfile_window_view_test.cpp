// The order-file window on screen: its frame offers only a minimise box, and
// Escape puts it away as that box does; the Settings menu's item brings it back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "support/wait.h"
#include "ui/LindqvelWindow.h"

namespace {

class OrderFileWindowView : public ::testing::Test {
protected:
    void SetUp() override { fw::setViewsEnabled(true); }
    void TearDown() override {
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
};

TEST_F(OrderFileWindowView, OnlyAMinimiseBoxAndEscapePutsItAway) {
    LindqvelWindow& w = LindqvelWindow::instance();
    QWidget* top = fw::qt::widgetOf(static_cast<fw::Window&>(w));
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(vrxtest::waitUntil([&] { return top->isVisible(); }));
    const Qt::WindowFlags f = top->windowFlags();
    EXPECT_TRUE(f.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(f.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(top->minimumSize(), top->maximumSize()) << "neither resized nor zoomed";

    // Escape, wherever the focus is in the window, minimises it; shown again
    // (the Settings menu's item), it comes back.
    for (QWidget* focus : {fw::qt::widgetOf(w.ListButton), fw::qt::widgetOf(w.FilePopup)}) {
        ASSERT_NE(focus, nullptr);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
        EXPECT_TRUE(w.minimized());
        EXPECT_TRUE(vrxtest::waitUntil([&] { return top->isMinimized(); }));
        EXPECT_TRUE(LindqvelWindow::exists() && w.visible()) << "kept, as a minimised window is";
        w.Show();
        EXPECT_FALSE(w.minimized());
        EXPECT_TRUE(vrxtest::waitUntil([&] { return !top->isMinimized() && top->isVisible(); }));
    }
    // The frame's close request (a window manager's own button) leaves it.
    top->close();
    fw::processEvents(50);
    fw::collectClosedWindows();
    ASSERT_TRUE(LindqvelWindow::exists());
    EXPECT_TRUE(w.visible());
    EXPECT_FALSE(w.minimized());
}

}  // namespace
