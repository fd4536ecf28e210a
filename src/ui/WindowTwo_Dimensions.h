#pragma once
// What the handlers of the Dimensions tab share (defined in WindowTwo_Dimensions.cpp).

#include <string>

namespace fw {
class UpDownArrows;
}
class WindowTwo;

namespace dimensions {

// "GS1-Databar Expanded Stacked" or "GS1-Databar US Coupon": drawn on every
// change, whatever the Draw button says.
bool stackedExpanded();
// Verifies and draws the symbol into the preview; with `refresh` the display
// shows it at once.
void verifyAndDraw(bool refresh);
// The palette's redraw rule: at once for the stacked Expanded kinds, else only
// while Draw is enabled. True when it drew.
bool redrawByRule(bool refresh);
// One press of an arrows control, however many steps it repeats, is one edit:
// a step long after the last one of the same arrows arms the undo again.
void armUndoForNewPress(const fw::UpDownArrows& arrows);
// A value being typed anywhere is committed (its field's LostFocus) first.
void commitTyping(WindowTwo& w);

}  // namespace dimensions
