#pragma once
// Whether the Qt views are built. On in the program (main turns it on), off in
// model-only tests: windows, controls, menus and message boxes then work the same
// without any widget.

namespace fw {

void setViewsEnabled(bool on);
bool viewsEnabled();

// The usable width and height of the main screen (without panels and docks), or
// false when there is no screen.
bool mainScreenAvailableSize(int& width, int& height);

class Window;
class WindowView;
class MenuView;
namespace detail {
// Implemented in qt/: the widget side of a window (and its controls) and the menu bar.
WindowView* createWindowView(Window& w);
MenuView* createMenuBarView();
}  // namespace detail

}  // namespace fw
