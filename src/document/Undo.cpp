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
#include <stdexcept>
#include <string>
#include <vector>

#include "document/DocumentModule.h"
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
#include "state/Families.h"
#include "state/WindowHooks.h"
#include "verify/Verify.h"

namespace {

using WindowHooks::Undone;

const std::string kCantUndo = "Can't Undo";

void refreshMenu() { fw::runMenuEnabling(); }

// The control that shows a setting just restored, set by the windows so that
// its own change handling runs (ui/ShowUndone.cpp). False when it could not
// take the saved value.
bool show(Undone what) {
    if (WindowHooks::table.showUndone == nullptr)
        throw std::logic_error("an undo was asked for in a program without windows");
    return WindowHooks::table.showUndone(what);
}

// The Draw button follows the data; the symbol is redrawn at once for the two
// DataBar kinds that draw only on request, else only when Draw is enabled. The
// display is repainted too, as after a palette edit: the preview must not keep
// showing the symbol of the setting just undone.
void redraw() {
    WindowHooks::table.drawButtonFollowsData();
    WindowHooks::table.verifyAndDrawByRule();
}

int64_t onOff(int64_t saved) { return saved == 1 ? 1 : 0; }

void restoreColorRow(int64_t& current, int64_t saved, Undone off, Undone on) {
    // A colour removed since the snapshot leaves the current row in place.
    if (saved < 0 || saved > Module1::CMYKArray.Ubound1()) return;
    show(off);
    current = saved;
    show(on);
    Module1::RestoreColors();
    redraw();
}

void bearerWidth() {
    show(Undone::BearerWidth);
    // The field reads its text back rounded; the saved widths are the exact ones.
    state::theDesign.options.BearAdj = Module1::SavedBearAdj;
    state::theDesign.options.BearAdjIn = Module1::SavedBearAdjIn;
}

// An extra text's field put back, then its records rebuilt from the controls.
void extraTextField(Undone what) {
    show(what);
    WindowHooks::table.extraTextRecords("");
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
        {{"Undo Bar Color"}, [] { restoreColorRow(CurrentBarColorRow, SavedBarColorRow, Undone::BarColourRowOff, Undone::BarColourRowOn); }},
        {{"Undo Background Color"}, [] { restoreColorRow(CurrentBGColorRow, SavedBGColorRow, Undone::BackgroundColourRowOff, Undone::BackgroundColourRowOn); }},
        {{"Undo Addon Data"}, [] { show(Undone::AddonData); }},
        {{"Undo Bar Code Data"}, [] { show(Undone::CodeData); }},
        {{"Undo Device Compensation"},
         [] {
             DevComp = SavedDevComp;
             DCInches = SavedDCInches;
             show(Undone::DeviceCompensation);
         }},
        {{"Undo Bar Width Adjustment"},
         [] {
             BarWidAdj = SavedBarWidAdj;
             BWAInches = SavedBWAInches;
             show(Undone::BarWidthAdjustment);
         }},
        {{"Undo Check Algorithm"},
         [] {
             if (show(Undone::CheckAlgorithm)) SpecialCheck = SavedSpecialCheck;
         }},
        {{"Undo Check Digit Verification"},
         [] {
             if (show(Undone::CheckDigitVerification)) VerifyMenuSelection = SavedVerifyMenuSelection;
         }},
        {{"Undo Fixed Code Length", "Undo Fixed Length Arrows"},
         [] {
             BCLen = SavedBCLen;
             show(Undone::FixedCodeLength);
         }},
        {{"Undo Fixed Length"},
         [] {
             FixedLengthChecked = SavedFixedLengthChecked;
             show(Undone::FixedLength);
         }},
        {{"Undo Data Kind"},
         [] {
             DataKind = SavedDataKind;
             show(Undone::DataKind);
         }},
        {{"Undo Height Arrows", "Undo Height"},
         [] {
             myheight = SavedHeight;
             MyHeightInches = SavedHeightInches;
             show(Undone::Height);
             redraw();
         }},
        {{"Undo Size Change"},
         [] {
             mag = SavedMag;
             NarrowBarMM = SavedNarrowBarMM;
             NarrowBarInches = SavedNarrowBarInches;
             // The restored values are exact; the field only shows them.
             NotUnderLocalControl = true;
             show(Undone::Size);
             NotUnderLocalControl = false;
             // With the recommended height the size change moved the height too:
             // it goes back with the size, or a save would write the old size
             // with the new size's height.
             if (RecHeight) {
                 myheight = SavedHeight;
                 MyHeightInches = SavedHeightInches;
                 NotUnderLocalControl = true;
                 show(Undone::Height);
                 NotUnderLocalControl = false;
             }
             redraw();
         }},
        {{"Undo Ratio"},
         [] {
             ratio = SavedRatio;
             show(Undone::Ratio);
         }},
        {{"Undo Recommended Height"},
         [] {
             RecHeight = SavedRecHeight;
             show(Undone::RecommendedHeight);
         }},
        {{"Undo in/mm Menu"},
         [] {
             Microns = SavedMicrons;
             show(Undone::Units);
         }},
        {{"Undo Height Menu"},
         [] {
             if (family::noBarHeight(CodeTypeNumber)) return;   // no bar height
             BarHeightSelected = SavedBarHeightSelected;
             show(Undone::HeightMenu);
         }},
        {{"Undo Magnification/Narrow Bar"},
         [] {
             MagOrNarrowBarSelected = SavedMagOrNarrowBarSelected;
             show(Undone::SizeMenu);
         }},
        {{"Undo Bearer Type"},
         [] {
             BearerBars = SavedBearerBars;
             show(Undone::BearerType);
         }},
        {{"Undo Left H Guage"},
         [] {
             LeftHGuage = SavedLeftHGuage;
             show(Undone::LeftGauge);
         }},
        {{"Undo Right H Guage"},
         [] {
             RightHGuage = SavedRightHGuage;
             show(Undone::RightGauge);
         }},
        {{"Undo Short Addon Bars"},
         [] {
             ShortAddon = onOff(SavedShortAddonbars);
             show(Undone::ShortAddonBars);
         }},
        {{"Undo Short Centre Bars"},
         [] {
             ShortCentreBars = onOff(SavedShortCentreBars);
             show(Undone::ShortCentreBars);
         }},
        {{"Undo Short Guard Bars"},
         [] {
             ShortGuardBars = onOff(SavedShortGuardbars);
             show(Undone::ShortGuardBars);
         }},
        {{"Undo H Gauges"},
         [] {
             Hguages = onOff(SavedHguages);
             show(Undone::Gauges);
         }},
        {{"Undo Light Margin Indicators"},
         [] {
             LMI = onOff(SavedLMI);
             show(Undone::LightMarginIndicators);
         }},
        {{"Undo Show Start Stop"},
         [] {
             ShowStartStop = onOff(SavedShowStartStop);
             show(Undone::StartStop);
         }},
        {{"Undo Minimize Length"},
         [] {
             show(Undone::MinimizeLength);
             MinImizeLength = onOff(SavedMinImizeLength);
         }},
        {{"Undo Code Font", "Undo Label Font"}, [] { show(Undone::Fonts); }},
        {{"Undo Show Label"},
         [] {
             show(Undone::ShowLabel);
             ShowLabel = onOff(SavedShowLabel);
         }},
        {{"Undo Overprint", "Undo Grip Amount"},
         [] {
             // Overprint and the grip come back together: the grip kept while
             // overprint was on is the user's, in both directions.
             show(Undone::Overprint);
             OverprintChecked = SavedOverprintChecked == 1 ? 1 : 0;
             if (MicronText == "1") {
                 show(Undone::GripMillimetres);
                 GripAmountMM = SavedGripAmountMM;
             } else {
                 show(Undone::GripInches);
                 GripAmountIn = SavedGripAmountIn;
                 GripAmountMM = SavedGripAmountMM;
             }
         }},
        {{"Undo Text 1"}, [] { extraTextField(Undone::Text1); }},
        {{"Undo Text 1 Check"}, [] { show(Undone::Text1Switch); }},
        {{"Undo Text 1 Font"}, [] { show(Undone::Text1Font); }},
        {{"Undo Text 1 Style"}, [] { show(Undone::Text1Style); }},
        {{"Undo Text 1 X Offset"}, [] { extraTextField(Undone::Text1X); }},
        {{"Undo Text 1 Y Offset"}, [] { extraTextField(Undone::Text1Y); }},
        {{"Undo Text 2 X Offset"}, [] { extraTextField(Undone::Text2X); }},
        {{"Undo Text 2 Y Offset"}, [] { extraTextField(Undone::Text2Y); }},
        {{"Undo Text 1 Size"}, [] { extraTextField(Undone::Text1Size); }},
        {{"Undo Text 1 Origin"}, [] { show(Undone::Text1Origin); }},
        {{"Undo Text 2 Check"}, [] { show(Undone::Text2Switch); }},
        {{"Undo Text 2"}, [] { extraTextField(Undone::Text2); }},
        {{"Undo Text 2 Font"}, [] { show(Undone::Text2Font); }},
        {{"Undo Text 2 Style"}, [] { show(Undone::Text2Style); }},
        {{"Undo Text 2 Size"}, [] { extraTextField(Undone::Text2Size); }},
        {{"Undo Text 2 Origin"}, [] { show(Undone::Text2Origin); }},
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
             show(Undone::ExtraQuietZone);
             state::theDesign.options.XtraQZ = SavedXtraQZ;
         }},
        {{"Undo App.BearerField"}, [] { bearerWidth(); }},
        {{"Undo Recommended Bearer"},
         [] {
             show(Undone::RecommendedBearer);
             state::theDesign.options.RecBearer = SavedRecBearer;
             // Switching the recommended width on wrote its own width; the
             // width from before the click comes back with the switch.
             bearerWidth();
         }},
        {{"Undo Hide HRC's"},
         [] {
             theHideHRC = SavedHideHRC;
             show(Undone::HideText);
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
        // The fields are kept as their text reads, the windows created first as
        // they are by every other snapshot step.
        if (WindowHooks::table.undoFieldTexts == nullptr)
            throw std::logic_error("an undo snapshot was asked for in a program without windows");
        const WindowHooks::UndoFieldTexts shown = WindowHooks::table.undoFieldTexts();
        SavedCodeData = shown.data;
        SavedMag = mag;
        SavedHeight = myheight;
        SavedHeightInches = MyHeightInches;
        SavedAddonData = shown.addon;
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
        SavedET1 = shown.text1;
        SavedET1Font = text1Font;
        SavedET1Style = shown.style1;
        SavedET1Size = shown.size1;
        SavedOff1x = shown.offset1x;
        SavedOff1y = shown.offset1y;
        SavedTextOrigin1 = Orig1Undo;
        SavedOff2x = shown.offset2x;
        SavedOff2y = shown.offset2y;
        SavedTextOrigin2 = Orig2Undo;
        SavedRotation1 = state::theDesign.texts.rotation1;
        SavedRotation2 = state::theDesign.texts.rotation2;
        SavedET2 = shown.text2;
        SavedET2Font = text2Font;
        SavedET2Style = shown.style2;
        SavedET2Size = shown.size2;
        SavedXtraQZ = state::theDesign.options.XtraQZ;
        SavedBearAdj = state::theDesign.options.BearAdj;
        SavedBearAdjIn = state::theDesign.options.BearAdjIn;
        SavedRecBearer = state::theDesign.options.RecBearer;
        SavedHideHRC = theHideHRC;
        auto& undo = state::theSession.undo;
        undo.SavedCodeStyleMenu = shown.codeStyle;
        undo.SavedLabelStyleMenu = shown.labelStyle;
        undo.SavedET1StyleMenu = shown.text1Style;
        undo.SavedET2StyleMenu = shown.text2Style;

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
