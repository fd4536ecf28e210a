#include "ui/SetCMYKWindow.h"

SetCMYKWindow::SetCMYKWindow() : fw::Window("SetCMYKWindow", fw::WindowKind::Document) {
    visibleAtOpen = false;
}
