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

bool inInches(const WindowTwo& w) { return w.MeasUnits.listIndex() == 1; }

void drawButtonRule() {
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
}

}  // namespace

// ---------------------------------------------------------------- Data

void WindowTwo::FixedLengthCheckBox_Action() {
    fw::guard("WindowTwo.FixedLengthCheckBox", "Action", [this] {
        if (FixedLengthCheckBox.value()) {
            FixedLengthField.setVisible(true);
            CharStaticText.setVisible(true);
            FixedLengthArrows.setVisible(true);
            Module1::FixedLengthChecked = 1;
            if (Module1::DetectChange && CodeWindow::exists())
                Module1::BCLen = fw::Len(CodeWindow::instance().DataField.text());
            if (Module1::BCLen > Module1::MaxChars) Module1::BCLen = Module1::MaxChars;
            if (Module1::BCLen < Module1::MinChars) Module1::BCLen = Module1::MinChars;
            FixedLengthField.setText(fw::Str(Module1::BCLen));
        } else {
            FixedLengthField.setVisible(false);
            CharStaticText.setVisible(false);
            FixedLengthArrows.setVisible(false);
            Module1::FixedLengthChecked = 0;
            const int64_t row = Module1::TheBarCodeArrayNumber;
            Module1::MaxChars = int64_t(fw::Val(Module1::BCArray(12, row)));
            Module1::MinChars = int64_t(fw::Val(Module1::BCArray(13, row)));
        }
        drawButtonRule();
    });
}

void WindowTwo::FixedLengthField_TextChange() {
    fw::guard("WindowTwo.FixedLengthField", "TextChange", [] {
        if (!Module1::DetectChange) return;
        // TODO(settings palette, data and adjustment): the typed fixed length.
    });
}

void WindowTwo::DataKindPopup_Change() {
    fw::guard("WindowTwo.DataKindPopup", "Change", [this] {
        Module1::DataKind = DataKindPopup.listIndex();
        // TODO(settings palette, data and adjustment): the check-digit controls
        // follow the data kind.
    });
}

void WindowTwo::AlogorithmPopup_Change() {
    fw::guard("WindowTwo.AlogorithmPopup", "Change", [this] {
        // Muted while the code parameters take the alternate row away.
        if (Module1::thePopupMute) return;
        Module1::SpecialCheck = AlogorithmPopup.listIndex();
        APP::Algorithm_prf = AlogorithmPopup.listIndex();
    });
}

void WindowTwo::VerifyMenu_Change() {
    fw::guard("WindowTwo.VerifyMenu", "Change", [this] {
        const int64_t i = VerifyMenu.listIndex();
        // Stored before the redraw, so the redraw already follows the new choice.
        Module1::VerifyMenuSelection = i;
        if (Module1::DetectChange) ui::RedrawByRule();
        struct Status {
            int64_t type;
            fw::Color colour;
            const char* text;
        };
        static const Status kStatus[] = {
            {0, fw::Color(80, 80, 80), "Check digit is set to 'verify'"},
            {1, fw::Color(80, 80, 244), "Check digit is set to 'auto-correct'"},
            {2, fw::Color(255, 0, 0), "Check digit is set to 'ignore'"},
        };
        const Status off{2, fw::Color(80, 80, 80), "Check digit is off"};
        const Status& s = (i >= 0 && i <= 2) ? kStatus[i] : off;
        Module1::CheckDigitType = s.type;
        if (CodeWindow::exists()) {
            CodeWindow& cw = CodeWindow::instance();
            cw.CheckText.setTextColor(s.colour);
            cw.CheckText.setText(s.text);
        }
        Module1::HasSavedFile = false;
    });
}

// ---------------------------------------------------------------- Adjustment

void WindowTwo::XtraQZField_TextChange() {
    fw::guard("WindowTwo.XtraQZField", "TextChange", [this] {
        const int64_t zone = int64_t(std::trunc(fw::Val(XtraQZField.text())));
        // Only a change of the zone is an edit. The palette writes the current zone
        // into the field when it opens, and loads write it while change detection is
        // off: neither may make a saved document look unsaved.
        if (Module1::DetectChange && zone != APP::XtraQZ) Module1::HasSavedFile = false;
        APP::XtraQZ = zone;
    });
}

void WindowTwo::BearerField_TextChange() {
    fw::guard("WindowTwo.BearerField", "TextChange", [this] {
        const double n = fw::Val(BearerField.text());
        if (inInches(*this)) {
            APP::BearAdjIn = n;
            APP::BearAdj = n * 25.4;
        } else {
            APP::BearAdj = n;
            APP::BearAdjIn = n / 25.4;
        }
        Module1::HasSavedFile = false;
    });
}

void WindowTwo::RecBearerCheck_Action() {
    fw::guard("WindowTwo.RecBearerCheck", "Action", [this] {
        if (Module1::BearerBars == -1) return;   // no bearer bars for this code type
        if (RecBearerCheck.value()) {
            APP::RecBearer = true;
            if (inInches(*this)) {
                BearerField.setText("0.189");
                APP::BearAdjIn = 0.189;
                APP::BearAdj = 4.8;
            } else {
                BearerField.setText("4.80");
                APP::BearAdj = 4.8;
            }
            BearerArrows.setEnabled(false);
            BearerField.setEnabled(false);
            drawButtonRule();
            if (Module1::DetectChange) ui::RedrawByRule();
            Module1::HasSavedFile = false;
        } else {
            APP::RecBearer = false;
            if (Module1::CodeTypeNumber != 11) {
                BearerArrows.setEnabled(true);
                BearerField.setEnabled(true);
                BearerField.setTextColor(fw::colors::Black);
            }
            Module1::HasSavedFile = false;
        }
    });
}
