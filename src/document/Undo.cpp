// One level of undo for the settings of the code window and the two palettes.
//
// A recording handler takes the snapshot (SaveUndo) just before its control
// changes a setting and names the edit in the Undo item; that name is the only
// record of what the undo concerns. DoUndo reads it back, writes the one saved
// value into the document state and into the control that shows it (whose own
// change handling then applies it, as a user's change would), and leaves the
// item reading "Can't Undo": an undo cannot itself be undone.

#include "document/Undo.h"

#include <functional>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
#include "framework/control.h"
#include "framework/core.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "state/Module1.h"
#include "state/AppState.h"
#include "framework/menu.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "state/BatchWindowSnapshot.h"
#include "state/CodeParamsSteps.h"
#include "state/WindowHooks.h"
#include "verify/Verify.h"

namespace {

const std::string kCantUndo = "Can't Undo";

void refreshMenu() { fw::runMenuEnabling(); }

bool rowFits(const fw::PopupMenu& menu, int64_t row) { return row >= -1 && row < menu.rowCount(); }

void selectRow(fw::PopupMenu& menu, int64_t row) {
    // A saved row that the menu no longer has (another code type's menu) leaves
    // the menu as it is.
    if (rowFits(menu, row)) menu.setListIndex(row);
}

// The Draw button follows the data; the symbol is redrawn at once for the two
// DataBar kinds that draw only on request, else only when Draw is enabled. The
// display is repainted too, as after a palette edit: the preview must not keep
// showing the symbol of the setting just undone.
void redraw() {
    WindowHooks::table.drawButtonFollowsData();
    WindowHooks::table.verifyAndDrawByRule();
}

// Selects the row of the font table whose family is `name` (the later row when
// two carry it); an empty name or one in no row leaves the menu as it is.
void selectFamily(fw::PopupMenu& menu, const std::string& name) {
    if (name.empty()) return;
    const auto& list = EPSModule::theFontlist;
    for (int64_t r = 0; r <= list.Ubound1(); ++r)
        if (fw::eq(list.at(r, 1), name) && r < menu.rowCount()) menu.setListIndex(r);
}

int64_t onOff(int64_t saved) { return saved == 1 ? 1 : 0; }

void restoreColorRow(int64_t& current, int64_t saved) {
    // A colour removed since the snapshot leaves the current row in place.
    if (saved < 0 || saved > Module1::CMYKArray.Ubound1()) return;
    fw::ListBox& list = codeparams::W3().controlAs<fw::ListBox>("ColorTabListBox");
    if (list.selected(current)) list.setListIndex(-1);
    current = saved;
    if (current < list.rowCount()) list.setListIndex(current);
    Module1::RestoreColors();
    redraw();
}

void bearerFieldText(fw::Window& w2) {
    codeparams::field(w2, "BearerField")
        .setText(codeparams::popup(w2, "MeasUnits").listIndex() == 0 ? fw::Format(Module1::SavedBearAdj, "#.00")
                                                                     : fw::Format(Module1::SavedBearAdjIn, "#.000"));
    // The field reads its text back rounded; the saved widths are the exact ones.
    state::theDesign.options.BearAdj = Module1::SavedBearAdj;
    state::theDesign.options.BearAdjIn = Module1::SavedBearAdjIn;
}

struct Entry {
    std::vector<std::string> names;
    std::function<void()> run;
};

const std::vector<Entry>& entries() {
    using namespace Module1;
    // One entry a line or a block, as the table has grown.
    // clang-format off
    static const std::vector<Entry> table = {
        {{"Undo Bar Color"}, [] { restoreColorRow(CurrentBarColorRow, SavedBarColorRow); }},
        {{"Undo Background Color"}, [] { restoreColorRow(CurrentBGColorRow, SavedBGColorRow); }},
        {{"Undo Addon Data"}, [] { codeparams::field(codeparams::CW(), "AddonField").setText(SavedAddonData); }},
        {{"Undo Bar Code Data"}, [] { codeparams::field(codeparams::CW(), "DataField").setText(SavedCodeData); }},
        {{"Undo Device Compensation"},
         [] {
             DevComp = SavedDevComp;
             DCInches = SavedDCInches;
             codeparams::field(codeparams::W2(), "DevCompField").setText(Microns ? fw::StrInteger(DevComp) : fw::Format(DCInches, "-#.00"));
         }},
        {{"Undo Bar Width Adjustment"},
         [] {
             BarWidAdj = SavedBarWidAdj;
             BWAInches = SavedBWAInches;
             codeparams::field(codeparams::W2(), "BWAField").setText(Microns ? fw::StrInteger(BarWidAdj) : fw::Format(BWAInches, "-#.00"));
         }},
        {{"Undo Check Algorithm"},
         [] {
             fw::PopupMenu& m = codeparams::popup(codeparams::W2(), "AlogorithmPopup");
             if (!rowFits(m, SavedSpecialCheck)) return;
             m.setListIndex(SavedSpecialCheck);
             SpecialCheck = SavedSpecialCheck;
         }},
        {{"Undo Check Digit Verification"},
         [] {
             fw::PopupMenu& m = codeparams::popup(codeparams::W2(), "VerifyMenu");
             if (!rowFits(m, SavedVerifyMenuSelection) || SavedVerifyMenuSelection < 0) return;
             m.setListIndex(SavedVerifyMenuSelection);
             VerifyMenuSelection = SavedVerifyMenuSelection;
         }},
        {{"Undo Fixed Code Length", "Undo Fixed Length Arrows"},
         [] {
             BCLen = SavedBCLen;
             codeparams::field(codeparams::W2(), "FixedLengthField").setText(fw::StrInteger(BCLen));
         }},
        {{"Undo Fixed Length"},
         [] {
             FixedLengthChecked = SavedFixedLengthChecked;
             codeparams::check(codeparams::W2(), "FixedLengthCheckBox").setValue(FixedLengthChecked == 1);
         }},
        {{"Undo Data Kind"},
         [] {
             DataKind = SavedDataKind;
             codeparams::popup(codeparams::W2(), "DataKindPopup").setListIndex(DataKind == 1 ? 1 : 0);
         }},
        {{"Undo Height Arrows", "Undo Height"},
         [] {
             myheight = SavedHeight;
             MyHeightInches = SavedHeightInches;
             codeparams::field(codeparams::W2(), "HeightField").setText(fw::Format(Microns ? myheight : MyHeightInches, "#.000"));
             redraw();
         }},
        {{"Undo Size Change"},
         [] {
             mag = SavedMag;
             NarrowBarMM = SavedNarrowBarMM;
             NarrowBarInches = SavedNarrowBarInches;
             std::string t;
             if (MagOrNarrowBarSelected == "0") t = fw::Format(mag, "#.0");
             else if (Microns) t = fw::Format(NarrowBarMM, "#.00");
             else t = fw::Format(NarrowBarInches, "#.0000");
             // The restored values are exact; the field only shows them.
             NotUnderLocalControl = true;
             codeparams::field(codeparams::W2(), "MagField").setText(t);
             NotUnderLocalControl = false;
             // With the recommended height the size change moved the height too:
             // it goes back with the size, or a save would write the old size
             // with the new size's height.
             if (RecHeight) {
                 myheight = SavedHeight;
                 MyHeightInches = SavedHeightInches;
                 NotUnderLocalControl = true;
                 codeparams::field(codeparams::W2(), "HeightField").setText(fw::Format(Microns ? myheight : MyHeightInches, "#.000"));
                 NotUnderLocalControl = false;
             }
             redraw();
         }},
        {{"Undo Ratio"},
         [] {
             ratio = SavedRatio;
             codeparams::field(codeparams::W2(), "WNField").setText(fw::Format(ratio, "#.0"));
         }},
        {{"Undo Recommended Height"},
         [] {
             RecHeight = SavedRecHeight;
             codeparams::check(codeparams::W2(), "RecHeightCheck").setValue(RecHeight);
         }},
        {{"Undo in/mm Menu"},
         [] {
             Microns = SavedMicrons;
             fw::PopupMenu& m = codeparams::popup(codeparams::W2(), "MeasUnits");
             if (Microns && m.listIndex() != 0) m.setListIndex(0);
             else if (!Microns && m.listIndex() == 0) m.setListIndex(1);
         }},
        {{"Undo Height Menu"},
         [] {
             if (family::noBarHeight(CodeTypeNumber)) return;   // no bar height
             BarHeightSelected = SavedBarHeightSelected;
             codeparams::popup(codeparams::W2(), "HeightMenu").setListIndex(BarHeightSelected ? 0 : 1);
         }},
        {{"Undo Magnification/Narrow Bar"},
         [] {
             MagOrNarrowBarSelected = SavedMagOrNarrowBarSelected;
             selectRow(codeparams::popup(codeparams::W2(), "MagMenu"), fw::ValInt(MagOrNarrowBarSelected));
         }},
        {{"Undo Bearer Type"},
         [] {
             BearerBars = SavedBearerBars;
             selectRow(codeparams::popup(codeparams::W3(), "BBPopup"), BearerBars);
         }},
        {{"Undo Left H Guage"},
         [] {
             LeftHGuage = SavedLeftHGuage;
             selectRow(codeparams::popup(codeparams::W3(), "LGuagePopup"), LeftHGuage);
         }},
        {{"Undo Right H Guage"},
         [] {
             RightHGuage = SavedRightHGuage;
             selectRow(codeparams::popup(codeparams::W3(), "RGuagePopup"), RightHGuage);
         }},
        {{"Undo Short Addon Bars"},
         [] {
             ShortAddon = onOff(SavedShortAddonbars);
             codeparams::check(codeparams::W3(), "ShAddBarCheck").setValue(ShortAddon == 1);
         }},
        {{"Undo Short Centre Bars"},
         [] {
             ShortCentreBars = onOff(SavedShortCentreBars);
             codeparams::check(codeparams::W3(), "ShortCCheck").setValue(ShortCentreBars == 1);
         }},
        {{"Undo Short Guard Bars"},
         [] {
             ShortGuardBars = onOff(SavedShortGuardbars);
             codeparams::check(codeparams::W3(), "ShGuardCheck").setValue(ShortGuardBars == 1);
         }},
        {{"Undo H Gauges"},
         [] {
             Hguages = onOff(SavedHguages);
             codeparams::check(codeparams::W3(), "HGuageCheck").setValue(Hguages == 1);
         }},
        {{"Undo Light Margin Indicators"},
         [] {
             LMI = onOff(SavedLMI);
             codeparams::check(codeparams::W3(), "LMICheck").setValue(LMI == 1);
         }},
        {{"Undo Show Start Stop"},
         [] {
             ShowStartStop = onOff(SavedShowStartStop);
             codeparams::check(codeparams::W3(), "StartStopCheck").setValue(ShowStartStop == 1);
         }},
        {{"Undo Minimize Length"},
         [] {
             codeparams::check(codeparams::W3(), "MinCheck").setValue(SavedMinImizeLength == 1);
             MinImizeLength = onOff(SavedMinImizeLength);
         }},
        {{"Undo Code Font", "Undo Label Font"},
         [] {
             selectFamily(codeparams::popup(codeparams::W3(), "FontMenu"), SavedCodeFont);
             selectFamily(codeparams::popup(codeparams::W3(), "LabelFontMenu"), SavedLabelFont);
         }},
        {{"Undo Show Label"},
         [] {
             codeparams::check(codeparams::W3(), "ShowLabelCheck").setValue(SavedShowLabel == 1);
             ShowLabel = onOff(SavedShowLabel);
         }},
        {{"Undo Overprint", "Undo Grip Amount"},
         [] {
             // Overprint and the grip come back together: the grip kept while
             // overprint was on is the user's, in both directions.
             fw::Window& w3 = codeparams::W3();
             codeparams::check(w3, "OPrintCheck").setValue(SavedOverprintChecked == 1);
             OverprintChecked = SavedOverprintChecked == 1 ? 1 : 0;
             if (MicronText == "1") {
                 codeparams::field(w3, "GripField").setText(fw::StrInteger(SavedGripAmountMM));
                 GripAmountMM = SavedGripAmountMM;
             } else {
                 codeparams::field(w3, "GripField").setText(fw::Format(SavedGripAmountIn, "-0.00"));
                 GripAmountIn = SavedGripAmountIn;
                 GripAmountMM = SavedGripAmountMM;
             }
         }},
        {{"Undo Text 1"},
         [] {
             codeparams::field(codeparams::W3(), "Text1Field").setText(SavedET1);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 1 Check"}, [] { codeparams::check(codeparams::W3(), "ETCheck").setValue(!codeparams::check(codeparams::W3(), "ETCheck").value()); }},
        {{"Undo Text 1 Font"}, [] { selectFamily(codeparams::popup(codeparams::W3(), "TextFontMenu1"), SavedET1Font); }},
        {{"Undo Text 1 Style"}, [] { selectRow(codeparams::popup(codeparams::W3(), "ETStylesMenu1"), SavedET1Style); }},
        {{"Undo Text 1 X Offset"},
         [] {
             codeparams::field(codeparams::W3(), "Offset1x").setText(SavedOff1x);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 1 Y Offset"},
         [] {
             codeparams::field(codeparams::W3(), "Offset1y").setText(SavedOff1y);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 2 X Offset"},
         [] {
             codeparams::field(codeparams::W3(), "Offset2x").setText(SavedOff2x);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 2 Y Offset"},
         [] {
             codeparams::field(codeparams::W3(), "Offset2y").setText(SavedOff2y);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 1 Size"},
         [] {
             codeparams::field(codeparams::W3(), "Size1EditField").setText(SavedET1Size);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 1 Origin"},
         [] {
             fw::Window& w3 = codeparams::W3();
             fw::RadioButton* b[] = {&w3.controlAs<fw::RadioButton>("RadioButton1"), &w3.controlAs<fw::RadioButton>("RadioButton2"), &w3.controlAs<fw::RadioButton>("RadioButton3"), &w3.controlAs<fw::RadioButton>("RadioButton4")};
             if (Orig1Undo >= 1 && Orig1Undo <= 4) b[Orig1Undo - 1]->setValue(true);
         }},
        {{"Undo Text 2 Check"}, [] { codeparams::check(codeparams::W3(), "ET2Check").setValue(!codeparams::check(codeparams::W3(), "ET2Check").value()); }},
        {{"Undo Text 2"},
         [] {
             codeparams::field(codeparams::W3(), "Text2Field").setText(SavedET2);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 2 Font"}, [] { selectFamily(codeparams::popup(codeparams::W3(), "TextFontMenu2"), SavedET2Font); }},
        {{"Undo Text 2 Style"}, [] { selectRow(codeparams::popup(codeparams::W3(), "ETStylesMenu2"), SavedET2Style); }},
        {{"Undo Text 2 Size"},
         [] {
             codeparams::field(codeparams::W3(), "Size2EditField").setText(SavedET2Size);
             WindowHooks::table.extraTextRecords("");
         }},
        {{"Undo Text 2 Origin"},
         [] {
             fw::Window& w3 = codeparams::W3();
             switch (Orig2Undo) {
                 case 5: w3.controlAs<fw::RadioButton>("RadioButton5").setValue(true); break;
                 case 7: w3.controlAs<fw::RadioButton>("RadioButton7").setValue(true); break;
                 case 9: w3.controlAs<fw::RadioButton>("RadioButton9").setValue(true); break;
                 case 10: w3.controlAs<fw::RadioButton>("RadioButton10").setValue(true); break;
                 default: break;
             }
         }},
        {{"Undo Text 1 Rotation"},
         [] {
             state::theDesign.texts.rotation1 = SavedRotation1;
             WindowHooks::table.extraTextRecords("");
             redraw();
         }},
        {{"Undo Text 2 Rotation"},
         [] {
             state::theDesign.texts.rotation2 = SavedRotation2;
             WindowHooks::table.extraTextRecords("");
             redraw();
         }},
        // The palettes name these four edits too; the snapshot keeps their
        // settings so that undoing them restores something.
        {{"Undo App.XtraQZField"},
         [] {
             codeparams::field(codeparams::W2(), "XtraQZField").setText(fw::StrInteger(SavedXtraQZ));
             state::theDesign.options.XtraQZ = SavedXtraQZ;
         }},
        {{"Undo App.BearerField"}, [] { bearerFieldText(codeparams::W2()); }},
        {{"Undo Recommended Bearer"},
         [] {
             fw::Window& w2 = codeparams::W2();
             codeparams::check(w2, "RecBearerCheck").setValue(SavedRecBearer);
             state::theDesign.options.RecBearer = SavedRecBearer;
             // Switching the recommended width on wrote its own width; the
             // width from before the click comes back with the switch.
             bearerFieldText(w2);
         }},
        {{"Undo Hide HRC's"},
         [] {
             theHideHRC = SavedHideHRC;
             codeparams::check(codeparams::W3(), "HideHRCcheck").setValue(SavedHideHRC);
             redraw();
         }},
    };
    // clang-format on
    return table;
}

}  // namespace

namespace Module1 {

void SaveUndo() {
    fw::guard("Module1", "SaveUndo", [] {
        if (!DetectChange || !CodeWindowExists) return;
        fw::Window& cw = codeparams::CW();
        fw::Window& w3 = codeparams::W3();
        SavedCodeData = codeparams::field(cw, "DataField").text();
        SavedMag = mag;
        SavedHeight = myheight;
        SavedHeightInches = MyHeightInches;
        SavedAddonData = codeparams::field(cw, "AddonField").text();
        SavedNarrowBarMM = NarrowBarMM;
        SavedNarrowBarInches = NarrowBarInches;
        SavedRecHeight = RecHeight;
        SavedMicrons = Microns;
        SavedMagOrNarrowBarSelected = MagOrNarrowBarSelected;
        SavedBarHeightSelected = BarHeightSelected;
        SavedRatio = ratio;
        SavedBarColorRow = CurrentBarColorRow;
        SavedBGColorRow = CurrentBGColorRow;
        SavedLMI = LMI;
        SavedShowStartStop = ShowStartStop;
        SavedShortCentreBars = ShortCentreBars;
        SavedShortGuardbars = ShortGuardBars;
        SavedShortAddonbars = ShortAddon;
        SavedBearerBars = BearerBars;
        SavedHguages = Hguages;
        SavedLeftHGuage = LeftHGuage;
        SavedRightHGuage = RightHGuage;
        SavedSpecialCheck = SpecialCheck;
        SavedBarWidAdj = BarWidAdj;
        SavedDevComp = DevComp;
        SavedBWAInches = BWAInches;
        SavedDCInches = DCInches;
        SavedCodeFont = CodeFont;
        SavedLabelFont = LabelFont;
        SavedMinImizeLength = MinImizeLength;
        SavedDataKind = DataKind;
        SavedBCLen = BCLen;
        SavedFixedLengthChecked = FixedLengthChecked;
        SavedVerifyMenuSelection = VerifyMenuSelection;
        SavedShowLabel = ShowLabel;
        SavedGripAmountMM = GripAmountMM;
        SavedGripAmountIn = GripAmountIn;
        SavedOverprintChecked = OverprintChecked;
        SavedET1 = codeparams::field(w3, "Text1Field").text();
        SavedET1Font = text1Font;
        SavedET1Style = codeparams::popup(w3, "ETStylesMenu1").listIndex();
        SavedET1Size = codeparams::field(w3, "Size1EditField").text();
        SavedOff1x = codeparams::field(w3, "Offset1x").text();
        SavedOff1y = codeparams::field(w3, "Offset1y").text();
        SavedTextOrigin1 = Orig1Undo;
        SavedOff2x = codeparams::field(w3, "Offset2x").text();
        SavedOff2y = codeparams::field(w3, "Offset2y").text();
        SavedTextOrigin2 = Orig2Undo;
        SavedRotation1 = state::theDesign.texts.rotation1;
        SavedRotation2 = state::theDesign.texts.rotation2;
        SavedET2 = codeparams::field(w3, "Text2Field").text();
        SavedET2Font = text2Font;
        SavedET2Style = codeparams::popup(w3, "ETStylesMenu2").listIndex();
        SavedET2Size = codeparams::field(w3, "Size2EditField").text();
        SavedXtraQZ = state::theDesign.options.XtraQZ;
        SavedBearAdj = state::theDesign.options.BearAdj;
        SavedBearAdjIn = state::theDesign.options.BearAdjIn;
        SavedRecBearer = state::theDesign.options.RecBearer;
        SavedHideHRC = theHideHRC;

        if (IgnoreEvent)
            IgnoreEvent = false;
        else
            HasSavedFile = false;
        refreshMenu();
    });
}

void RecordUndo(const std::string& editName, bool gesture) {
    fw::guard("Module1", "RecordUndo", [&] {
        // A key is a gesture of its own: a press of the pointer held open on
        // another control (its arrows not left yet) keeps none of it back, and
        // after it the next press of the pointer records again.
        const bool byKey = fw::pressFromKeyboard();
        if (gesture && !OKToRecordForUndo && !byKey) return;
        SaveUndo();
        APP::EditUndoText = "Undo " + editName;
        if (gesture) OKToRecordForUndo = byKey;
        refreshMenu();
    });
}

namespace {
struct Armed {
    std::string name;
    const void* control = nullptr;
};
Armed& armed() {
    static Armed a;
    return a;
}
}  // namespace

void ArmUndo(const std::string& editName, const void* control) { armed() = Armed{editName, control}; }

void CommitArmedUndo(const void* control) {
    Armed& a = armed();
    if (control == nullptr || a.control != control) return;
    const std::string name = a.name;
    a = Armed{};
    // A change the program makes itself (a document, a code type) is no edit.
    if (!DetectChange) return;
    RecordUndo(name);
}

void DisarmUndo(const void* control) {
    if (armed().control == control) armed() = Armed{};
}

void ForgetUndo() {
    armed() = Armed{};
    APP::EditUndoText = kCantUndo;
    refreshMenu();
}

void DoUndo() {
    // The writes of the undo run the controls' change handling; none of them
    // may record itself as an edit.
    armed() = Armed{};
    fw::guard("Module1", "DoUndo", [] {
        for (const Entry& e : entries()) {
            bool match = false;
            for (const std::string& n : e.names) match = match || fw::eq(APP::EditUndoText, n);
            if (!match) continue;
            e.run();
            break;
        }
    });
    // Whatever ran, or failed, nothing is left to undo.
    APP::EditUndoText = kCantUndo;
    refreshMenu();
}

}  // namespace Module1
