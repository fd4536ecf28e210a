// Handlers of the WindowThree that other parts of the program still have to fill in:
// each is connected by the form and does nothing yet.
#include "ui/WindowThree.h"

#include "framework/graphics.h"

// TODO(text palette, layout and events)
void WindowThree::TabPanel1_Change() {
}

// TODO(text palette, layout and events)
bool WindowThree::OPStaticText_MouseDown(int x, int y) {
    (void)x; (void)y;
    return false;
}

// TODO(text palette, layout and events)
void WindowThree::OPrintCheck_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::StartStopCheck_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::LMICheck_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::ShGuardCheck_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::ShAddBarCheck_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::LGuagePopup_Change() {
}

// TODO(text palette, layout and events)
void WindowThree::RGuagePopup_Change() {
}

// TODO(text palette, layout and events)
void WindowThree::EditCMYKBarColorButton_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::BarsRadioButton_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::BGRadioButton_Action() {
}

// TODO(text palette, layout and events)
bool WindowThree::ColorTabListBox_CellClick(int64_t row, int column, int x, int y) {
    (void)row; (void)column; (void)x; (void)y;
    return false;
}

// TODO(text palette, layout and events)
bool WindowThree::ColorTabListBox_CellBackgroundPaint(fw::Graphics& g, int64_t row, int column) {
    (void)g; (void)row; (void)column;
    return false;
}

// TODO(text palette, layout and events)
void WindowThree::GripArrows_Up() {
}

// TODO(text palette, layout and events)
void WindowThree::GripArrows_Down() {
}

// TODO(text palette, layout and events)
void WindowThree::GripField_GotFocus() {
}

// TODO(text palette, layout and events)
void WindowThree::GripField_TextChange() {
}

// TODO(text palette, layout and events)
void WindowThree::GripField_LostFocus() {
}

// TODO(text palette, layout and events)
void WindowThree::HideHRCcheck_Action() {
}

// TODO(text palette, layout and events)
void WindowThree::CodeStyleMenu_Change() {
}

// TODO(text palette, layout and events)
void WindowThree::LabelStyleMenu_Change() {
}

// TODO(text palette, extra texts)
void WindowThree::Text1Field_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Text1Field_TextChange() {
}

// TODO(text palette, extra texts)
void WindowThree::Text1Field_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Text1Field_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::Size1EditField_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Size1EditField_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Size1EditField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::Offset1x_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset1x_TextChange() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset1x_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Offset1x_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::Offset1y_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset1y_TextChange() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset1y_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Offset1y_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::TextFontMenu1_Change() {
}

// TODO(text palette, extra texts)
void WindowThree::SizeArrows1_Up() {
}

// TODO(text palette, extra texts)
void WindowThree::SizeArrows1_Down() {
}

// TODO(text palette, extra texts)
void WindowThree::ETCheck_Action() {
}

// TODO(text palette, extra texts)
void WindowThree::Text2Field_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Text2Field_TextChange() {
}

// TODO(text palette, extra texts)
void WindowThree::Text2Field_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Text2Field_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::Size2EditField_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Size2EditField_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Size2EditField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::Offset2x_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset2x_TextChange() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset2x_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Offset2x_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::Offset2y_GotFocus() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset2y_TextChange() {
}

// TODO(text palette, extra texts)
void WindowThree::Offset2y_LostFocus() {
}

// TODO(text palette, extra texts)
bool WindowThree::Offset2y_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::TextFontMenu2_Change() {
}

// TODO(text palette, extra texts)
void WindowThree::SizeArrows2_Up() {
}

// TODO(text palette, extra texts)
void WindowThree::SizeArrows2_Down() {
}

// TODO(text palette, extra texts)
void WindowThree::ETStylesMenu1_Change() {
}

// TODO(text palette, extra texts)
void WindowThree::ETStylesMenu2_Change() {
}

// TODO(text palette, extra texts)
void WindowThree::ET2Check_Action() {
}

// TODO(text palette, extra texts)
void WindowThree::xArrows2_Up() {
}

// TODO(text palette, extra texts)
void WindowThree::xArrows2_Down() {
}

// TODO(text palette, extra texts)
void WindowThree::yArrows2_Up() {
}

// TODO(text palette, extra texts)
void WindowThree::yArrows2_Down() {
}

// TODO(text palette, extra texts)
void WindowThree::xArrows1_Up() {
}

// TODO(text palette, extra texts)
void WindowThree::xArrows1_Down() {
}

// TODO(text palette, extra texts)
void WindowThree::yArrows1_Up() {
}

// TODO(text palette, extra texts)
void WindowThree::yArrows1_Down() {
}

// TODO(text palette, extra texts)
void WindowThree::DisclosureTriangle1_Action() {
}

// TODO(text palette, extra texts)
void WindowThree::DisclosureTriangle2_Action() {
}

// TODO(text palette, extra texts)
bool WindowThree::rotateCanvas1_MouseDown(int x, int y) {
    (void)x; (void)y;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::rotateCanvas1_MouseUp(int x, int y) {
    (void)x; (void)y;
}

// TODO(text palette, extra texts)
bool WindowThree::rotateCanvas2_MouseDown(int x, int y) {
    (void)x; (void)y;
    return false;
}

// TODO(text palette, extra texts)
void WindowThree::rotateCanvas2_MouseUp(int x, int y) {
    (void)x; (void)y;
}

