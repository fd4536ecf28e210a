// The palettes and the code window's fields show the design record.
//
// A palette control writes its value into the design only when the control
// changes. When a new design replaces the record, the controls must show the
// new record's values first: a control still showing the design before would
// not change when the next document sets the same value, and the record would
// keep the new design's value while the control shows the old one. The
// controls are set with their events held back, so no handler writes,
// redraws or moves another control meanwhile; what a handler would have done
// to other controls' looks (a field shown with its box, enabled with its
// switch) is done here.
//
// An opened document is shown the other way (showOpenedDocument): the open has
// written its design, and the windows take it with their handlers running, in
// the order the open goes on from what they work out, the code type loaded
// into the windows on the way.

#include <algorithm>
#include <cmath>
#include <string>

#include "framework/control.h"
#include "framework/eventhold.h"
#include "framework/text.h"
#include "document/DocumentModule.h"
#include "state/CodeParams.h"
#include "state/CodeParamsSteps.h"
#include "state/Design.h"
#include "state/ExtraTextImport.h"
#include "state/Module1.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/RestoreDocument.h"
#include "ui/SetCMYKWindow.h"
#include "ui/ShowDesign.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"

namespace {

// A row the menu does not hold shows no row.
void selectRow(fw::PopupMenu& menu, int64_t row) { menu.setListIndex(row >= 0 && row < menu.rowCount() ? row : -1); }

// The row whose text is `text`, none when no row is.
void selectText(fw::PopupMenu& menu, const std::string& text) {
    int64_t row = -1;
    for (int64_t r = 0; r < menu.rowCount() && row < 0; ++r)
        if (!text.empty() && fw::eq(menu.list(r), text)) row = r;
    menu.setListIndex(row);
}

std::string field(const std::string& record, int64_t n) { return fw::NthFieldB(record, "\t", n); }

void showSettingsPalette(const state::Design& d) {
    WindowTwo& w = WindowTwo::instance();
    const bool metric = d.shown.Window2MeasUnits_prf != 1;
    selectRow(w.MeasUnits, d.shown.Window2MeasUnits_prf);

    // Size: magnification or narrow bar, ratio, height.
    const bool narrowBar = d.size.MagOrNarrowBarSelected == "1";
    selectRow(w.MagMenu, narrowBar ? 1 : 0);
    if (narrowBar)
        w.MagField.setText(metric ? fw::Format(d.size.NarrowBarMM, "#.00")
                                  : fw::Format(d.size.NarrowBarInches, "#.0000"));
    else
        w.MagField.setText(fw::Format(d.size.mag, "#.0"));
    w.WNField.setText(fw::Str(d.size.ratio));
    w.RecHeightCheck.setValue(d.size.RecHeight);
    w.HeightField.setEnabled(!d.size.RecHeight);
    w.HeightArrows.setEnabled(!d.size.RecHeight);
    selectRow(w.HeightMenu, d.shown.HeightMenu_prf);
    w.HeightField.setText(!d.shown.HeightField_prf.empty()
                              ? d.shown.HeightField_prf
                              : fw::Format(metric ? d.size.myheight : d.size.MyHeightInches, "#.000"));

    // Data options.
    selectRow(w.DataKindPopup, d.dataOptions.DataKind == 1 ? 1 : 0);
    const bool fixed = d.dataOptions.FixedLengthChecked == 1;
    w.FixedLengthCheckBox.setValue(fixed);
    w.FixedLengthField.setVisible(fixed);
    w.FixedLengthArrows.setVisible(fixed);
    w.CharStaticText.setVisible(fixed);
    w.FixedLengthField.setText(fw::StrInteger(d.dataOptions.BCLen));
    selectRow(w.AlogorithmPopup, d.shown.Algorithm_prf);
    selectRow(w.VerifyMenu, d.dataOptions.VerifyMenuSelection);

    // Adjustments, the quiet zone and the bearer bars.
    w.BWAField.setText(metric ? fw::StrInteger(d.adjust.BarWidAdj) : fw::Str(d.adjust.BWAInches));
    w.DevCompField.setText(metric ? fw::StrInteger(d.adjust.DevComp) : fw::Str(d.adjust.DCInches));
    w.XtraQZField.setText(fw::StrInteger(d.options.XtraQZ));
    w.BearerField.setText(fw::Str(metric ? d.options.BearAdj : d.options.BearAdjIn));
    w.RecBearerCheck.setValue(d.options.RecBearer);
    selectRow(w.QtySizeMenu, d.options.BearerBars + 1);
    // The QR level the drawing reads is the row the menu shows.
    state::theDesign.shown.QRLevelRow = w.QtySizeMenu.listIndex();

    // The Data Matrix shape: 3 and 4 are "Either" with the size menu's square
    // or rectangle. The size menu lists every size, as at the start: the sizes
    // the symbol drawn last was planned among are no new design's (a script read
    // them back until the next drawing).
    w.RevertDMSizeMenu(0);
    const int64_t shape = d.dataOptions.DMShapeMenuIndex;
    selectRow(w.DMShapeMenu, shape >= 2 ? 2 : shape);
    if (shape == 3 || shape == 4) selectRow(w.DMSizeMenu, shape - 3);
}

void showTextPalette(const state::Design& d) {
    WindowThree& w = WindowThree::instance();
    // The units the settings palette's menu shows for the design: both
    // palettes show one unit. A new design's record names no units of its own
    // yet, and its offsets were labelled "(in)" in a millimetre design.
    const bool metric = d.shown.Window2MeasUnits_prf != 1;
    const state::Design::SymbolOptions& o = d.options;
    w.StartStopCheck.setValue(o.ShowStartStop == 1);
    w.MinCheck.setValue(o.MinImizeLength == 1);
    w.LMICheck.setValue(o.LMI == 1);
    w.ShGuardCheck.setValue(o.ShortGuardBars == 1);
    w.ShortCCheck.setValue(o.ShortCentreBars == 1);
    w.ShAddBarCheck.setValue(o.ShortAddon == 1);
    w.HideHRCcheck.setValue(o.theHideHRC);
    selectRow(w.BBPopup, o.BearerBars);
    w.HGuageCheck.setValue(o.Hguages == 1);
    selectRow(w.LGuagePopup, o.Hguages == 1 ? o.LeftHGuage : -1);
    selectRow(w.RGuagePopup, o.Hguages == 1 ? o.RightHGuage : -1);
    selectText(w.FontMenu, d.shown.MainFont_prf);
    w.ShowLabelCheck.setValue(o.ShowLabel == 1);
    w.LabelFontMenu.setEnabled(o.ShowLabel == 1);
    selectText(w.LabelFontMenu, o.ShowLabel == 1 ? d.shown.LabelFont_prf : std::string());

    w.OPrintCheck.setValue(o.OverprintChecked == 1);
    w.GripField.setText(metric ? fw::StrInteger(d.adjust.GripAmountMM) : fw::Str(d.adjust.GripAmountIn));

    // The extra texts, as their records hold them.
    const state::Design::ExtraTexts& t = d.texts;
    w.Text1Field.setText(field(t.ET1String, 3));
    w.Text2Field.setText(field(t.ET2String, 3));
    w.Size1EditField.setText(fw::Str(t.text1size));
    w.Size2EditField.setText(fw::Str(t.text2size));
    w.MeasText.setText(metric ? "(mm)" : "(in)");
    w.StaticText15.setText(metric ? "(mm)" : "(in)");
    w.Offset1x.setText(fw::Format(metric ? t.ETOff1x : t.InOff1x, "-0.00"));
    w.Offset1y.setText(fw::Format(metric ? t.ETOff1y : t.InOff1y, "-0.00"));
    w.Offset2x.setText(fw::Format(metric ? t.ETOff2x : t.InOff2x, "-0.00"));
    w.Offset2y.setText(fw::Format(metric ? t.ETOff2y : t.InOff2y, "-0.00"));
    static const char* const kOrigin1[] = {"RadioButton2", "RadioButton4", "RadioButton1", "RadioButton3"};
    static const char* const kOrigin2[] = {"RadioButton9", "RadioButton10", "RadioButton5", "RadioButton7"};
    if (t.TextOrigin1 >= 0 && t.TextOrigin1 <= 3) w.controlAs<fw::RadioButton>(kOrigin1[t.TextOrigin1]).setValue(true);
    if (t.TextOrigin2 >= 0 && t.TextOrigin2 <= 3) w.controlAs<fw::RadioButton>(kOrigin2[t.TextOrigin2]).setValue(true);
    w.ETCheck.setValue(t.ET1CheckFlag == "1");
    w.ET2Check.setValue(t.ET2CheckFlag == "1");
    w.ETControlsFollowSwitch(1);
    w.ETControlsFollowSwitch(2);

    if (DataimpDrawer::exists()) {
        DataimpDrawer& drawer = DataimpDrawer::instance();
        drawer.DataImpCheckbox.setValue(t.Export1On);
        selectRow(drawer.CountingMenu, t.Counting1Data ? 0 : 1);
    }
    if (DataimpDrawer2::exists()) {
        DataimpDrawer2& drawer = DataimpDrawer2::instance();
        drawer.DataImp2Checkbox.setValue(t.Export2On);
        selectRow(drawer.CountingMenu, t.Counting2Data ? 0 : 1);
    }
}

// Each extra text is stored as drawn: with "use barcode data" on, the typed
// text followed by the characters taken from the data. The field takes the
// typed part back, or every open would add those characters again and the
// document would print a longer text each time.
void keepTypedExtraTexts() {
    for (int d = 1; d <= 2; ++d) {
        if (!(d == 1 ? Module1::Export1On : Module1::Export2On)) continue;
        if (!(d == 1 ? DataimpDrawer::exists() : DataimpDrawer2::exists())) continue;
        const DataimpDrawerBase& drawer =
            d == 1 ? static_cast<const DataimpDrawerBase&>(DataimpDrawer::instance()) : DataimpDrawer2::instance();
        fw::TextControl& field = d == 1 ? WindowThree::instance().Text1Field : WindowThree::instance().Text2Field;
        field.setText(Module1::myTypedText(field.text(), state::theDesign.shown.DataField_prf,
                                           drawer.FromMenu.listIndex() + 1, drawer.ToMenu.listIndex() + 1,
                                           d == 1 ? Module1::Counting1Data : Module1::Counting2Data));
    }
}

// Both colour lists, one row per colour of the colour table.
void showColourLists() {
    fw::ListBox& palette = WindowThree::instance().ColorTabListBox;
    palette.deleteAllRows();
    fw::ListBox& editor = SetCMYKWindow::instance().ColorListBox;
    editor.deleteAllRows();
    const auto& colours = Module1::CMYKArray;
    for (int64_t i = 0; i <= colours.Ubound1(); ++i) {
        palette.addRow(colours.at(i, 5));
        editor.addRow(colours.at(i, 5));
    }
}

}  // namespace

