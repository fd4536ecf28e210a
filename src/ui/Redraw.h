#pragma once
// The windows' way to have the symbol verified and drawn again.

#include <functional>
#include <string>

namespace fw {
class Graphics;
}

namespace Drawing {
class PreviewHost;
}

namespace Module1 {

// The verification and the drawing of the design as it stands
// (Module1.VerifyCheckAndDraw): the checks draw their messages into `g`, the
// preview picture; the halves they ask for are then drawn by the drawing
// dispatcher's pass on its host, the add-on's first, each with its code
// parameters. `s` names the caller ("CodeWindow.CodeDisplay.Paint" from the
// display's paint handler, else ""); it is not acted on. A pass asked for while
// one runs does nothing.
void VerifyCheckAndDraw(const std::string& s, fw::Graphics& g);

}  // namespace Module1

namespace ui {

// Module1::VerifyCheckAndDraw into the preview picture: what the Draw button's
// drawing runs, and each of the redraws below after its own steps.
void verifyAndDraw(fw::Graphics& g);

// A new round of drawing: the data's and the add-on's length messages may be
// drawn again (once a round, Module1.OKtoCheckLengthAgain / OKtoCheckAddonAgain).
void newDrawingRound();

// What the code window's queued redraws run (the request carries it to the
// redraw queue: the display's paint, a changed field, a moved scroll bar): a new
// round, then verifyAndDraw, but for the first redraw after a Backspace in data
// of a family that keeps its drawing then (QR Code), which draws nothing.
void redrawDisplay(fw::Graphics& g);

// A drawing that is finished when it returns (a script's event, the Code 128
// keyboard): a new round, then verifyAndDraw at once on `h` (Drawing::RedrawNow).
void redrawNow(Drawing::PreviewHost& h);

// Verifies the entered data and draws the symbol again into the code window.
void RedrawSymbol();
// The palettes' redraw rule: the expanded stacked DataBar kinds are drawn at once,
// any other code type only while the code window's Draw button is enabled.
void RedrawByRule();
// The same rule, but the symbol is verified and drawn at once (into the scratch
// graphics) before the display repaints: what reads the drawing next (a save, a
// script, a test) finds the symbol of the new setting.
void VerifyAndDrawByRule();

// A value typed into a palette field is checked only when the field loses the
// focus, and a click into another window or a menu command does not take it.
// Whatever reads the settings as a whole (Save, scripting, batch) calls this
// first: the focused field of either palette lets go of its focus, so its value
// is committed and clamped (and the symbol drawn with it) as on leaving it.
void CommitTypedValues();

// A drawing pass lets events through while it works, so a command that saves
// can arrive in the middle of one, when the symbol is half drawn and the pass
// not yet judged. Such a command calls this first: while a pass runs, `again`
// is run from the event loop once it has finished (and true is returned: the
// command does nothing now); otherwise false.
bool AfterRunningPass(std::function<void()> again);
// The same for a command that replaces the display picture, which a pass or
// a measuring run under way draws into: it waits for all of them, as a queued
// redraw does.
bool AfterDrawingWork(std::function<void()> again);
// True while a command waits for the running pass to finish: a script's next
// event waits for it in turn, or a script that keeps the program drawing
// would keep the user's Save (the unsaved-changes question's too) waiting
// until its last event.
bool CommandWaitsForAPass();

}  // namespace ui
