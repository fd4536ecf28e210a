// Restoring a document's (or the prefs') staged settings into the two palettes.
//
// The readers stage the values in the Saved copies of Module1; this routine
// pushes them into the palette controls in a fixed order. Every assignment can
// run the control's change handler at once, and several handlers set other
// controls, so the order below decides what is left at the end: the gauge rows
// after the gauge check box, the check-digit menu after the data kind, the grip
// after the overprint switch. The callers hold DetectChange False meanwhile, so
// the handlers store their values without redrawing.

#include "ui/RestoreDocument.h"

#include "framework/core.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

// A staged row from a damaged document or prefs file may lie outside the menu:
// the menu then keeps what it shows rather than pointing past its rows.
bool rowFits(const fw::PopupMenu& menu, int64_t row) { return row >= 0 && row < menu.rowCount(); }

const char* const kStyleNames[4] = {"Plain", "Bold", "Italic", "Bold Italic"};

// The family a font menu takes when the staged one is not installed here or
// not named: the code type's own, else the last of the common faces the font
// list holds, as loading the code type does. Never the family the menu still
// shows from the document open before, or a document would reopen differently
// depending on what was open first.
int64_t fallbackFontRow(const std::string& typeFamily) {
    const auto& list = EPSModule::theFontlist;
    if (!typeFamily.empty())
        for (int64_t r = 0; r <= list.Ubound1(); ++r)
            if (fw::eq(list.at(r, 1), typeFamily)) return r;
    int64_t found = -1;
    for (int64_t r = 0; r <= list.Ubound1(); ++r)
        for (const char* n : {"Arial", "Geneva", "Helvetica", "Dellimar"})
            if (fw::eq(list.at(r, 1), n)) found = r;
    return found;
}

// The code type's label family (column 19 of its code-table row), if any.
std::string typeLabelFamily() {
    using Module1::BCArray;
    const int64_t row = Module1::TheBarCodeArrayNumber;
    return row >= 1 && row <= BCArray.Ubound2() && BCArray.Ubound1() >= 19 ? BCArray.at(19, row) : std::string();
}

// Selects row r of a font menu and rebuilds its style menu from the faces the
// family has; the staged name becomes the face name the look-up returns.
void selectFontRow(int64_t r, std::string& stagedFamily, fw::PopupMenu& fontMenu, fw::PopupMenu& styleMenu, int64_t use,
                   const std::string& stagedStyle, bool fixedFont) {
    auto& styles = EPSModule::theFontStyles;
    fontMenu.setListIndex(r);
    stagedFamily = SettingsModule::myStyleLookUp(r, use);
    // Read before the rows go, whose change handling looks families up again.
    const bool plain = SettingsModule::thePlainPresent;

    styleMenu.deleteAllRows();
    if (plain) styleMenu.addRow(kStyleNames[0]);
    bool styled = false;
    for (int64_t k = 1; k <= 3; ++k) {
        if (styles.at(k, use).empty()) continue;
        styleMenu.addRow(kStyleNames[k]);
        styled = true;
    }
    styleMenu.setListIndex(styleMenu.rowCount() > 0 ? 0 : -1);
    styleMenu.setEnabled(styled);
    if (fixedFont) {
        styleMenu.setListIndex(-1);
        styleMenu.setEnabled(false);
    }
    // A staged style that the family has is selected, even in a disabled menu.
    const int64_t code = (stagedStyle == "1" || stagedStyle == "2" || stagedStyle == "3") ? fw::ValInt(stagedStyle) : 0;
    if (code > 0 && !styles.at(code, use).empty()) {
        for (int64_t i = 0; i < styleMenu.rowCount(); ++i) {
            if (fw::eq(styleMenu.list(i), kStyleNames[code])) {
                styleMenu.setListIndex(i);
                break;
            }
        }
    }
}

