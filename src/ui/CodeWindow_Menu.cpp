// The Settings menu while the code window is in front: eight items bring a
// palette to the front at one of its tabs, the first opens the code-type window
// for the open document. None of them touches the document or the undo.

#include "framework/core.h"
#include "framework/timer.h"
#include "framework/window.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

// The palette to the front at its tab, with the keys, shown as Tab shows them:
// in the control it had them in when that is on the tab, else in its tab bar.
// Again once the code window's menu has gone, since a window manager hands the
// keys on as it goes.
template <typename Palette>
void bringTab(Palette& w, int64_t tab) {
    w.Show();
    if (tab < w.TabPanel1.tabCount()) w.TabPanel1.setValue(tab);
    fw::Control* c = w.focus();
    if (c == nullptr || !c->effectivelyVisible() || !c->effectivelyEnabled()) c = &w.TabPanel1;
    const fw::KeysPlace there{&w, c};
    fw::settleKeysAt(there);
}

bool showTab(const char* item, bool settingsPalette, int64_t tab) {
    return fw::guard<bool>(
        "CodeWindow", item,
        [&] {
        if (settingsPalette)
            bringTab(Module1::Window2(), tab);
        else
            bringTab(Module1::Window3(), tab);
        return false;
        },
        false);
}

}  // namespace

bool CodeWindow::_DimensionsMenuItem_Action() { return showTab("DimensionsMenuItem", true, 0); }
bool CodeWindow::_DataMenuItem_Action() { return showTab("DataMenuItem", true, 1); }
bool CodeWindow::_AdjustmentMenuItem_Action() { return showTab("AdjustmentMenuItem", true, 2); }
bool CodeWindow::_FontMenuItem_Action() { return showTab("FontMenuItem", false, 0); }
bool CodeWindow::_ColorMenuItem_Action() { return showTab("ColorMenuItem", false, 1); }
bool CodeWindow::_SymbologySpecificMenuItem_Action() { return showTab("SymbologySpecificMenuItem", false, 2); }
bool CodeWindow::_SettingsExtraText1_Action() { return showTab("SettingsExtraText1", false, 3); }
bool CodeWindow::_SettingsExtraText2_Action() { return showTab("SettingsExtraText2", false, 4); }

void CodeWindow::ConnectMenus() {
    // The handlers answer the item (true) whatever their own result: the item
    // belongs to this window while it is in front.
    auto item = [this](const char* name, bool (CodeWindow::*action)()) {
        MenuHandlers[name] = [this, action](int) {
            (this->*action)();
            return true;
        };
    };
    item("DimensionsMenuItem", &CodeWindow::_DimensionsMenuItem_Action);
    item("DataMenuItem", &CodeWindow::_DataMenuItem_Action);
    item("AdjustmentMenuItem", &CodeWindow::_AdjustmentMenuItem_Action);
    item("FontMenuItem", &CodeWindow::_FontMenuItem_Action);
    item("ColorMenuItem", &CodeWindow::_ColorMenuItem_Action);
    item("SymbologySpecificMenuItem", &CodeWindow::_SymbologySpecificMenuItem_Action);
    item("SettingsExtraText1", &CodeWindow::_SettingsExtraText1_Action);
    item("SettingsExtraText2", &CodeWindow::_SettingsExtraText2_Action);
}
