#pragma once
// The Edit menu's Undo item as the undo steps (Undo.cpp) and the windows' edits
// leave it: "Undo <edit>", "Can't Undo", or "Undo" when nothing is recorded.

#include <string>

namespace APP {

inline std::string EditUndoText = "Undo";

}  // namespace APP
