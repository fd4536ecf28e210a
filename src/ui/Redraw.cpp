#include "ui/Redraw.h"

#include "framework/text.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"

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
