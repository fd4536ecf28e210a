#pragma once
// The menu bar of the document windows, made from the application's menu model.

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

}  // namespace qt
}  // namespace fw
