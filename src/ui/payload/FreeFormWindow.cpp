#include "ui/payload/FreeFormWindow.h"

#include "framework/core.h"
#include "framework/text.h"
#include "ui/CodeWindow.h"
#include "ui/payload/PayloadFrame.h"

FreeFormWindow::FreeFormWindow() : fw::Window("FreeFormWindow", fw::WindowKind::MovableModal) {
    setTitle("");
    setAccessibleName("Free-form");  // the format menu's row it edits
    setWidth(315);
    setHeight(311);
    resizable = false;
    hasMaximizeBox = false;
    visibleAtOpen = false;
    StaticText2.setBounds(22, 14, 100, 20);
    StaticText2.setTextSize(12);
    StaticText2.setText("Text:");
    MsgField.setBounds(22, 46, 271, 196);
    MsgField.styled = false;
    MsgField.setAcceptFocus(true);
    MsgField.KeyDown = [this](int key) { return MsgField_KeyDown(key); };
    MsgField.TextChange = [this] { MsgField_TextChange(); };
    CharCount.setBounds(22, 248, 90, 20);
    CharCount.setTextSize(10);
    CharCount.setText("0 Chars");
    CancelButton.setBounds(110, 265, 80, 20);
    CancelButton.setCaption("Cancel");
    CancelButton.setCancel(true);
    CancelButton.Action = [this] { CancelButton_Action(); };
    OKButton.setBounds(215, 265, 80, 20);
    OKButton.setCaption("OK");
    OKButton.setDefault(true);
    OKButton.Action = [this] { OKButton_Action(); };
}

void FreeFormWindow::count() { CharCount.setText(fw::StrInteger(fw::Len(MsgField.text())) + " Chars"); }

bool FreeFormWindow::Repopulate(const std::string& data) {
    return fw::guard<bool>("FreeFormWindow", "Repopulate", [&] {
        if (!payload::frame::formatIs("Free-form")) return false;
        MsgField.setText(data);
        count();
        return true;
    }, false);
}

bool FreeFormWindow::MsgField_KeyDown(int key) {
    (void)key;
    fw::guard("FreeFormWindow.MsgField", "KeyDown", [this] { count(); });
    return false;
}

void FreeFormWindow::MsgField_TextChange() {
    fw::guard("FreeFormWindow.MsgField", "TextChange", [this] { count(); });
}

void FreeFormWindow::OKButton_Action() {
    fw::guard("FreeFormWindow.OKButton", "Action", [this] {
        if (payload::frame::formatIs("Free-form")) {
            if (!payload::frame::takes(MsgField.text())) return;
            CodeWindow::instance().DataField.setText(MsgField.text());
        }
        payload::frame::completeOK(*this, payload::frame::Rule::ByCodeType);
    });
}

void FreeFormWindow::CancelButton_Action() {
    fw::guard("FreeFormWindow.CancelButton", "Action", [this] { Hide(); });
}
