// The "Font" and "SS" tabs of the text palette: the code and label fonts with
// their styles, the label switch, the symbology-specific switches, the bearer
// bar type and the height gauges. Each handler stores its setting (some also
// while the program itself sets the control) and redraws only for a user's edit.
#include "framework/core.h"
#include "framework/text.h"
#include "render/layouts/DatabarLayout.h"
#include "state/Module1.h"
#include "state/CodeParams.h"
#include "state/AppState.h"
#include "output/EPSModule.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/AI_Module.h"
#include "state/Design.h"
#include "symbols/gs1/DatabarModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"
#include "state/BatchWindowSnapshot.h"

using namespace textpalette;

namespace {

bool isExpandedKind(const std::string& n) { return state::expandedForm(state::variantOf(n)); }

}  // namespace

// ---------------------------------------------------------------- Font

bool WindowThree::ShowLabelCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.ShowLabelCheck", "MouseDown", [this] { undoStep(*this, "Show Label"); });
    return false;
}

bool WindowThree::FontMenu_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.FontMenu", "MouseDown", [this] { armedUndo(this, "Code Font"); });
    return false;
}

void WindowThree::FontMenu_MouseExit() {
    fw::guard("Window3.FontMenu", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

bool WindowThree::LabelFontMenu_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.LabelFontMenu", "MouseDown", [this] { armedUndo(this, "Label Font"); });
    return false;
}

void WindowThree::LabelFontMenu_MouseExit() {
    fw::guard("Window3.LabelFontMenu", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowThree::FontMenu_Change() {
    fw::guard("Window3.FontMenu", "Change", [this] {
        APP::MainFont_prf = FontMenu.text();
        if (FontMenu.listIndex() >= 0) {
            Module1::CodeFont = SettingsModule::myStyleLookUp(FontMenu.listIndex(), 3);
            if (Module1::DetectChange) {
                rebuildStyleMenu(CodeStyleMenu, 3);
                // The menu's label goes with the font menu, as a code type's load
                // sets it: a first start with factory settings leaves it off.
                StyleMenuText.setEnabled(FontMenu.enabled());
                CodeFontStyleMaker();
                redrawStep();
            } else {
                CodeFontStyleMaker();
            }
        }
        Module1::HasSavedFile = false;
    });
}

void WindowThree::LabelFontMenu_Change() {
    fw::guard("Window3.LabelFontMenu", "Change", [this] {
        APP::LabelFont_prf = LabelFontMenu.text();
        if (LabelFontMenu.listIndex() >= 0) {
            Module1::LabelFont = SettingsModule::myStyleLookUp(LabelFontMenu.listIndex(), 0);
            if (Module1::DetectChange) {
                rebuildStyleMenu(LabelStyleMenu, 0);
                LabelFontStyleMaker();
                redrawStep();
            } else {
                LabelFontStyleMaker();
            }
        }
        Module1::HasSavedFile = false;
    });
}

void WindowThree::CodeStyleMenu_Change() {
    fw::guard("WindowThree", "CodeStyleMenu.Change", [this] {
        CodeFontStyleMaker();
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::LabelStyleMenu_Change() {
    fw::guard("WindowThree", "LabelStyleMenu.Change", [this] {
        LabelFontStyleMaker();
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::ShowLabelCheck_Action() {
    fw::guard("Window3.ShowLabelCheck", "Action", [this] {
        if (ShowLabelCheck.value()) {
            LabelFontMenu.setEnabled(true);
            LabelFontText.setEnabled(true);
            LabelStyleText.setEnabled(true);
            Module1::ShowLabel = 1;
            if (Module1::LabelFont.empty()) Module1::LabelFont = "Trevanor";
            // The menu's handler rewrites LabelFont; the family looked for stays.
            const std::string wanted = Module1::LabelFont;
            const auto& list = EPSModule::theFontlist;
            for (int64_t r = 0; r <= list.Ubound1(); ++r)
                if (fw::eq(list.at(r, 1), wanted) && r < LabelFontMenu.rowCount()) LabelFontMenu.setListIndex(r);
        } else {
            LabelFontMenu.setEnabled(false);
            LabelFontMenu.setListIndex(-1);
            LabelFontText.setEnabled(false);
            LabelStyleMenu.setEnabled(false);
            LabelStyleText.setEnabled(false);
            LabelStyleMenu.setListIndex(-1);
            Module1::ShowLabel = 0;
        }
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::CodeFontStyleMaker() {
    fw::guard("Window3", "CodeFontStyleMaker", [this] {
        const std::string code = styleCode(CodeStyleMenu.text());
        if (!code.empty()) EPSModule::theFontStyles.at(0, 3) = code;
    });
}

void WindowThree::LabelFontStyleMaker() {
    fw::guard("Window3", "LabelFontStyleMaker", [this] {
        const std::string code = styleCode(LabelStyleMenu.text());
        if (!code.empty()) EPSModule::theFontStyles.at(0, 0) = code;
    });
}

// ---------------------------------------------------------------- SS switches

bool WindowThree::StartStopCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.StartStopCheck", "MouseDown", [this] { undoStep(*this, "Show Start Stop"); });
    return false;
}
bool WindowThree::MinCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.MinCheck", "MouseDown", [this] { undoStep(*this, "Minimize Length"); });
    return false;
}
bool WindowThree::LMICheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.LMICheck", "MouseDown", [this] { undoStep(*this, "Light Margin Indicators"); });
    return false;
}
bool WindowThree::ShGuardCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.ShGuardCheck", "MouseDown", [this] { undoStep(*this, "Short Guard Bars"); });
    return false;
}
bool WindowThree::ShortCCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.ShortCCheck", "MouseDown", [this] { undoStep(*this, "Short Centre Bars"); });
    return false;
}
bool WindowThree::ShAddBarCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.ShAddBarCheck", "MouseDown", [this] { undoStep(*this, "Short Addon Bars"); });
    return false;
}
bool WindowThree::HideHRCcheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.HideHRCcheck", "MouseDown", [this] { undoStep(*this, "Hide HRC's"); });
    return false;
}

void WindowThree::StartStopCheck_Action() {
    fw::guard("Window3.StartStopCheck", "Action", [this] {
        if (Module1::DetectChange) {
            Module1::ShowStartStop = StartStopCheck.value() ? 1 : 0;
            redrawStep();
        }
        Module1::HasSavedFile = false;
    });
}

void WindowThree::MinCheck_Action() {
    fw::guard("Window3.MinCheck", "Action", [this] {
        if (Module1::DetectChange) {
            Module1::MinImizeLength = MinCheck.value() ? 1 : 0;
            redrawStep();
        }
        Module1::HasSavedFile = false;
    });
}

void WindowThree::ShAddBarCheck_Action() {
    fw::guard("Window3.ShAddBarCheck", "Action", [this] {
        if (Module1::DetectChange) {
            Module1::ShortAddon = ShAddBarCheck.value() ? 1 : 0;
            redrawStep();
        }
        Module1::HasSavedFile = false;
    });
}

void WindowThree::LMICheck_Action() {
    fw::guard("Window3.LMICheck", "Action", [this] {
        Module1::LMI = LMICheck.value() ? 1 : 0;
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::ShGuardCheck_Action() {
    fw::guard("Window3.ShGuardCheck", "Action", [this] {
        Module1::ShortGuardBars = ShGuardCheck.value() ? 1 : 0;
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::ShortCCheck_Action() {
    fw::guard("Window3.ShortCCheck", "Action", [this] {
        Module1::ShortCentreBars = ShortCCheck.value() ? 1 : 0;
        if (Module1::DetectChange) redrawStep();
        Module1::HasSavedFile = false;
    });
}

void WindowThree::HideHRCcheck_Action() {
    fw::guard("Window3.HideHRCcheck", "Action", [this] {
        using namespace Module1;
        theHideHRC = HideHRCcheck.value();
        if (DetectChange) {
            if (!isExpandedKind(CodeTypeName)) {
                redrawWhenDrawable();
            } else {
                const std::string data = CodeWindow::exists() ? CodeWindow::instance().DataField.text() : "";
                const std::string profile = AI_Module::myAIProfile(1, data);
                if (!fw::NthField(profile, "\r", 2).empty()) {
                    // The verification draws the element errors into the preview.
                    verifyAndDraw();
                } else {
                    // The rows are laid out again for the text now left out (or in).
                    if (WindowTwo::exists()) WindowTwo::instance().DBExpSkdRowsField.Refresh();
                    NarrowBarMM = mag / 100 * XatNominal;
                    HasSavedFile = false;
                    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
                    const std::string modules =
                        fw::NthField(DatabarModule::myRSSExpandedInitial(state::theDesign), "\r", 2);
                    DatabarModule::CanWeFitThis(DatabarModule::thePaletteRows, BatchWindowSnapshot::theSnapshot,
                                                DatabarModule::HowManySegs(modules), DatabarModule::GlobalNoOfRows,
                                                state::theDesign.shown.DataField_prf);
                    UpdateCodeHeight();
                    UpdateDBbarHeight(myheight);
                    verifyAndDraw();
                }
            }
        }
        HasSavedFile = false;
    });
}

// ---------------------------------------------------------------- bearer bars and gauges

bool WindowThree::BBPopup_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.BBPopup", "MouseDown", [this] { undoStep(*this, "Bearer Type"); });
    return false;
}
bool WindowThree::LGuagePopup_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.LGuagePopup", "MouseDown", [this] { undoStep(*this, "Left H Guage"); });
    return false;
}
bool WindowThree::HGuageCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    // The undo restore answers "Undo H Gauges".
    fw::guard("Window3.HGuageCheck", "MouseDown", [this] { undoStep(*this, "H Gauges"); });
    return false;
}
bool WindowThree::RGuagePopup_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.RGuagePopup", "MouseDown", [this] { undoStep(*this, "Right H Guage"); });
    return false;
}

void WindowThree::BBPopup_Change() {
    fw::guard("Window3.BBPopup", "Change", [this] {
        using namespace Module1;
        // For QR Code the same property holds the error-correction level.
        const bool quality = family::qualityInBearers(CodeTypeNumber);
        if (!quality) BearerBars = BBPopup.listIndex();
        if (DetectChange) redrawStep();
        HasSavedFile = false;
        // The width controls of the settings palette serve abutting and enclosing bars.
        WindowTwo& w2 = Window2();
        const bool widthKind = BearerBars > 0 && BearerBars != 3;
        if (widthKind && quality) return;
        const bool free = widthKind && !w2.RecBearerCheck.value();
        for (fw::Control* c : {static_cast<fw::Control*>(&w2.BBWtext), static_cast<fw::Control*>(&w2.BearerField),
                               static_cast<fw::Control*>(&w2.BearerArrows), static_cast<fw::Control*>(&w2.RecWidText)})
            c->setEnabled(free);
        w2.RecBearerCheck.setEnabled(widthKind);
        w2.BearerField.setTextColor(!widthKind ? fw::Color(255, 255, 255)
                                    : free     ? fw::Color(0, 0, 0)
                                               : fw::Color(128, 128, 128));
    });
}

void WindowThree::GaugeChosen(fw::PopupMenu& popup, int64_t& value) {
    if (Module1::Hguages == 1) value = popup.listIndex();
    if (Module1::DetectChange) redrawStep();
    Module1::HasSavedFile = false;
}

void WindowThree::LGuagePopup_Change() {
    fw::guard("Window3.LGuagePopup", "Change", [this] { GaugeChosen(LGuagePopup, Module1::LeftHGuage); });
}

void WindowThree::RGuagePopup_Change() {
    fw::guard("Window3.RGuagePopup", "Change", [this] { GaugeChosen(RGuagePopup, Module1::RightHGuage); });
}

void WindowThree::HGuageCheck_Action() {
    fw::guard("Window3.HGuageCheck", "Action", [this] {
        using namespace Module1;
        const bool live = DetectChange;
        // The popups' own change handling must not draw while they are set here.
        DetectChange = false;
        const bool on = HGuageCheck.value();
        LGuagePopup.setEnabled(on);
        RGuagePopup.setEnabled(on);
        LeftHGText.setEnabled(on);
        RightHGText.setEnabled(on);
        if (on) {
            Hguages = 1;
            const int64_t left = LeftHGuage, right = RightHGuage;
            LGuagePopup.setListIndex(left >= 0 && left < LGuagePopup.rowCount() ? left : -1);
            RGuagePopup.setListIndex(right >= 0 && right < RGuagePopup.rowCount() ? right : -1);
        } else {
            Hguages = 0;
            LGuagePopup.setListIndex(-1);
            RGuagePopup.setListIndex(-1);
        }
        DetectChange = live;
        if (live) redrawStep();
        HasSavedFile = false;
    });
}
