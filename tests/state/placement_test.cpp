#include <gtest/gtest.h>

#include <ostream>

#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "framework/hooks.h"
#include "ui/CodeWindow.h"
#include "ui/DownloadWindows.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

struct WindowGeometry {
    int64_t Top = 0, Left = 0, Width = 0, Height = 0;
};

struct PlacementCase {
    const char* what;
    int64_t screenW, screenH;
    WindowGeometry codeBefore, codeAfter;
    int64_t w2left, w2top, w2leftAfter, w2topAfter;
    int64_t w3left, w3top, w3leftAfter, w3topAfter;
};

inline void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

namespace {

void place(const WindowGeometry& g) {
    CodeWindow::instance().setBounds(int(g.Left), int(g.Top), int(g.Width), int(g.Height));
}

WindowGeometry placeOf(const CodeWindow& c) { return {c.top(), c.left(), c.width(), c.height()}; }

}  // namespace

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, PullsWindowsBackOntoTheScreen) {
    const auto& c = GetParam();
    fw::hooks::screenSize = [&c] { return std::pair<int64_t, int64_t>(c.screenW, c.screenH); };
    place(c.codeBefore);
    ASSERT_TRUE(Module1::CodeWindowExists);  // the window's opening says so
    SettingsModule::Window2Exists = SettingsModule::Window3Exists = true;
    Module1::Window2left = c.w2left;
    Module1::Window2top = c.w2top;
    Module1::Window3left = c.w3left;
    Module1::Window3top = c.w3top;
    Module1::myWindowFix();
    const auto after = placeOf(CodeWindow::instance());
    EXPECT_EQ(after.Top, c.codeAfter.Top);
    EXPECT_EQ(after.Left, c.codeAfter.Left);
    EXPECT_EQ(after.Width, c.codeAfter.Width);
    EXPECT_EQ(after.Height, c.codeAfter.Height);
    EXPECT_EQ(Module1::Window2left, c.w2leftAfter);
    EXPECT_EQ(Module1::Window2top, c.w2topAfter);
    EXPECT_EQ(Module1::Window3left, c.w3leftAfter);
    EXPECT_EQ(Module1::Window3top, c.w3topAfter);
}

INSTANTIATE_TEST_SUITE_P(Screens, WindowPlacement,
                         ::testing::Values(PlacementCase{"top at the limit stays",
                                                         1440,
                                                         900,
                                                         {880, 15, 400, 370},
                                                         {880, 15, 400, 370},
                                                         425,
                                                         100,
                                                         425,
                                                         100,
                                                         425,
                                                         300,
                                                         425,
                                                         300},
                                           PlacementCase{"one pixel lower moves",
                                                         1440,
                                                         900,
                                                         {881, 15, 400, 370},
                                                         {430, 15, 400, 370},
                                                         425,
                                                         100,
                                                         425,
                                                         100,
                                                         425,
                                                         300,
                                                         425,
                                                         300},
                                           PlacementCase{"halves are truncated",
                                                         1440,
                                                         1081,
                                                         {1070, 15, 400, 370},
                                                         {520, 15, 400, 370},
                                                         425,
                                                         1075,
                                                         425,
                                                         448,
                                                         425,
                                                         1075,
                                                         425,
                                                         632},
                                           PlacementCase{"palettes too far right",
                                                         1920,
                                                         1080,
                                                         {100, 15, 400, 370},
                                                         {100, 15, 400, 370},
                                                         1900,
                                                         100,
                                                         960,
                                                         100,
                                                         1900,
                                                         300,
                                                         990,
                                                         300},
                                           PlacementCase{"small screen, window off both edges",
                                                         800,
                                                         600,
                                                         {581, 790, 380, 265},
                                                         {280, 370, 380, 265},
                                                         425,
                                                         100,
                                                         425,
                                                         100,
                                                         425,
                                                         300,
                                                         425,
                                                         300},
                                           PlacementCase{"far left and high are not corrected",
                                                         800,
                                                         600,
                                                         {-50, -40, 400, 300},
                                                         {-50, -40, 400, 300},
                                                         -10,
                                                         -10,
                                                         -10,
                                                         -10,
                                                         -10,
                                                         -10,
                                                         -10,
                                                         -10}));

TEST(WindowPlacement, PaletteSizesGrowToTheirMinimum) {
    WindowTwo& w2 = Module1::Window2();
    WindowThree& w3 = Module1::Window3();
    ASSERT_TRUE(SettingsModule::Window2Exists && SettingsModule::Window3Exists);
    w2.setWidth(249);
    w2.setHeight(170);
    w3.setWidth(250);
    w3.setHeight(100);
    Module1::myWindowFix();
    EXPECT_EQ(w2.width(), 265);
    EXPECT_EQ(w2.height(), 170);
    EXPECT_EQ(w3.width(), 250);
    EXPECT_EQ(w3.height(), 180);
}

TEST(WindowPlacement, WindowsThatDoNotExistAreLeftAlone) {
    fw::hooks::screenSize = [] { return std::pair<int64_t, int64_t>(1920, 600); };
    // Neither window is built: the correction builds none just to look at it.
    Module1::CodeWindowExists = true;
    SettingsModule::Window2Exists = false;
    Module1::Window2top = 900;
    Module1::myWindowFix();
    EXPECT_FALSE(CodeWindow::exists());
    EXPECT_FALSE(WindowTwo::exists());
    EXPECT_EQ(Module1::Window2top, 900);
}

TEST(UpdateWindowPosition, SitsBelowTheCodeWindowsCorner) {
    place({10, -40, 400, 370});
    EXPECT_TRUE(SettingsModule::myUpDatePosition("DownloadWindow"));
    EXPECT_EQ(DownloadWindow::instance().left(), 0);
    EXPECT_EQ(DownloadWindow::instance().top(), 185);
    place({300, 50, 400, 370});
    EXPECT_TRUE(SettingsModule::myUpDatePosition("isbndownloadwindow"));
    EXPECT_EQ(ISBNDownloadWindow::instance().left(), 50);
    EXPECT_EQ(ISBNDownloadWindow::instance().top(), 460);
    const int before = DownloadWindow::instance().top();
    EXPECT_TRUE(SettingsModule::myUpDatePosition("UpdateWindow"));
    EXPECT_EQ(DownloadWindow::instance().top(), before);
}
