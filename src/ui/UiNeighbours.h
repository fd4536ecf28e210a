#pragma once
// Properties and routines of other modules that the windows' handlers use.
//
// Each group stands in for a module whose own code is not here yet. When the
// module arrives, its header takes these declarations over (same names, same
// types) and the group goes from this file.

#include <cstdint>
#include <string>

// TODO(application shell and start-up)
namespace APP {
inline int64_t HeightMenu_prf = 0;    // row of the palette's height menu
inline int64_t Algorithm_prf = 0;     // row of the check-algorithm menu
inline std::string MainFont_prf;      // family of the human-readable text
inline std::string LabelFont_prf;     // family of the label above the symbol
inline bool Evacuate = false;         // the program is shut down at once
}  // namespace APP

// TODO(DataBar encoder)
namespace DatabarModule {
inline std::string GlobalSegsAcross;   // segments per row of stacked DataBar, as typed
}  // namespace DatabarModule

// TODO(Data Matrix planning and error correction)
namespace datamatrixModule {
inline std::string theShapeIn_s;       // "Square", "Rectangle" or "Either"
}  // namespace datamatrixModule

// TODO(human-readable text sizing and fonts)
namespace HRCModule {
// A number as the user typed it, with "," or "." as the decimal separator.
double myESR(const std::string& s);
}  // namespace HRCModule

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
// Hands the code parameters the program's own windows instead of their stand-ins.
// Start-up calls it before the first code type is loaded.
void useProgramWindows();
}  // namespace ui
