// The code window's information pane: the triangle in the header opens it, and the
// window grows by the pane's 72 points so that the symbol display keeps its size.
#include "framework/menu.h"
#include "framework/core.h"
#include "framework/text.h"
#include "state/Module1.h"
#include "ui/CodeWindow.h"

namespace {
constexpr int kPane = 72;
}

void CodeWindow::DataField_Open() {
    // Text dropped onto the field is taken as typed: the view's text widget accepts
    // drops by default, so there is nothing to switch on here.
    fw::guard("CodeWindow.DataField", "Open", [] {});
}

void CodeWindow::DisclosureTriangle1_Action() {
    fw::guard("CodeWindow.DisclosureTriangle1", "Action", [this] {
        if (!Module1::DetectChange) return;
        winTri = DisclosureTriangle1.value();
        if (winTri)
            OpenInfo();
        else
            CloseInfo();
    });
}

void CodeWindow::ShiftBelowPane(int dy) {
    // The display and its scroll bar are anchored to both edges; they keep their
    // heights while the window changes, so take them before and put them back.
    const int displayHeight = CodeDisplay.height();
    const int scrollHeight = vScrollBar.height();
    setHeight(height() + dy);
    for (fw::Control* c : std::initializer_list<fw::Control*>{
             &StaticText2, &DataField, &DrawButton, &SaveButton, &CorrectButton, &HyphenateButton, &CodeDisplay,
             &vScrollBar, &AddonText, &AddonField, &Separator3, &FNC1Button, &FormatMenu, &FormatText, &QREditButton,
             &CouponButton})
        c->setTop(c->top() + dy);
    CodeDisplay.setHeight(displayHeight);
    vScrollBar.setHeight(scrollHeight);
}

void CodeWindow::OpenInfo() {
    Module1::InfoOpen = 1;
    ShiftBelowPane(kPane);
    ExtraField.setHeight(62);
    ExtraField.setVisible(true);
    Separator2.setVisible(true);
}

void CodeWindow::CloseInfo() {
    Module1::InfoOpen = 0;
    ShiftBelowPane(-kPane);
    ExtraField.setVisible(false);
    ExtraField.setHeight(38);
    Separator2.setVisible(false);
}