// Selects the family's row in a font menu and rebuilds its style menu. `use`
// is the column of the font style table (3 code font, 0 label font). The staged
// name is replaced by the face name the look-up returns, and later rows are
// compared with that name. A family in no row gives the fallback family of
// fallbackFontRow.
void restoreFont(std::string& stagedFamily, fw::PopupMenu& fontMenu, fw::PopupMenu& styleMenu, int64_t use,
                 const std::string& stagedStyle, bool fixedFont, const std::string& typeFamily) {
    // An empty name is no family: it would match the font list's empty row 0 and
    // leave the symbol without a font (documents settle it, see settleUnnamedLabelFont).
    if (stagedFamily.empty()) return;
    const auto& list = EPSModule::theFontlist;
    bool found = false;
    for (int64_t r = 0; r <= list.Ubound1(); ++r) {
        if (!fw::eq(list.at(r, 1), stagedFamily)) continue;
        if (!rowFits(fontMenu, r)) continue;
        selectFontRow(r, stagedFamily, fontMenu, styleMenu, use, stagedStyle, fixedFont);
        found = true;
    }
    if (found) return;
    const int64_t r = fallbackFontRow(typeFamily);
    if (rowFits(fontMenu, r)) selectFontRow(r, stagedFamily, fontMenu, styleMenu, use, stagedStyle, fixedFont);
}

}  // namespace

namespace ui {

void settleUnnamedLabelFont() {
    // The code type's load selected the label family the program held before
    // (the document open before), and an empty name leaves it: the document
    // takes the code type's own family instead, as choosing the code type gives,
    // or none.
    // A label not shown keeps its unnamed face, as the next start keeps it: the
    // design a first start makes names none (its code type's load leaves the
    // label font to the prefs), and reopened it wrote the code type's family.
    fw::PopupMenu& menu = WindowThree::instance().LabelFontMenu;
    const std::string family = Module1::ShowLabel == 1 ? typeLabelFamily() : std::string();
    int64_t row = -1;
    const auto& list = EPSModule::theFontlist;
    for (int64_t r = 0; !family.empty() && r <= list.Ubound1() && row < 0; ++r)
        if (fw::eq(list.at(r, 1), family) && rowFits(menu, r)) row = r;
    menu.setListIndex(row);
    if (row < 0) Module1::LabelFont = family;
}

void settleLabelStyle() {
    // The label box's handler clears the menu, and only when the box changes,
    // so the menu may be left without a choice by the document open before.
    // A label not shown keeps its own code: the menu offers only the styles of
    // the family it shows, and the code stored with the design would otherwise
    // follow a menu nobody sees, at a restart though not at an open.
    fw::PopupMenu& labelStyles = WindowThree::instance().LabelStyleMenu;
    if (Module1::ShowLabel == 1 && labelStyles.listIndex() < 0 && labelStyles.rowCount() > 0)
        labelStyles.setListIndex(0);
    if (Module1::ShowLabel != 1 || labelStyles.listIndex() < 0) EPSModule::theFontStyles.at(0, 0) = Module1::LabelStyle;
}

}  // namespace ui

