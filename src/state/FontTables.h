#pragma once
// The installed-font tables of the EPS writer's font section (EPSModule): the
// faces found at start-up, the families of the font menus and the styles chosen
// for each text. The writer fills them (EPSFonts.cpp); the font menus, the
// text layout and the settings read them, so they live below all of those.
//
// theATSlist (row, column), rows from 1, one per installed face:
//   1 display name, 2 PostScript name, 3 family (display name without style
//   words), 4-12 "ON"/"OFF" of style groups 1 to 9.
// theFontlist: column 1, the families of the font menus.
// theFontStyles (row 0-7, column 0 label, 1 extra text 1, 2 extra text 2,
//   3 code text): 0 chosen style, 1-3 style names present, 4-7 PostScript names
//   of the plain, bold, italic and bold italic faces.

#include <string>

#include "state/Array2D.h"

namespace EPSModule {

// The tables start small (rather than with room for 29,999 families, which is
// megabytes of empty cells in every process) and are sized by their fillers.
inline state::Array2D<std::string> theATSlist{0, 12};
inline state::Array2D<std::string> theFontlist{0, 2};
inline state::Array2D<std::string> theFontStyles{7, 3};

}  // namespace EPSModule
