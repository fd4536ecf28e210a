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
    // A window's only stop, where Tab leaves them (the program has taken the
    // key and done with it): the style draws its mark for keys that came by
    // the keyboard.
    d.settle();
    if (d.last().focusControl == at.focusControl)
        return at.keyboardFocus ? ""
                                : at.focusWindow + " " + at.focusControl + " has the keys, not shown as Tab shows them";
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

// A click on a button of the active window, as the last probe places it.
inline bool clickButton(Desktop& d, const std::string& name) {
    const MenuTitle* b = d.last().button(name);
    if (!b) return false;
    d.click(b->x, b->y);
    return true;
}

// A file dialog of the program's is up with the keys: the path typed over
// what it offers, and Return; true once it has gone.
inline bool answerFileDialog(Desktop& d, const std::string& path) {
    if (!d.waitFor([](const Probe& p) { return p.modal == "QFileDialog" && p.active == "QFileDialog"; })) return false;
    d.settle();
    d.keys("ctrl+a");
    d.type(path);
    d.keys("Return");
    return d.waitFor([](const Probe& p) { return p.modal != "QFileDialog"; });
}

// A batch run of a data file set up as a user sets it up from the keys:
// Settings > Batch Processing, From file, the file type, Import (the file
// typed into its dialog), the columns of the bar code and the name and the
// output kind, each menu's row chosen by Home and Down; then Run and the
// folder offered (the documents folder). The rows count from 0; a column of
// -1 is left as it is (a file of one column has none to choose, and the
// names then come from the data).
struct BatchSetUp {
    std::string file;
    int type = 2;         // Multi-column comma-delimited
    int codeColumn = 0;   // column 1
    int nameColumn = -1;  // "off" is row 0, column 1 row 1 ...
    int output = 0;       // EPS, TIFF, JPEG, PDF
};

namespace detail {
inline bool pick(Desktop& d, const std::string& control, int row) {
    if (!into(d, "BatchWindow", control)) return false;
    d.keys("Home");
    for (int i = 0; i < row; ++i) d.keys("Down");
    d.settle();
    return true;
}
}  // namespace detail

// Up to the import; "" when it went, else what did not.
inline std::string importData(Desktop& d, const BatchSetUp& s) {
    if (!into(d, "CodeWindow", "DataField")) return "the code window is not there: " + d.last().where();
    d.keys("alt+s b");
    if (!d.waitFor([](const Probe& p) { return p.active == "BatchWindow" && !p.menuOpen(); }))
        return "no batch window: " + d.last().where();
    d.settle();
    if (!clickButton(d, "importRB")) return "no From file: " + d.last().where();
    if (!detail::pick(d, "filetypemenu", s.type)) return "no file type menu: " + d.last().where();
    if (!bringToFront(d, "BatchWindow") || !clickButton(d, "ImportButton")) return "no Import: " + d.last().where();
    if (!answerFileDialog(d, s.file)) return "the import asked for no file: " + d.last().where();
    return "";
}

// The rest, once the data is in: the columns, the output, Run, the folder.
inline std::string runBatch(Desktop& d, const BatchSetUp& s) {
    if (s.codeColumn >= 0 && !detail::pick(d, "ImTxtBCPopup", s.codeColumn))
        return "no bar code column: " + d.last().where();
    if (s.nameColumn >= 0 && !detail::pick(d, "FNamePopup", s.nameColumn)) return "no name column: " + d.last().where();
    if (!detail::pick(d, "ExpFileTypeMenu", s.output)) return "no output menu: " + d.last().where();
    if (!into(d, "BatchWindow", "RunButton")) return "no Run: " + d.last().where();
    d.keys("space");
    if (!d.waitFor([](const Probe& p) { return p.modal == "QFileDialog"; }))
        return "no folder asked for: " + d.last().where();
    d.settle();
    d.keys("Return");
    return "";
}

}  // namespace walk
