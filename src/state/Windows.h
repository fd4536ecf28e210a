#pragma once
// What the start-up defaults, the prefs reader, the factory reset and the window
// placement reach besides the code window and the two palettes.
//
// The code window (CodeWindow::instance()) and the palettes (Module1::Window2(),
// Module1::Window3()) are the program's own windows, and those routines write
// their controls directly. What is left here stands in for what the program does
// not have yet: the main screen's size and the uneven-code-table caution.
//
// TODO(application shell, code table):
// these go when those windows exist.

#include <cstdint>
#include <string>
#include <vector>

namespace state {

struct WindowGeometry {
    int64_t Top = 0, Left = 0, Width = 0, Height = 0;
};

struct StandInWindows {
    int64_t ScreenWidth = 1920, ScreenHeight = 1080;   // the main screen
    int64_t DelimWarningShown = 0;   // times the uneven-code-table caution was shown (DelimWarning)
};

StandInWindows& Windows();

}  // namespace state
