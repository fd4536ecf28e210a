// The code window's own events: opening (the working pictures of the preview),
// the first paint after a code-type load, keeping its frame for the prefs, the
// Settings menu's enabling while it is in front, a click that closes the About
// window, and closing with its companions hidden.

#include <algorithm>

#include "document/PrefsWriter.h"
#include "state/AppState.h"
#include "ui/MenuLock.h"
#include "framework/core.h"
#include "framework/menu.h"
#include "framework/picture.h"
#include "framework/timer.h"
#include "framework/text.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "framework/views.h"
#include "render/Pass.h"
#include "symbols/linear/BarPatternModule.h"
#include "state/CodeVariants.h"
#include "ui/CodeWindow.h"
#include "ui/ToolWindows.h"
#include "ui/UnsavedCaution.h"
#include "symbols/linear/ISBNModule.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

void keepFrame(const CodeWindow& w, bool size) {
    APP::CodeWindowLeft_prf = w.left();
    APP::CodeWindowTop_prf = w.top();
    if (!size) return;
    APP::CodeWindowWidth_prf = w.width();
    APP::CodeWindowHeight_prf = w.height();
}

// A window of another part of the program found by its name (the About window,
// the Code 128 keyboard); null when it is not open.
fw::Window* openWindowNamed(const char* name) {
    for (fw::Window* w : fw::allWindows())
        if (!w->closed() && fw::eq(w->name(), name)) return w;
    return nullptr;
}

}  // namespace

void CodeWindow::Event_Open() {
    fw::guard("CodeWindow", "Open", [this] {
        ISBNModule::theDunmereCheck = 0;
        keepFrame(*this, true);
        Module1::theWindowStat = 0;
        Module1::CodeWindowExists = true;
        Module1::WindowHasTitle = false;
        GraphicsModule::myEnableMenuItems();
        // The scratch picture in which layout and vector output run, of the
        // display's size, and the surface the makers draw the symbol on.
        MakeDisplayPicture(CodeDisplay.width(), CodeDisplay.height());
        const fw::ScreenSize screen = fw::mainScreenSize();
        BarPatternModule::theSurfacePic =
            fw::Picture::create(std::max<int64_t>(1, screen.width), std::max<int64_t>(1, screen.height), 32);
    });
}

void CodeWindow::Event_Paint() {
    fw::guard("CodeWindow", "Paint", [this] {
        if (Module1::showCanvas) return;
        CodeDisplay.setVisible(true);
        Module1::showCanvas = true;
    });
}

void CodeWindow::Event_Moved() {
    fw::guard("CodeWindow", "Moved", [this] { keepFrame(*this, false); });
}

void CodeWindow::Event_Resized() {
    fw::guard("CodeWindow", "Resized", [this] { keepFrame(*this, true); });
}

void CodeWindow::Event_EnableMenuItems() {
    fw::guard("CodeWindow", "EnableMenuItems", [this] {
        // While the unsaved-changes question is up every item stays locked.
        if (APP::theLoggedStatus == -1) return;
        for (const char* n :
             {"CodeTypeMenuItem", "DimensionsMenuItem", "DataMenuItem", "AdjustmentMenuItem", "FontMenuItem",
              "ColorMenuItem", "SymbologySpecificMenuItem", "SettingsExtraText1", "SettingsExtraText2"}) {
            // An item whose window is still to come has no handler and stays off.
            if (MenuHandlers.count(n) == 0) continue;
            if (fw::MenuItem* m = fw::app().menuBar.find(n)) m->setEnabled(true);
        }
    });
}

bool CodeWindow::Event_MouseDown(int x, int y) {
    (void)x;
    (void)y;
    if (fw::Window* about = openWindowNamed("NoWindow"); about && about->visible()) about->Close();
    return false;
}

bool CodeWindow::Event_KeyDown(int key) {
    if (key != fw::keys::Escape || state::codeVariant() != state::Variant::Code128SubsetA) return false;
    APP::keysToTheData();
    return true;
}

void CodeWindow::Event_Close() {
    fw::guard("CodeWindow", "Close", [] {
        using namespace Module1;
        // What the user set is kept for the next start. A quit has written it
        // already, before the palettes began to close.
        if (!fw::quitInProgress()) APP::SavePrefs("Prefs", "", "CodeWindow", "Close");
        CodeWindowExists = false;
        // Taken away while the unsaved-changes question is up (a script, a fatal
        // error): the question goes with the document it asked about.
        if (UnsavedCaution* c = UnsavedCaution::existing(); c && !c->closed()) c->Close();
        if (APP::Evacuate) return;
        // The last document window gone for good ends the program; File > New
        // puts it away for the new document (JumptoNew2), a script goes on with
        // its next event. Decided now, while nothing else can have come in
        // between: a script's event this close interrupted (a drawing's
        // yield) ends before the program does, and may name the code window
        // again (its accessor makes a new one, hidden) without keeping it.
        if (APP::QuitWithLastDocument && !JumptoNew2 && ui::theScriptedCloses == 0 && !fw::quitInProgress())
            fw::endProgram();
        GraphicsModule::myEnableMenuItems();
        WindowHasTitle = false;
        theWindowStat = 0;
        if (WindowTwo::exists()) Window2().Hide();
        if (WindowThree::exists()) Window3().Hide();
        if (DataimpDrawer::exists() && DataimpDrawer::instance().visible()) DataimpDrawer::instance().Hide();
        DetectChange = false;
    });
}
