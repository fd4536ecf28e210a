#include <gtest/gtest.h>

#include <ostream>

#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "state/Windows.h"

struct PlacementCase {
    const char* what;
    int64_t screenW, screenH;
    state::WindowGeometry codeBefore, codeAfter;
    int64_t w2left, w2top, w2leftAfter, w2topAfter;
    int64_t w3left, w3top, w3leftAfter, w3topAfter;
};

inline void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.what; }

class WindowPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(WindowPlacement, PullsWindowsBackOntoTheScreen) {
    const auto& c = GetParam();
    auto& w = state::Windows();
    w.ScreenWidth = c.screenW;
    w.ScreenHeight = c.screenH;
    w.CodeWindow.geom = c.codeBefore;
    Module1::CodeWindowExists = true;
    SettingsModule::Window2Exists = SettingsModule::Window3Exists = true;
    Module1::Window2left = c.w2left;
    Module1::Window2top = c.w2top;
    Module1::Window3left = c.w3left;
    Module1::Window3top = c.w3top;
    Module1::myWindowFix();
    EXPECT_EQ(w.CodeWindow.geom.Top, c.codeAfter.Top);
    EXPECT_EQ(w.CodeWindow.geom.Left, c.codeAfter.Left);
    EXPECT_EQ(w.CodeWindow.geom.Width, c.codeAfter.Width);
    EXPECT_EQ(w.CodeWindow.geom.Height, c.codeAfter.Height);
    EXPECT_EQ(Module1::Window2left, c.w2leftAfter);
    EXPECT_EQ(Module1::Window2top, c.w2topAfter);
    EXPECT_EQ(Module1::Window3left, c.w3leftAfter);
    EXPECT_EQ(Module1::Window3top, c.w3topAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, WindowPlacement,
    ::testing::Values(
        PlacementCase{"top at the limit stays", 1440, 900, {880, 15, 400, 370}, {880, 15, 400, 370},
                      425, 100, 425, 100, 425, 300, 425, 300},
        PlacementCase{"one pixel lower moves", 1440, 900, {881, 15, 400, 370}, {430, 15, 400, 370},
                      425, 100, 425, 100, 425, 300, 425, 300},
        PlacementCase{"halves are truncated", 1440, 1081, {1070, 15, 400, 370}, {520, 15, 400, 370},
                      425, 1075, 425, 448, 425, 1075, 425, 632},
        PlacementCase{"palettes too far right", 1920, 1080, {100, 15, 400, 370}, {100, 15, 400, 370},
                      1900, 100, 960, 100, 1900, 300, 990, 300},
        PlacementCase{"small screen, window too narrow and short", 800, 600, {581, 790, 150, 90},
                      {280, 370, 400, 300}, 425, 100, 425, 100, 425, 300, 425, 300},
        PlacementCase{"width 200 is left alone; far left and high are not corrected", 800, 600,
                      {-50, -40, 200, 100}, {-50, -40, 200, 100}, -10, -10, -10, -10, -10, -10, -10, -10}));

TEST(WindowPlacement, PaletteSizesGrowToTheirMinimum) {
    auto& w = state::Windows();
    SettingsModule::Window2Exists = SettingsModule::Window3Exists = true;
    w.Window2.Width = 249;
    w.Window2.Height = 170;
    w.Window3.Width = 250;
    w.Window3.Height = 100;
    Module1::myWindowFix();
    EXPECT_EQ(w.Window2.Width, 265);
    EXPECT_EQ(w.Window2.Height, 170);
    EXPECT_EQ(w.Window3.Width, 250);
    EXPECT_EQ(w.Window3.Height, 180);
}

TEST(WindowPlacement, WindowsThatDoNotExistAreLeftAlone) {
    auto& w = state::Windows();
    w.ScreenHeight = 600;
    w.CodeWindow.geom = {900, 15, 100, 50};
    Module1::CodeWindowExists = false;
    SettingsModule::Window2Exists = false;
    Module1::Window2top = 900;
    Module1::myWindowFix();
    EXPECT_EQ(w.CodeWindow.geom.Top, 900);
    EXPECT_EQ(w.CodeWindow.geom.Width, 100);
    EXPECT_EQ(Module1::Window2top, 900);
}

TEST(UpdateWindowPosition, SitsBelowTheCodeWindowsCorner) {
    auto& w = state::Windows();
    w.CodeWindow.geom = {10, -40, 400, 370};
    EXPECT_TRUE(SettingsModule::myUpDatePosition("DownloadWindow"));
    EXPECT_EQ(w.DownloadWindow.Left, 0);
    EXPECT_EQ(w.DownloadWindow.Top, 185);
    w.CodeWindow.geom = {300, 50, 400, 370};
    EXPECT_TRUE(SettingsModule::myUpDatePosition("isbndownloadwindow"));
    EXPECT_EQ(w.ISBNDownloadWindow.Left, 50);
    EXPECT_EQ(w.ISBNDownloadWindow.Top, 460);
    state::WindowGeometry before = w.DownloadWindow;
    EXPECT_TRUE(SettingsModule::myUpDatePosition("UpdateWindow"));
    EXPECT_EQ(w.DownloadWindow.Top, before.Top);
}
