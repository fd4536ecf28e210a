// The "Color" tab of the text palette: the colour list with its swatches, the
// Bars and Background choice, the colour table editor's button, the Overprint
// switch and the grip amount. None of these handlers is muted while the program
// sets the controls: they only react to what the user does.
#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "state/DesignLimits.h"
#include "state/Module1.h"
#include "state/CodeParams.h"
#include "document/Undo.h"
#include "ui/MenuLock.h"
#include "document/ColourValues.h"
#include "document/DocumentModule.h"
#include "render/HRCModule.h"
#include "symbols/gs1/AI_Module.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/keyboard/C128Keyboard.h"
#include "ui/SetCMYKWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"
#include "state/CodeVariants.h"

using namespace textpalette;

namespace {

// The grip limits of both units agree: 500 µm is the widest trap, and the
// thousandths of an inch stop at the largest two-place value within it (19.68), so a
// grip typed or stepped in one unit never lands outside the range of the other.
constexpr int64_t kGripLimitMM = 500;
constexpr double kGripLimitIn = 19.68;

bool metricGrip() { return !WindowTwo::exists() || WindowTwo::instance().MeasUnits.listIndex() == 0; }

void expandedRefresh() {
    const std::string& n = Module1::CodeTypeName;
    if (!(state::expandedForm(state::variantOf(n)))) return;
    // The element strings' profile follows the data as typed; the pass that
    // follows encodes the design's data itself.
    AI_Module::myAIProfile(1, CodeWindow::exists() ? CodeWindow::instance().DataField.text() : "");
}

void drawButtonCheck() {
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
}

}  // namespace

// ---------------------------------------------------------------- the colour list

bool WindowThree::ColorTabListBox_CellClick(int64_t row, int column, int x, int y) {
    (void)column;
    (void)x;
    (void)y;
    fw::guard("Window3.ColorTabListBox", "CellClick", [&] {
        using namespace Module1;
        // A click below the last colour names no colour.
        if (row < 0 || row > CMYKArray.Ubound1()) return;
        SaveUndo();
        if (BGRadioButton.value()) APP::EditUndoText = "Undo Background Color";
        if (BarsRadioButton.value()) APP::EditUndoText = "Undo Bar Color";
        GraphicsModule::myEnableMenuItems();
        ColorListRow = row;
        const fw::Color colour = myCMYKScreenColor(row);
        if (BGRadioButton.value()) {
            MyBGColor = colour;
            CurrentBGColorRow = row;
            UpdateCodeHeight();
            if (CodeDrawn == 0) CodeDrawn = 1;
            drawButtonCheck();
            expandedRefresh();
            redrawStep();
        }
        if (BarsRadioButton.value()) {
            myBarColor = colour;
            CurrentBarColorRow = row;
            drawButtonCheck();
            UpdateCodeHeight();
            if (CodeDrawn == 0) CodeDrawn = 1;
            drawButtonCheck();
            expandedRefresh();
            redrawStep();
        }
    });
    return false;
}

bool WindowThree::ColorTabListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column) {
    return fw::guard<bool>("Window3.ColorTabListBox", "CellBackgroundPaint", [&] {
        if (row >= ColorTabListBox.rowCount()) return true;
        const fw::Color grey = ColourValues::cmyColor(0.7, 0.7, 0.7);
        const double W = double(g.Width()), H = double(g.Height());
        static const double kFixed[6][3] = {{1, 1, 1}, {0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
        g.ForeColor = row < 6 ? ColourValues::cmyColor(kFixed[row][0], kFixed[row][1], kFixed[row][2])
                              : (row <= Module1::CMYKArray.Ubound1() ? Module1::myCMYKScreenColor(row) : g.ForeColor);
        if (column % 2 != 1) return true;
        auto frame = [&] {
            g.ForeColor = grey;
            g.DrawRect(1, 1, W - 9, H - 2);
        };
        if (row == 0) {
            g.FillRect(1, 1, W - 8, H - 2);
        } else if (row == 1 || row == 2) {
            g.FillRect(1, 1, W - 10, H);
            frame();
            if (row == 2) {
                g.DrawLine(1, 1, W - 9, H - 2);
                g.DrawLine(1, H - 2, W - 9, 1);
            }
        } else if (row < 6) {
            g.FillRect(1, 1, W - 10, H - 3);
            frame();
        } else {
            g.FillRect(1, 1, W - 9, H - 3);
            frame();
        }
        return true;
    }, false);
}

namespace {

void showColourRow(WindowThree& w, int64_t own, int64_t other) {
    if (own < 0) return;
    fw::ListBox& list = w.ColorTabListBox;
    if (own >= list.rowCount()) return;
    (void)other;  // a list of one selection shows the own row alone
    list.setListIndex(own);
    list.setScrollPosition(own);
}

}  // namespace

void WindowThree::BarsRadioButton_Action() {
    fw::guard("Window3.BarRadioButton", "Action", [this] {
        if (!BarsRadioButton.value()) return;
        showColourRow(*this, Module1::CurrentBarColorRow, Module1::CurrentBGColorRow);
    });
}

void WindowThree::BGRadioButton_Action() {
    fw::guard("Window3.BGRadioButton", "Action", [this] {
        if (BGRadioButton.value()) showColourRow(*this, Module1::CurrentBGColorRow, Module1::CurrentBarColorRow);
        Module1::HasSavedFile = false;
    });
}

void WindowThree::EditCMYKBarColorButton_Action() {
    // The one opening of the colour editor: the colour chosen here, shown in
    // its list and its values alike, the keys on its first stop.
    fw::guard("Window3.EditCMYKBarColorButton", "Action", [] { SetCMYKWindow::OpenForEditing(); });
}

// ---------------------------------------------------------------- overprint

bool WindowThree::OPStaticText_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.OPStaticText", "MouseDown", [] { Module1::RecordUndo("Overprint", true); });
    return false;
}

bool WindowThree::OPrintCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window3.OPRintCheck", "MouseDown", [this] { undoStep(*this, "Overprint"); });
    return false;
}

