#pragma once
// The windows' half of an undo (WindowHooks::table.showUndone, undoFieldTexts):
// the control that shows the setting an undo restored, set as the user would
// set it, and the fields whose text the undo snapshot keeps.

#include "state/WindowHooks.h"

namespace ui {

// Sets the control `what` names from the undo snapshot and the document state,
// its change handling running as after the user's change. False when it cannot
// show the saved value (a menu whose rows no longer hold it): it is left as it
// is then.
bool showUndone(WindowHooks::Undone what);

// The code window's data and add-on fields and the extra texts' fields as they
// read now, the code window and the text palette created on first use.
WindowHooks::UndoFieldTexts undoFieldTexts();

}  // namespace ui
