// The start-up shows three windows at once (two palettes and the code window).
// On screen, each platform activation must only tell the model which window is
// in front: asking the platform to raise it again would queue yet another
// activation, and the windows would take the front from each other for ever,
// keeping the program busy.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QProxyStyle>
#include <QWidget>

#include "app/APP.h"
#include "framework/dialogs.h"
#include "framework/qt/qt_views.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "ui/CodeWindow.h"

namespace {

class Counted : public fw::Window {
public:
    explicit Counted(const char* name, fw::WindowKind kind) : fw::Window(name, kind) {
        visibleAtOpen = false;
        finishBuilding();
    }
    int activations = 0;
    void Event_Activate() override { ++activations; }
};

class StartupOnScreen : public ::testing::Test {
protected:
    void SetUp() override { fw::setViewsEnabled(true); }
    void TearDown() override {
        fw::destroyAllWindows();
        fw::setViewsEnabled(false);
    }
};

TEST_F(StartupOnScreen, WindowsShownTogetherSettleInFront) {
    Counted a("PaletteA", fw::WindowKind::Floating);
    Counted b("PaletteB", fw::WindowKind::Floating);
    Counted c("Document", fw::WindowKind::Document);
    a.Show();
    b.Show();
    c.Show();
    fw::processEvents(400);
    const int before = a.activations + b.activations + c.activations;
    fw::processEvents(400);
    EXPECT_EQ(a.activations + b.activations + c.activations, before) << "the windows still pass the front around";
    EXPECT_LE(before, 9);
    a.Close();
    b.Close();
    c.Close();
    fw::collectClosedWindows();
}

TEST_F(StartupOnScreen, TheProgramStartsAndStaysWithItsCodeWindow) {
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::OpenZero();
    fw::processEvents(300);
    ASSERT_TRUE(CodeWindow::exists());
    EXPECT_TRUE(CodeWindow::instance().visible());
    EXPECT_TRUE(CodeWindow::instance().DrawButton.enabled());
    fw::setMessageAnswerer(nullptr);
}

// The palettes' widgets wait until the code window has painted: the windows keep
// their model state meanwhile, and afterwards they are all on screen with the
// first window still in front. A deferred window that is closed or still hidden
// does not come up.
TEST_F(StartupOnScreen, DeferredWindowsComeUpAfterTheFirstHasPainted) {
    fw::Window::deferOtherViews("Document");
    Counted palette("PaletteA", fw::WindowKind::Document);
    Counted hidden("PaletteB", fw::WindowKind::Document);
    Counted closed("PaletteC", fw::WindowKind::Floating);
    Counted modal("Splash", fw::WindowKind::MovableModal);
    Counted document("Document", fw::WindowKind::Document);
    palette.Show();
    hidden.Show();
    hidden.Hide();
    closed.Show();
    closed.Close();
    modal.Show();
    modal.Hide();
    palette.setTitle("Settings");  // model changes while deferred reach the widgets
    document.Show();
    EXPECT_TRUE(palette.visible());
    EXPECT_EQ(fw::qt::widgetOf(palette), nullptr);
    EXPECT_EQ(fw::qt::widgetOf(hidden), nullptr);
    EXPECT_NE(fw::qt::widgetOf(modal), nullptr) << "a window that asks comes up at once";
    ASSERT_NE(fw::qt::widgetOf(document), nullptr);
    EXPECT_EQ(fw::frontWindow(), &document);

    fw::Window::buildDeferredViewsAfterPaint();
    EXPECT_EQ(fw::qt::widgetOf(palette), nullptr) << "built before the first window has painted";
    fw::processEvents(300);
    QWidget* shown = fw::qt::widgetOf(palette);
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(shown->isVisible());
    EXPECT_EQ(shown->windowTitle().toStdString(), "Settings");
    EXPECT_EQ(fw::qt::widgetOf(hidden), nullptr);
    EXPECT_EQ(fw::frontWindow(), &document);
    // The deferral is over: a window shown now is built at once.
    hidden.Show();
    EXPECT_NE(fw::qt::widgetOf(hidden), nullptr);
    Counted later("PaletteD", fw::WindowKind::Document);
    later.Show();
    EXPECT_NE(fw::qt::widgetOf(later), nullptr);
    fw::collectClosedWindows();
}

// Every menu bar's extension button asks the style for its icon; the program's
// style reads it only when it is drawn, and then it is the base style's own.
TEST_F(StartupOnScreen, MenuBarExtensionIconsAreTheStylesOwn) {
    Counted document("Document", fw::WindowKind::Document);
    document.Show();
    auto* style = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(style, nullptr);
    for (QStyle::StandardPixmap which :
         {QStyle::SP_ToolBarHorizontalExtensionButton, QStyle::SP_ToolBarVerticalExtensionButton}) {
        const QIcon ours = style->standardIcon(which);
        const QIcon base = style->baseStyle()->standardIcon(which);
        ASSERT_FALSE(base.isNull());
        EXPECT_FALSE(ours.isNull());
        EXPECT_EQ(ours.availableSizes(), base.availableSizes());
        const QImage a = ours.pixmap(16).toImage(), b = base.pixmap(16).toImage();
        EXPECT_FALSE(a.isNull());
        EXPECT_EQ(a, b);
    }
    document.Close();
    fw::collectClosedWindows();
}

}  // namespace
