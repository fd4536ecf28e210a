// The file-name, file-extension and add-on cautions.
#include "ui/DocumentCautions.h"

#include "framework/core.h"
#include "document/SaveDocument.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CautionForm.h"
#include "ui/CodeWindow.h"
#include "ui/Redraw.h"

// ---------------------------------------------------------------- CautionSheet

CautionSheet::CautionSheet() : fw::Window("CautionSheet", fw::WindowKind::Sheet) {
    ui::layoutCaution(*this, CautionCanvas, StaticText1, StaticText2, "The file name does not match the barcode data.",
                      "This may lead to confusion when using the barcode in other software.");
    // Return and Escape both mean Cancel: saving under a stale name takes a click.
    ui::cautionButton(OKButton, 104, 100, "Save Anyway", false, false);
    ui::cautionButton(CancelButton, 307, 69, "Cancel", true, true);
    OKButton.Action = [this] { OKButton_Action(); };
    CancelButton.Action = [this] { CancelButton_Action(); };
}

void CautionSheet::Event_Open() {
    fw::guard("CautionSheet", "Open", [this] {
        ui::showCautionIcon(CautionCanvas);
        OKButton.setLeft(113);
        CancelButton.setLeft(311);
    });
}

void CautionSheet::OKButton_Action() {
    fw::guard("CautionSheet.OKButton", "Action", [this] {
        if (ui::AfterRunningPass([] {
                const CautionSheet* c = CautionSheet::existing();
                if (c && !c->closed() && c->visible()) CautionSheet::instance().OKButton_Action();
            }))
            return;
        EPSModule::myEPSsave(1);
        Close();
    });
}

void CautionSheet::CancelButton_Action() {
    fw::guard("CautionSheet.CancelButton", "Action", [this] { Hide(); });
}

// ---------------------------------------------------------------- ExtensionCaution

ExtensionCaution::ExtensionCaution() : fw::Window("ExtensionCaution", fw::WindowKind::MovableModal) {
    ui::layoutCaution(*this, CautionCanvas, StaticText1, StaticText2, "The file does not have a valid file extension.",
                      "The filename must have a .eps extension.");
    ui::cautionButton(CancelButton, 307, 69, "Cancel", true, true);
    CancelButton.Action = [this] { CancelButton_Action(); };
}

void ExtensionCaution::Event_Open() {
    fw::guard("ExtensionCaution", "Open", [this] { ui::showCautionIcon(CautionCanvas); });
}

void ExtensionCaution::CancelButton_Action() {
    fw::guard("ExtensionCaution.CancelButton", "Action", [this] { Hide(); });
}

// ---------------------------------------------------------------- AddonInfoCaution

AddonInfoCaution::AddonInfoCaution() : fw::Window("AddonInfoCaution", fw::WindowKind::Sheet) {
    ui::layoutCaution(*this, CautionCanvas, StaticText1, StaticText2, "",
                      "Please be sure that this is the correct add-on value.");
    // A taller window gives the description the room; the rest keeps to the bottom.
    StaticText1.setLocks(true, true, true, true);
    StaticText2.setLocks(true, false, true, true);
    ui::cautionButton(OKButton, 307, 69, "OK", true, false);
    OKButton.setLocks(true, false, false, true);
    OKButton.Action = [this] { OKButton_Action(); };
}

void AddonInfoCaution::Event_Open() {
    fw::guard("AddonInfoCaution", "Open", [this] {
        ui::showCautionIcon(CautionCanvas);
        ISBNModule::theAddonRangeID.at(2) = ISBNModule::theAddonRangeID.at(1);
        ISBNModule::theOKAddonCaution = false;
    });
}

void AddonInfoCaution::Event_Activate() {
    fw::guard("AddonInfoCaution", "Activate", [this] { StaticText1.setText(theAddonDescription); });
}

void AddonInfoCaution::OKButton_Action() {
    fw::guard("AddonInfoCaution.OKButton", "Action", [this] { Close(); });
}

void AddonInfoCaution::ShowFor(const std::string& description) {
    AddonInfoCaution& c = instance();
    c.theAddonDescription = description;
    // The text is the caution's whether or not the sheet becomes the active window.
    c.StaticText1.setText(description);
    if (CodeWindow::exists())
        c.ShowModalWithin(CodeWindow::instance());
    else
        c.Show();
}
