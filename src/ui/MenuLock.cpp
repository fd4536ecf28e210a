// The menu bar's lock, which the unsaved-changes caution holds while it is up:
// the enabled state of each menu's direct children is recorded when it is
// taken, and every enabling pass meanwhile disables those children again.

#include "ui/MenuLock.h"

#include <algorithm>
#include <string>

#include "framework/core.h"
#include "framework/menu.h"

namespace APP {

namespace {

using fw::MenuItem;

MenuItem* item(const std::string& name) { return fw::app().menuBar.find(name); }

const char* const kMenus[5] = {"FileMenu", "EditMenu", "SettingMenu", "TemplatesMenu", "HelpMenu"};

std::vector<bool>& snapshotOf(int i) {
    std::vector<bool>* all[5] = {&theMenuFile, &theMenuEdit, &theMenuSetting, &theMenuTemplates, &theMenuHelp};
    return *all[i];
}

}  // namespace

void myApplyMenuLock() {
    // Every direct child the snapshot covers. A menu that has shrunk since (the
    // Templates menu is rebuilt) is walked only as far as it reaches.
    if (theLoggedStatus != -1) return;
    for (int i = 0; i < 5; ++i) {
        MenuItem* menu = item(kMenus[i]);
        if (!menu) continue;
        const int64_t n = std::min<int64_t>(int64_t(snapshotOf(i).size()), menu->count());
        for (int64_t j = 0; j < n; ++j) menu->item(j).setEnabled(false);
    }
}

void myLogMenuStatus() {
    fw::guard("App", "myLogMenuStatus", [] {
        theLoggedStatus = 0;
        for (int i = 0; i < 5; ++i) {
            std::vector<bool>& snap = snapshotOf(i);
            snap.clear();
            if (MenuItem* menu = item(kMenus[i]))
                for (int64_t j = 0; j < menu->count(); ++j) snap.push_back(menu->item(j).enabled());
        }
    });
}

void lockMenus() {
    myLogMenuStatus();
    theLoggedStatus = -1;
    GraphicsModule::myEnableMenuItems();
}

void unlockMenus() {
    theLoggedStatus = 0;
    GraphicsModule::myEnableMenuItems();
}

}  // namespace APP

namespace GraphicsModule {

void myEnableMenuItems() { fw::runMenuEnabling(); }

}  // namespace GraphicsModule