namespace ui {

void ShowDesign() {
    const state::Design& d = state::theDesign;
    const fw::EventHold hold;
    if (CodeWindow::exists()) {
        CodeWindow& cw = CodeWindow::instance();
        cw.DataField.setText(d.shown.DataField_prf);
        cw.AddonField.setText(d.shown.AddonField_prf);
    }
    // The keyboard holds a Subset A design's data (the data field a copy of
    // it): a new design's keyboard starts from the new data, not the last's.
    if (C128Keyboard::exists()) C128Keyboard::instance().customdatafield.setText(d.shown.DataField_prf);
    if (WindowTwo::exists()) showSettingsPalette(d);
    if (WindowThree::exists()) showTextPalette(d);
}

void placePalettes() {
    using namespace Module1;
    // Each move reports the palette's whole position back into the design, so
    // both places are taken before the first move.
    const int left2 = int(Window2left), top2 = int(Window2top);
    const int left3 = int(Window3left), top3 = int(Window3top);
    WindowTwo& w2 = WindowTwo::instance();
    WindowThree& w3 = WindowThree::instance();
    w2.setLeft(left2);
    w2.setTop(top2);
    w3.setLeft(left3);
    w3.setTop(top3);
}

void showOpenedDocument(const WindowHooks::OpenedDocument& opened) {
    using namespace Module1;
    WindowTwo& w2 = WindowTwo::instance();
    WindowThree& w3 = WindowThree::instance();
    CodeWindow& cw = CodeWindow::instance();

    // Quiet the handlers and put the palettes away while they are refilled.
    const bool batchShown = BatchWindow::exists() && BatchWindow::instance().visible();
    if (batchShown) BatchWindow::instance().Hide();
    ET1flag = false;
    ET2flag = false;
    w2.Hide();
    w3.Hide();
    cw.IsItOKToEnableDrawButton();
    DetectChange = false;

    // The palettes' places and the code window's frame.
    placePalettes();
    cw.setLeft(int(opened.codeWindowLeft));
    cw.setTop(int(std::trunc(std::max(opened.codeWindowTop, 45.0))));
    cw.setWidth(int(opened.codeWindowWidth));
    if (!theChanging || cw.height() == 2100) {
        TempCWHeight = opened.codeWindowHeight;
        cw.setHeight(int(TempCWHeight));
    }
    // The data, the add-on and the units row, their handlers running.
    cw.DataField.setText(opened.data);
    cw.AddonField.setText(opened.addon);
    w2.MeasUnits.setListIndex(opened.unitsRow);
    showColourLists();

    // The code type and its data controls; Subset A's keyboard takes the data
    // and its page-code map.
    ShowDataControls();
    if (IsSubsetA(myInfoSource)) C128Keyboard::RestoreFrom(cw.DataField.text(), cw.AddonField.text());

    // The code type's parameters keep the values just read.
    PrefsLoading = true;
    SetCodeParams();
    RestoreColors();
    {
        // The palettes take the document's fonts as they take accepted prefs:
        // the block has passed its checks, whatever the prefs file held.
        const bool prefsFound = PrefsFound;
        PrefsFound = true;
        RestoreCodeSpecifics();
        PrefsFound = prefsFound;
    }
    codeparams::keepHideChoice(opened.hideText);
    PrefsLoading = false;
    // The load shows the FNC1 button for every Code 128 variant; Subset A
    // takes its data from the keyboard and has none.
    ShowFNC1Button();
    // The menus' handlers rewrite the shape from what the size menu showed
    // for the design before; the document's own shape stands.
    DMShapeMenuIndex = opened.dataMatrixShape;
    if (!opened.labelFontNamed) settleUnnamedLabelFont();
    settleLabelStyle();
    // Setting the extra-text boxes runs their handler only when a box
    // changes, and the handler rewrites the switches' texts: the document's
    // own texts stand, whatever the boxes showed before.
    ETActiveFlag = opened.ETActiveFlag;
    ET1CheckFlag = opened.ET1CheckFlag;
    ET2CheckFlag = opened.ET2CheckFlag;
    // The grip in both units is the document's, also where the palette
    // leaves it alone (overprint on, or the width in the units not shown):
    // otherwise the document open before would give it, and this document
    // would be saved with it. The bearer field shows the width in the
    // palette's units and works the other out from its text, but only when
    // that text changes, and other handlers on the way reformat it: the
    // pair would be settled or not depending on what the field showed for
    // the document open before. The document's own width in the units
    // shown settles it here either way.
    // The units row as the palette shows it now (the code type's load may
    // have changed it): its handler keeps the design's copy.
    const int64_t unitsRow = state::theDesign.shown.Window2MeasUnits_prf;
    const bool inches = unitsRow == 1;
    const double n = inches ? opened.bearerInches : opened.bearerMM;
    w3.GripField.setText(unitsRow == 0 ? fw::StrInteger(SavedGripAmountMM) : fw::Str(SavedGripAmountIn));
    w2.BearerField.setText(fw::Str(n));
    document::settleGrip(!inches);
    // The stored width itself, not the seven digits the field shows.
    document::settleBearerWidth(!inches, opened.bearerMM, opened.bearerInches);
    // An extra text taking data from the symbol keeps only its typed part.
    keepTypedExtraTexts();
    DetectChange = true;

    // The extra texts from the palette, then the windows again.
    w3.ETStringMaker("");
    w2.Show();
    w3.Show();
    if (batchShown && BatchWindow::exists()) BatchWindow::instance().Show();
    // Subset A's keyboard, shown before the palettes came back, stands over
    // them again (they hid its right-hand keys), in front of the code window:
    // its data is typed there, and the code window's data field the keys
    // were in has stepped aside (a script's open left them there, unseen,
    // and a character typed changed the data the keyboard did not show).
    cw.Show();
    if (IsSubsetA(CodeTypeName)) {
        C128Keyboard::ShowFor(CodeTypeName);
        C128Keyboard::TakeTheKeys();
    }

    Microns = state::theDesign.shown.Window2MeasUnits_prf == 0;
    cw.IsItOKToEnableDrawButton();
    CheckDigitType = w2.ShowCheckDigitSetting();
}

WindowHooks::ShownFields shownFields() {
    WindowHooks::ShownFields f;
    const CodeWindow& cw = CodeWindow::instance();
    f.data = cw.DataField.text();
    f.addon = cw.AddonField.text();
    const WindowTwo& w2 = WindowTwo::instance();
    f.heightText = w2.HeightField.text();
    f.unitsRow = w2.MeasUnits.listIndex();
    return f;
}

WindowHooks::OpenFields openFields() {
    WindowHooks::OpenFields f;
    if (CodeWindow::exists()) {
        const CodeWindow& cw = CodeWindow::instance();
        f.codeWindow = true;
        f.data = cw.DataField.text();
        f.addon = cw.AddonField.text();
    }
    if (WindowTwo::exists()) {
        const WindowTwo& w2 = WindowTwo::instance();
        f.settingsPalette = true;
        f.heightText = w2.HeightField.text();
        f.unitsRow = w2.MeasUnits.listIndex();
    }
    return f;
}

std::pair<std::string, std::string> shownFonts() {
    if (!WindowThree::exists()) return {};
    const WindowThree& w3 = WindowThree::instance();
    return {w3.FontMenu.text(), w3.LabelFontMenu.text()};
}

}  // namespace ui
