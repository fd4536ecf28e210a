#pragma once
// The windows' way to have the symbol verified and drawn again.

namespace ui {

// Verifies the entered data and draws the symbol again into the code window.
void RedrawSymbol();
// The palettes' redraw rule: the expanded stacked DataBar kinds are drawn at once,
// any other code type only while the code window's Draw button is enabled.
void RedrawByRule();

}  // namespace ui
