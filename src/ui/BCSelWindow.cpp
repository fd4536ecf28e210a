#include "ui/BCSelWindow.h"

BCSelWindow::BCSelWindow() : fw::Window("BCSelWindow", fw::WindowKind::Document) {
    visibleAtOpen = false;
}
