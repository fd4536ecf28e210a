// Colour names in the colour editor: no two colours of the table carry the same
// name, and every name can stand in a document.
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/dialogs.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/ColorCautions.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"

namespace Module1 {

void myColMatchCheck() {
    fw::guard("Module1", "myColMatchCheck", [] {
        FoundMatch = false;
        if (!CancellingColors && SetCMYKWindow::exists()) {
            SetCMYKWindow& w = SetCMYKWindow::instance();
            const std::string proposed = w.ColorNameField.text();
            const int64_t row = ColorListRow;
            for (int64_t r = 0; r <= CMYKArray.Ubound1(); ++r) {
                if (r != row && fw::eq(CMYKArray.at(r, 5), proposed)) FoundMatch = true;
            }
            const std::string problem = myColourNameProblem(proposed);
            if (!problem.empty()) {
                // Not a name a document can carry: the stored one comes back.
                FoundMatch = true;
                fw::MsgBox(problem);
                if (row >= 0 && row <= CMYKArray.Ubound1()) w.ColorNameField.setText(CMYKArray.at(row, 5));
            } else if (FoundMatch) {
                // A clash is refused also while a removal is being confirmed: the
                // name would otherwise stand twice in the table.
                if (!RemovingCol) BadColorCaution::instance().ShowModal();
            } else if (row >= 0 && row <= CMYKArray.Ubound1()) {
                CMYKArray.at(row, 5) = proposed;
                if (row < w.ColorListBox.rowCount()) w.ColorListBox.setCell(row, 0, proposed);
                if (WindowThree::exists() && row < Window3().ColorTabListBox.rowCount())
                    Window3().ColorTabListBox.setCell(row, 0, proposed);
                RemovingCol = false;
            }
        }
        ColorNameFieldGotFocus = false;
    });
}

}  // namespace Module1
