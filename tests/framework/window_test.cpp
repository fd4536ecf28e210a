// Window life cycle: Open once after the controls exist, CancelClose, Hide keeps,
// Close destroys, exists() never creates; the front window; edge locks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/timer.h"
#include "framework/window.h"

namespace {

std::vector<std::string> gLog;
int gDestroyed = 0;

struct TestWindow : fw::Window, fw::SingleInstance<TestWindow> {
    fw::TextField DataField{this, "DataField"};
    fw::PushButton DrawButton{this, "DrawButton"};
    bool refuseClose = false;
    bool quittingSeen = false;

    TestWindow() : fw::Window("TestWindow") {
        visibleAtOpen = false;
        DataField.Open = [this] { gLog.push_back("DataField.Open " + std::to_string(controls().size())); };
        gLog.push_back("constructed");
    }
    ~TestWindow() override { ++gDestroyed; }
    void Event_Open() override { gLog.push_back("Open " + DataField.text()); }
    bool Event_CancelClose(bool appQuitting) override {
        quittingSeen = appQuitting;
        return refuseClose;
    }
    void Event_Close() override { gLog.push_back("Close"); }
    void Event_Activate() override { gLog.push_back("Activate " + name()); }
    void Event_Deactivate() override { gLog.push_back("Deactivate " + name()); }
};

struct Other : fw::Window {
    explicit Other(const std::string& n) : fw::Window(n) { visibleAtOpen = false; }
    void Event_Activate() override { gLog.push_back("Activate " + name()); }
    void Event_Deactivate() override { gLog.push_back("Deactivate " + name()); }
};

class WindowLife : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        gDestroyed = 0;
    }
};

TEST_F(WindowLife, ExistsNeverCreatesAndOpenRunsOnceAfterTheControls) {
    EXPECT_FALSE(TestWindow::exists());
    EXPECT_FALSE(TestWindow::exists());
    EXPECT_TRUE(gLog.empty());
    TestWindow& w = TestWindow::instance();
    EXPECT_TRUE(TestWindow::exists());
    EXPECT_EQ(&TestWindow::instance(), &w);
    w.Show();
    w.Hide();
    w.Show();
    w.finishBuilding();
    EXPECT_EQ(gLog.at(0), "constructed");
    EXPECT_EQ(gLog.at(1), "DataField.Open 2") << "controls' Open runs when every control exists";
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Open "), 1);
    w.Close();
    fw::collectClosedWindows();
}

TEST_F(WindowLife, HideKeepsStateCloseDestroys) {
    TestWindow& w = TestWindow::instance();
    w.DataField.setText("kept");
    w.Show();
    w.Hide();
    EXPECT_FALSE(w.visible());
    EXPECT_TRUE(TestWindow::exists());
    EXPECT_EQ(TestWindow::instance().DataField.text(), "kept");

    EXPECT_TRUE(w.Close());
    EXPECT_FALSE(TestWindow::exists()) << "gone at once for the program";
    EXPECT_EQ(gDestroyed, 0) << "but not destroyed inside the event that closed it";
    fw::processEvents();
    fw::collectClosedWindows();
    EXPECT_EQ(gDestroyed, 1);
    EXPECT_EQ(TestWindow::instance().DataField.text(), "") << "a new instance starts afresh";
    TestWindow::instance().Close();
    fw::collectClosedWindows();
}

TEST_F(WindowLife, CancelCloseMayRefuse) {
    TestWindow& w = TestWindow::instance();
    w.Show();
    w.refuseClose = true;
    EXPECT_FALSE(w.Close());
    EXPECT_TRUE(TestWindow::exists());
    EXPECT_TRUE(w.visible());
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "Close"), 0);

    w.userClose();  // the close box: the same question
    EXPECT_TRUE(TestWindow::exists());

    EXPECT_FALSE(fw::closeAllWindowsForQuit());
    EXPECT_TRUE(w.quittingSeen) << "CancelClose learns that the program is quitting";

    w.refuseClose = false;
    EXPECT_TRUE(fw::closeAllWindowsForQuit());
    EXPECT_FALSE(TestWindow::exists());
    fw::collectClosedWindows();
    EXPECT_EQ(gDestroyed, 1);
}

TEST_F(WindowLife, FrontWindowFollowsShowHideAndActivate) {
    Other a("A"), b("B");
    a.Show();
    b.Show();
    EXPECT_EQ(fw::frontWindow(), &b);
    EXPECT_EQ(gLog, (std::vector<std::string>{"Activate A", "Deactivate A", "Activate B"}));
    a.Activate();
    EXPECT_EQ(fw::frontWindow(), &a);
    a.Hide();
    EXPECT_EQ(fw::frontWindow(), &b);
    EXPECT_EQ(gLog.back(), "Activate B");
    b.Hide();
    EXPECT_EQ(fw::frontWindow(), nullptr);
}

TEST_F(WindowLife, ResizingKeepsLockedDistances) {
    Other w("W");
    w.setBounds(0, 0, 400, 300);
    fw::TextField field(&w, "Field");
    fw::PushButton button(&w, "Button");
    fw::Canvas display(&w, "Display");
    field.setBounds(60, 50, 246, 22);
    field.setLocks(true, true, true, false);  // stretches
    button.setBounds(318, 50, 69, 22);
    button.setLocks(false, true, true, false);  // follows the right edge
    display.setBounds(0, 115, 385, 172);
    display.setLocks(true, true, true, true);
    w.finishBuilding();
    w.setBounds(0, 0, 500, 400);
    EXPECT_EQ(field.width(), 346);
    EXPECT_EQ(button.left(), 418);
    EXPECT_EQ(display.width(), 485);
    EXPECT_EQ(display.height(), 272);
    EXPECT_EQ(400 - (display.top() + display.height()), 13) << "bottom gap kept";
}

TEST_F(WindowLife, SheetsAndModalsReturnAtOnce) {
    Other parent("Parent");
    parent.Show();
    Other sheet("Sheet");
    sheet.ShowModalWithin(parent);  // returns without waiting for an answer
    EXPECT_TRUE(sheet.visible());
    EXPECT_EQ(sheet.kind(), fw::WindowKind::Sheet);
    EXPECT_EQ(sheet.parentWindow(), &parent);
    Other modal("Modal");
    modal.setKind(fw::WindowKind::MovableModal);
    modal.ShowModal();
    EXPECT_EQ(fw::frontWindow(), &modal);
}

}  // namespace

// A single-instance window still open when the program ends is destroyed by its
// holder during exit; that must not touch the already-finished window lists.
TEST(WindowExit, SingleInstanceLeftOpenAtExitEndsCleanly) {
    // The Qt application may run threads of its own: re-run the test binary for
    // the child instead of forking this process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            TestWindow::instance().Show();
            Other plain("Plain");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A window the program places once it is built keeps that place on screen; one
// it never moves is centred when first shown.
TEST(WindowPlacement, CodePlacedWindowIsNotCentred) {
    struct Placed : fw::Window {
        Placed() : fw::Window("Placed") {
            visibleAtOpen = false;
            setBounds(0, 0, 300, 200);  // the form's own bounds
        }
    };
    Placed left, moved;
    left.finishBuilding();
    moved.finishBuilding();
    EXPECT_TRUE(left.centreOnFirstShow);
    moved.setLeft(15);
    moved.setTop(100);
    EXPECT_FALSE(moved.centreOnFirstShow);
    EXPECT_EQ(moved.left(), 15);
    EXPECT_EQ(moved.top(), 100);
}
