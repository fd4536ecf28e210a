// The Dimensions tab of the settings palette. The size row: the mode menu
// (magnification or narrow-bar width), the value field with its range check,
// and the arrows that step to the next round value; magnification, the width in
// millimetres and the width in inches always describe one size (XatNominal is
// the narrow bar at 100 %). The wide-to-narrow ratio: its field and its arrows
// in steps of a tenth.

#include <chrono>
#include <cmath>
#include <string>

#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/CodeParams.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"
#include "state/CodeVariants.h"
#include "ui/Redraw.h"

namespace dimensions {

bool stackedExpanded() { return state::stackedExpanded(state::codeVariant()); }

void verifyAndDraw(bool refresh) {
    ui::installHosts();
    if (BarPatternModule::g_g) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    if (refresh) codeWindowPreviewHost().RefreshDisplay();
}

bool redrawByRule(bool refresh) {
    if (!stackedExpanded() && !(CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled())) return false;
    verifyAndDraw(refresh);
    return true;
}

void armUndoForNewPress(const fw::UpDownArrows& arrows) {
    static const fw::UpDownArrows* lastArrows = nullptr;
    static std::chrono::steady_clock::time_point last;
    const auto now = std::chrono::steady_clock::now();
    if (&arrows != lastArrows || now - last > std::chrono::milliseconds(arrows.repeatDelayMs + 100))
        Module1::OKToRecordForUndo = true;
    lastArrows = &arrows;
    last = now;
}

void commitTyping(WindowTwo& w) {
    w.ClearFocus();
    if (CodeWindow::exists()) CodeWindow::instance().ClearFocus();
}

}  // namespace dimensions

namespace {

constexpr double kMMPerInch = 25.4;

bool magnificationMode() { return fw::eq(Module1::MagOrNarrowBarSelected, "0"); }

using dimensions::armUndoForNewPress;
using dimensions::verifyAndDraw;

void redraw() { verifyAndDraw(true); }

void redrawWhenDrawable(bool refresh) { dimensions::redrawByRule(refresh); }

// Widths from the magnification.
void widthsFromMag() {
    Module1::NarrowBarMM = Module1::mag / 100 * Module1::XatNominal;
    Module1::NarrowBarInches = Module1::mag / 100 * Module1::XatNominal / kMMPerInch;
}

double magFromWidth() {
    return Module1::XatNominal > 0 ? Module1::NarrowBarMM / Module1::XatNominal * 100 : Module1::mag;
}

}  // namespace

bool WindowTwo::MagMenu_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    fw::guard("Window2.MagMenu", "MouseDown", [] { Module1::RecordUndo("Magnification/Narrow Bar"); });
    return false;  // the menu opens as usual
}

void WindowTwo::MagMenu_Change() {
    fw::guard("Window2.MagMenu", "Change", [this] {
        // A program step that selects the row (a document, the code type, undo)
        // changes nothing of the document.
        if (!Module1::DetectChange) return;
        Module1::NotUnderLocalControl = true;
        if (MagMenu.listIndex() == 1) {
            Module1::MagOrNarrowBarSelected = "1";
            widthsFromMag();
            if (MeasUnits.listIndex() == 1) {
                MagOrNBStaticText.setText("in");
                MagField.setText(fw::Format(Module1::NarrowBarInches, "#.0000"));
            } else {
                MagOrNBStaticText.setText("mm");
                MagField.setText(fw::Format(Module1::NarrowBarMM, "#.00"));
            }
        } else {
            Module1::MagOrNarrowBarSelected = "0";
            MagOrNBStaticText.setText("%");
            MagField.setText(fw::Format(Module1::mag, "#.0"));
        }
        Module1::NotUnderLocalControl = false;
        Module1::HasSavedFile = false;
    });
}

// The size the field shows and the mask it is shown with.
double shownSize(const WindowTwo& w, const char** mask) {
    if (w.MagMenu.listIndex() != 1) return *mask = "#.0", Module1::mag;
    if (w.MeasUnits.listIndex() == 1) return *mask = "#.0000", Module1::NarrowBarInches;
    return *mask = "#.00", Module1::NarrowBarMM;
}

