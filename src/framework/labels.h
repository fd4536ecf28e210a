#pragma once
// What a screen reader names a control and a window by. The forms place a label
// beside a control rather than tying the two together, so the tie is read off
// the places: the text to a control's left or above it (a field's "Code:"), or,
// for a box with no caption of its own, the text beside it that reads as its
// caption. The views give each control the name and the label found here.

#include <memory>
#include <string>

namespace fw {

class Control;
class TextField;
class UpDownArrows;
class Window;

namespace detail {
class Reading;
}

// The labels of all of a window's controls, read off their places once: what
// the views ask of every control after each change of the window.
class Labels {
public:
    explicit Labels(const Window& w);
    // The label beside `c` its name begins with (null when none names it).
    const Control* labelOf(const Control& c) const;
    std::string nameOf(const Control& c) const;

private:
    std::shared_ptr<const detail::Reading> reading_;
};

// The control whose text labels `c` where its window shows them both: a label
// (or, for a field, the menu that says what the field holds, "Magnification")
// beside it on the same tab. Null when none does, or when `c` names itself
// (a button's caption).
const Control* labelOf(const Control& c);

// The text a control shows of its own: a button's or box's caption, a label's
// text, a tab panel's tab, a menu's row chosen; "" for the rest.
std::string ownText(const Control& c);

// What a screen reader names the control by: the name the window gave it, its
// own caption, the text of its label, else its help tag ("" when it has none
// of them).
std::string accessibleName(const Control& c);

// What it names the window by: its title, else the name the window gave it,
// else the first line its caution shows (the text at the top).
std::string accessibleName(const Window& w);

// The arrows placed beside a number field to step it; null for a field with none.
UpDownArrows* arrowsOf(const TextField& f);

}  // namespace fw
