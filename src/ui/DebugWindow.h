#pragma once
// The debug window ("Debug Level"): thirty numbered switches and the debug level
// they make up (switch n is 2 to the power n). Started with --debug, the program
// opens only this window; its Apply then runs the start-up once. Save writes the
// trace list to a text file.

#include <functional>
#include <memory>
#include <vector>

#include "framework/control.h"
#include "framework/timer.h"
#include "framework/window.h"

class DebugWindow : public fw::Window, public fw::SingleInstance<DebugWindow> {
public:
    DebugWindow();

    // Box n (1 to 30) is switch n; element 0 is not used.
    std::vector<std::unique_ptr<fw::CheckBox>> CheckBox;
    fw::StaticText StaticText1{this, "StaticText1"};
    fw::PushButton ApplyButton{this, "ApplyButton"};
    fw::PushButton SaveButton{this, "SaveButton"};

    // Shown for the user (the Preferences' shortcut, the held start-up), the
    // keys on its first switch, shown there.
    static void Raise();
    void Event_Open() override;
    // Escape and Ctrl+W put the window away as its close box does.
    bool Event_KeyDown(int key) override;
    // Its close box puts it away as Apply does, the switches kept for the
    // run; before a held start-up has run it closes, and the program ends.
    bool Event_CancelClose(bool appQuitting) override;
    // A box ticked adds its switch's bit to the level, a box cleared takes it off.
    void CheckBox_Action(int index);
    // "Apply": the start-up when it has not run yet, then the window is hidden.
    void ApplyButton_Action();
    // "Save...": the trace list as UTF-8 text, lines joined by CR.
    void SaveButton_Action();

    // Run by Apply instead of APP.OpenZero alone. A hook, not a call: the start-up
    // with the command line's documents and the program's quitting is main()'s
    // (src/app/main.cpp, in the executable only, which no library links).
    static inline std::function<void()> startUp;

private:
    // Hidden, the keys back where they were when it was raised.
    void putAway();
    fw::KeysPlace openedFrom_;
    // The start-up runs from the event loop, after Apply's click has been
    // handled: never inside the click, and never a second time.
    fw::Timer launch_;
};
