#pragma once
// The palettes and the code window's fields show the design record.

namespace ui {

// Puts the design being edited (state::theDesign) into every control that
// writes a value of it, without running the controls' handlers: no value of
// the design changes and nothing is drawn. A new design calls it before the
// new design's own values are put in (state/WindowHooks.h).
void ShowDesign();

}  // namespace ui
