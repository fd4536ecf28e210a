// The menu commands that open the program's dialogs: the export settings, the
// About box and the Preferences, and the tool windows they put away meanwhile.
#include "app/APP.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "framework/views.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/ExportDialogs.h"
#include "ui/NoWindow.h"
#include "ui/PrefsWindow.h"
#include "ui/WindowThree.h"
#include "ui/ToolWindows.h"
#include "ui/WindowTwo.h"
#include "ui/keyboard/C128Keyboard.h"

namespace APP {

// The dialog asks for the settings; its OK runs the export with the kind it
// stands for. Nothing here marks an export as pending: a dialog that is closed
// any other way leaves the next Save an EPS save.
bool _FileJPEG_Action() {
    return fw::guard<bool>("App", "FileJPEG", [] {
        Module1::SaveAsSelected = true;
        jpegWindow::instance().Show();
        return true;
    }, false);
}

bool _FileTIFF_Action() {
    return fw::guard<bool>("App", "FileTIFF", [] {
        Module1::SaveAsSelected = true;
        tiffWindow::instance().Show();
        return true;
    }, false);
}

bool _AboutMenuItem_Action() {
    return fw::guard<bool>("App", "AboutMenuItem", [] {
        Module1::Window2left = Module1::Window2().left();
        Module1::Window2top = Module1::Window2().top();
        Module1::Window3left = Module1::Window3().left();
        Module1::Window3top = Module1::Window3().top();
        const fw::KeysPlace from = fw::whereTheKeysAre();
        const bool up = NoWindow::exists() && NoWindow::instance().visible();
        myHideToolWindows();
        NoWindow& about = NoWindow::instance();
        if (!up) about.openedFrom = from;
        const fw::ScreenSize screen = fw::mainScreenSize();
        about.setTop(int((screen.height - about.height()) / 2));
        about.setLeft(int((screen.width - about.width()) / 2));
        about.Show();
        return true;
    }, false);
}

bool _SettingsPreferences_Action() {
    return fw::guard<bool>("App", "SettingsPreferences", [] {
        // The keys go back where they are now once the window goes.
        const fw::KeysPlace from = fw::whereTheKeysAre();
        const bool up = PrefsWindow::exists() && PrefsWindow::instance().visible();
        myHideToolWindows();
        PrefsWindow& prefs = PrefsWindow::instance();
        if (!up) prefs.openedFrom = from;
        prefs.Show();
        // The keys on its first box, shown there as Tab shows them.
        fw::keysToFirstStop(prefs);
        return true;
    }, false);
}

}  // namespace APP
