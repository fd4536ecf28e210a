// The Adjustment tab of the settings palette: the bar width adjustment and the
// device compensation (micrometres, or thousandths of an inch), the extra quiet
// zone (narrow-bar widths) and the bearer bar width (millimetres or inches) with
// its recommended-width switch.
//
// A field stores what is typed at every change and is brought into its limits
// when it loses the focus; the arrows step only inside the limits and never
// past them. Every edit that changes a value can be undone.

#include <cmath>
#include <string>

#include "state/AppState.h"
#include "document/DocumentModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/CodeParams.h"
#include "state/DesignLimits.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/Redraw.h"
#include "ui/WindowThree_Steps.h"
#include "ui/WindowTwo.h"
#include "ui/WindowTwo_Dimensions.h"

namespace {

constexpr double kMMPerInch = 25.4;

bool inInches(const WindowTwo& w) { return w.MeasUnits.listIndex() != 0; }

void drawButtonRule() {
    if (CodeWindow::exists()) CodeWindow::instance().IsItOKToEnableDrawButton();
}

void beepOnce() {
    if (Module1::beeped == 0) fw::Beep();
    Module1::beeped = 1;
}

// ---------------------------------------------------------------- bar width adjustment, device compensation

// The drawing reads the micrometre value, so the micrometre limit governs: in
// thou the limit is the largest value of the field's two places that stays
// within it (11.81 thou, 300 µm), and a thou value is clamped by what it comes
// to in micrometres.
constexpr int64_t kAdjustLimitMicrons = limits::kAdjustMicrons;
const double kAdjustLimitThou = limits::adjustLimitThou();

int64_t thouToMicrons(double thou) { return int64_t(fw::Round(kMMPerInch * thou)); }

struct Adjustment {
    int64_t& microns;
    double& thou;
    fw::TextField& field;
    bool& focusFlag;
    const char* undoName;
};

Adjustment barWidthAdjustment(WindowTwo& w) {
    return {Module1::BarWidAdj, Module1::BWAInches, w.BWAField, Module1::BWAFieldGotFocus, "Bar Width Adjustment"};
}

Adjustment deviceCompensation(WindowTwo& w) {
    return {Module1::DevComp, Module1::DCInches, w.DevCompField, Module1::DevCompFieldGotFocus, "Device Compensation"};
}

void adjustmentStep(WindowTwo& w, const Adjustment& a, bool up) {
    // A value being typed is validated (and drawn) first, with the value before the step.
    w.ClearFocus();
    if (!inInches(w)) {
        int64_t next = a.microns;
        if (up && a.microns < kAdjustLimitMicrons) next = a.microns + 1;
        if (!up && a.microns > -kAdjustLimitMicrons) next = a.microns - 1;
        if (next != a.microns) {
            Module1::RecordUndo(a.undoName, true);
            a.microns = next;
            a.thou = limits::adjustThou(a.thou, next);
            a.field.setText(fw::StrInteger(next));
            a.field.Refresh();
        }
    } else {
        const double v = a.thou;
        double next = v;
        const double q = v * 4;
        if (up && v < kAdjustLimitThou) {
            next = q != std::floor(q) ? std::ceil(q) / 4 : v + 0.25;
            if (thouToMicrons(next) > kAdjustLimitMicrons) next = kAdjustLimitThou;
        }
        if (!up && v > -kAdjustLimitThou) {
            next = q != std::floor(q) ? std::floor(q) / 4 : v - 0.25;
            if (thouToMicrons(next) < -kAdjustLimitMicrons) next = -kAdjustLimitThou;
        }
        if (next != v) {
            Module1::RecordUndo(a.undoName, true);
            a.thou = next;
            a.field.setText(fw::Format(next, "-0.00"));
            a.field.Refresh();
        }
        a.microns = thouToMicrons(a.thou);
    }
    if (Module1::DetectChange) Module1::HasSavedFile = false;
}

fw::UpDownArrows::Range adjustmentLimits(const WindowTwo& w) {
    if (!inInches(w)) return {-double(kAdjustLimitMicrons), double(kAdjustLimitMicrons), 1};
    return {-kAdjustLimitThou, kAdjustLimitThou, 0.25};
}

void adjustmentTyped(WindowTwo& w, const Adjustment& a) {
    // A document, the prefs or undo set all four values exactly and write the
    // field only to show them: read back, the shown text would round them.
    if (!Module1::DetectChange) return;
    // Nor is the value held, shown to the field's two places (by a change of
    // units, say), typed: read back, 1.234567 thou became 1.23.
    if (inInches(w) && limits::showsHeld(a.field.text(), a.thou, "-0.00")) return;
    const double n = HRCModule::myESR(a.field.text());
    if (!inInches(w)) {
        const int64_t v = int64_t(std::trunc(n));
        if (v != a.microns) Module1::CommitArmedUndo(&a.field);
        a.microns = v;
        a.thou = limits::adjustThou(a.thou, v);
    } else {
        if (n != a.thou) Module1::CommitArmedUndo(&a.field);
        a.thou = n;
        a.microns = thouToMicrons(n);
    }
    Module1::HasSavedFile = false;
}

void adjustmentLeft(WindowTwo& w, const Adjustment& a) {
    Module1::DisarmUndo(&a.field);
    Module1::beeped = 0;
    bool clamped = false;
    std::string shown;
    // A value only looked into is the design's, in the unit it was typed in: a
    // document's 12 thou, drawn at 300 µm, is no 11.81 typed.
    const bool lookedInto = textpalette::onlyLookedInto(a.field);
    if (!lookedInto && !inInches(w)) {
        if (a.microns > kAdjustLimitMicrons) a.microns = kAdjustLimitMicrons, clamped = true;
        if (a.microns < -kAdjustLimitMicrons) a.microns = -kAdjustLimitMicrons, clamped = true;
        a.thou = limits::adjustThou(a.thou, a.microns);
        shown = fw::StrInteger(a.microns);
    } else if (!lookedInto) {
        if (thouToMicrons(a.thou) > kAdjustLimitMicrons) a.thou = kAdjustLimitThou, clamped = true;
        if (thouToMicrons(a.thou) < -kAdjustLimitMicrons) a.thou = -kAdjustLimitThou, clamped = true;
        a.microns = thouToMicrons(a.thou);
        shown = fw::Format(a.thou, "-0.00");
    }
    if (clamped) {
        beepOnce();
        a.field.setText(shown);
        a.field.SetFocus();
    }
    drawButtonRule();
    ui::VerifyAndDrawByRule();
    // A clamp gave the field the focus back: Select All still finds it.
    a.focusFlag = a.field.hasFocus();
}

void adjustmentFocused(const Adjustment& a) {
    Module1::ArmUndo(a.undoName, &a.field);
    textpalette::fieldFocused(a.field);
    a.focusFlag = true;
}

// ---------------------------------------------------------------- bearer bar width

constexpr double kBearerMinMM = 1, kBearerMaxMM = 8;
constexpr double kBearerMinIn = 0.04, kBearerMaxIn = 0.315;

// Whether the value, written with the mask, reads back as the whole number
// beside it: the grid test of the arrows, judged on the texts as shown.
bool sameWhenWritten(double v, double whole, const char* mask) {
    return fw::Val(fw::Format(v, mask)) == fw::Val(fw::Format(whole, mask));
}

void bearerFieldShows(WindowTwo& w) {
    w.BearerField.setText(inInches(w) ? fw::Format(APP::BearAdjIn, "#.000") : fw::Format(APP::BearAdj, "#.00"));
}

}  // namespace

