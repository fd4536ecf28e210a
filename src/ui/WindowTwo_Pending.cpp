// Handlers of the WindowTwo that other parts of the program still have to fill in:
// each is connected by the form and does nothing yet.
#include "ui/WindowTwo.h"

// TODO(settings palette, dimensions)
void WindowTwo::HeightField_GotFocus() {
}

// TODO(settings palette, dimensions)
void WindowTwo::HeightField_LostFocus() {
}

// TODO(settings palette, dimensions)
bool WindowTwo::HeightField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(settings palette, dimensions)
void WindowTwo::HeightArrows_Up() {
}

// TODO(settings palette, dimensions)
void WindowTwo::HeightArrows_Down() {
}

// TODO(settings palette, dimensions)
bool WindowTwo::StaticText11_MouseDown(int x, int y) {
    (void)x; (void)y;
    return false;
}

// TODO(settings palette, dimensions)
void WindowTwo::DBExpSkdRowsField_GotFocus() {
}

// TODO(settings palette, dimensions)
bool WindowTwo::DBExpSkdRowsField_KeyDown(int key) {
    (void)key;
    return false;
}

// TODO(settings palette, dimensions)
void WindowTwo::DBExpSkdArrows_Up() {
}

// TODO(settings palette, dimensions)
void WindowTwo::DBExpSkdArrows_Down() {
}

// TODO(settings palette, dimensions)
bool WindowTwo::rowsdiag_MouseDown(int x, int y) {
    (void)x; (void)y;
    return false;
}
