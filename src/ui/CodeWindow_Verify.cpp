// The verification pass talks to the program's windows through this host: the
// code window's data and add-on fields, its Correct and Hyphenate buttons and its
// display, the settings palette's height and units, the text palette's extra-text
// records. The Code 128 keyboard answers with its data text, and the add-on
// description comes up as its caution on the code window. A batch run brings
// a host of its own (batch::RunScope), which answers from the run.

#include "ui/CodeWindow_Verify.h"

#include <memory>

#include "framework/menu.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "state/AppState.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/DocumentCautions.h"
#include "ui/MenuLock.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"

namespace ui {

namespace {

bool scrollSync = false;

class CodeWindowVerifyHost : public verify::Host {
public:
    // -- code window
    bool CodeWindowExists() override { return CodeWindow::exists() || Host::CodeWindowExists(); }

    std::string DataFieldText() override {
        return CodeWindow::exists() ? CodeWindow::instance().DataField.text() : Host::DataFieldText();
    }
    // Written as code writes it: the field's change handler runs as for typing and
    // mirrors the text into APP.DataField_prf, which the pass reads next.
    void SetDataFieldText(const std::string& text) override {
        if (!CodeWindow::exists()) return Host::SetDataFieldText(text);
        ++dataFieldWrites;
        CodeWindow::instance().DataField.setText(text);
        APP::DataField_prf = text;
        if (onDataFieldChange) onDataFieldChange();
    }
    void SetDataFieldSelStart(int64_t pos) override {
        Host::SetDataFieldSelStart(pos);
        if (CodeWindow::exists()) CodeWindow::instance().DataField.setSelStart(pos);
    }
    std::string AddonFieldText() override {
        return CodeWindow::exists() ? CodeWindow::instance().AddonField.text() : Host::AddonFieldText();
    }
    void SetCorrectButtonEnabled(bool enabled) override {
        Host::SetCorrectButtonEnabled(enabled);
        if (CodeWindow::exists()) CodeWindow::instance().CorrectButton.setEnabled(enabled);
    }
    void DisableDrawButton() override {
        Host::DisableDrawButton();
        if (CodeWindow::exists()) CodeWindow::instance().DrawButton.setEnabled(false);
    }
    void SetHyphenateButtonEnabled(bool enabled) override {
        Host::SetHyphenateButtonEnabled(enabled);
        if (CodeWindow::exists()) CodeWindow::instance().HyphenateButton.setEnabled(enabled);
    }
    bool CodeDisplaySize(int64_t& width, int64_t& height) override {
        Drawing::PreviewHost& h = codeWindowPreviewHost();
        width = h.DisplayWidth();
        height = h.DisplayHeight();
        return true;
    }
    void ClearAddonGlobal() override {
        Host::ClearAddonGlobal();
        BarPatternModule::theCodeWindow.AddonGlobal = false;
    }

    // -- palettes
    std::string DBExpSkdRowsText() override { return codeWindowPreviewHost().DBExpSkdRowsText(); }
    int64_t HeightMenuIndex() override {
        return WindowTwo::exists() ? WindowTwo::instance().HeightMenu.listIndex() : Host::HeightMenuIndex();
    }
    int64_t MeasUnitsIndex() override {
        return WindowTwo::exists() ? WindowTwo::instance().MeasUnits.listIndex() : Host::MeasUnitsIndex();
    }
    std::string HeightFieldText() override {
        return WindowTwo::exists() ? WindowTwo::instance().HeightField.text() : Host::HeightFieldText();
    }
    void SetHeightFieldText(const std::string& text) override {
        Host::SetHeightFieldText(text);
        if (!WindowTwo::exists()) return;
        // The field shows the raised height; its handler stays out, or the
        // design would take the height back rounded to the places shown.
        const bool keep = Module1::NotUnderLocalControl;
        Module1::NotUnderLocalControl = true;
        WindowTwo::instance().HeightField.setText(text);
        Module1::NotUnderLocalControl = keep;
    }
    void ETStringMaker(const std::string& text) override {
        Host::ETStringMaker(text);
        if (WindowThree::exists()) WindowThree::instance().ETStringMaker(text);
    }

    // -- Code 128 keyboard
    std::string C128KeyboardText() override {
        return C128Keyboard::exists() ? C128Keyboard::instance().customdatafield.text() : Host::C128KeyboardText();
    }

    // -- cautions
    void ShowAddonCaution(const std::string& description) override { AddonInfoCaution::ShowFor(description); }
};

void takeRange(fw::ScrollBar& bar, const BarPatternModule::ScrollRange& r) {
    bar.setMinimum(r.Minimum);
    bar.setMaximum(r.Maximum);
    if (r.PageStep > 0) bar.pageStep = r.PageStep;
    bar.setValue(r.Value);
}

}  // namespace

std::shared_ptr<verify::Host> makeCodeWindowVerifyHost() { return std::make_shared<CodeWindowVerifyHost>(); }

void installHosts() {
    static std::shared_ptr<verify::Host> host = makeCodeWindowVerifyHost();
    if (&verify::host() != host.get()) verify::setHost(host);
    codeWindowPreviewHost();
}

bool syncingScrollBars() { return scrollSync; }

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