namespace Module1 {

void RestoreCodeSpecifics() {
    fw::guard("Module1", "RestoreCodeSpecifics", [] {
        WindowTwo& w2 = WindowTwo::instance();
        WindowThree& w3 = WindowThree::instance();
        const bool metric = MicronText == "1";

        // 1-6: the symbology-specific switches; anything but 1 is off.
        w3.LMICheck.setValue(SavedLMI == 1);
        w3.StartStopCheck.setValue(SavedShowStartStop == 1);
        w3.ShortCCheck.setValue(SavedShortCentreBars == 1);
        w3.ShGuardCheck.setValue(SavedShortGuardbars == 1);
        w3.ShAddBarCheck.setValue(SavedShortAddonbars == 1);
        w3.MinCheck.setValue(SavedMinImizeLength == 1);
        // 7: bearer bar type, where the code type offers bearer bars (its row
        // leaves them at -1 where not): a document that stores them for a code
        // type without them (an add-on drawn alone, which has no quiet zone of
        // its own) draws none, or the box stood against its bars and no reader
        // could read the symbol.
        if (BearerBars >= 0 && rowFits(w3.BBPopup, SavedBearerBars)) w3.BBPopup.setListIndex(SavedBearerBars);
        // 8: height gauges, where the code type offers them (its row leaves
        // them at -1 where not, and the check box stays off): a document that
        // stores them for a code type without them draws none either, or they
        // stood where nobody could turn them off. The check box's handler
        // selects rows of its own, the staged rows come after it.
        if (SavedHguages == 1 && Hguages >= 0) {
            w3.HGuageCheck.setValue(true);
            if (rowFits(w3.LGuagePopup, SavedLeftHGuage)) w3.LGuagePopup.setListIndex(SavedLeftHGuage);
            if (rowFits(w3.RGuagePopup, SavedRightHGuage)) w3.RGuagePopup.setListIndex(SavedRightHGuage);
        } else {
            w3.HGuageCheck.setValue(false);
            w3.LGuagePopup.setListIndex(-1);
            w3.RGuagePopup.setListIndex(-1);
        }

        // 9-10: bar width adjustment and device compensation, all four values,
        // the fields in the palette's units.
        BarWidAdj = SavedBarWidAdj;
        DevComp = SavedDevComp;
        BWAInches = SavedBWAInches;
        DCInches = SavedDCInches;
        if (metric) {
            w2.BWAField.setText(fw::StrInteger(BarWidAdj));
            w2.DevCompField.setText(fw::StrInteger(DevComp));
        } else {
            w2.BWAField.setText(fw::Str(BWAInches));
            w2.DevCompField.setText(fw::Str(DCInches));
        }

        // 11-12: code font and label font with their styles, only with accepted prefs.
        if (PrefsFound) {
            restoreFont(SavedCodeFont, w3.FontMenu, w3.CodeStyleMenu, 3, CodeStyle, HRCFixedFont == "Yes", HRCCodeFont);
            // A code type with a face of its own sets its text in that face, as
            // loading the code type gives it: the menu, closed to the user, only
            // shows the stored name. Its handler would otherwise hand the stored
            // family to the preview's text while the PostScript keeps the
            // code type's face, and the preview would follow what the menu
            // showed before the prefs or the document were written.
            if (HRCFixedFont == "Yes") CodeFont = HRCCodeFont;
            restoreFont(SavedLabelFont, w3.LabelFontMenu, w3.LabelStyleMenu, 0, LabelStyle, false, typeLabelFamily());
        }

        // 13-16: data options; the check-digit menu after the data kind, whose
        // handler adjusts it.
        w2.DataKindPopup.setListIndex(SavedDataKind == 1 ? 1 : 0);
        BCLen = SavedBCLen;
        w2.FixedLengthField.setText(fw::StrInteger(BCLen));
        w2.FixedLengthCheckBox.setValue(SavedFixedLengthChecked == 1);
        if (rowFits(w2.VerifyMenu, SavedVerifyMenuSelection)) {
            w2.VerifyMenu.setListIndex(SavedVerifyMenuSelection);
            VerifyMenuSelection = SavedVerifyMenuSelection;
        }

        // 17: the label.
        w3.ShowLabelCheck.setValue(SavedShowLabel == 1);
        ShowLabel = SavedShowLabel == 1 ? 1 : 0;

        // 18: overprint, then the grip only when overprint is off.
        if (SavedOverprintChecked == 1) {
            w3.OPrintCheck.setValue(true);
        } else {
            w3.OPrintCheck.setValue(false);
            if (metric) {
                w3.GripField.setText(fw::StrInteger(SavedGripAmountMM));
                GripAmountMM = SavedGripAmountMM;
            } else {
                w3.GripField.setText(fw::Str(SavedGripAmountIn));
                GripAmountIn = SavedGripAmountIn;
            }
        }

        // 19: unit labels.
        w2.BWAUnitTab.setText(metric ? "µm" : "thou");
        w2.DCTab.setText(metric ? "µm" : "thou");
        w2.BBTab.setText(metric ? "mm" : "in");
        w2.HeightStatic.setText(metric ? "mm" : "in");
        w3.GripUnitsText.setText(metric ? "µm" : "thou");
        w3.MeasText.setText(metric ? "(mm)" : "(in)");
        w3.StaticText15.setText(metric ? "(mm)" : "(in)");
    });
}

}  // namespace Module1
