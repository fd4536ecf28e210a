#pragma once
// The About box, which is also the splash window of the start-up: the About
// picture, the version number over it (dark on its white top) and, while the installed fonts are
// listed, "Loading Fonts...". Its Open stores the program's version text; its
// Close brings back the windows the About command put away.

#include "framework/control.h"
#include "framework/timer.h"
#include "framework/window.h"

class NoWindow : public fw::Window, public fw::SingleInstance<NoWindow> {
public:
    NoWindow();

    // The About picture fills the window; a click on it (or on a label) closes it.
    fw::Canvas AboutPicture{this, "AboutPicture"};
    fw::StaticText StaticText3{this, "StaticText3"};
    fw::StaticText Label1{this, "Label1"};
    fw::Timer Timer1;

    void Event_Open() override;
    void Event_Close() override;
    bool Event_CancelClose(bool appQuitting) override;
    bool Event_MouseDown(int x, int y) override;
    // Escape closes it.
    bool Event_KeyDown(int key) override;

    // Where the keys were as the About command put the palettes away: once
    // the windows are back, the keys go back there.
    fw::KeysPlace openedFrom;
};
