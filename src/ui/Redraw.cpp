// The code window's verification and drawing, and the redraw rules of the
// windows that change the design.

#include "ui/Redraw.h"

#include "framework/control.h"
#include "framework/core.h"
#include "render/Dispatcher.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "state/Families.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Paint.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "verify/Verify.h"
#include "state/CodeVariants.h"

namespace {

// The confirmation of typed UPC-A data: true holds the drawing back, the data
// asked for once. Only the windows' and scripts' drawings ask; a batch run
// draws from its file, where there is nothing to type a second time and nobody
// to answer, so it neither asks nor touches the state.
bool heldForConfirmation(const state::Design& drawn) {
    const int64_t confirmed = family::of(drawn.code.CodeTypeNumber).confirmedSubType;
    if (ISBNModule::theDunmereStatus != 1 || confirmed == 0 || drawn.code.SubTypeNumber != confirmed) return false;
    switch (ISBNModule::theDunmereCheck) {
        case 0:
            ISBNModule::theDunmereCheck = 1;
            Drawing::host().AskToConfirmData(drawn.shown.DataField_prf);
            break;
        case 1:
            break;
        case 3:
            ISBNModule::theDunmereCheck = 0;
            break;
        default:
            return false;
    }
    return true;
}

std::string typedData() { return CodeWindow::exists() ? CodeWindow::instance().DataField.text() : std::string(); }

}  // namespace

namespace Module1 {

void VerifyCheckAndDraw(const std::string& /*s*/, fw::Graphics& g) {
    // Asked for by an event that work laying a symbol out lets through, outside
    // any drawing (the measuring run of a load working out an overall height:
    // Draw pressed, a palette's field left, a template chosen), the drawing
    // waits in the redraw queue for that work to end. Run now, it would draw a
    // design half loaded (no magnification yet: no picture to draw into) and lay
    // another symbol out under the run.
    if (Drawing::PassUnderWay() && !verify::PassRunning()) {
        Drawing::RequestRedraw(Drawing::host(), ui::verifyAndDraw);
        return;
    }
    verify::InteractivePass pass;
    if (!pass.entered()) return;
    fw::guard("Module1", "VerifyCheckAndDraw", [&] {
        const std::string typed = typedData();
        verify::Verdict verdict = pass.check(g, ui::verifyInputs());
        // A key typed while the check ran stands in the data field: the
        // correction of the data the check read is drawn, but not written over
        // the key (the redraw the key asked for checks the data typed).
        if (typedData() != typed) {
            verdict.window.correctedData.reset();
            verdict.window.caretAt.reset();
        }
        // So does a height typed or the units changed meanwhile: the field
        // shows no height the check raised from the one before (in the units
        // before, maybe).
        if (pass.eventsWroteTheHeight()) verdict.window.heightField.reset();
        ui::showVerdict(verdict.window);
        if (verdict.halves.empty()) return;
        // Each half draws what the drawing works on, its check's findings in it.
        Drawing::PassStart& work = pass.work();
        // The wait cursor while a symbol drawn as a picture (QR Code) is
        // made, back to the pointer however the drawing ends.
        struct WaitCursor {
            bool on;
            explicit WaitCursor(bool waits) : on(waits) {
                if (on) Drawing::host().SetWaitCursor(true);
            }
            ~WaitCursor() {
                if (on) Drawing::host().SetWaitCursor(false);
            }
        } cursor(family::of(work.design.code.CodeTypeNumber).displayPicture);
        for (const Drawing::Half& half : verdict.halves) {
            const verify::HalfParams params(half, work);
            if (heldForConfirmation(work.design)) {
                Drawing::BarcodeHeldBack();
            } else {
                Drawing::BarcodePaint(Drawing::host(), work, half);
            }
            ui::showPassChanges(Drawing::drawnPass(), &work, !pass.eventsWroteTheHeight());
        }
        pass.drawn(true);
    });
}

}  // namespace Module1

namespace ui {

namespace {

bool drawsOnRequest() {
    const std::string& n = Module1::CodeTypeName;
    return state::stackedExpanded(state::variantOf(n));
}

bool drawableByRule() {
    if (drawsOnRequest()) return true;
    return CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled();
}

void letGoOfTypedField(fw::Window& w) {
    if (fw::Control* c = w.focus(); c != nullptr && dynamic_cast<fw::TextField*>(c) != nullptr) w.ClearFocus();
}

}  // namespace

void verifyAndDraw(fw::Graphics& g) { Module1::VerifyCheckAndDraw("", g); }

void newDrawingRound() {
    Module1::OKtoCheckLengthAgain = true;
    Module1::OKtoCheckAddonAgain = true;
}

void redrawDisplay(fw::Graphics& g) {
    newDrawingRound();
    // After a Backspace in QR data the display keeps the last drawing once.
    if (CodeWindow* cw = CodeWindow::existing();
        cw != nullptr && cw->GlobalDelKeyPressed && family::of(Module1::CodeTypeNumber).keepsDrawingOnBackspace) {
        cw->GlobalDelKeyPressed = false;
        return;
    }
    verifyAndDraw(g);
}

void redrawNow(Drawing::PreviewHost& h) {
    newDrawingRound();
    Drawing::RedrawNow(h, verifyAndDraw);
}

void RedrawSymbol() {
    if (CodeWindow::exists()) CodeWindow::instance().CodeDisplay.Refresh();
}

void RedrawByRule() {
    if (drawableByRule()) RedrawSymbol();
}

void VerifyAndDrawByRule() {
    if (!drawableByRule() || !CodeWindow::exists()) return;
    installHosts();
    if (BarPatternModule::g_g) Module1::VerifyCheckAndDraw("", *BarPatternModule::g_g);
    codeWindowPreviewHost().RefreshDisplay();
}

void CommitTypedValues() {
    // Without a document there is nothing to commit a value into: a palette's
    // field the window manager gave the keys to as the code window closed
    // holds no typing, and taken it made a new, hidden code window.
    if (!Module1::CodeWindowExists || !CodeWindow::exists()) return;
    if (WindowTwo::exists()) letGoOfTypedField(WindowTwo::instance());
    if (WindowThree::exists()) letGoOfTypedField(WindowThree::instance());
}

namespace {
int gCommandsWaiting = 0;

void runWhenFree(std::function<bool()> busy, std::function<void()> again) {
    // Posted again until the work is over: the events run now are its own.
    fw::callLater([busy = std::move(busy), again = std::move(again)]() mutable {
        if (busy()) {
            runWhenFree(std::move(busy), std::move(again));
            return;
        }
        --gCommandsWaiting;
        again();
    });
}

bool afterWork(std::function<bool()> busy, std::function<void()> again) {
    if (!busy()) return false;
    ++gCommandsWaiting;
    runWhenFree(std::move(busy), std::move(again));
    return true;
}
}  // namespace

bool AfterRunningPass(std::function<void()> again) { return afterWork(verify::PassRunning, std::move(again)); }

bool AfterDrawingWork(std::function<void()> again) {
    return afterWork([] { return verify::PassRunning() || Drawing::PassUnderWay(); }, std::move(again));
}

bool CommandWaitsForAPass() { return gCommandsWaiting > 0; }

}  // namespace ui
