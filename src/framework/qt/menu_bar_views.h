#pragma once
// The menu bar of the document windows, made from the application's menu model.

#include <functional>

class QAction;
class QMenuBar;
class QObject;
class QWidget;

namespace fw {
class MenuItem;

namespace qt {

// A new menu bar in a window's top-level widget, following the model from now on.
QMenuBar* addMenuBar(QWidget* window);
// The action of a menu item, with its shortcut, for a menu or a window
// without a menu bar.
QAction* makeAction(QObject* owner, MenuItem& item);
// The keys that open the menus, for a window: Alt and a menu's letter, and
// F10 for the first menu. A window without a bar of its own (`ownBar` null:
// the Code 128 keyboard, the batch window) opens them on the bar that `bar`
// finds when the key comes (a document window's), and keeps the keys once
// the menu is gone.
void addMenuKeys(QWidget* window, QMenuBar* ownBar, std::function<QMenuBar*()> bar);

}  // namespace qt
}  // namespace fw
