// What the verification pass reads of the program's windows and what they show
// after it: the code window's display and its Correct, Hyphenate and Draw
// buttons and data field, the settings palette's height, units and segments per
// row, the Code 128 keyboard's text, and the add-on caution on the code window.
// A batch record's check asks none of them: it reads its run (batch/BatchRecord.h).

#include "ui/CodeWindow_Verify.h"

#include "framework/dialogs.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "state/AppState.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "verify/Verify.h"
#include "ui/CodeWindow.h"
#include "state/WindowHooks.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/DocumentCautions.h"
#include "ui/HeightControls.h"
#include "ui/MenuLock.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "ui/keyboard/C128Keyboard.h"

namespace ui {

namespace {

bool scrollSync = false;

void takeRange(fw::ScrollBar& bar, const BarPatternModule::ScrollRange& r) {
    bar.setMinimum(r.Minimum);
    bar.setMaximum(r.Maximum);
    if (r.PageStep > 0) bar.pageStep = r.PageStep;
    bar.setValue(r.Value);
}

}  // namespace

std::string checkedKeyboardText() {
    return C128Keyboard::exists() ? C128Keyboard::instance().customdatafield.text() : std::string();
}

verify::Inputs verifyInputs() {
    verify::Inputs in;
    Drawing::PreviewHost& display = codeWindowPreviewHost();
    in.displayWidth = display.DisplayWidth();
    in.displayHeight = display.DisplayHeight();
    in.rowsText = display.DBExpSkdRowsText();
    if (WindowTwo::exists()) {
        WindowTwo& w2 = WindowTwo::instance();
        in.heightMenuIndex = w2.HeightMenu.listIndex();
        in.measUnitsIndex = w2.MeasUnits.listIndex();
        in.heightFieldText = w2.HeightField.text();
    }
    in.c128KeyboardText = checkedKeyboardText();
    return in;
}

void showVerdict(const verify::WindowChanges& changes) {
    if (changes.addonAway) BarPatternModule::theCodeWindow.AddonGlobal = false;
    CodeWindow* w = CodeWindow::exists() ? &CodeWindow::instance() : nullptr;
    if (w && changes.correctEnabled) w->CorrectButton.setEnabled(*changes.correctEnabled);
    if (w && changes.drawOff) w->DrawButton.setEnabled(false);
    if (w && changes.hyphenateOn) w->HyphenateButton.setEnabled(true);
    if (changes.addonCaution) AddonInfoCaution::ShowFor(*changes.addonCaution);
    // Written as code writes it: the field's change handler runs as for typing
    // (a pass it asks for waits: this one is still running).
    if (w && changes.correctedData) {
        w->DataField.setText(*changes.correctedData);
        APP::DataField_prf = *changes.correctedData;
    }
    if (w && changes.caretAt) w->DataField.setSelStart(*changes.caretAt);
    if (changes.heightField && WindowTwo::exists()) {
        // The field shows the raised height; its handler stays out, or the
        // design would take the height back rounded to the places shown.
        const bool keep = Module1::NotUnderLocalControl;
        Module1::NotUnderLocalControl = true;
        WindowTwo::instance().HeightField.setText(*changes.heightField);
        Module1::NotUnderLocalControl = keep;
    }
}

void showPassChanges(const Drawing::Pass& drawn, Drawing::PassStart* work, bool showHeight) {
    const Drawing::WindowChanges& changes = drawn.windowChanges;
    if (work != nullptr)
        verify::keepDrawnHalf(drawn, *work);
    else
        verify::keepDrawnHalf(drawn);
    if (changes.qrVersion && WindowTwo::exists()) WindowTwo::instance().QRversionValue.setText(*changes.qrVersion);
    if (changes.couponEditorAway && Coupon::exists()) Coupon::instance().Hide();
    if (showHeight && changes.height.text && WindowTwo::exists()) showHeightField(*changes.height.text);
    if (changes.canSave && CodeWindow::exists()) CodeWindow::instance().SaveButton.setEnabled(*changes.canSave);
    if (changes.tooMuchData) sayTooMuchData(*changes.tooMuchData);
    // The link to the code window takes the scroll ranges the maker fitted and
    // the add-on drawn; its bars show them once the window's pass has ended
    // (afterCodeWindowPass).
    BarPatternModule::CodeWindowLink& link = BarPatternModule::theCodeWindow;
    if (changes.scroll) {
        link.hScrollBar = changes.scroll->h;
        link.vScrollBar = changes.scroll->v;
    }
    if (changes.addonDrawn) link.AddonGlobal = true;
    if (drawn.pictures.addon) link.AddonHDef = drawn.pictures.addon;
    if (const auto& sizes = changes.dataMatrixSizes; sizes && WindowHooks::table.showDataMatrixSizes != nullptr)
        WindowHooks::table.showDataMatrixSizes(sizes->rows, sizes->selected, sizes->choosable);
}

void sayTooMuchData(const std::string& message) {
    if (QRModule::Overloadwarned) return;
    QRModule::Overloadwarned = true;
    fw::MsgBox(message);
}

void installHosts() { codeWindowPreviewHost(); }

bool syncingScrollBars() { return scrollSync; }

void describePreview() {
    if (!CodeWindow::exists()) return;
    CodeWindow& w = CodeWindow::instance();
    std::string shows;
    if (Drawing::DisplayShowsSymbol(codeWindowDataShown(w))) {
        shows = Module1::CodeTypeName + ": " + w.DataField.text();
    } else {
        for (const verify::ErrorLine& line : verify::theStandingLines)
            shows += (shows.empty() ? "" : " ") + fw::Trim(line.text);
        if (shows.empty()) shows = "Nothing drawn";
    }
    w.CodeDisplay.setAccessibleDescription(shows);
}

void afterCodeWindowPass() {
    // The pictures of a failed pass still hold the previous data's symbol; the
    // display composes them only for Drawn, and Save must not write them.
    if (verify::theLastPass == verify::PassResult::Failed) {
        if (Drawing::theLastOutcome == Drawing::Outcome::Drawn) {
            Drawing::theLastOutcome = Drawing::Outcome::Failed;
            Drawing::theLastMessage.clear();
        }
        Module1::SavePrintEnabled = false;
        if (CodeWindow::exists()) CodeWindow::instance().SaveButton.setEnabled(false);
    }
    // The menu's Save and exports, and so their shortcuts, follow the pass too:
    // the key that started it had them disabled (a changed symbol is drawn
    // before it may be saved), and Ctrl+S would otherwise stay dead until a
    // menu opened.
    if (const fw::MenuItem* save = fw::app().menuBar.find("FileSave");
        save && save->enabled() != (Module1::SavePrintEnabled && Module1::CodeWindowExists))
        GraphicsModule::myEnableMenuItems();
    if (!CodeWindow::exists()) return;
    describePreview();
    // The makers keep the scroll ranges in their link to the window; the window's
    // bars show them. Setting a bar fires its change event, which must not draw.
    CodeWindow& w = CodeWindow::instance();
    scrollSync = true;
    takeRange(w.hScrollBar, BarPatternModule::theCodeWindow.hScrollBar);
    takeRange(w.vScrollBar, BarPatternModule::theCodeWindow.vScrollBar);
    scrollSync = false;
    // A bar may have clamped the value; the makers read what the bar shows.
    BarPatternModule::theCodeWindow.hScrollBar.Value = w.hScrollBar.value();
    BarPatternModule::theCodeWindow.vScrollBar.Value = w.vScrollBar.value();
}

}  // namespace ui
