// Hands the windows to the engine (state/WindowHooks.h). The table is filled
// while the program is loaded, before main(): the engine's first start-up step
// already finds the windows, and so does every test program, which links the
// windows as the program does.

#include "state/Module1.h"
#include "state/WindowHooks.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/DelimWarning.h"
#include "ui/DownloadWindows.h"
#include "ui/HeightControls.h"
#include "ui/NoWindow.h"
#include "ui/Redraw.h"
#include "ui/ShowDesign.h"
#include "ui/ShowUndone.h"
#include "ui/PrefsWarning.h"
#include "ui/SetCMYKWindow.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowSnapshot.h"
#include "ui/WindowTwo.h"
#include "ui/coupon/Coupon.h"
#include "update/UpdateModule.h"
#include "ui/keyboard/C128Keyboard.h"

namespace {

using WindowHooks::Win;

template <typename T>
fw::Window* instanceOf() {
    return &T::instance();
}

fw::Window* instance(Win w) {
    switch (w) {
        case Win::CodeWindow:
            return instanceOf<CodeWindow>();
        case Win::WindowTwo:
            return instanceOf<WindowTwo>();
        case Win::WindowThree:
            return instanceOf<WindowThree>();
        case Win::BCSelWindow:
            return instanceOf<BCSelWindow>();
        case Win::SetCMYKWindow:
            return instanceOf<SetCMYKWindow>();
        case Win::DataimpDrawer:
            return instanceOf<DataimpDrawer>();
        case Win::DataimpDrawer2:
            return instanceOf<DataimpDrawer2>();
        case Win::BatchWindow:
            return instanceOf<BatchWindow>();
        case Win::Coupon:
            return instanceOf<Coupon>();
        case Win::PrefsWarning:
            return instanceOf<PrefsWarning>();
        case Win::DelimWarning:
            return instanceOf<DelimWarning>();
        case Win::NoWindow:
            return instanceOf<NoWindow>();
        case Win::DownloadWindow:
            return instanceOf<DownloadWindow>();
        case Win::ISBNDownloadWindow:
            return instanceOf<ISBNDownloadWindow>();
    }
    return nullptr;
}

bool exists(Win w) {
    switch (w) {
        case Win::CodeWindow:
            return CodeWindow::exists();
        case Win::WindowTwo:
            return WindowTwo::exists();
        case Win::WindowThree:
            return WindowThree::exists();
        case Win::BCSelWindow:
            return BCSelWindow::exists();
        case Win::SetCMYKWindow:
            return SetCMYKWindow::exists();
        case Win::DataimpDrawer:
            return DataimpDrawer::exists();
        case Win::DataimpDrawer2:
            return DataimpDrawer2::exists();
        case Win::BatchWindow:
            return BatchWindow::exists();
        case Win::Coupon:
            return Coupon::exists();
        case Win::PrefsWarning:
            return PrefsWarning::exists();
        case Win::DelimWarning:
            return DelimWarning::exists();
        case Win::NoWindow:
            return NoWindow::exists();
        case Win::DownloadWindow:
            return DownloadWindow::exists();
        case Win::ISBNDownloadWindow:
            return ISBNDownloadWindow::exists();
    }
    return false;
}

// The extra texts' controls of the text palette and the import drawers, enabled
// or disabled as the code type offers extra texts (HRCModule.myEnableET); a
// text's own controls follow only while its box is ticked.
void enableExtraTexts(bool enable) {
    WindowThree& w = WindowThree::instance();
    DataimpDrawer& d1 = DataimpDrawer::instance();
    DataimpDrawer2& d2 = DataimpDrawer2::instance();
    fw::Control* line1[] = {&w.Text1Field,       &w.StaticText3,    &w.TextFontMenu1, &w.StyleText1,
                            &w.ETStylesMenu1,    &w.Size1EditField, &w.StaticText6,   &w.SizeArrows1,
                            &w.StaticText5,      &w.MeasText,       &w.Offset1x,      &w.StaticText2,
                            &w.xArrows1,         &w.Offset1y,       &w.StaticText9,   &w.yArrows1,
                            &w.StaticText4,      &w.RadioButton1,   &w.RadioButton2,  &w.Canvas1,
                            &w.RadioButton3,     &w.RadioButton4,   &w.DataImpText,   &w.DisclosureTriangle1,
                            &d1.DataImpCheckbox, &d1.StaticText4,   &d1.StaticText1,  &d1.FromMenu,
                            &d1.StaticText2,     &d1.ToMenu,        &d1.StaticText3,  &d1.CountingMenu};
    fw::Control* line2[] = {&w.Text2Field,        &w.StaticText12,   &w.TextFontMenu2, &w.StyleText2,
                            &w.ETStylesMenu2,     &w.Size2EditField, &w.StaticText7,   &w.SizeArrows2,
                            &w.StaticText14,      &w.StaticText15,   &w.Offset2x,      &w.StaticText16,
                            &w.xArrows2,          &w.Offset2y,       &w.StaticText19,  &w.yArrows2,
                            &w.StaticText13,      &w.RadioButton5,   &w.RadioButton9,  &w.Canvas2,
                            &w.RadioButton7,      &w.RadioButton10,  &w.DataImpText2,  &w.DisclosureTriangle2,
                            &d2.DataImp2Checkbox, &d2.StaticText4,   &d2.StaticText1,  &d2.FromMenu,
                            &d2.StaticText2,      &d2.ToMenu,        &d2.StaticText3,  &d2.CountingMenu};
    auto setLine = [&](fw::CheckBox& check, fw::Control& label, fw::Control* const* rest, bool on) {
        check.setEnabled(on);
        label.setEnabled(on);
        if (!on || check.value())
            for (size_t i = 0; i < 32; ++i) rest[i]->setEnabled(on);
    };
    setLine(w.ETCheck, w.StaticText20, line1, enable);
    setLine(w.ET2Check, w.StaticText1, line2, enable);
}

// The settings palette's Data Matrix size menu: the rows (kept when they are
// already the ones shown), the row selected, and whether the user may choose.
// Closed while the rows and the row are set, so its handler keeps the user's
// pick: a drawing that showed the pair of one capacity and then another size
// took that size for the rectangle picked, and "Either" drew a rectangle when
// the data came back to the pair. The planning of a drawing shows them: the
// handler draws nothing meanwhile, and change detection is back as it was
// however the showing ends.
void showDataMatrixSizes(const std::vector<std::string>& rows, int64_t row, bool choosable) {
    struct Quiet {
        bool was = Module1::DetectChange;
        Quiet() { Module1::DetectChange = false; }
        ~Quiet() { Module1::DetectChange = was; }
    } quiet;
    fw::PopupMenu& menu = WindowTwo::instance().DMSizeMenu;
    menu.setEnabled(false);
    bool same = menu.rowCount() == int64_t(rows.size());
    for (size_t i = 0; same && i < rows.size(); ++i) same = menu.list(int64_t(i)) == rows[i];
    if (!same) {
        menu.deleteAllRows();
        for (const std::string& r : rows) menu.addRow(r);
    }
    menu.setListIndex(row);
    if (choosable) menu.setEnabled(true);
}

void startupStatus(const std::string& text) {
    fw::StaticText& status = NoWindow::instance().Label1;
    status.setText(text);
    status.Refresh();
}

const bool installed = [] {
    WindowHooks::Table& t = WindowHooks::table;
    t.instance = &instance;
    t.exists = &exists;
    t.extraTextStyles = [] { WindowThree::instance().ETStyleMaker(); };
    t.extraTextControlsFollowSwitch = [](int line) { WindowThree::instance().ETControlsFollowSwitch(line); };
    t.labelFontStyles = [] { WindowThree::instance().LabelFontStyleMaker(); };
    t.extraTextRecords = [](const std::string& caller) { WindowThree::instance().ETStringMaker(caller); };
    t.batchExtraTextRecords = [](batch::BatchRun& run, const std::string& caller) {
        return WindowThree::instance().BatchETStringMaker(run, caller);
    };
    t.enableExtraTexts = &enableExtraTexts;
    t.drawButtonFollowsData = [] { CodeWindow::instance().IsItOKToEnableDrawButton(); };
    t.verifyAndDrawByRule = &ui::VerifyAndDrawByRule;
    t.checkDigitSettingShown = [] {
        if (WindowTwo::exists()) Module1::CheckDigitType = WindowTwo::instance().ShowCheckDigitSetting();
    };
    t.showCode128Keyboard = &C128Keyboard::ShowFor;
    t.unsavedCautionUp = [] { return UnsavedCaution::Up(); };
    t.raiseUnsavedCaution = [](int64_t pending) { UnsavedCaution::Raise(pending); };
    t.stackedRowsLimit = [] { return WindowTwo::instance().DBRowChecker(); };
    t.fillReleaseOffers = &UpdateModule::myXMLpopulator;
    t.fillRangeListOffers = &UpdateModule::myISBNXMLpopulator;
    t.showDesign = &ui::ShowDesign;
    t.showOpenedDocument = &ui::showOpenedDocument;
    t.shownFields = &ui::shownFields;
    t.shownFonts = &ui::shownFonts;
    t.openFields = &ui::openFields;
    t.undoFieldTexts = &ui::undoFieldTexts;
    t.showUndone = &ui::showUndone;
    t.recordPalettes = [] {
        if (WindowTwo::exists()) SettingsModule::myRecordGetTwo();
        if (WindowThree::exists()) SettingsModule::myRecordGetThree();
    };
    t.heightControlsForCodeType = &ui::heightControlsForCodeType;
    t.showDataMatrixSizes = &showDataMatrixSizes;
    t.startupStatus = &startupStatus;
    t.prefsWarningText = [](const std::string& text) { PrefsWarning::instance().WarningText.setText(text); };
    return true;
}();

}  // namespace
