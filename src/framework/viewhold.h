#pragma once
// Holding back the views' updates while the program works through a change.

namespace fw {

class Control;

// While one lives, a control's view is brought up to date (and a canvas
// repainted) once, when the last hold ends, instead of at every change: a
// drawing pass sets the same labels, buttons and display many times and yields
// to the event loop as it goes, and each window then repaints once per pass,
// not once per step.
//
// A paced hold (a script's event) lets the views wait longer: when the views
// were brought up to date less than a frame of the screen ago, its end leaves
// them for the next frame, so a script's events coming faster than a screen
// shows them repaint the windows at most at the screen's pace, and the windows
// show the last event's outcome once the events pause.
class ViewUpdateHold {
public:
    enum class Pace { Now, ScreenPace };
    explicit ViewUpdateHold(Pace pace = Pace::Now);
    ~ViewUpdateHold();
    ViewUpdateHold(const ViewUpdateHold&) = delete;
    ViewUpdateHold& operator=(const ViewUpdateHold&) = delete;
    // Framework: the control's view waits for the hold; false when none is held.
    static bool hold(Control& c, bool repaint);
    // True while a hold stands: a canvas the window system asks to paint
    // meanwhile shows what it showed last (the drawing the change began from,
    // not its pictures half made anew) and is painted afresh once the hold ends.
    static bool held();
    static void forget(Control& c);
    // Brings the control's view up to date now when its update waits for the
    // hold: a field the user types into while a pass runs must show (and be
    // read back as) the text and caret its model has, or the next key would
    // land where the widget's caret stood before the last one.
    static void release(Control& c);

private:
    Pace pace_;
};

}  // namespace fw
