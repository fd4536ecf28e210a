// The height group of the Dimensions tab: the recommended-height switch, bar or
// overall height, the height field with its minimum, and the arrows that step by
// 0.5 mm or 0.02 in. Module1::myheight (mm) is the height the layout reads; in
// inches the handlers work on Module1::MyHeightInches and derive the millimetres.

#include <algorithm>
#include <cmath>
#include <string>

#include "state/AppState.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "state/CodeParams.h"
#include "state/DesignLimits.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "render/layouts/LayoutDispatcher.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"
#include "state/CodeVariants.h"
#include "verify/Verify.h"

namespace {

constexpr double kMMPerInch = 25.4;

bool inches(const WindowTwo& w) { return w.MeasUnits.listIndex() != 0; }

// Whether the height field shows the design's own height, in the units shown.
bool showsTheHeight(const WindowTwo& w) {
    const double held = inches(w) ? Module1::myheight / kMMPerInch : Module1::myheight;
    return limits::showsHeld(w.HeightField.text(), held, "#.000");
}

double textHeight() {
    return BarPatternModule::myDesignHeightRoom(BarPatternModule::myDesignPass(verify::passStartNow())) * Module1::mag /
           100;
}

// The height the field shows, in the palette's unit.
void showHeight(WindowTwo& w, double value) {
    const bool before = Module1::NotUnderLocalControl;
    Module1::NotUnderLocalControl = true;
    w.HeightField.setText(fw::Format(value, "#.000"));
    Module1::NotUnderLocalControl = before;
}

// The least height (mm), with the text's height on top when the height is the
// overall one.
double minimumHeight(const WindowTwo& w) {
    // Only an overall height is measured: the measuring run lays the rows of a
    // stacked symbol out again.
    const bool overall = w.HeightMenu.listIndex() != 0;
    const double room =
        overall ? BarPatternModule::myDesignHeightRoom(BarPatternModule::myDesignPass(verify::passStartNow())) : 0.0;
    // A DataBar's least height counts modules of the narrow bar at the
    // magnification, which the width field and a script's question read too.
    if (family::of(Module1::CodeTypeNumber).height == family::Height::DataBarRows)
        Module1::NarrowBarMM = Module1::mag / 100 * Module1::XatNominal;
    return Drawing::leastHeightMM(verify::passStartNow(), overall, room);
}

// The greatest height the arrows reach, in the palette's unit: 4 in (2 in a row
// for the stacked Expanded kinds).
double maximumHeight(const WindowTwo& w) {
    const double perRow = inches(w) ? 2.0 : 50.8;
    const double rows = dimensions::stackedExpanded() ? double(DatabarModule::GlobalNoOfRows) : 2.0;
    return std::min(perRow * rows, inches(w) ? limits::mostHeightInches() : limits::kMostHeightMM);
}

// The profile and the encoder of the row refit for the Expanded kinds: the row
// heights follow the height of a symbol the data can make.
void databarStep() {
    using namespace Module1;
    if (!dimensions::stackedExpanded() && state::codeVariant() != state::Variant::DataBarExpanded) return;
    WindowTwo& w = Window2();
    if (!w.RefitProfile(CodeWindow::instance().DataField.text()).empty()) return;
    w.RefitSegments(WindowTwo::RefitForm::Checking);
    UpdateDBbarHeight(myheight);
}

// On the grid of `step` (a whole number of steps to 1/25000 of the unit).
bool onGrid(double v, double step) {
    const double units = std::round(v * 25000);
    const double grid = std::round(step * 25000);
    return std::fmod(units, grid) == 0;
}

}  // namespace

// ---------------------------------------------------------------- recommended height

bool WindowTwo::RecHeightCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window2.RecHeightCheck", "MouseDown", [this] {
        dimensions::commitTyping(*this);
        Module1::RecordUndo("Recommended Height");
    });
    return false;
}

void WindowTwo::RecHeightCheck_Action() {
    fw::guard("Window2.RecHeightCheck", "Action", [this] {
        using namespace Module1;
        if (RecHeightCheck.value()) {
            RecommendedHeightCheck = "true";
            UpdateCodeHeight();
            RecHeight = true;
            HeightArrows.setEnabled(false);
            HeightField.setEnabled(false);
            CodeWindow* cw = CodeWindow::existing();
            if (cw) cw->IsItOKToEnableDrawButton();
            if (DetectChange) {
                if (family::segmentsAcross(CodeTypeNumber)) {
                    UpdateDBbarHeight(myheight);
                    databarStep();
                }
                if (family::matrixSizeAndShape(CodeTypeNumber)) {
                    DMShapeMenu.setEnabled(true);
                    DMSizeMenu.setEnabled(false);
                }
                HasSavedFile = false;
                if (cw) cw->IsItOKToEnableDrawButton();
                dimensions::redrawByRule(true);
            }
        } else {
            RecHeight = false;
            RecommendedHeightCheck = "false";
            HeightArrows.setEnabled(true);
            HeightField.setEnabled(true);
        }
        // A document being loaded sets the switch as it was saved: that is no edit.
        if (DetectChange) HasSavedFile = false;
    });
}