void WindowThree::OPrintCheck_Action() {
    fw::guard("Window3.OPrintCheck", "Action", [this] {
        // Overprint leaves no room for a trap, so the grip controls rest while it
        // is on; the grip amount itself is kept (the EPS ignores it under
        // overprint), so clearing overprint again brings the user's grip back.
        const bool on = OPrintCheck.value();
        Module1::OverprintChecked = on ? 1 : 0;
        GripStaticText.setEnabled(!on);
        GripField.setEnabled(!on);
        GripArrows.setEnabled(!on);
        GripUnitsText.setEnabled(!on);
        Module1::HasSavedFile = false;
    });
}

// ---------------------------------------------------------------- grip

void WindowThree::GripArrows_MouseExit() {
    fw::guard("Window3.GripArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowThree::GripStep(bool up) {
    using namespace Module1;
    RecordUndo("Grip Amount", true);
    // An edit in progress ends, with its range check, before the step.
    ClearFocus();
    if (metricGrip()) {
        if (up ? GripAmountMM < kGripLimitMM : GripAmountMM > -kGripLimitMM) {
            GripAmountMM += up ? 1 : -1;
            GripField.setText(fw::StrInteger(GripAmountMM));
            GripField.Refresh();
        }
    } else {
        double x = GripAmountIn;
        if (up ? x < kGripLimitIn : x > -kGripLimitIn) {
            // Off the quarter grid, a step goes to the grid line in its own
            // direction: Up never lowers the value, Down never raises it.
            const double q = x * 4;
            if (q != std::floor(q))
                x = (up ? std::ceil(q) : std::floor(q)) / 4;
            else
                x += up ? 0.25 : -0.25;
            if (up && x > kGripLimitIn) x = kGripLimitIn;
            if (!up && x < -kGripLimitIn) x = -kGripLimitIn;
            GripAmountIn = x;
            GripField.setText(fw::Format(x, "-0.00"));
            GripField.Refresh();
            GripAmountIn = x;  // the field reads back its rounded text
            GripAmountMM = limits::gripMicrons(x);
        }
    }
    HasSavedFile = false;
}

fw::UpDownArrows::Range WindowThree::GripArrows_Limits() {
    if (metricGrip()) return {-double(kGripLimitMM), double(kGripLimitMM), 1};
    return {-kGripLimitIn, kGripLimitIn, 0.25};
}

void WindowThree::GripArrows_Up() {
    fw::guard("Window3.GripArrows", "Up", [this] { GripStep(true); });
}

void WindowThree::GripArrows_Down() {
    fw::guard("Window3.GripArrows", "Down", [this] { GripStep(false); });
}

void WindowThree::GripField_GotFocus() {
    fw::guard("Window3.GripField", "GotFocus", [this] {
        // Only the field's value is kept for an undo: looking into the field
        // changes nothing of the document.
        Module1::IgnoreEvent = true;
        undoStep(*this, "Grip Amount", false);
        Module1::IgnoreEvent = false;
        fieldFocused(GripField);
        Module1::GripFieldGotFocus = true;
    });
}

void WindowThree::GripField_TextChange() {
    fw::guard("Window3.GripField", "TextChange", [this] {
        // The grip held, shown to the field's two places (by a change of
        // units, say), is no grip typed: read back, 3.141593 thou became 3.14.
        if (!metricGrip() && limits::showsHeld(GripField.text(), Module1::GripAmountIn, "-0.00")) return;
        const double v = HRCModule::myESR(GripField.text());
        if (metricGrip()) {
            Module1::GripAmountMM = int64_t(std::trunc(v));
            Module1::GripAmountIn = limits::gripThou(Module1::GripAmountIn, Module1::GripAmountMM);
        } else {
            Module1::GripAmountIn = v;
            Module1::GripAmountMM = limits::gripMicrons(v);
        }
        Module1::HasSavedFile = false;
    });
}

void WindowThree::GripField_LostFocus() {
    fw::guard("Window3.GripField", "LostFocus", [this] {
        using namespace Module1;
        beeped = 0;
        auto clamped = [this](const std::string& limit) {
            if (beeped == 0) {
                fw::Beep();
                beeped = 1;
            }
            GripField.setText(limit);
            GripField.SetFocus();
        };
        // A grip only looked into is the design's: 500 micrometres shown in
        // inches are 19.69 thousandths, past the 19.68 a grip typed in them
        // stops at.
        if (onlyLookedInto(GripField)) {
            GripFieldGotFocus = false;
            return;
        }
        if (metricGrip()) {
            if (GripAmountMM > kGripLimitMM) {
                GripAmountMM = kGripLimitMM;
                clamped(fw::StrInteger(kGripLimitMM));
            }
            if (GripAmountMM < -kGripLimitMM) {
                GripAmountMM = -kGripLimitMM;
                clamped(fw::StrInteger(-kGripLimitMM));
            }
            GripAmountIn = limits::gripThou(GripAmountIn, GripAmountMM);
        } else {
            if (GripAmountIn > kGripLimitIn) {
                clamped(fw::Format(kGripLimitIn, "-0.00"));
                GripAmountIn = kGripLimitIn;
            }
            if (GripAmountIn < -kGripLimitIn) {
                clamped(fw::Format(-kGripLimitIn, "-0.00"));
                GripAmountIn = -kGripLimitIn;
            }
            GripAmountMM = limits::gripMicrons(GripAmountIn);
        }
        GripFieldGotFocus = false;
    });
}
