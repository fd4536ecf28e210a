// The palettes and the other tool windows as the application's commands put
// them away and bring them back: around the About box and the Preferences,
// and for the selection window of a new document.

#include "ui/ToolWindows.h"

#include "framework/core.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "ui/BCSelWindow.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"
#include "state/CodeVariants.h"

namespace APP {

void myHideToolWindows() {
    Module1::Window2().Hide();
    Module1::Window3().Hide();
    if (BatchWindow::exists()) BatchWindow::instance().Hide();
    if (state::codeVariant() == state::Variant::Code128SubsetA && C128Keyboard::exists())
        C128Keyboard::instance().Hide();
}

void myShowToolWindows() {
    // Once the code window has gone the program is ending: a dialog closed on
    // the way out must not bring the palettes back (they would be made anew,
    // empty, and keep the program running).
    if (!CodeWindow::exists()) return;
    Module1::Window2().Show();
    Module1::Window3().Show();
    if (BatchWindow::exists()) BatchWindow::instance().Show();
    if (state::codeVariant() == state::Variant::Code128SubsetA) C128Keyboard::instance().Show();
}

void keysToTheData() {
    if (state::codeVariant() == state::Variant::Code128SubsetA && C128Keyboard::exists() &&
        C128Keyboard::instance().visible()) {
        C128Keyboard::TakeTheKeys();
        return;
    }
    if (!CodeWindow::exists()) return;
    CodeWindow& cw = CodeWindow::instance();
    fw::settleKeysAt({&cw, &cw.DataField});
}

void ShowSelectionForNewDocument() {
    fw::guard("App", "Noo2", [] {
        if (WindowTwo::exists()) Module1::Window2().Hide();
        if (WindowThree::exists()) Module1::Window3().Hide();
        BCSelWindow::instance().Show();
        Module1::SelectCodeTypeInBCSelWindow();
        Module1::JumptoNew2 = false;
    });
}

}  // namespace APP
