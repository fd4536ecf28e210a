// The Colors window's cautions.
#include "ui/ColorCautions.h"

#include "ui/CautionForm.h"

#include "document/DocumentModule.h"
#include "framework/core.h"
#include "resources/Pictures.h"
#include "state/Module1.h"
#include "ui/SetCMYKWindow.h"

using ui::layoutCaution;

namespace {
void showIcon(fw::Canvas& icon) { ui::showCautionIcon(icon); }
}  // namespace

BadColorCaution::BadColorCaution() : fw::Window("BadColorCaution", fw::WindowKind::MovableModal) {
    layoutCaution(*this, CautionCanvas, StaticText1, StaticText2,
                  "That color name is already in use. Please choose another name.",
                  "You cannot duplicate color names.");
    CancelButton.setBounds(307, 89, 69, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setDefault(true);
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
}

void BadColorCaution::Event_Open() { showIcon(CautionCanvas); }

void BadColorCaution::CancelButton_Action() {
    fw::guard("BadColorCaution.CancelButton", "Action", [this] {
        using namespace Module1;
        FoundMatch = false;
        Hide();
        if (!SetCMYKWindow::exists()) return;
        SetCMYKWindow& w = SetCMYKWindow::instance();
        if (OldRow < 0 || OldRow > CMYKArray.Ubound1()) OldRow = 0;
        ColorListRow = OldRow;
        if (OldRow < w.ColorListBox.rowCount()) w.ColorListBox.setListIndex(OldRow);
        SetOldCanvasColor();
        w.SetSliders();
        w.ColorNameField.setText(CMYKArray.at(OldRow, 5));
        // Back in the name, to give another, also once the window system has
        // handed the keys on as the caution went.
        fw::settleKeysAt({&w, &w.ColorNameField});
    });
}

BIColorCaution::BIColorCaution() : fw::Window("BIColorCaution", fw::WindowKind::MovableModal) {
    layoutCaution(*this, CautionCanvas, StaticText1, StaticText2, "Built-in colors cannot be deleted.",
                  "Only colors you have added may be removed.");
    CancelButton.setBounds(307, 89, 69, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setDefault(true);
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
}

void BIColorCaution::Event_Open() { showIcon(CautionCanvas); }

void BIColorCaution::CancelButton_Action() {
    fw::guard("BIColorCaution.CancelButton", "Action", [this] {
        Hide();
        if (SetCMYKWindow::exists()) SetCMYKWindow::instance().ColorNameField.SetFocus();
    });
}

ColorCautionSheet::ColorCautionSheet() : fw::Window("ColorCautionSheet", fw::WindowKind::Sheet) {
    layoutCaution(*this, CautionCanvas, StaticText1, StaticText2, "You are about to delete a color.",
                  "This action cannot be undone.");
    CancelButton.setBounds(228, 89, 69, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
    OKButton.setBounds(311, 89, 69, 20);
    OKButton.setCaption("OK");
    OKButton.setDefault(true);
    OKButton.Action = [this] { OKButton_Action(); };
}

void ColorCautionSheet::Event_Open() { showIcon(CautionCanvas); }

void ColorCautionSheet::CancelButton_Action() {
    fw::guard("ColorCautionSheet.CancelButton", "Action", [this] {
        // Nothing is being removed any more: a clashing name is refused again.
        Module1::RemovingCol = false;
        Hide();
    });
}

void ColorCautionSheet::OKButton_Action() {
    fw::guard("ColorCautionSheet.OKButton", "Action", [this] {
        Hide();
        if (SetCMYKWindow::exists()) SetCMYKWindow::instance().DeleteColor();
    });
}
