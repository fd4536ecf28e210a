// The code window's close request: with unsaved changes the one document goes
// only after the unsaved-changes caution has been answered, and its companions
// (palettes, batch window, keyboard, import drawers) stay while it is asked,
// except for File > New, which puts them away while its question waits. A close
// that goes through hides them first; a quit leaves them showing.

#include "state/AppState.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/UnsavedCaution.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "state/CodeVariants.h"

namespace {

fw::Window* keyboardWindow() {
    for (fw::Window* w : fw::allWindows())
        if (!w->closed() && fw::eq(w->name(), "C128Keyboard")) return w;
    return nullptr;
}

bool subsetA() { return state::codeVariant() == state::Variant::Code128SubsetA; }

void hideCompanions() {
    if (WindowTwo::exists()) Module1::Window2().Hide();
    if (WindowThree::exists()) Module1::Window3().Hide();
    if (BatchWindow::exists()) BatchWindow::instance().Hide();
    if (subsetA())
        if (fw::Window* k = keyboardWindow()) k->Hide();
    if (DataimpDrawer::exists() && DataimpDrawer::instance().visible()) DataimpDrawer::instance().Hide();
    if (DataimpDrawer2::exists() && DataimpDrawer2::instance().visible()) DataimpDrawer2::instance().Hide();
}

// A close that goes through ends the program when the window is the last
// document's (Event_Close): it ends as a quit does instead, decided now and
// the window closing with the rest once the program is at rest. Closed at
// once, in the middle of whatever the close came into (a batch run's record,
// drawn and then written), the record in hand went out with the design the
// closed window left behind, under that design's name.
bool endsTheProgramInstead(bool appQuitting) {
    if (appQuitting || !APP::QuitWithLastDocument || Module1::JumptoNew2 || ui::theScriptedCloses != 0 ||
        fw::quitInProgress())
        return false;
    fw::endProgram();
    return true;
}

}  // namespace

bool CodeWindow::Event_CancelClose(bool appQuitting) {
    return fw::guard<bool>("CodeWindow", "CancelClose", [&] {
        using namespace Module1;
        if (APP::Evacuate) return false;
        // A close asked for while the question is up waits for its answer.
        if (UnsavedCaution::Up()) return true;
        AppIsQuitting = appQuitting;
        // An answered question lets the close through without asking again.
        if (theWindowStat == 1 || theWindowStat == 2) {
            if (theWindowStat == 1 && endsTheProgramInstead(appQuitting)) return true;
            if (!appQuitting) hideCompanions();
            return false;
        }
        // A new document waits behind the question that File > New raises next:
        // the palettes and the other companions go away meanwhile, as for the new
        // document, and come back if the question is cancelled.
        if (theWindowStat == 5) {
            hideCompanions();
            return true;
        }
        // Data that cannot be drawn yet is still the user's work: it is asked
        // about like any other change, never taken as saved.
        if (HasSavedFile) {
            if (endsTheProgramInstead(appQuitting)) return true;
            if (!appQuitting) hideCompanions();
            return false;
        }
        UnsavedCaution::Raise(1);
        return true;
    }, false);
}
