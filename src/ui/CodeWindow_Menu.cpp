// The Settings menu while the code window is in front: eight items bring a
// palette to the front at one of its tabs, the first opens the code-type window
// for the open document. None of them touches the document or the undo.

#include "framework/core.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace {

bool showTab(const char* item, bool settingsPalette, int64_t tab) {
    return fw::guard<bool>("CodeWindow", item, [&] {
        if (settingsPalette) {
            WindowTwo& w = Module1::Window2();
            w.Show();
            if (tab < w.TabPanel1.tabCount()) w.TabPanel1.setValue(tab);
        } else {
            WindowThree& w = Module1::Window3();
            w.Show();
            if (tab < w.TabPanel1.tabCount()) w.TabPanel1.setValue(tab);
        }
        return false;
    }, false);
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
