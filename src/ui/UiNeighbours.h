#pragma once
// Properties and routines of other modules that the windows' handlers use.
//
// The properties the code parameters share with the windows (the palettes'
// prefs rows and fonts, the DataBar segments, the Data Matrix shape) are declared
// once, in state/CodeParamsNeighbours.h; the human-readable text module's own
// header has myESR. What is left here stands in for a module whose own code is
// not here yet: when the module arrives, its header takes these declarations
// over (same names, same types) and the group goes from this file.

#include <cstdint>
#include <string>

#include "render/HRCModule.h"
#include "state/CodeParamsNeighbours.h"

// TODO(application shell and start-up)
namespace APP {
inline bool Evacuate = false;         // the program is shut down at once
}  // namespace APP

// TODO(data import and batch cautions)
namespace Module1 {
// Recomputes the imported texts of both extra texts into the drawers' result fields.
bool CalcTextImportOne(const std::string& caller);
}  // namespace Module1

namespace ui {
// Verifies the entered data and draws the symbol again into the code window.
// TODO(data verification pipeline): Module1.VerifyCheckAndDraw with the code
// window's graphics, then the display's repaint.
void RedrawSymbol();
// The palettes' redraw rule: the expanded stacked DataBar kinds are drawn at once,
// any other code type only while the code window's Draw button is enabled.
void RedrawByRule();
}  // namespace ui