// ---------------------------------------------------------------- bar or overall height

bool WindowTwo::HeightMenu_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window2.HeightMenu", "MouseDown", [this] {
        dimensions::commitTyping(*this);
        Module1::RecordUndo("Height Menu");
    });
    return false;
}

void WindowTwo::HeightMenu_Change() {
    fw::guard("Window2.HeightMenu", "Change", [this] {
        using namespace Module1;
        const bool empty = HeightField.text().empty();
        double h = myheight;
        APP::HeightMenu_prf = HeightMenu.listIndex();
        if (DetectChange) {
            const bool overall = HeightMenu.listIndex() == 1;
            BarHeightSelected = !overall;
            if (dimensions::stackedExpanded()) {
                if (RecHeightCheck.value()) {
                    UpdateCodeHeight();
                    h = myheight;
                } else {
                    h = overall ? h + textHeight() : h - textHeight();
                }
            } else if (!empty) {
                double bar = h;
                if (FixedHeight)
                    bar = InitialHeight;
                else if (RecHeightCheck.value())
                    bar = ImportBarHeight * mag / 100;
                if (overall) {
                    // The whole nominal layout of the code type at that bar height.
                    h = Drawing::overallHeight(verify::passStartNow(), bar);
                } else {
                    h = FixedHeight || RecHeightCheck.value() ? bar : h - textHeight();
                }
            }
        }
        // Loading a document selects the row it was saved with: no edit.
        if (DetectChange) HasSavedFile = false;
        myheight = h;
        double shown = h;
        if (!Microns) {
            MyHeightInches = h / kMMPerInch;
            shown = MyHeightInches;
        }
        showHeight(*this, shown);
    });
}

// ---------------------------------------------------------------- the field

void WindowTwo::HeightField_GotFocus() {
    fw::guard("Window2.HeightField", "GotFocus", [this] {
        textpalette::fieldUndoOnFocus(&HeightField, "Height");
        textpalette::fieldFocused(HeightField);
        Module1::HeightFieldGotFocus = true;
    });
}

bool WindowTwo::HeightField_KeyDown(int key) {
    return fw::guard<bool>("Window2.HeightField", "KeyDown",
                           [&] {
                               textpalette::fieldUndoOnKey(&HeightField, key);
                               return Module1::myKeydownFilter(HeightField, fw::Chr(key), "");
                           }, false);
}

void WindowTwo::HeightField_TextChange() {
    fw::guard("Window2.HeightField", "TextChange", [this] {
        using namespace Module1;
        if (!NotUnderLocalControl && !showsTheHeight(*this)) {
            const double v = HRCModule::myESR(HeightField.text());
            if (inches(*this)) {
                MyHeightInches = v;
                myheight = kMMPerInch * v;
            } else {
                myheight = v;
            }
            // Values that a load writes are no edit.
            if (DetectChange) HasSavedFile = false;
        }
        APP::HeightField_prf = HeightField.text();
    });
}

