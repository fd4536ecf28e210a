// Handlers of the WindowTwo that other parts of the program still have to fill in:
// each is connected by the form and does nothing yet.
#include "ui/WindowTwo.h"

// TODO(settings palette, data and adjustment)
void WindowTwo::FixedLengthField_GotFocus() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::FixedLengthField_LostFocus() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::FixedLengthArrows_Up() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::FixedLengthArrows_Down() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BarWidAdjArrows_Up() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BarWidAdjArrows_Down() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::DevCompArrows_Up() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::DevCompArrows_Down() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::XtraQZArrows_Up() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::XtraQZArrows_Down() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::XtraQZField_GotFocus() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::XtraQZField_LostFocus() {
}

// TODO(settings palette, data and adjustment)
bool WindowTwo::XtraQZField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BearerField_GotFocus() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BearerField_LostFocus() {
}

// TODO(settings palette, data and adjustment)
bool WindowTwo::BearerField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BearerArrows_Up() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BearerArrows_Down() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BWAField_GotFocus() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BWAField_LostFocus() {
}

// TODO(settings palette, data and adjustment)
bool WindowTwo::BWAField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(settings palette, data and adjustment)
void WindowTwo::BWAField_TextChange() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::DevCompField_GotFocus() {
}

// TODO(settings palette, data and adjustment)
void WindowTwo::DevCompField_LostFocus() {
}

// TODO(settings palette, data and adjustment)
bool WindowTwo::DevCompField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(settings palette, data and adjustment)
void WindowTwo::DevCompField_TextChange() {
}

