// TODO(document settings block and undo): the settings-block reader. Until it is
// here a document is refused with a message, so the design on screen stays.
#include "document/DocumentModule.h"
#include "framework/dialogs.h"

namespace Module1 {

bool LoadFileData() {
    fw::MsgBox("This version of VRX cannot read the settings of a document yet.");
    return false;
}

}  // namespace Module1
