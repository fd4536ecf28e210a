#include "ui/UiNeighbours.h"

#include "framework/text.h"
#include "state/Module1.h"
#include "state/CodeParams.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "ui/WindowThree.h"
#include "ui/WindowTwo.h"

namespace HRCModule {

// TODO(human-readable text sizing and fonts): stand-in that reads the comma as a
// decimal point, which is what the palettes need of it.
double myESR(const std::string& s) { return fw::Val(fw::ReplaceAll(s, ",", ".")); }

}  // namespace HRCModule

namespace Module1 {

// TODO(data import and batch cautions): the cut of the data into the result fields.
bool CalcTextImportOne(const std::string& caller) {
    (void)caller;
    return true;
}

}  // namespace Module1

namespace ui {

void RedrawSymbol() {
    if (CodeWindow::exists()) CodeWindow::instance().CodeDisplay.Refresh();
}

void RedrawByRule() {
    const std::string& n = Module1::CodeTypeName;
    if (fw::eq(n, "GS1-Databar Expanded Stacked") || fw::eq(n, "GS1-Databar US Coupon")) {
        RedrawSymbol();
        return;
    }
    if (CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled()) RedrawSymbol();
}

void useProgramWindows() {
    codeparams::WindowSet& w = codeparams::windows();
    w.Window2 = []() -> fw::Window& { return Module1::Window2(); };
    w.Window3 = []() -> fw::Window& { return Module1::Window3(); };
    w.CodeWindow = []() -> fw::Window& { return CodeWindow::instance(); };
    w.DataimpDrawer = []() -> fw::Window& { return DataimpDrawer::instance(); };
    w.DataimpDrawer2 = []() -> fw::Window& { return DataimpDrawer2::instance(); };
}

}  // namespace ui