void WindowTwo::HeightField_LostFocus() {
    fw::guard("Window2.HeightField", "LostFocus", [this] {
        using namespace Module1;
        // Typing marked the document changed already; a field only looked
        // into changes it only where its height had to be corrected.
        const bool savedBefore = HasSavedFile;
        bool corrected = false;
        if (!NotUnderLocalControl) {
            const bool in = inches(*this);
            double m = minimumHeight(*this);
            if (in) m /= kMMPerInch;
            double v = HRCModule::myESR(HeightField.text());
            // Nor more than the next start reads back from the prefs.
            const double most = in ? limits::mostHeightInches() : limits::kMostHeightMM;
            // A field only looked into shows the design's own height, which
            // stands while the symbol's least allows it: the unit it was typed
            // in judged its limits (500 mm shown in inches is 19.685, and read
            // back it was 499.999 mm).
            const bool kept = textpalette::onlyLookedInto(HeightField) && showsTheHeight(*this) &&
                              !(m > (in ? myheight / kMMPerInch : myheight) + 1e-9);
            if (!kept) {
                if (m > v || v > most) {
                    v = m > v ? m : most;
                    corrected = true;
                    const bool before = NotUnderLocalControl;
                    NotUnderLocalControl = true;
                    HeightField.setText(fw::Format(v, "#.000"));
                    NotUnderLocalControl = before;
                }
                if (in) {
                    MyHeightInches = v;
                    myheight = kMMPerInch * v;
                } else {
                    myheight = v;
                }
            }
            HasSavedFile = savedBefore && !corrected;
        }
        APP::HeightField_prf = HeightField.text();
        if (family::segmentsAcross(CodeTypeNumber)) UpdateDBbarHeight(myheight);
        beeped = 0;
        if (CodeWindow* cw = CodeWindow::existing()) cw->IsItOKToEnableDrawButton();
        // The display shows the height a save would write, as after the arrows.
        dimensions::redrawByRule(true);
        if (!corrected) HasSavedFile = savedBefore;
        HeightFieldGotFocus = false;
    });
}

// ---------------------------------------------------------------- the arrows

void WindowTwo::HeightArrows_MouseExit() {
    fw::guard("Window2.HeightArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

namespace {

enum class Step { Up, Down };

void heightStep(WindowTwo& w, Step dir) {
    using namespace Module1;
    beeped = 0;
    dimensions::armUndoForNewPress(w.HeightArrows);
    RecordUndo("Height Arrows", true);
    dimensions::commitTyping(w);
    NotUnderLocalControl = true;
    const bool in = inches(w);
    if (dir == Step::Up) {
        const double M = maximumHeight(w);
        if (!in && M > myheight) {
            if (M - myheight > 0.5) {
                const double t = 2 * myheight;
                myheight = std::fabs(t - std::round(t)) < 1e-9 ? myheight + 0.5 : std::ceil(t) / 2;
            } else {
                myheight = M;
            }
            w.HeightField.setText(fw::Format(myheight, "#.000"));
            w.HeightField.Refresh();
        } else if (in && M > MyHeightInches) {
            MyHeightInches = onGrid(MyHeightInches, 0.02) ? MyHeightInches + 0.02 : std::ceil(50 * MyHeightInches) / 50;
            MyHeightInches = std::round(MyHeightInches * 1e6) / 1e6;
            w.HeightField.setText(fw::Format(MyHeightInches, "#.000"));
            w.HeightField.Refresh();
            myheight = kMMPerInch * MyHeightInches;
        }
    } else {
        double m = minimumHeight(w);
        if (!in && myheight > m) {
            if (m <= myheight - 0.5) {
                const double t = 2 * myheight;
                myheight = std::fabs(t - std::round(t)) < 1e-9 ? myheight - 0.5 : std::floor(t) / 2;
            } else {
                myheight = m;
            }
            w.HeightField.setText(fw::Format(myheight, "#.000"));
            w.HeightField.Refresh();
        } else if (in) {
            m /= kMMPerInch;
            if (MyHeightInches > m) {
                if (m > MyHeightInches - 0.02)
                    MyHeightInches = m;
                else if (onGrid(MyHeightInches, 0.02))
                    MyHeightInches = std::round((MyHeightInches - 0.02) * 1e6) / 1e6;
                else
                    MyHeightInches = std::floor(50 * MyHeightInches) / 50;
                w.HeightField.setText(fw::Format(MyHeightInches, "#.000"));
                w.HeightField.Refresh();
            }
            myheight = kMMPerInch * MyHeightInches;
        }
    }
    NotUnderLocalControl = false;
    if (family::segmentsAcross(CodeTypeNumber)) {
        UpdateDBbarHeight(myheight);
        databarStep();
    }
    HasSavedFile = false;
    if (CodeWindow* cw = CodeWindow::existing()) cw->IsItOKToEnableDrawButton();
    dimensions::redrawByRule(true);
}

}  // namespace

// From the least height the design takes to the greatest the arrows reach.
fw::UpDownArrows::Range WindowTwo::HeightArrows_Limits() {
    const bool in = inches(*this);
    return {minimumHeight(*this) / (in ? kMMPerInch : 1), maximumHeight(*this), in ? 0.02 : 0.5};
}

void WindowTwo::HeightArrows_Up() {
    fw::guard("Window2.HeightArrows", "Up", [this] { heightStep(*this, Step::Up); });
}

void WindowTwo::HeightArrows_Down() {
    fw::guard("Window2.HeightArrows", "Down", [this] { heightStep(*this, Step::Down); });
}