void WindowTwo::MagField_TextChange() {
    fw::guard("Window2.MagField", "TextChange", [this] {
        if (!Module1::DetectChange || Module1::NotUnderLocalControl) return;
        const char* mask = nullptr;
        const double held = shownSize(*this, &mask);
        if (limits::showsHeld(MagField.text(), held, mask)) {
            // The size held, shown in another form: the others follow it.
            if (magnificationMode())
                widthsFromMag();
            else
                Module1::mag = magFromWidth();
            Module1::HasSavedFile = false;
            return;
        }
        const double v = HRCModule::myESR(MagField.text());
        if (magnificationMode()) {
            Module1::mag = v;
            widthsFromMag();
        } else if (MeasUnits.listIndex() == 1) {
            Module1::NarrowBarInches = v;
            Module1::NarrowBarMM = kMMPerInch * Module1::NarrowBarInches;
            Module1::mag = magFromWidth();
        } else {
            Module1::NarrowBarMM = v;
            Module1::NarrowBarInches = Module1::NarrowBarMM / kMMPerInch;
            Module1::mag = magFromWidth();
        }
        Module1::HasSavedFile = false;
    });
}

void WindowTwo::MagField_GotFocus() {
    fw::guard("Window2.MagField", "GotFocus", [this] {
        textpalette::fieldUndoOnFocus(&MagField, "Size Change");
        textpalette::fieldFocused(MagField);
        Module1::MagFieldGotFocus = true;
    });
}

bool WindowTwo::MagField_KeyDown(int key) {
    return fw::guard<bool>("Window2.MagField", "KeyDown",
                           [&] {
                               textpalette::fieldUndoOnKey(&MagField, key);
                               return Module1::myKeydownFilter(MagField, fw::Chr(key), "");
                           }, false);
}

void WindowTwo::MagField_LostFocus() {
    fw::guard("Window2.MagField", "LostFocus", [this] {
        using namespace Module1;
        beeped = 0;
        // A field only looked into stays as the document has it: the value is
        // written back in its usual form, which is no change of the document.
        const bool savedBefore = HasSavedFile;
        bool corrected = false;
        const char* mask = nullptr;
        const double held = shownSize(*this, &mask);
        const bool kept = textpalette::onlyLookedInto(MagField) && limits::showsHeld(MagField.text(), held, mask);
        const double v = HRCModule::myESR(MagField.text());
        const bool inches = MeasUnits.listIndex() == 1;
        if (kept) {
            // The size the design has, as the field shows it.
        } else if (magnificationMode()) {
            mag = v;
        } else if (inches) {
            NarrowBarInches = v;
            NarrowBarMM = kMMPerInch * v;
            mag = magFromWidth();
        } else {
            NarrowBarMM = v;
            NarrowBarInches = v / kMMPerInch;
            mag = magFromWidth();
        }
        auto shownValue = [&] {
            if (magnificationMode()) return mag;
            return inches ? NarrowBarInches : NarrowBarMM;
        };
        auto clampMag = [&](double limit) {
            corrected = true;
            mag = limit;
            widthsFromMag();
            if (beeped != 1) fw::Beep();
            beeped = 1;
            MagField.setText(fw::Str(shownValue()));
            MagField.SetFocus();
        };
        // The limits are the code type's within what the next start reads back.
        const limits::SizeLimits size = sizeLimits();
        if (limits::above(mag, size.mostMag)) clampMag(size.mostMag);
        if (limits::below(mag, size.leastMag)) clampMag(size.leastMag);
        if (!magnificationMode()) {
            // The limit is written in the general form, not rounded to the
            // field's usual places: read back, it must stay within the limit
            // (1.016 mm shown as "1.02" would store a width past MaxX).
            auto clampWidth = [&](double limit) {
                corrected = true;
                MagField.setText(fw::Str(inches ? limit / kMMPerInch : limit));
                NarrowBarMM = limit;
                NarrowBarInches = NarrowBarMM / kMMPerInch;
                mag = magFromWidth();
            };
            if (limits::above(NarrowBarMM, size.mostBarMM)) clampWidth(size.mostBarMM);
            if (limits::below(NarrowBarMM, size.leastBarMM)) clampWidth(size.leastBarMM);
        }
        if (!kept || corrected) MagField.setText(fw::Str(shownValue()));
        UpdateCodeHeight();
        if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
        if (family::segmentsAcross(CodeTypeNumber)) UpdateDBbarHeight(myheight);
        redrawWhenDrawable(true);
        // A correction is a change of the document, an untouched field none.
        HasSavedFile = corrected ? false : savedBefore;
        MagFieldGotFocus = false;
    });
}

