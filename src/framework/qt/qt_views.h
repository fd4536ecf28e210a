#pragma once
// The widget side of windows and controls, for the framework and the view tests.

#include <QString>

class QWidget;
class QMenuBar;

namespace fw {
class Control;
class Window;

namespace qt {

// The program's key code for a Qt key press (see fw::keys); -1 for keys that the
// widget handles itself (Home, End, shifted arrows, shortcuts with Ctrl or Alt).
int programKey(int qtKey, Qt::KeyboardModifiers modifiers, const QString& text);
// The letter of a Ctrl+letter press (Shift gives the capital), for the window's
// own command keys; -1 for any other key or with Alt or Meta held.
int commandLetter(int qtKey, Qt::KeyboardModifiers modifiers);
// Shift+Tab (Qt's Backtab, or Tab with Shift): the focus goes back.
bool backwards(int qtKey, Qt::KeyboardModifiers modifiers);
// Ctrl+Tab and Ctrl+Page Down 1 (the next tab), Ctrl+Shift+Tab and Ctrl+Page Up
// -1 (the tab before), 0 for any other key.
int tabStep(int qtKey, Qt::KeyboardModifiers modifiers);

// The widget of a control / the top-level widget of a window; null without a view.
QWidget* widgetOf(const Control& c);
QWidget* widgetOf(const Window& w);
// The menu bar shown in a window, if any.
QMenuBar* menuBarOf(const Window& w);

}  // namespace qt
}  // namespace fw
