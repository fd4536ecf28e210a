// The menu bar of the document windows, made from the application's menu model.

#include "menu_bar_views.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <string>
#include <vector>

#include "../app.h"
#include "../core.h"
#include "../menu.h"
#include "../views.h"
#include "view_support.h"

namespace fw {

namespace qt {
namespace {

void fillMenu(QMenu* menu, MenuItem& model);

// The actions that carry a menu item's shortcut. A shortcut works while its
// action is enabled, and a menu's actions are made when it opens: between two
// openings they follow the items' state (an Undo that became possible while
// the menu was closed answers Ctrl+Z).
std::vector<QPointer<QAction>>& shortcutActions() {
    static std::vector<QPointer<QAction>> actions;
    return actions;
}

void followMenuItems() {
    auto& actions = shortcutActions();
    std::erase_if(actions, [](const QPointer<QAction>& a) { return a.isNull(); });
    for (const QPointer<QAction>& a : actions) {
        const MenuItem* m =
            app().menuBar.find(a->property("vrxItem").toString().toStdString(), a->property("vrxIndex").toLongLong());
        if (m) a->setEnabled(m->enabled());
    }
}

}  // namespace

QAction* makeAction(QObject* owner, MenuItem& item) {
    auto* a = new QAction(qs(item.text()), owner);
    if (!item.shortcut().empty()) {
        a->setProperty("vrxItem", qs(item.name()));
        a->setProperty("vrxIndex", qlonglong(item.index()));
        shortcutActions().push_back(a);
    }
    if (!item.shortcut().empty()) {
        std::string sc = item.shortcut();
        if (sc.size() == 1) sc = "Ctrl+" + sc;
        a->setShortcut(QKeySequence(qs(sc)));
    }
    a->setEnabled(item.enabled());
    a->setCheckable(item.checked());
    a->setChecked(item.checked());
    if (item.role == MenuItem::Role::Quit) a->setMenuRole(QAction::QuitRole);
    // Found again by name when chosen: the model may have changed since.
    const std::string name = item.name();
    const int64_t index = item.index();
    QObject::connect(a, &QAction::triggered, a, [name, index] {
        guard("Menu", name, [&] {
            MenuItem* m = app().menuBar.find(name, index);
            if (!m) return;
            // Shortcuts skip the menu's opening: decide the item's state first.
            runMenuEnabling();
            if (m->enabled()) dispatchMenu(*m);
        });
    });
    return a;
}

namespace {

// A menu of another window's bar opened from a window without one: once it
// has gone (and no menu of that bar has come in its place), the bar leaves
// the keyboard mode that Escape in the menu put it in, and its window keeps
// the control it had the keys in, not the bar: the user is still in the
// window the menu was opened from.
void openOnBar(QMenuBar* bar, QAction* title, bool own) {
    if (!own) {
        QWidget* barWindow = bar->window();
        QPointer<QWidget> before = barWindow->focusWidget();
        QPointer<QMenuBar> watched = bar;
        auto* check = new QTimer(bar);
        check->setInterval(50);
        QObject::connect(check, &QTimer::timeout, bar, [watched, before, check] {
            if (QApplication::activePopupWidget() || !watched) return;
            check->deleteLater();
            if (watched->window()->isActiveWindow()) return;
            QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
            QCoreApplication::sendEvent(watched, &out);
            if (watched->window()->focusWidget() == watched.data()) {
                if (before && before != watched.data())
                    before->setFocus(Qt::OtherFocusReason);
                else
                    watched->clearFocus();
            }
        });
        check->start();
    }
    bar->setActiveAction(title);
}

// The bar's title whose letter (after "&") is `letter`.
QAction* titleWithLetter(QMenuBar* bar, QChar letter) {
    for (QAction* a : bar->actions()) {
        const QString t = a->text();
        const int amp = t.indexOf('&');
        if (amp >= 0 && amp + 1 < t.size() && t.at(amp + 1).toUpper() == letter.toUpper()) return a;
    }
    return nullptr;
}

}  // namespace

void addMenuKeys(QWidget* window, QMenuBar* ownBar, std::function<QMenuBar*()> bar) {
    // A bar of its own opens its menus by their letters itself.
    const bool own = ownBar != nullptr;
    auto opener = [window, own, bar](std::function<QAction*(QMenuBar*)> which) {
        return [window, own, bar, which] {
            guard(window->objectName().toStdString(), "MenuKey", [&] {
                QMenuBar* b = bar ? bar() : nullptr;
                if (!b || QApplication::activePopupWidget()) return;
                if (QAction* title = which(b); title && title->isEnabled()) openOnBar(b, title, own);
            });
        };
    };
    auto* f10 = new QAction(window);
    f10->setShortcut(QKeySequence(Qt::Key_F10));
    f10->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(f10, &QAction::triggered, window,
                     opener([](QMenuBar* b) { return b->actions().isEmpty() ? nullptr : b->actions().first(); }));
    window->addAction(f10);
    if (own) return;
    MenuItem& root = app().menuBar;
    for (int64_t i = 0; i < root.count(); ++i) {
        const QString t = qs(root.item(i).text());
        const int amp = t.indexOf('&');
        if (amp < 0 || amp + 1 >= t.size()) continue;
        const QChar letter = t.at(amp + 1);
        auto* a = new QAction(window);
        a->setShortcut(QKeySequence(QStringLiteral("Alt+") + letter.toUpper()));
        a->setShortcutContext(Qt::WindowShortcut);
        QObject::connect(a, &QAction::triggered, window,
                         opener([letter](QMenuBar* b) { return titleWithLetter(b, letter); }));
        window->addAction(a);
    }
}

namespace {

void fillMenu(QMenu* menu, MenuItem& model) {
    // The submenus made at the last opening go with their items: clear()
    // takes a submenu's item but leaves the submenu itself to its menu, and
    // each opening of the File menu kept two more.
    for (QAction* a : menu->actions())
        if (QMenu* sub = a->menu(); sub && sub->parent() == menu) sub->deleteLater();
    menu->clear();
    for (int64_t i = 0; i < model.count(); ++i) {
        MenuItem& it = model.item(i);
        if (it.isSeparator()) {
            menu->addSeparator();
        } else if (it.count() > 0) {
            QMenu* sub = menu->addMenu(qs(it.text()));
            sub->setEnabled(it.enabled());
            MenuItem* m = &it;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, m] { fillMenu(sub, *m); });
            fillMenu(sub, it);
        } else {
            menu->addAction(makeAction(menu, it));
        }
    }
}

class MenuBarViews : public MenuView {
public:
    // Items are filled again each time their menu opens; here only the titles of the
    // bar itself are followed, later (never while a menu is open in this event).
    void menuChanged() override {
        if (scheduled) return;
        scheduled = true;
        QTimer::singleShot(0, [this] {
            scheduled = false;
            for (auto& b : bars)
                if (b && !sameTitles(b)) rebuild(b);
            followMenuItems();
        });
    }
    bool sameTitles(QMenuBar* bar) const {
        MenuItem& root = app().menuBar;
        const auto acts = bar->actions();
        if (acts.size() != root.count()) return false;
        for (int64_t i = 0; i < root.count(); ++i)
            if (acts.at(int(i))->text() != qs(root.item(i).text())) return false;
        return true;
    }
    bool scheduled = false;
    void rebuild(QMenuBar* bar) {
        bar->clear();
        MenuItem& root = app().menuBar;
        for (int64_t i = 0; i < root.count(); ++i) {
            MenuItem& top = root.item(i);
            QMenu* menu = bar->addMenu(qs(top.text()));
            MenuItem* m = &top;
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, m] {
                guard("Menu", "EnableMenuItems", [&] { runMenuEnabling(); });
                fillMenu(menu, *m);
            });
            fillMenu(menu, top);
        }
    }
    QMenuBar* add(QWidget* parent) {
        auto* bar = new QMenuBar(parent);
        bars.push_back(bar);
        rebuild(bar);
        return bar;
    }
    std::vector<QPointer<QMenuBar>> bars;
};

MenuBarViews& menuViews() {
    static MenuBarViews* v = [] {
        auto* m = new MenuBarViews();
        app().menuBar.view = m;
        return m;
    }();
    return *v;
}
}  // namespace

QMenuBar* addMenuBar(QWidget* window) { return menuViews().add(window); }

}  // namespace qt

namespace detail {
MenuView* createMenuBarView() { return &qt::menuViews(); }
}  // namespace detail

}  // namespace fw
