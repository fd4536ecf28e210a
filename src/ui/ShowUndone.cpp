// The controls an undo sets. document/Undo.cpp restores the document state from
// the snapshot and asks for the control that shows it; setting the control runs
// its own change handling, exactly as the user's change would (the field takes
// its value back from its text, so the text's format fixes the precision in
// force after the undo).
#include "ui/ShowUndone.h"

#include <cstdint>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "framework/control.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/FontTables.h"
#include "state/Design.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

using WindowHooks::Undone;

bool rowFits(const fw::PopupMenu& menu, int64_t row) { return row >= -1 && row < menu.rowCount(); }

bool selectRow(fw::PopupMenu& menu, int64_t row) {
    // A saved row that the menu no longer has (another code type's menu) leaves
    // the menu as it is.
    if (!rowFits(menu, row)) return false;
    menu.setListIndex(row);
    return true;
}

// Selects the row of the font table whose family is `name` (the later row when
// two carry it); an empty name or one in no row leaves the menu as it is.
void selectFamily(fw::PopupMenu& menu, const std::string& name) {
    if (name.empty()) return;
    const auto& list = EPSModule::theFontlist;
    for (int64_t r = 0; r <= list.Ubound1(); ++r)
        if (fw::eq(list.at(r, 1), name) && r < menu.rowCount()) menu.setListIndex(r);
}

// A font's Style menu and its label as they stand, with the style code of the
// font's column of the face table.
state::StyleMenuShown styleMenuShown(const fw::PopupMenu& menu, const fw::Control& label, int64_t column) {
    state::StyleMenuShown s;
    for (int64_t r = 0; r < menu.rowCount(); ++r) s.rows.push_back(menu.list(r));
    s.row = menu.listIndex();
    s.enabled = menu.enabled();
    s.labelEnabled = label.enabled();
    s.code = EPSModule::theFontStyles.at(0, column);
    return s;
}

// Once the font of before is chosen again (its change handling has rebuilt the
// Style menu with its first face chosen and on), the menu and its label come
// back as they stood before the edit: the face chosen then, or none and off as
// a first start with factory settings leaves them. A font that could not be
// chosen again leaves the menu to the font shown.
void putBackStyleMenu(const fw::PopupMenu& font, const std::string& family, fw::PopupMenu& menu, fw::Control& label,
                      const state::StyleMenuShown& was, int64_t column) {
    if (family.empty() || !fw::eq(font.text(), family)) return;
    // The code first: the row chosen again writes the same one, and a menu left
    // without a row writes none.
    EPSModule::theFontStyles.at(0, column) = was.code;
    std::vector<std::string> rows;
    for (int64_t r = 0; r < menu.rowCount(); ++r) rows.push_back(menu.list(r));
    if (rows != was.rows) {
        menu.deleteAllRows();
        for (const std::string& r : was.rows) menu.addRow(r);
    }
    if (rowFits(menu, was.row)) menu.setListIndex(was.row);
    menu.setEnabled(was.enabled);
    label.setEnabled(was.labelEnabled);
}

void unselectRow(fw::ListBox& list, int64_t row) {
    if (list.selected(row)) list.setListIndex(-1);
}

void selectColourRow(fw::ListBox& list, int64_t row) {
    if (row < list.rowCount()) list.setListIndex(row);
}

std::string adjustmentText(int64_t microns, double inches) {
    return Module1::Microns ? fw::StrInteger(microns) : fw::Format(inches, "-#.00");
}

std::string heightText() {
    using namespace Module1;
    return fw::Format(Microns ? myheight : MyHeightInches, "#.000");
}

std::string sizeText() {
    using namespace Module1;
    if (MagOrNarrowBarSelected == "0") return fw::Format(mag, "#.0");
    if (Microns) return fw::Format(NarrowBarMM, "#.00");
    return fw::Format(NarrowBarInches, "#.0000");
}

std::string bearerText(WindowTwo& w2) {
    return w2.MeasUnits.listIndex() == 0 ? fw::Format(Module1::SavedBearAdj, "#.00")
                                         : fw::Format(Module1::SavedBearAdjIn, "#.000");
}

void turnOn(fw::RadioButton& b) { b.setValue(true); }

}  // namespace

