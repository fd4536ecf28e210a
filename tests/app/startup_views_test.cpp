// The start-up shows three windows at once (two palettes and the code window).
// On screen, each platform activation must only tell the model which window is
// in front: asking the platform to raise it again would queue yet another
// activation, and the windows would take the front from each other for ever,
// keeping the program busy.

#include <gtest/gtest.h>

#include "app/APP.h"
#include "framework/dialogs.h"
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

}  // namespace
