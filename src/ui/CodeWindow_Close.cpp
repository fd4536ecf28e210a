// The code window's close request: the one document goes only after the
// unsaved-changes question. A plain close hides the window's companions first
// (palettes, batch window, keyboard, import drawers); a quit leaves them showing.

#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "framework/core.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

fw::Window* keyboardWindow() {
    for (fw::Window* w : fw::allWindows())
        if (!w->closed() && fw::eq(w->name(), "C128Keyboard")) return w;
    return nullptr;
}

bool subsetA() { return fw::eq(Module1::CodeTypeName, "Code 128 Subset A"); }

void hideCompanions() {
    if (WindowTwo::exists()) Module1::Window2().Hide();
    if (WindowThree::exists()) Module1::Window3().Hide();
    if (BatchWindow::exists()) BatchWindow::instance().Hide();
    if (subsetA())
        if (fw::Window* k = keyboardWindow()) k->Hide();
    if (DataimpDrawer::exists() && DataimpDrawer::instance().visible()) DataimpDrawer::instance().Hide();
    if (DataimpDrawer2::exists() && DataimpDrawer2::instance().visible()) DataimpDrawer2::instance().Hide();
}

// The close was called off: the document stays, and so do its companions.
void showCompanions() {
    if (WindowTwo::exists()) Module1::Window2().Show();
    if (WindowThree::exists()) Module1::Window3().Show();
    if (BatchWindow::exists()) BatchWindow::instance().Show();
    if (subsetA())
        if (fw::Window* k = keyboardWindow()) k->Show();
}

}  // namespace

bool CodeWindow::Event_CancelClose(bool appQuitting) {
    return fw::guard<bool>("CodeWindow", "CancelClose", [&] {
        using namespace Module1;
        // Data that cannot be drawn yet is still the user's work: it is asked
        // about like any other change, never taken as saved.
        if (APP::Evacuate) return false;
        AppIsQuitting = appQuitting;
        // A new document waits behind an earlier question; an answered question
        // or a document being opened in its place lets the close through.
        if (theWindowStat == 5) return true;
        if (theWindowStat != 0) return false;
        if (!appQuitting) hideCompanions();
        if (HasSavedFile) return false;
        theWindowStat = 1;
        if (APP::myUnsavedChangesAllowClose()) return false;
        theWindowStat = 0;
        if (!appQuitting) showCompanions();
        return true;
    }, false);
}