// ---------------------------------------------------------------- bar width adjustment

void WindowTwo::BarWidAdjArrows_MouseExit() {
    fw::guard("Window2.BarWidAdjArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

fw::UpDownArrows::Range WindowTwo::BarWidAdjArrows_Limits() { return adjustmentLimits(*this); }

void WindowTwo::BarWidAdjArrows_Up() {
    fw::guard("Window2.BarWidAdjArrows", "Up", [this] { adjustmentStep(*this, barWidthAdjustment(*this), true); });
}

void WindowTwo::BarWidAdjArrows_Down() {
    fw::guard("Window2.BarWidAdjArrows", "Down", [this] { adjustmentStep(*this, barWidthAdjustment(*this), false); });
}

void WindowTwo::BWAField_GotFocus() {
    fw::guard("Window2.BWAField", "GotFocus", [this] { adjustmentFocused(barWidthAdjustment(*this)); });
}

bool WindowTwo::BWAField_KeyDown(int key) {
    return fw::guard<bool>("Window2.BWAField", "KeyDown",
                           [&] { return Module1::myKeydownFilter(BWAField, fw::Chr(key), "-"); }, false);
}

void WindowTwo::BWAField_TextChange() {
    fw::guard("Window2.BWAField", "TextChange", [this] { adjustmentTyped(*this, barWidthAdjustment(*this)); });
}

void WindowTwo::BWAField_LostFocus() {
    fw::guard("Window2.BWAField", "LostFocus", [this] { adjustmentLeft(*this, barWidthAdjustment(*this)); });
}

// ---------------------------------------------------------------- device compensation

void WindowTwo::DevCompArrows_MouseExit() {
    fw::guard("Window2.DevCompArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

fw::UpDownArrows::Range WindowTwo::DevCompArrows_Limits() { return adjustmentLimits(*this); }

void WindowTwo::DevCompArrows_Up() {
    fw::guard("Window2.DevCompArrows", "Up", [this] { adjustmentStep(*this, deviceCompensation(*this), true); });
}

void WindowTwo::DevCompArrows_Down() {
    fw::guard("Window2.DevCompArrows", "Down", [this] { adjustmentStep(*this, deviceCompensation(*this), false); });
}

void WindowTwo::DevCompField_MouseExit() {
    fw::guard("Window2.DevCompField", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowTwo::DevCompField_GotFocus() {
    fw::guard("Window2.DevCompField", "GotFocus", [this] { adjustmentFocused(deviceCompensation(*this)); });
}

bool WindowTwo::DevCompField_KeyDown(int key) {
    return fw::guard<bool>("Window2.DevCompField", "KeyDown",
                           [&] { return Module1::myKeydownFilter(DevCompField, fw::Chr(key), "-"); }, false);
}

void WindowTwo::DevCompField_TextChange() {
    fw::guard("Window2.DevCompField", "TextChange", [this] { adjustmentTyped(*this, deviceCompensation(*this)); });
}

void WindowTwo::DevCompField_LostFocus() {
    fw::guard("Window2.DevCompField", "LostFocus", [this] { adjustmentLeft(*this, deviceCompensation(*this)); });
}

// ---------------------------------------------------------------- extra quiet zone

void WindowTwo::XtraQZArrows_MouseExit() {
    fw::guard("Window2.App.XtraQZArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

namespace {

constexpr int64_t kMostQuietZone = 10;

void quietZoneStep(WindowTwo& w, bool up) {
    w.ClearFocus();
    const int64_t z = APP::XtraQZ;
    int64_t next = z;
    if (up && z < kMostQuietZone) next = z + 1;
    if (!up && z > 0) next = z - 1;
    if (next != z) {
        // The arrows' step is undone as the field's edit is.
        Module1::RecordUndo("App.XtraQZField", true);
        APP::XtraQZ = next;
        w.XtraQZField.setText(fw::StrInteger(next));
        w.XtraQZField.Refresh();
    }
    if (Module1::DetectChange) Module1::HasSavedFile = false;
    drawButtonRule();
    ui::VerifyAndDrawByRule();
}

}  // namespace

fw::UpDownArrows::Range WindowTwo::XtraQZArrows_Limits() { return {0, double(kMostQuietZone), 1}; }

void WindowTwo::XtraQZArrows_Up() {
    fw::guard("Window2.App.XtraQZArrows", "Up", [this] { quietZoneStep(*this, true); });
}

void WindowTwo::XtraQZArrows_Down() {
    fw::guard("Window2.App.XtraQZArrows", "Down", [this] { quietZoneStep(*this, false); });
}

void WindowTwo::XtraQZField_MouseExit() {
    fw::guard("Window2.App.XtraQZField", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowTwo::XtraQZField_GotFocus() {
    fw::guard("Window2.App.XtraQZField", "GotFocus", [this] { Module1::ArmUndo("App.XtraQZField", &XtraQZField); });
}

bool WindowTwo::XtraQZField_KeyDown(int key) {
    return fw::guard<bool>("Window2.App.XtraQZField", "KeyDown",
                           [&] { return Module1::myKeydownFilter(XtraQZField, fw::Chr(key), ""); }, false);
}

void WindowTwo::XtraQZField_TextChange() {
    fw::guard("Window2.App.XtraQZField", "TextChange", [this] {
        const int64_t zone = int64_t(std::trunc(HRCModule::myESR(XtraQZField.text())));
        // Only a change of the zone is an edit. The palette writes the current zone
        // into the field when it opens, and loads write it while change detection is
        // off: neither may make a saved document look unsaved.
        if (zone != APP::XtraQZ) {
            Module1::CommitArmedUndo(&XtraQZField);
            if (Module1::DetectChange) Module1::HasSavedFile = false;
        }
        APP::XtraQZ = zone;
    });
}

void WindowTwo::XtraQZField_LostFocus() {
    fw::guard("Window2.App.XtraQZField", "LostFocus", [this] {
        Module1::DisarmUndo(&XtraQZField);
        Module1::beeped = 0;
        auto clamp = [this](int64_t limit) {
            APP::XtraQZ = limit;
            beepOnce();
            XtraQZField.setText(fw::StrInteger(limit));
            XtraQZField.SetFocus();
        };
        if (APP::XtraQZ > 10) clamp(10);
        if (APP::XtraQZ < 0) clamp(0);
    });
}

// ---------------------------------------------------------------- bearer bar width

void WindowTwo::BearerField_MouseExit() {
    fw::guard("Window2.App.BearerField", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

void WindowTwo::BearerField_GotFocus() {
    fw::guard("Window2.App.BearerField", "GotFocus", [this] {
        Module1::ArmUndo("App.BearerField", &BearerField);
        textpalette::fieldFocused(BearerField);
    });
}

bool WindowTwo::BearerField_KeyDown(int key) {
    return fw::guard<bool>("Window2.App.BearerField", "KeyDown",
                           [&] { return Module1::myKeydownFilter(BearerField, fw::Chr(key), ""); }, false);
}

void WindowTwo::BearerField_TextChange() {
    fw::guard("Window2.App.BearerField", "TextChange", [this] {
        // The program writes the field to show the width it has (a units
        // change, the prefs, a code type's load), rounded to the field's places
        // or to seven digits: read back, such a text changed the width itself
        // (4.8 mm became 4.8006 in an inch design, and not after a restart).
        if (Module1::NotUnderLocalControl) return;
        const double n = HRCModule::myESR(BearerField.text());
        const bool inches = inInches(*this);
        const double width = inches ? APP::BearAdjIn : APP::BearAdj;
        if (n != width && (n == fw::Val(fw::Str(width)) || n == fw::Val(fw::Format(width, inches ? "0.000" : "0.00"))))
            return;
        if (n != (inches ? APP::BearAdjIn : APP::BearAdj)) {
            Module1::CommitArmedUndo(&BearerField);
            if (Module1::DetectChange) Module1::HasSavedFile = false;
        }
        if (inches) {
            APP::BearAdjIn = n;
            // The recommended width in inches is the pair 4.8 mm, 0.189 in, as
            // a units change and the document's reader set it: worked out
            // again, the prefs' 0.189 came back after a restart as 4.8006 mm.
            APP::BearAdj = APP::RecBearer && n == 0.189 ? 4.8 : n * kMMPerInch;
        } else {
            APP::BearAdj = n;
            APP::BearAdjIn = n / kMMPerInch;
        }
    });
}

void WindowTwo::BearerField_LostFocus() {
    fw::guard("Window2.App.BearerField", "LostFocus", [this] {
        Module1::DisarmUndo(&BearerField);
        Module1::beeped = 0;
        // A width only looked into is the design's, in whichever unit it was
        // typed: 1 mm shown in inches is 0.039, below the 0.04 a width typed in
        // inches stops at (and 0.315 in, 8.001 mm, beyond the 8 mm).
        if (textpalette::onlyLookedInto(BearerField)) return;
        bool clamped = false;
        auto set = [&](double mm, double in) {
            APP::BearAdj = mm;
            APP::BearAdjIn = in;
            clamped = true;
            beepOnce();
        };
        if (!inInches(*this)) {
            if (APP::BearAdj > kBearerMaxMM) set(kBearerMaxMM, kBearerMaxIn);
            if (APP::BearAdj < kBearerMinMM) set(kBearerMinMM, kBearerMinIn);
        } else {
            if (APP::BearAdjIn > kBearerMaxIn) set(kBearerMaxMM, kBearerMaxIn);
            if (APP::BearAdjIn < kBearerMinIn) set(kBearerMinMM, kBearerMinIn);
        }
        // Shown in the field's own format, clamped or not; only a clamp keeps the
        // focus in the field (an in-range value lets the user move on).
        bearerFieldShows(*this);
        if (clamped) BearerField.SetFocus();
    });
}

void WindowTwo::BearerArrows_MouseExit() {
    fw::guard("Window2.App.BearerArrows", "MouseExit", [] { Module1::OKToRecordForUndo = true; });
}

namespace {

void bearerStep(WindowTwo& w, bool up) {
    w.ClearFocus();
    if (!inInches(w)) {
        const double v = APP::BearAdj;
        const double g = v * 10;
        const bool onGrid = sameWhenWritten(g, std::floor(g), "##.00000");
        double next = v;
        if (up && v < kBearerMaxMM) next = std::min(kBearerMaxMM, onGrid ? v + 0.1 : std::ceil(g) / 10);
        if (!up && v > kBearerMinMM) next = std::max(kBearerMinMM, onGrid ? v - 0.1 : std::floor(g) / 10);
        if (next != v) {
            Module1::RecordUndo("App.BearerField", true);
            w.BearerField.setText(fw::Format(next, "#.00"));
            w.BearerField.Refresh();
        }
    } else {
        const double v = APP::BearAdjIn;
        const double h = v * 100;
        double next = v;
        // Never past the limit: 0.312 steps to 0.315, not to 0.320.
        if (up && v < kBearerMaxIn)
            next =
                std::min(kBearerMaxIn, sameWhenWritten(h, std::ceil(h), "##.000000") ? v + 0.005 : std::ceil(h) / 100);
        if (!up && v > kBearerMinIn)
            next = std::max(kBearerMinIn,
                            sameWhenWritten(h, std::floor(h), "##.000000") ? v - 0.005 : std::floor(h) / 100);
        if (next != v) {
            Module1::RecordUndo("App.BearerField", true);
            w.BearerField.setText(fw::Format(next, "#.000"));
            w.BearerField.Refresh();
        }
        APP::BearAdj = limits::bearerWidthMMFromInches(APP::BearAdjIn, APP::BearAdj);
    }
    if (Module1::DetectChange) Module1::HasSavedFile = false;
    drawButtonRule();
    ui::VerifyAndDrawByRule();
}

}  // namespace

fw::UpDownArrows::Range WindowTwo::BearerArrows_Limits() {
    if (!inInches(*this)) return {kBearerMinMM, kBearerMaxMM, 0.1};
    return {kBearerMinIn, kBearerMaxIn, 0.005};
}

void WindowTwo::BearerArrows_Up() {
    fw::guard("Window2.App.BearerArrows", "Up", [this] { bearerStep(*this, true); });
}

void WindowTwo::BearerArrows_Down() {
    fw::guard("Window2.App.BearerArrows", "Down", [this] { bearerStep(*this, false); });
}

// ---------------------------------------------------------------- recommended width

bool WindowTwo::RecBearerCheck_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    return fw::guard<bool>(
        "Window2.RecBearerCheck", "MouseDown",
        [this] {
        // A width being typed is validated first.
        ClearFocus();
        Module1::ArmUndo("Recommended Bearer", &RecBearerCheck);
        return false;
        },
        false);
}

void WindowTwo::RecBearerCheck_Action() {
    fw::guard("Window2.RecBearerCheck", "Action", [this] {
        if (Module1::BearerBars == -1) return;  // no bearer bars for this code type
        Module1::CommitArmedUndo(&RecBearerCheck);
        if (RecBearerCheck.value()) {
            APP::RecBearer = true;
            if (inInches(*this)) {
                // Shown to the field's places; the inches held are the
                // millimetres' own, never typed in inches.
                BearerField.setText("0.189");
                APP::BearAdjIn = 4.8 / kMMPerInch;
                APP::BearAdj = 4.8;
            } else {
                BearerField.setText("4.80");
                APP::BearAdj = 4.8;
            }
            BearerArrows.setEnabled(false);
            BearerField.setEnabled(false);
            drawButtonRule();
            if (Module1::DetectChange) ui::VerifyAndDrawByRule();
        } else {
            APP::RecBearer = false;
            if (!family::qualityInBearers(Module1::CodeTypeNumber)) {
                BearerArrows.setEnabled(true);
                BearerField.setEnabled(true);
                BearerField.setTextColor(fw::colors::Black);
            }
        }
        if (Module1::DetectChange) Module1::HasSavedFile = false;
    });
}
