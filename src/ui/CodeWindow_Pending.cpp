// Handlers of the CodeWindow that other parts of the program still have to fill in:
// each is connected by the form and does nothing yet.
#include "ui/CodeWindow.h"


// TODO(code window)
bool CodeWindow::DataField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(code window)
void CodeWindow::DataField_TextChange() {
}

// TODO(code window)
void CodeWindow::DataField_GotFocus() {
}

// TODO(code window)
void CodeWindow::DataField_LostFocus() {
}

// TODO(code window)
void CodeWindow::DrawButton_Action() {
}

// TODO(code window)
void CodeWindow::SaveButton_Action() {
}

// TODO(code window)
void CodeWindow::HyphenateButton_Action() {
}

// TODO(code window)
void CodeWindow::CorrectButton_Action() {
}

// TODO(code window)
void CodeWindow::AddonField_GotFocus() {
}

// TODO(code window)
void CodeWindow::AddonField_TextChange() {
}

// TODO(code window)
void CodeWindow::AddonField_LostFocus() {
}

// TODO(code window)
bool CodeWindow::AddonField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(code window)
void CodeWindow::FormatMenu_Change() {
}

// TODO(code window)
void CodeWindow::QREditButton_Action() {
}

// TODO(code window)
void CodeWindow::ExtraField_GotFocus() {
}

// TODO(code window)
void CodeWindow::ExtraField_LostFocus() {
}

// TODO(code window)
void CodeWindow::CouponButton_Open() {
}

// TODO(code window)
void CodeWindow::CouponButton_Action() {
}

// TODO(code window)
void CodeWindow::FNC1Button_Action() {
}