namespace {

enum class Step { Up, Down };

void magStep(WindowTwo& w, Step dir) {
    using namespace Module1;
    beeped = 0;
    armUndoForNewPress(w.MagArrows);
    Module1::RecordUndo("Size Change", true);
    // A value being typed anywhere is committed first.
    w.ClearFocus();
    if (CodeWindow::exists()) CodeWindow::instance().ClearFocus();
    NarrowBarMM = mag / 100 * XatNominal;
    const bool up = dir == Step::Up;
    const limits::SizeLimits size = sizeLimits();
    if (magnificationMode()) {
        if (up ? mag < size.mostMag : mag > size.leastMag) {
            const double q = mag / 5;
            double v;
            if (up)
                v = q != std::ceil(q) ? std::ceil(q) * 5 : mag + 5;
            else
                v = q != std::floor(q) ? std::floor(q) * 5 : mag - 5;
            v = std::round(v * 10) / 10;
            if (up && v > size.mostMag) v = size.mostMag;
            if (!up && v < size.leastMag) v = size.leastMag;
            w.MagField.setText(fw::Format(v, "#.0"));
            mag = v;
            UpdateCodeHeight();
        }
        widthsFromMag();
    } else if (Microns) {
        if (up ? size.mostBarMM > NarrowBarMM : NarrowBarMM > size.leastBarMM) {
            const double t = 20 * NarrowBarMM;
            double v;
            if (up)
                v = std::ceil(t) - t > 0.00001 ? std::ceil(t) / 20 : NarrowBarMM + 0.05;
            else
                v = t - std::floor(t) > 0.00001 ? std::floor(t) / 20 : NarrowBarMM - 0.05;
            v = std::round(v * 100) / 100;
            if (up && v > size.mostBarMM) v = size.mostBarMM;
            if (!up && v < size.leastBarMM) v = size.leastBarMM;
            w.MagField.setText(fw::Format(v, "#.00"));
            NarrowBarMM = v;
            NarrowBarInches = NarrowBarMM / kMMPerInch;
            mag = magFromWidth();
            UpdateCodeHeight();
        }
    } else {
        if (up ? size.mostBarMM > kMMPerInch * NarrowBarInches : kMMPerInch * NarrowBarInches > size.leastBarMM) {
            const double t = 400 * NarrowBarInches;
            double v;
            if (up)
                v = fw::Str(t) != fw::Str(std::ceil(t)) ? std::ceil(t) / 400 : NarrowBarInches + 0.0025;
            else
                v = fw::Str(t) != fw::Str(std::floor(t)) ? std::floor(t) / 400 : NarrowBarInches - 0.0025;
            if (up && kMMPerInch * v > size.mostBarMM) v = size.mostBarMM / kMMPerInch;
            if (!up && kMMPerInch * v < size.leastBarMM) v = size.leastBarMM / kMMPerInch;
            w.MagField.setText(fw::Format(v, "#.0000"));
            NarrowBarInches = v;
            NarrowBarMM = kMMPerInch * NarrowBarInches;
            mag = magFromWidth();
            UpdateCodeHeight();
        }
    }

    // DataBar heights and rows follow every click, stepped or not.
    if (family::segmentsAcross(CodeTypeNumber)) UpdateDBbarHeight(myheight);
    CodeWindow& cw = CodeWindow::instance();
    const bool stacked = dimensions::stackedExpanded();
    bool sound = false;
    if (stacked || state::codeVariant() == state::Variant::DataBarExpanded) {
        sound = w.RefitProfile(cw.DataField.text()).empty();
        if (sound) UpdateDBbarHeight(myheight);
    }
    HasSavedFile = false;
    cw.IsItOKToEnableDrawButton();
    // Data that fail the profile are drawn as the error report, without a refit.
    if (stacked && sound) w.DBRowRefit(WindowTwo::RefitForm::Shrinking, cw.DataField.text(), nullptr, true);
    redraw();
}

}  // namespace

