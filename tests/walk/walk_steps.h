#pragma once
// Steps the walk tests share: the program ready for the user, a window brought
// to the front, the look of the control that has the keys.

#include <string>

#include "walk/desktop.h"

namespace walk {

// The start-up is over: the code window and both palettes are on the screen
// and the code window's data field has the keys.
inline bool readyForData(Desktop& d) {
    const bool up = d.waitFor([](const Probe& p) {
        return p.has("CodeWindow", "DataField") && p.isShown("WindowTwo") && p.isShown("WindowThree");
    });
    if (up) d.settle();
    return up && d.last().has("CodeWindow", "DataField");
}

// A window to the front through the window manager, as a click on its frame
// brings it; true once it is the active window.
inline bool bringToFront(Desktop& d, const std::string& window) {
    d.settle();
    if (d.last().active == window) return true;
    const Probe::Shown* w = d.last().window(window);
    if (!w) return false;
    d.activate(w->id);
    const bool there = d.waitFor([&](const Probe& p) { return p.active == window && p.focusWindow == window; });
    d.settle();
    return there;
}

}  // namespace walk
