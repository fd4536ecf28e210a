// The windows as the engine reaches them (state/WindowHooks.h): each name leads
// to its own window, and asking whether one exists never makes it.

#include <gtest/gtest.h>

#include <functional>

#include "state/WindowHooks.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/DelimWarning.h"
#include "ui/DownloadWindows.h"
#include "ui/NoWindow.h"
#include "ui/PrefsWarning.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"

namespace {

using WindowHooks::Win;

struct Case {
    Win win;
    const char* name;
    std::function<bool()> exists;
    std::function<fw::Window*()> instance;
};

template <typename T>
Case row(Win w, const char* name) {
    return {w, name, [] { return T::exists(); }, [] { return static_cast<fw::Window*>(&T::instance()); }};
}

TEST(EngineHooks, EveryNameLeadsToItsOwnWindowAndAskingNeverMakesOne) {
    const Case cases[] = {
        row<CodeWindow>(Win::CodeWindow, "CodeWindow"),
        row<WindowTwo>(Win::WindowTwo, "WindowTwo"),
        row<WindowThree>(Win::WindowThree, "WindowThree"),
        row<BCSelWindow>(Win::BCSelWindow, "BCSelWindow"),
        row<SetCMYKWindow>(Win::SetCMYKWindow, "SetCMYKWindow"),
        row<DataimpDrawer>(Win::DataimpDrawer, "DataimpDrawer"),
        row<DataimpDrawer2>(Win::DataimpDrawer2, "DataimpDrawer2"),
        row<BatchWindow>(Win::BatchWindow, "BatchWindow"),
        row<Coupon>(Win::Coupon, "Coupon"),
        row<PrefsWarning>(Win::PrefsWarning, "PrefsWarning"),
        row<DelimWarning>(Win::DelimWarning, "DelimWarning"),
        row<NoWindow>(Win::NoWindow, "NoWindow"),
        row<DownloadWindow>(Win::DownloadWindow, "DownloadWindow"),
        row<ISBNDownloadWindow>(Win::ISBNDownloadWindow, "ISBNDownloadWindow"),
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists()) continue;  // made by another window's construction
        EXPECT_FALSE(WindowHooks::exists(c.win));
        EXPECT_FALSE(c.exists()) << "asking made the window";
        fw::Window& w = WindowHooks::window(c.win);
        EXPECT_TRUE(c.exists());
        EXPECT_TRUE(WindowHooks::exists(c.win));
        EXPECT_EQ(&w, c.instance());
    }
}

}  // namespace
