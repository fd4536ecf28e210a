#pragma once
// What the payload editors share: the format menu test, the key filters and
// the completion of OK (the editor goes away, the Draw button follows the new
// data, the symbol is drawn again by the redraw rule, the document is changed).

#include <string>

namespace fw {
class Window;
}

namespace payload::frame {

// The code window's format menu shows `kind` (letter case ignored).
bool formatIs(const std::string& kind);

// Enter, Backspace, Tab, Return, Escape, left and right arrow and Delete always
// reach the field.
bool alwaysPasses(int key);
// Key filters: true refuses the key (after one beep).
bool refuseChars(int key, const std::string& refused);
bool allowOnly(int key, const std::string& allowed);

enum class Rule {
    ByCodeType,  // the expanded stacked DataBar kinds at once, the others by the Draw button
    DrawButton   // by the Draw button alone
};
// Hides the editor (or closes it, `close`), lets the Draw button follow the data,
// redraws by `rule` and marks the document changed.
void completeOK(fw::Window& editor, Rule rule, bool close = false);

// True when the code type loaded now takes `data` as the data field would
// hold it; otherwise its message is shown ("The character 'x' is not allowed
// in this bar code", naming the first character it cannot take) and the
// editor's OK goes no further: the editor stays open as typed, and nothing is
// written that the symbol would refuse.
bool takes(const std::string& data);

// Verifies and draws the current data into the code window now.
void verifyAndDraw();
bool drawsAtOnce();  // the expanded stacked DataBar kinds

}  // namespace payload::frame
