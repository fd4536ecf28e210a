#pragma once
// Steps the walk tests share: the program ready for the user, a window brought
// to the front, the look of the control that has the keys.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "walk/desktop.h"

namespace walk {

// The start-up is over: the code window and both palettes are on the screen
// and the code window's data field has the keys, and keeps them once all is
// still. While the palettes map, the window manager may hold the focus
// nowhere for a moment (longer on a busy machine): that is waited out, up to
// the deadline, as the program's end is not.
inline bool readyForData(Desktop& d, double seconds = 120) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    const auto up = [](const Probe& p) {
        return p.has("CodeWindow", "DataField") && p.isShown("WindowTwo") && p.isShown("WindowThree");
    };
    for (;;) {
        const double left = std::chrono::duration<double>(until - std::chrono::steady_clock::now()).count();
        if (left <= 0 || !d.waitFor(up, left)) return false;
        d.settle();
        if (up(d.last())) return true;
    }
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

// The user in `window` at `control`: the window to the front, then Tab until
// the control has the keys.
inline bool into(Desktop& d, const std::string& window, const std::string& control) {
    if (!bringToFront(d, window)) return false;
    for (int i = 0; i < 40 && !d.last().has(window, control); ++i) {
        d.keys("Tab");
        d.settle();
    }
    return d.last().has(window, control);
}

// Whether the control that has the keys is a field the keys type into.
inline bool typedInto(const Probe& p) {
    return p.widgetClass == "QLineEdit" || p.widgetClass == "QPlainTextEdit" || p.widgetClass == "QTextEdit";
}

// A key pressed now lands where the probe says the keys are. Shift alone: a
// key every control is handed and none acts on. Empty when it lands there,
// else where it went.
inline std::string keyLandsThere(Desktop& d) {
    d.settle();
    const Probe at = d.last();
    d.keys("shift");
    if (!d.waitFor([&](const Probe& p) { return p.keys > at.keys; }, 30))
        return "no key reached the program: " + d.last().where();
    const Probe got = d.last();
    if (got.keyWindow != at.focusWindow || got.keyControl != at.focusControl)
        return "the key went to " + got.keyWindow + " " + got.keyControl + ", not to " + at.focusControl;
    return "";
}

// The control that has the keys shows it, as the keys came to it: its edge on
// the screen differs from its edge once the keys have moved on with Tab (and
// they come back with Shift+Tab). A change of shade inside a list's chosen row
// is not enough. The screen is read until it shows what is waited for (a busy
// machine repaints late), never after a fixed time. Empty when it shows, else
// why not.
inline std::string focusIsDrawn(Desktop& d) {
    d.settle();
    const Probe at = d.last();
    if (at.rect.empty()) return "the control with the keys is not on the screen: " + at.where();
    // The edge of a field (a caret blinks inside) and the frame of a list (the
    // chosen row's shade changes inside, up to its frame); the whole of any
    // other control (a tab bar's and a button's mark is drawn round its
    // caption).
    const bool list = at.widgetClass == "QTreeWidget";
    const int ring = list            ? (d.scale() >= 2 ? 2 : 1)
                     : typedInto(at) ? (d.scale() >= 2 ? 4 : 2)
                                     : std::max(at.rect.w, at.rect.h);
    const auto look = [&] { return edgeOf(d.grab(at.rect), at.rect, ring); };
    const auto lookUntil = [&](const std::function<bool(const std::vector<uint8_t>&)>& done) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<uint8_t> now = look();
        while (!done(now) && std::chrono::steady_clock::now() < until) now = look();
        return now;
    };
    // With the keys: the look once it stays as it is.
    std::vector<uint8_t> before = look();
    const std::vector<uint8_t> with = lookUntil([&](const std::vector<uint8_t>& now) {
        const bool still = !now.empty() && now == before;
        before = now;
        return still;
    });
    d.keys("Tab");
    if (!d.waitFor([&](const Probe& p) { return p.focusControl != at.focusControl; }, 30))
        return "Tab did not move the keys on from " + at.focusControl;
    const std::vector<uint8_t> without =
        lookUntil([&](const std::vector<uint8_t>& now) { return !now.empty() && now != with; });
    d.keys("shift+Tab");
    if (!d.waitFor([&](const Probe& p) { return p.focusControl == at.focusControl; }, 30))
        return "Shift+Tab did not bring the keys back to " + at.focusControl;
    d.settle();
    if (with.empty() || without.empty()) return "no picture of the screen";
    if (with == without) return at.focusWindow + " " + at.focusControl + " looks the same with the keys and without";
    return "";
}

// The stops Tab makes in the active window from the control that has the
// keys, each as the probe names it, until the keys come round to it again (at
// most `most`); a stop where Tab does not move the keys on ends the list.
inline std::vector<std::string> tabStops(Desktop& d, int most = 40) {
    d.settle();
    const Probe from = d.last();
    std::vector<std::string> stops = {from.focusControl};
    for (int i = 0; i < most; ++i) {
        const std::string at = d.last().focusControl;
        d.keys("Tab");
        if (!d.waitFor([&](const Probe& p) { return p.focusControl != at; }, 30)) break;
        d.settle();
        if (d.last().focusControl == from.focusControl) break;
        stops.push_back(d.last().focusControl);
    }
    return stops;
}

}  // namespace walk
