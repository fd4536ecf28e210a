// The settings palette's window events: what it sets up when it opens, why a
// close only hides it, and Return in its fields.
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "state/AppState.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "ui/WindowSnapshot.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "batch/BatchState.h"
#include "ui/ToolWindows.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

bool WindowTwo::Event_KeyDown(int key) {
    return fw::guard<bool>("Window2", "KeyDown", [&] {
        // Escape leaves the palette for where the document's data is typed.
        if (key == fw::keys::Escape) {
            APP::keysToTheData();
            return true;
        }
        return textpalette::commitFieldOnReturn(*this, key);
    }, false);
}

void WindowTwo::Event_Open() {
    fw::guard("WindowTwo", "Open", [this] {
        // The QR level menu's row the drawing reads starts as the menu shows it
        // (a palette built again, after a quit and restart in one process,
        // starts from its form while the design lives on). The prefs values
        // (HeightMenu_prf ...) stay: the start-up puts them in the controls.
        state::theDesign.shown.QRLevelRow = QtySizeMenu.listIndex();
        // The labels and menus stand a few points off their form places once open.
        VerifyText.setTop(94);
        DataKindText.setTop(32);
        FixedLengthStaticText.setTop(63);
        CharStaticText.setTop(58);
        StaticText7.setTop(35);
        StaticText8.setTop(66);
        BWAUnitTab.setTop(33);
        DCTab.setTop(64);
        MagMenu.setTop(37);
        WNText.setTop(67);
        HeightMenu.setTop(116);
        StaticText11.setTop(142);
        // Only a palette built again while the program runs sorts out its shared
        // places here; at start-up the code parameters do it.
        if (Module1::DetectChange) {
            if (family::qualityInBearers(Module1::CodeTypeNumber)) {
                QRversionTitle.setVisible(true);
                QtySizeText.setVisible(true);
                QtySizeMenu.setVisible(true);
            } else if (family::segmentsAcross(Module1::CodeTypeNumber)) {
                DBExpSkdRowsField.setVisible(true);
                WNField.setVisible(false);
                RatioArrows.setVisible(false);
                WNText.setVisible(true);
                WNText.setText("Segments Wide");
                DBExpSkdArrows.setVisible(true);
                QRversionTitle.setVisible(false);
                QtySizeText.setVisible(false);
                QtySizeMenu.setVisible(false);
                if (state::stackedExpanded(state::codeVariant())) {
                    DBExpSkdArrows.setEnabled(true);
                    DBExpSkdRowsField.setEnabled(true);
                }
            } else {
                DBExpSkdRowsField.setVisible(false);
                RatioArrows.setVisible(true);
                WNText.setText("Wide/Narrow Ratio");
                DBExpSkdArrows.setVisible(false);
                QRversionTitle.setVisible(false);
                QtySizeText.setVisible(false);
                QtySizeMenu.setVisible(false);
            }
        }
        XtraQZField.setText(fw::Str(APP::XtraQZ));
    });
}

bool WindowTwo::Event_CancelClose(bool appQuitting) {
    return fw::guard("Window2", "CancelClose", [&] {
        SettingsModule::myRecordGetTwo();
        if (APP::Evacuate) return false;
        // The palette keeps its values while hidden; only quitting really closes it.
        Hide();
        return !appQuitting;
    }, false);
}

void WindowTwo::Event_Close() {
    fw::guard("Window2", "Close", [] { SettingsModule::Window2Exists = false; });
}
