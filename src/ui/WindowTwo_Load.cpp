// Handlers of the settings palette that run when the code parameters set its
// controls: each acts at once on the value it owns, and leaves the symbol alone
// while change detection is off (during loads and start-up).
#include <cmath>

#include "framework/core.h"
#include "framework/text.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/datamatrixModule.h"
#include "batch/BatchState.h"
#include "ui/WindowTwo.h"

namespace {

void drawButtonRule() {
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
}

}  // namespace

int64_t WindowTwo::DBRowChecker() {
    return fw::guard("WindowTwo", "DBRowChecker", [] {
        const std::string& n = Module1::CodeTypeName;
        if (fw::eq(n, "GS1-Databar Expanded Stacked") || fw::eq(n, "GS1-Databar US Coupon")) return int64_t(20);
        if (fw::eq(n, "GS1-Databar Stacked") || fw::eq(n, "GS1-Databar Stacked Omnidirectional")) return int64_t(2);
        if (fw::eq(n, "GS1-Databar Omnidirectional") || fw::eq(n, "GS1-Databar Truncated") ||
            fw::eq(n, "GS1-Databar Limited") || fw::eq(n, "GS1-Databar Expanded"))
            return int64_t(1);
        return int64_t(0);
    }, int64_t(0));
}

// ---------------------------------------------------------------- Dimensions

void WindowTwo::HeightMenu_Change() {
    fw::guard("WindowTwo.HeightMenu", "Change", [this] {
        APP::HeightMenu_prf = HeightMenu.listIndex();
        if (!Module1::DetectChange) {
            Module1::HasSavedFile = false;
            // Show the stored height again in the unit of the palette; the height
            // field's own handler stays out of this write.
            double shown = Module1::myheight;
            if (!Module1::Microns) {
                Module1::MyHeightInches = Module1::myheight / 25.4;
                shown = Module1::MyHeightInches;
            }
            Module1::NotUnderLocalControl = true;
            HeightField.setText(fw::Format(shown, "#.000"));
            Module1::NotUnderLocalControl = false;
            return;
        }
        // TODO(settings palette, dimensions): bar or overall height chosen by the user.
    });
}

void WindowTwo::HeightField_TextChange() {
    fw::guard("WindowTwo.HeightField", "TextChange", [] {
        if (Module1::NotUnderLocalControl) return;
        // TODO(settings palette, dimensions): the typed height.
    });
}

void WindowTwo::MeasUnits_Change() {
    fw::guard("WindowTwo.MeasUnits", "Change", [this] {
        APP::Window2MeasUnits_prf = MeasUnits.listIndex();
        Module1::HasSavedFile = false;
        if (!Module1::DetectChange) return;
        // TODO(settings palette, dimensions): the shown dimensions of both palettes
        // converted to the new unit.
    });
}

void WindowTwo::RecHeightCheck_Action() {
    fw::guard("WindowTwo.RecHeightCheck", "Action", [this] {
        if (RecHeightCheck.value()) {
            Module1::RecommendedHeightCheck = "true";
            Module1::UpdateCodeHeight();
            Module1::RecHeight = true;
            HeightArrows.setEnabled(false);
            HeightField.setEnabled(false);
            drawButtonRule();
            if (Module1::DetectChange) {
                // TODO(settings palette, dimensions): the DataBar row refit before the redraw.
                ui::RedrawByRule();
            }
        } else {
            Module1::RecHeight = false;
            Module1::RecommendedHeightCheck = "false";
            HeightArrows.setEnabled(true);
            HeightField.setEnabled(true);
        }
    });
}

void WindowTwo::DBExpSkdRowsField_TextChange() {
    fw::guard("WindowTwo.DBExpSkdRowsField", "TextChange", [this] {
        DatabarModule::GlobalSegsAcross = DBExpSkdRowsField.text();
        if (!Module1::DetectChange) return;
        // TODO(settings palette, dimensions): the even segment counts 2 to 20 into
        // Module1.ratio and the heights again.
    });
}

void WindowTwo::QtySizeMenu_Change() {
    // The drawing comes first: the QR encoder reads the level from the menu itself.
    if (Module1::DetectChange) ui::RedrawByRule();
    Module1::HasSavedFile = false;
    // With no row chosen there is no level to store; -2 would be no level at all.
    if (QtySizeMenu.listIndex() >= 0) Module1::BearerBars = QtySizeMenu.listIndex() - 1;
}

void WindowTwo::DMSizeMenu_Change() {
    const int64_t shape = Module1::DMShapeMenuIndex;
    if ((shape == 2 || shape == 3 || shape == 4) && DMSizeMenu.enabled())
        Module1::DMShapeMenuIndex = DMSizeMenu.listIndex() == 0 ? 3 : 4;
    // The full list stays closed to the user; a pair or a single size is a choice.
    DMSizeMenu.setEnabled(DMSizeMenu.rowCount() <= 3);
    if (Module1::DetectChange) ui::RedrawSymbol();
}

void WindowTwo::DMShapeMenu_Change() {
    datamatrixModule::theShapeIn_s = DMShapeMenu.text();
    Module1::DMShapeMenuIndex = DMShapeMenu.listIndex();
    if (DMShapeMenu.listIndex() == 2 && DMSizeMenu.enabled())
        Module1::DMShapeMenuIndex = DMSizeMenu.listIndex() == 0 ? 3 : 4;
    if (Module1::DetectChange) ui::RedrawSymbol();
}