void WindowTwo::MagArrows_Up() {
    fw::guard("Window2.MagArrows", "Up", [this] { magStep(*this, Step::Up); });
}

void WindowTwo::MagArrows_Down() {
    fw::guard("Window2.MagArrows", "Down", [this] { magStep(*this, Step::Down); });
}

// The arrows keep the size within the code type's limits, in what the field shows.
fw::UpDownArrows::Range WindowTwo::MagArrows_Limits() {
    const limits::SizeLimits size = Module1::sizeLimits();
    if (magnificationMode()) return {size.leastMag, size.mostMag, 5};
    if (Module1::Microns) return {size.leastBarMM, size.mostBarMM, 0.05};
    return {size.leastBarMM / kMMPerInch, size.mostBarMM / kMMPerInch, 0.0025};
}

void WindowTwo::MagArrows_MouseExit() {
    fw::guard("Window2.MagArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

// ---------------------------------------------------------------- ratio

void WindowTwo::WNField_GotFocus() {
    fw::guard("Window2.WNField", "GotFocus", [this] {
        textpalette::fieldUndoOnFocus(&WNField, "Ratio");
        Module1::WNFieldGotFocus = true;
    });
}

bool WindowTwo::WNField_KeyDown(int key) {
    return fw::guard<bool>("Window2.WNField", "KeyDown",
                           [&] {
                               textpalette::fieldUndoOnKey(&WNField, key);
                               return Module1::myKeydownFilter(WNField, fw::Chr(key), "");
                           }, false);
}

void WindowTwo::WNField_TextChange() {
    fw::guard("Window2.WNField", "TextChange", [this] {
        // Whoever writes the field, the ratio is what it shows; only the user's
        // edits make the document changed.
        Module1::ratio = HRCModule::myESR(WNField.text());
        if (Module1::DetectChange) Module1::HasSavedFile = false;
    });
}

void WindowTwo::WNField_LostFocus() {
    fw::guard("Window2.WNField", "LostFocus", [this] {
        using namespace Module1;
        beeped = 0;
        // Only a corrected ratio changes the document here (typing did already).
        const bool savedBefore = HasSavedFile;
        bool corrected = false;
        auto clamp = [&](double limit) {
            corrected = true;
            ratio = limit;
            if (beeped == 0) fw::Beep();
            beeped = 1;
            WNField.setText(fw::Str(ratio));
            WNField.SetFocus();
        };
        if (ratio > UpperRatioLimit) clamp(UpperRatioLimit);
        if (ratio < LowerRatioLimit) clamp(LowerRatioLimit);
        CodeWindow::instance().IsItOKToEnableDrawButton();
        // The display shows the ratio a save would write, as after the arrows.
        redrawWhenDrawable(true);
        if (!corrected) HasSavedFile = savedBefore;
        WNFieldGotFocus = false;
    });
}

namespace {

void ratioStep(WindowTwo& w, Step dir) {
    using namespace Module1;
    w.ClearFocus();
    beeped = 0;
    armUndoForNewPress(w.RatioArrows);
    RecordUndo("Ratio", true);
    w.ClearFocus();
    const bool up = dir == Step::Up;
    if (up ? ratio < UpperRatioLimit : ratio > LowerRatioLimit) {
        ratio = std::round((ratio + (up ? 0.1 : -0.1)) * 10) / 10;
        w.WNField.setText(fw::Str(ratio));
    }
    HasSavedFile = false;
    CodeWindow::instance().IsItOKToEnableDrawButton();
    redrawWhenDrawable(true);
}

}  // namespace

void WindowTwo::RatioArrows_Up() {
    fw::guard("Window2.RatioArrows", "Up", [this] { ratioStep(*this, Step::Up); });
}

void WindowTwo::RatioArrows_Down() {
    fw::guard("Window2.RatioArrows", "Down", [this] { ratioStep(*this, Step::Down); });
}

fw::UpDownArrows::Range WindowTwo::RatioArrows_Limits() {
    return {Module1::LowerRatioLimit, Module1::UpperRatioLimit, 0.1};
}

void WindowTwo::RatioArrows_MouseExit() {
    fw::guard("Window2.RatioArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowTwo::ConnectDimensionEvents() {
    DBExpSkdRowsField.LostFocus = [this]() { DBExpSkdRowsField_LostFocus(); };
}
