// The measurement units of both palettes: millimetres and micrometres, or inches
// and thousandths. Every unit-dependent quantity is held in both units; a change
// computes the member of the new unit from the other, writes every field in the
// new unit with its own number format and relabels the units.

#include <cmath>
#include <string>

#include "state/DesignLimits.h"
#include "state/AppState.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"

namespace {

constexpr double kMMPerInch = 25.4;

// A change of units shows each value in the other unit; it never changes the
// value. The member of the unit now shown is kept where it still gives the
// member held (to the fifteen digits a block stores, or to the whole
// micrometres the drawing reads), and worked out again only where it was left
// behind by a value typed in the other unit. Worked out each time, 1 mm shown
// in inches and back came back as 0.9999999999999999 mm, and 1.234567 thou as
// 1.22 thou.
double inchesKeptOrWorkedOut(double inches, double mm) {
    return limits::sameLength(mm, inches) ? inches : mm / kMMPerInch;
}
double millimetresKeptOrWorkedOut(double mm, double inches) {
    return limits::sameLength(mm, inches) ? mm : inches * kMMPerInch;
}

// Data Matrix draws at its matrix's height, which its height field does not
// show: the field keeps the height the code type before it showed, and the
// block stores that text. A change of units shows it in the other unit (never
// the matrix's height), its inches held to every digit in MyHeightInches, which
// nothing else of such a design reads, and back in millimetres to the digits it
// had: 10 mm shown in inches and back were 20 mm, the matrix's, and three places
// would round a height typed with more.
std::string matrixHeightShown(const std::string& text, bool toInches) {
    using Module1::MyHeightInches;
    const double held = toInches ? MyHeightInches * kMMPerInch : MyHeightInches;
    if (!limits::showsHeld(text, held, "#.000")) MyHeightInches = fw::Val(text) / (toInches ? kMMPerInch : 1);
    if (toInches) return fw::Format(MyHeightInches, "#.000");
    return limits::shownToItsDigits(MyHeightInches * kMMPerInch, "#.000");
}

}  // namespace

bool WindowTwo::MeasUnits_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window2.MeasUnits", "MouseDown", [this] {
        dimensions::commitTyping(*this);
        Module1::RecordUndo("in/mm Menu");
    });
    return false;
}

bool WindowTwo::StaticText11_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return false;
}

void WindowTwo::StaticText11_MouseUp(int x, int y) {
    (void)x;
    (void)y;
}

namespace {

// The bearer width in the units now shown: both widths are kept where the
// inches give the millimetres, the recommended width's among them (4.8 mm
// and its exact inches, or the 0.189 in an earlier build wrote beside them),
// and the width of the units shown worked out again only where one typed in
// the other units left it behind. Set to the pair of the units shown, the
// recommended width of a QR Code chosen while inches were shown kept 0.189
// in millimetres, where the same design made in millimetres held its exact
// inches.
void keepBearerWidth(bool toInches) {
    if (APP::RecBearer && APP::BearAdj != 4.8) APP::BearAdj = 4.8;
    if (limits::bearerWidthGives(APP::BearAdjIn, APP::BearAdj)) return;
    if (toInches)
        APP::BearAdjIn = APP::BearAdj / kMMPerInch;
    else
        APP::BearAdj = limits::bearerWidthMMFromInches(APP::BearAdjIn, APP::BearAdj);
}

}  // namespace

