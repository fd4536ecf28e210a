// Menus: lookup by name and item arrays, the enabling pass, and dispatch to the
// focused control, then the front window, then the application.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/menu.h"
#include "framework/window.h"

namespace {

struct Doc : fw::Window {
    fw::TextField DataField{this, "DataField"};
    fw::PushButton OKButton{this, "OKButton"};
    Doc() : fw::Window("Doc") { visibleAtOpen = false; }
    std::function<void()> enabling;
    void Event_EnableMenuItems() override {
        if (enabling) enabling();
    }
};

void buildBar() {
    fw::MenuItem& bar = fw::app().menuBar;
    bar.removeAll();
    fw::MenuItem& file = bar.append("FileMenu", "&File");
    file.append("FileNew", "New", "N");
    file.append("FileSave", "Save", "S");
    file.append("-", "-");
    fw::MenuItem& recent = file.append("OpenRecentMenu", "Open Recent");
    recent.append("OpenRecentSub", "a.eps");
    recent.append("OpenRecentSub", "b.eps");
    recent.append("OpenRecentSub", "c.eps");
    fw::MenuItem& quit = file.append("FileQuit", "Quit", "Q");
    quit.autoEnable = true;
    bar.append("EditMenu", "&Edit").append("EditPaste", "Paste", "V");
}

TEST(Menus, ItemsByNameAndItemArrays) {
    buildBar();
    fw::MenuItem& bar = fw::app().menuBar;
    EXPECT_EQ(bar.child("filesave").text(), "Save");
    EXPECT_EQ(bar.find("FileSave")->index(), -1);
    EXPECT_EQ(bar.child("OpenRecentSub", 2).text(), "c.eps");
    EXPECT_EQ(bar.child("OpenRecentSub", 1).index(), 1);
    EXPECT_EQ(bar.find("OpenRecentSub", 3), nullptr);
    EXPECT_THROW(bar.child("Nothing"), std::out_of_range);
    EXPECT_TRUE(bar.find("-")->isSeparator());
}

// A name looked up once is looked up again after items came or went,
// anywhere under the item asked.
TEST(Menus, LookupsFollowItemsThatComeAndGo) {
    buildBar();
    fw::MenuItem& bar = fw::app().menuBar;
    fw::MenuItem& recent = bar.child("OpenRecentMenu");
    ASSERT_EQ(bar.find("OpenRecentSub", 3), nullptr);
    ASSERT_EQ(bar.child("OpenRecentSub", 0).text(), "a.eps");
    ASSERT_EQ(bar.find("FileClose"), nullptr);
    recent.append("OpenRecentSub", "d.eps");
    EXPECT_EQ(bar.child("OpenRecentSub", 3).text(), "d.eps");
    recent.remove(0);
    EXPECT_EQ(bar.child("OpenRecentSub", 0).text(), "b.eps");
    EXPECT_EQ(bar.find("OpenRecentSub", 3), nullptr);
    bar.child("FileMenu").insert(0, std::make_unique<fw::MenuItem>("FileClose", "Close"));
    EXPECT_EQ(bar.child("fileclose").text(), "Close");
    recent.removeAll();
    EXPECT_EQ(bar.find("OpenRecentSub"), nullptr);
    EXPECT_EQ(recent.find("OpenRecentSub"), nullptr);
    bar.removeAll();
    EXPECT_EQ(bar.find("FileSave"), nullptr);
}

TEST(Menus, DispatchGoesControlThenWindowThenApplication) {
    buildBar();
    Doc d;
    d.Show();
    std::vector<std::string> log;
    bool controlTakes = true, windowTakes = true;
    d.DataField.MenuHandlers["EditPaste"] = [&](int) {
        log.push_back("control");
        return controlTakes;
    };
    d.MenuHandlers["EditPaste"] = [&](int) {
        log.push_back("window");
        return windowTakes;
    };
    fw::app().MenuHandlers["EditPaste"] = [&](int) {
        log.push_back("app");
        return true;
    };
    struct Case {
        bool focused, control, window;
        std::vector<std::string> expect;
    };
    const std::vector<Case> cases = {
        {true, true, true, {"control"}},
        {true, false, true, {"control", "window"}},
        {true, false, false, {"control", "window", "app"}},
        {false, true, true, {"window"}},
        {false, true, false, {"window", "app"}},
    };
    for (const auto& c : cases) {
        log.clear();
        controlTakes = c.control;
        windowTakes = c.window;
        if (c.focused)
            d.DataField.SetFocus();
        else
            d.ClearFocus();
        EXPECT_TRUE(fw::dispatchMenu("EditPaste"));
        EXPECT_EQ(log, c.expect);
    }
    fw::app().MenuHandlers.clear();
    d.MenuHandlers.clear();
    d.DataField.MenuHandlers.clear();
    EXPECT_FALSE(fw::dispatchMenu("EditPaste")) << "nobody handled it";
    EXPECT_FALSE(fw::dispatchMenu("NoSuchItem"));
}

TEST(Menus, ItemArraysPassTheIndex) {
    buildBar();
    int got = -2;
    fw::app().MenuHandlers["OpenRecentSub"] = [&](int i) {
        got = i;
        return true;
    };
    EXPECT_TRUE(fw::dispatchMenu(fw::app().menuBar.child("OpenRecentSub", 1)));
    EXPECT_EQ(got, 1);
    fw::app().MenuHandlers.clear();
}

TEST(Menus, EnablingPassDecidesEveryItemAgain) {
    buildBar();
    fw::MenuItem& bar = fw::app().menuBar;
    Doc d;
    d.Show();
    bar.child("FileSave").setEnabled(true);
    std::vector<std::string> order;
    fw::app().EnableMenuItems = [&] {
        order.push_back("app");
        bar.child("FileNew").setEnabled(true);
    };
    d.enabling = [&] {
        order.push_back("window");
        bar.child("EditPaste").setEnabled(true);
    };
    d.DataField.EnableMenuItems = [&] { order.push_back("control"); };
    d.DataField.SetFocus();
    fw::runMenuEnabling();
    EXPECT_EQ(order, (std::vector<std::string>{"app", "window", "control"}));
    EXPECT_TRUE(bar.child("FileNew").enabled());
    EXPECT_FALSE(bar.child("FileSave").enabled()) << "nobody enabled it this time";
    EXPECT_TRUE(bar.child("FileQuit").enabled()) << "auto-enabled";
    EXPECT_TRUE(bar.child("EditPaste").enabled());
    EXPECT_TRUE(bar.child("FileMenu").enabled()) << "menu titles stay";
    fw::app().EnableMenuItems = nullptr;
}

TEST(Menus, QuitAsksEveryWindow) {
    struct Stubborn : fw::Window {
        bool refuse = true;
        Stubborn() : fw::Window("Stubborn") {}
        bool Event_CancelClose(bool quitting) override { return quitting && refuse; }
    } s;
    s.Show();
    int quitting = 0;
    fw::app().Quitting = [&] { ++quitting; };
    EXPECT_FALSE(fw::quitApplication());
    EXPECT_EQ(quitting, 0);
    EXPECT_TRUE(s.visible());
    s.refuse = false;
    EXPECT_TRUE(fw::quitApplication());
    EXPECT_EQ(quitting, 1);
    EXPECT_TRUE(s.closed());
    fw::app().Quitting = nullptr;
}

}  // namespace
