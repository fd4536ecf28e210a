#pragma once
// Whether the Qt views are built. On in the program (main turns it on), off in
// model-only tests: windows, controls, menus and message boxes then work the same
// without any widget.

#include <cstdint>

namespace fw {

void setViewsEnabled(bool on);
bool viewsEnabled();

// Whether the views are built where nobody sees them (a headless program that
// paints its widgets all the same, offscreen). No window manager frames them
// and no user looks at the screen: the windows stand where the program puts
// them and the screen is the one the program has without views, so that such
// a program writes the places a program without widgets writes.
void setViewsUnseen(bool on);
bool viewsUnseen();

// How many things from outside the program have reached its windows so far:
// the window system's keys, clicks, wheel turns, drops, closes, moves and
// resizes. While it stands still, nothing but the program's own events (a
// script's, its own timers') has changed a design.
uint64_t outsideEventsSeen();

// The usable width and height of the main screen (without panels and docks), or
// false when there is no screen.
bool mainScreenAvailableSize(int& width, int& height);

// The screen the program's windows are placed on and kept within. While the
// views are shown it is the main screen's usable area; without them (scripts
// served with no window, model-only tests), or unseen, a 1920 x 1080 screen. A test sets
// its own through fw::hooks::screenSize.
struct ScreenSize {
    int64_t width = 1920, height = 1080;
};
ScreenSize mainScreenSize();

class Window;
class WindowView;
class MenuView;
namespace detail {
// Implemented in qt/: the widget side of a window (and its controls) and the menu bar.
WindowView* createWindowView(Window& w);
MenuView* createMenuBarView();
}  // namespace detail

}  // namespace fw
