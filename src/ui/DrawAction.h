#pragma once
// The code window's Draw button: what it sets before the symbol is drawn again.

#include "render/Dispatcher.h"

namespace ui {

// The Draw button's sequence (CodeWindow.DrawAction): the overload and length
// warnings and the beep may come again, the height field shows the height, the
// document is unsaved, a stacked Expanded DataBar's rows are fitted to the data
// about to be drawn (the rows field and DatabarModule's rows and segments
// across), then `draw` runs at once on `h` (Drawing::DrawAtOnce). Always False.
bool DrawAction(Drawing::PreviewHost& h, const Drawing::Redraw& draw);

}  // namespace ui
