// The data-import drawers' handlers: every change stores the choice, recomputes the
// imported texts and marks the document unsaved; the symbol is redrawn only while
// changes are live.
#include <algorithm>
#include <cmath>

#include "framework/core.h"
#include "framework/views.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"
#include "ui/DataimpDrawer.h"
#include "batch/DataImport.h"
#include "ui/Redraw.h"
#include "render/HRCModule.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "batch/BatchState.h"
#include "ui/WindowThree.h"
#include "state/CodeVariants.h"

std::string DataimpDrawerBase::location(const std::string& control) const { return name() + "." + control; }

void DataimpDrawerBase::RedrawRule() {
    const std::string& n = Module1::CodeTypeName;
    if (state::stackedExpanded(state::variantOf(n))) {
        ui::RedrawSymbol();
        return;
    }
    if (CodeWindow::exists() && CodeWindow::instance().DrawButton.enabled()) {
        if (WindowThree::exists()) WindowThree::instance().ETStringMaker("");
        ui::RedrawSymbol();
    }
}

void DataimpDrawerBase::PositionChosen(fw::PopupMenu& menu, int64_t& setting, const std::string& where) {
    fw::guard(where, "Change", [&] {
        if (!Module1::DetectChange) return;
        // The row's text is the position: row "12" is position 12.
        setting = int64_t(std::trunc(HRCModule::myESR(menu.text())));
        Module1::CalcTextImportOne("");
        Module1::HasSavedFile = false;
        RedrawRule();
    });
}

void DataimpDrawerBase::FromMenu_Change() {
    PositionChosen(FromMenu, text_ == 1 ? Module1::From1Data : Module1::From2Data, location("FromMenu"));
}

void DataimpDrawerBase::ToMenu_Change() {
    PositionChosen(ToMenu, text_ == 1 ? Module1::To1Data : Module1::To2Data, location("ToMenu"));
}

void DataimpDrawerBase::CountingMenu_Change() {
    fw::guard(location("CountingMenu"), "Change", [this] {
        if (!Module1::DetectChange) return;
        (text_ == 1 ? Module1::Counting1Data : Module1::Counting2Data) = CountingMenu.listIndex() == 0;
        Module1::CalcTextImportOne("");
        Module1::HasSavedFile = false;
        RedrawRule();
    });
}

// The field only shows the imported text; nobody types into it.
void DataimpDrawerBase::ResultsField_TextChange() {}

void DataimpDrawerBase::ImportSwitched() {
    const std::string where = text_ == 1 ? "DataimpDrawer.DataimpCheckbox" : "DataimpDrawer2.Dataimp2Checkbox";
    fw::guard(where, "Action", [this] {
        const bool on = importCheck().value();
        (text_ == 1 ? Module1::Export1On : Module1::Export2On) = on;
        // The palette's label tells that the text comes from the data.
        WindowThree& w3 = Module1::Window3();
        fw::StaticText& label = text_ == 1 ? w3.DataImpText : w3.DataImpText2;
        label.setText(on ? "Using barcode data" : "Use barcode data");
        label.setTextColor(on ? fw::Color(255, 0, 0) : fw::Color(0, 0, 0));
        Module1::CalcTextImportOne("");
        Module1::HasSavedFile = false;
        if (!Module1::DetectChange) return;
        RedrawRule();
    });
}

bool DataimpDrawerBase::Event_KeyDown(int key) {
    if (key != fw::keys::Escape || !WindowThree::exists()) return false;
    WindowThree& w3 = WindowThree::instance();
    fw::settleKeysAt({&w3, text_ == 1 ? &w3.DisclosureTriangle1 : &w3.DisclosureTriangle2});
    return true;
}

void DataimpDrawerBase::hangUnder(const fw::Window& palette, int top, int left) {
    const int foot = fw::mainScreenSize().height;
    if (foot > 0 && top + height() > foot) {
        const int above = palette.top() - palette.frameTop() - height();
        top = above >= 0 ? above : std::max(0, foot - height());
    }
    setTop(top);
    setLeft(left);
}

void DataimpDrawer::DataImpCheckbox_Action() { ImportSwitched(); }

void DataimpDrawer2::DataImp2Checkbox_Action() { ImportSwitched(); }

void DataimpDrawer::Event_Open() {
    fw::guard("DataimpDrawer", "Open", [this] {
        if (!WindowThree::exists()) return;
        const WindowThree& p = WindowThree::instance();
        hangUnder(p, p.top() + p.menuBarHeight() + p.height() + 2, p.left() + 4);
    });
}