namespace ui {

bool showUndone(Undone what) {
    using namespace Module1;
    switch (what) {
        case Undone::BarColourRowOff:
            unselectRow(WindowThree::instance().ColorTabListBox, CurrentBarColorRow);
            break;
        case Undone::BarColourRowOn:
            selectColourRow(WindowThree::instance().ColorTabListBox, CurrentBarColorRow);
            break;
        case Undone::BackgroundColourRowOff:
            unselectRow(WindowThree::instance().ColorTabListBox, CurrentBGColorRow);
            break;
        case Undone::BackgroundColourRowOn:
            selectColourRow(WindowThree::instance().ColorTabListBox, CurrentBGColorRow);
            break;
        case Undone::AddonData:
            CodeWindow::instance().AddonField.setText(SavedAddonData);
            break;
        case Undone::CodeData:
            CodeWindow::instance().DataField.setText(SavedCodeData);
            break;
        case Undone::DeviceCompensation:
            WindowTwo::instance().DevCompField.setText(adjustmentText(DevComp, DCInches));
            break;
        case Undone::BarWidthAdjustment:
            WindowTwo::instance().BWAField.setText(adjustmentText(BarWidAdj, BWAInches));
            break;
        case Undone::CheckAlgorithm: {
            fw::PopupMenu& m = WindowTwo::instance().AlogorithmPopup;
            if (!rowFits(m, SavedSpecialCheck)) return false;
            m.setListIndex(SavedSpecialCheck);
            break;
        }
        case Undone::CheckDigitVerification: {
            fw::PopupMenu& m = WindowTwo::instance().VerifyMenu;
            if (!rowFits(m, SavedVerifyMenuSelection) || SavedVerifyMenuSelection < 0) return false;
            m.setListIndex(SavedVerifyMenuSelection);
            break;
        }
        case Undone::FixedCodeLength:
            WindowTwo::instance().FixedLengthField.setText(fw::StrInteger(BCLen));
            break;
        case Undone::FixedLength:
            WindowTwo::instance().FixedLengthCheckBox.setValue(FixedLengthChecked == 1);
            break;
        case Undone::DataKind:
            WindowTwo::instance().DataKindPopup.setListIndex(DataKind == 1 ? 1 : 0);
            break;
        case Undone::Height:
            WindowTwo::instance().HeightField.setText(heightText());
            break;
        case Undone::Size:
            WindowTwo::instance().MagField.setText(sizeText());
            break;
        case Undone::Ratio:
            WindowTwo::instance().WNField.setText(fw::Format(ratio, "#.0"));
            break;
        case Undone::RecommendedHeight:
            WindowTwo::instance().RecHeightCheck.setValue(RecHeight);
            break;
        case Undone::Units: {
            fw::PopupMenu& m = WindowTwo::instance().MeasUnits;
            if (Microns && m.listIndex() != 0)
                m.setListIndex(0);
            else if (!Microns && m.listIndex() == 0)
                m.setListIndex(1);
            break;
        }
        case Undone::HeightMenu:
            WindowTwo::instance().HeightMenu.setListIndex(BarHeightSelected ? 0 : 1);
            break;
        case Undone::SizeMenu:
            return selectRow(WindowTwo::instance().MagMenu, fw::ValInt(MagOrNarrowBarSelected));
        case Undone::BearerType:
            return selectRow(WindowThree::instance().BBPopup, BearerBars);
        case Undone::LeftGauge:
            return selectRow(WindowThree::instance().LGuagePopup, LeftHGuage);
        case Undone::RightGauge:
            return selectRow(WindowThree::instance().RGuagePopup, RightHGuage);
        case Undone::ShortAddonBars:
            WindowThree::instance().ShAddBarCheck.setValue(ShortAddon == 1);
            break;
        case Undone::ShortCentreBars:
            WindowThree::instance().ShortCCheck.setValue(ShortCentreBars == 1);
            break;
        case Undone::ShortGuardBars:
            WindowThree::instance().ShGuardCheck.setValue(ShortGuardBars == 1);
            break;
        case Undone::Gauges:
            WindowThree::instance().HGuageCheck.setValue(Hguages == 1);
            break;
        case Undone::LightMarginIndicators:
            WindowThree::instance().LMICheck.setValue(LMI == 1);
            break;
        case Undone::StartStop:
            WindowThree::instance().StartStopCheck.setValue(ShowStartStop == 1);
            break;
        case Undone::MinimizeLength:
            WindowThree::instance().MinCheck.setValue(SavedMinImizeLength == 1);
            break;
        case Undone::Fonts: {
            WindowThree& w3 = WindowThree::instance();
            const auto& undo = state::theSession.undo;
            selectFamily(w3.FontMenu, SavedCodeFont);
            selectFamily(w3.LabelFontMenu, SavedLabelFont);
            putBackStyleMenu(w3.FontMenu, SavedCodeFont, w3.CodeStyleMenu, w3.StyleMenuText, undo.SavedCodeStyleMenu,
                             3);
            putBackStyleMenu(w3.LabelFontMenu, SavedLabelFont, w3.LabelStyleMenu, w3.LabelStyleText,
                             undo.SavedLabelStyleMenu, 0);
            break;
        }
        case Undone::ShowLabel:
            WindowThree::instance().ShowLabelCheck.setValue(SavedShowLabel == 1);
            break;
        case Undone::Overprint:
            WindowThree::instance().OPrintCheck.setValue(SavedOverprintChecked == 1);
            break;
        case Undone::GripMillimetres:
            WindowThree::instance().GripField.setText(fw::StrInteger(SavedGripAmountMM));
            break;
        case Undone::GripInches:
            WindowThree::instance().GripField.setText(fw::Format(SavedGripAmountIn, "-0.00"));
            break;
        case Undone::Text1:
            WindowThree::instance().Text1Field.setText(SavedET1);
            break;
        case Undone::Text1Switch: {
            fw::CheckBox& box = WindowThree::instance().ETCheck;
            box.setValue(!box.value());
            break;
        }
        case Undone::Text1Font: {
            WindowThree& w3 = WindowThree::instance();
            selectFamily(w3.TextFontMenu1, SavedET1Font);
            putBackStyleMenu(w3.TextFontMenu1, SavedET1Font, w3.ETStylesMenu1, w3.StyleText1,
                             state::theSession.undo.SavedET1StyleMenu, 1);
            break;
        }
        case Undone::Text1Style:
            return selectRow(WindowThree::instance().ETStylesMenu1, SavedET1Style);
        case Undone::Text1X:
            WindowThree::instance().Offset1x.setText(SavedOff1x);
            break;
        case Undone::Text1Y:
            WindowThree::instance().Offset1y.setText(SavedOff1y);
            break;
        case Undone::Text1Size:
            WindowThree::instance().Size1EditField.setText(SavedET1Size);
            break;
        case Undone::Text1Origin: {
            WindowThree& w3 = WindowThree::instance();
            fw::RadioButton* b[] = {&w3.RadioButton1, &w3.RadioButton2, &w3.RadioButton3, &w3.RadioButton4};
            if (Orig1Undo < 1 || Orig1Undo > 4) return false;
            turnOn(*b[Orig1Undo - 1]);
            break;
        }
        case Undone::Text2:
            WindowThree::instance().Text2Field.setText(SavedET2);
            break;
        case Undone::Text2Switch: {
            fw::CheckBox& box = WindowThree::instance().ET2Check;
            box.setValue(!box.value());
            break;
        }
        case Undone::Text2Font: {
            WindowThree& w3 = WindowThree::instance();
            selectFamily(w3.TextFontMenu2, SavedET2Font);
            putBackStyleMenu(w3.TextFontMenu2, SavedET2Font, w3.ETStylesMenu2, w3.StyleText2,
                             state::theSession.undo.SavedET2StyleMenu, 2);
            break;
        }
        case Undone::Text2Style:
            return selectRow(WindowThree::instance().ETStylesMenu2, SavedET2Style);
        case Undone::Text2X:
            WindowThree::instance().Offset2x.setText(SavedOff2x);
            break;
        case Undone::Text2Y:
            WindowThree::instance().Offset2y.setText(SavedOff2y);
            break;
        case Undone::Text2Size:
            WindowThree::instance().Size2EditField.setText(SavedET2Size);
            break;
        case Undone::Text2Origin: {
            WindowThree& w3 = WindowThree::instance();
            switch (Orig2Undo) {
                case 5:
                    turnOn(w3.RadioButton5);
                    break;
                case 7:
                    turnOn(w3.RadioButton7);
                    break;
                case 9:
                    turnOn(w3.RadioButton9);
                    break;
                case 10:
                    turnOn(w3.RadioButton10);
                    break;
                default:
                    return false;
            }
            break;
        }
        case Undone::ExtraQuietZone:
            WindowTwo::instance().XtraQZField.setText(fw::StrInteger(SavedXtraQZ));
            break;
        case Undone::BearerWidth: {
            WindowTwo& w2 = WindowTwo::instance();
            w2.BearerField.setText(bearerText(w2));
            break;
        }
        case Undone::RecommendedBearer:
            WindowTwo::instance().RecBearerCheck.setValue(SavedRecBearer);
            break;
        case Undone::HideText:
            WindowThree::instance().HideHRCcheck.setValue(SavedHideHRC);
            break;
    }
    return true;
}

WindowHooks::UndoFieldTexts undoFieldTexts() {
    const CodeWindow& cw = CodeWindow::instance();
    const WindowThree& w3 = WindowThree::instance();
    WindowHooks::UndoFieldTexts t;
    t.data = cw.DataField.text();
    t.addon = cw.AddonField.text();
    t.text1 = w3.Text1Field.text();
    t.style1 = w3.ETStylesMenu1.listIndex();
    t.size1 = w3.Size1EditField.text();
    t.offset1x = w3.Offset1x.text();
    t.offset1y = w3.Offset1y.text();
    t.offset2x = w3.Offset2x.text();
    t.offset2y = w3.Offset2y.text();
    t.text2 = w3.Text2Field.text();
    t.style2 = w3.ETStylesMenu2.listIndex();
    t.size2 = w3.Size2EditField.text();
    t.codeStyle = styleMenuShown(w3.CodeStyleMenu, w3.StyleMenuText, 3);
    t.labelStyle = styleMenuShown(w3.LabelStyleMenu, w3.LabelStyleText, 0);
    t.text1Style = styleMenuShown(w3.ETStylesMenu1, w3.StyleText1, 1);
    t.text2Style = styleMenuShown(w3.ETStylesMenu2, w3.StyleText2, 2);
    return t;
}

}  // namespace ui
