// The Edit menu's Undo item: its enabling rule and its action.

#include "app/APP.h"
#include "document/DocumentModule.h"
#include "framework/text.h"

namespace APP {

namespace {
const std::string kCantUndo = "Can't Undo";
}  // namespace

bool EditUndoEnabled() { return !fw::eq(EditUndoText, "Undo") && !fw::eq(EditUndoText, kCantUndo); }

bool _EditUndo_Action() {
    if (!fw::eq(EditUndoText, kCantUndo)) Module1::DoUndo();
    return true;
}

}  // namespace APP
