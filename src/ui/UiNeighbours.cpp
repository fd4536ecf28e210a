#include "ui/UiNeighbours.h"

#include "framework/text.h"
#include "state/Module1.h"
#include "state/Neighbours.h"
#include "ui/CodeWindow.h"

namespace HRCModule {

// TODO(human-readable text sizing and fonts): weak stand-in until the module's
// own definition is built in; it reads the comma as a decimal point, which is
// what the palettes need of it.
VRX_STAND_IN double myESR(const std::string& s) { return fw::Val(fw::ReplaceAllB(s, ",", ".")); }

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

}  // namespace ui