void WindowTwo::MeasUnits_Change() {
    fw::guard("Window2.MeasUnits", "Change", [this] {
        using namespace Module1;
        APP::Window2MeasUnits_prf = MeasUnits.listIndex();
        // A document or the prefs being applied set the row they were saved with:
        // nothing to convert, and no edit.
        if (!DetectChange) return;
        NotUnderLocalControl = true;
        WindowThree* w3 = WindowThree::existing();
        const bool narrowBar = MagMenu.listIndex() == 1;
        const bool matrixHeight = family::heightIsMatrix(CodeTypeNumber);
        if (MeasUnits.listIndex() == 1) {
            if (w3) {
                w3->MeasText.setText("(in)");
                w3->StaticText15.setText("(in)");
                w3->Offset1x.setText(fw::Format(InOff1x, "-0.00"));
                w3->Offset1y.setText(fw::Format(InOff1y, "-0.00"));
                w3->Offset2x.setText(fw::Format(InOff2x, "-0.00"));
                w3->Offset2y.setText(fw::Format(InOff2y, "-0.00"));
            }
            BWAInches = limits::adjustThou(BWAInches, BarWidAdj);
            BWAField.setText(fw::Format(BWAInches, "-0.00"));
            BWAUnitTab.setText("thou");
            HeightStatic.setText("in");
            DCInches = limits::adjustThou(DCInches, DevComp);
            DevCompField.setText(fw::Format(DCInches, "-0.00"));
            DCTab.setText("thou");
            BBTab.setText("in");
            keepBearerWidth(true);
            BearerField.setText(fw::Format(APP::BearAdjIn, "0.000"));
            GripAmountIn = limits::gripThou(GripAmountIn, GripAmountMM);
            if (w3) {
                w3->GripUnitsText.setText("thou");
                w3->GripField.setText(fw::Format(GripAmountIn, "-0.00"));
            }
            if (matrixHeight) {
                HeightField.setText(matrixHeightShown(HeightField.text(), true));
            } else {
                MyHeightInches = inchesKeptOrWorkedOut(MyHeightInches, myheight);
                HeightField.setText(fw::Format(MyHeightInches, "#.000"));
            }
            if (narrowBar) {
                MagOrNBStaticText.setText("in");
                NarrowBarInches = inchesKeptOrWorkedOut(NarrowBarInches, NarrowBarMM);
                MagField.setText(fw::Format(NarrowBarInches, "#.0000"));
            }
            Microns = false;
            MicronText = "0";
        } else {
            if (w3) {
                w3->MeasText.setText("(mm)");
                w3->StaticText15.setText("(mm)");
                w3->Offset1x.setText(fw::Format(ETOff1x, "-0.00"));
                w3->Offset1y.setText(fw::Format(ETOff1y, "-0.00"));
                w3->Offset2x.setText(fw::Format(ETOff2x, "-0.00"));
                w3->Offset2y.setText(fw::Format(ETOff2y, "-0.00"));
            }
            BarWidAdj = limits::adjustMicrons(BWAInches);
            BWAField.setText(fw::StrInteger(BarWidAdj));
            BWAUnitTab.setText("µm");
            HeightStatic.setText("mm");
            DevComp = limits::adjustMicrons(DCInches);
            DevCompField.setText(fw::StrInteger(DevComp));
            DCTab.setText("µm");
            BBTab.setText("mm");
            keepBearerWidth(false);
            BearerField.setText(fw::Format(APP::BearAdj, "0.00"));
            GripAmountMM = limits::gripMicrons(GripAmountIn);
            if (w3) {
                w3->GripUnitsText.setText("µm");
                w3->GripField.setText(fw::StrInteger(GripAmountMM));
            }
            HeightField.setText(matrixHeight ? matrixHeightShown(HeightField.text(), false)
                                             : fw::Format(myheight, "#.000"));
            if (narrowBar) {
                MagOrNBStaticText.setText("mm");
                NarrowBarMM = millimetresKeptOrWorkedOut(NarrowBarMM, NarrowBarInches);
                MagField.setText(fw::Format(NarrowBarMM, "#.00"));
            }
            Microns = true;
            MicronText = "1";
        }
        if (CodeWindow* cw = CodeWindow::existing()) cw->IsItOKToEnableDrawButton();
        dimensions::redrawByRule(true);
        NotUnderLocalControl = false;
        HasSavedFile = false;
    });
}
