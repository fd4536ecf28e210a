// The program's key codes for Qt's key presses.

#include <QList>
#include <QString>

#include "../control.h"
#include "qt_views.h"

namespace fw {

namespace qt {

int programKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
    const bool shift = mods & Qt::ShiftModifier;
    switch (key) {
        case Qt::Key_Enter:
            return keys::Enter;
        case Qt::Key_Return:
            return keys::Return;
        case Qt::Key_Backspace:
            return keys::Backspace;
        case Qt::Key_Tab:
            return keys::Tab;
        case Qt::Key_Backtab:
            return keys::Tab;
        case Qt::Key_Escape:
            return keys::Escape;
        case Qt::Key_Delete:
            return keys::Delete;
        case Qt::Key_Left:
            return shift ? -1 : keys::Left;
        case Qt::Key_Right:
            return shift ? -1 : keys::Right;
        case Qt::Key_Up:
            return shift ? -1 : keys::Up;
        case Qt::Key_Down:
            return shift ? -1 : keys::Down;
        default:
            break;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
    if (text.isEmpty()) return -1;
    const uint cp = text.toUcs4().value(0);
    if (cp < 32 || cp == 127) return -1;
    return int(cp);
}

bool backwards(int key, Qt::KeyboardModifiers mods) {
    return key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier));
}

int tabStep(int key, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return 0;
    if (key == Qt::Key_PageDown) return 1;
    if (key == Qt::Key_PageUp) return -1;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return backwards(key, mods) ? -1 : 1;
    return 0;
}

int commandLetter(int key, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return -1;
    if (key < Qt::Key_A || key > Qt::Key_Z) return -1;
    return (mods & Qt::ShiftModifier) ? 'A' + (key - Qt::Key_A) : 'a' + (key - Qt::Key_A);
}

}  // namespace qt

}  // namespace fw
