#include "menu.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <stdexcept>

#include "ending.h"
#include "text.h"
#include "window.h"

namespace fw {

MenuItem::MenuItem(std::string name, std::string text, std::string shortcut)
    : name_(std::move(name)), text_(std::move(text)), shortcut_(std::move(shortcut)) {}

MenuItem::~MenuItem() = default;

void MenuItem::changed() {
    // The bar's view rebuilds from the model; one notification for the whole bar.
    const MenuItem* root = this;
    while (root->parent_) root = root->parent_;
    if (root->view) root->view->menuChanged();
}

void MenuItem::setText(const std::string& t) {
    if (text_ != t) {
        text_ = t;
        changed();
    }
}
void MenuItem::setShortcut(const std::string& s) {
    if (shortcut_ != s) {
        shortcut_ = s;
        changed();
    }
}
void MenuItem::setEnabled(bool v) {
    if (enabled_ != v) {
        enabled_ = v;
        changed();
    }
}
void MenuItem::setChecked(bool v) {
    if (checked_ != v) {
        checked_ = v;
        changed();
    }
}

// Items came or went: what find answered here and above may differ now.
void MenuItem::structureChanged() {
    for (MenuItem* m = this; m; m = m->parent_) m->found_.clear();
    changed();
}

MenuItem& MenuItem::append(std::unique_ptr<MenuItem> child) {
    child->parent_ = this;
    children_.push_back(std::move(child));
    structureChanged();
    return *children_.back();
}

MenuItem& MenuItem::append(const std::string& name, const std::string& text, const std::string& shortcut) {
    return append(std::make_unique<MenuItem>(name, text, shortcut));
}

MenuItem& MenuItem::insert(int64_t at, std::unique_ptr<MenuItem> child) {
    if (at < 0 || at > count()) throw std::out_of_range("MenuItem.Insert: position " + std::to_string(at));
    child->parent_ = this;
    auto it = children_.insert(children_.begin() + at, std::move(child));
    structureChanged();
    return **it;
}

void MenuItem::remove(int64_t at) {
    if (at < 0 || at >= count()) throw std::out_of_range("MenuItem.Remove: position " + std::to_string(at));
    children_.erase(children_.begin() + at);
    structureChanged();
}

void MenuItem::removeAll() {
    children_.clear();
    structureChanged();
}

int64_t MenuItem::index() const {
    if (!parent_) return -1;
    int64_t same = 0, mine = -1;
    for (const auto& c : parent_->children_) {
        if (!eq(c->name_, name_)) continue;
        if (c.get() == this) mine = same;
        ++same;
    }
    return same > 1 ? mine : -1;
}

MenuItem* MenuItem::find(const std::string& name, int64_t idx) {
    auto& answers = found_[name];
    for (const auto& [i, m] : answers)
        if (i == idx) return m;
    MenuItem* m = search(name, idx);
    answers.emplace_back(idx, m);
    return m;
}

MenuItem* MenuItem::search(const std::string& name, int64_t idx) {
    int64_t seen = 0;
    for (const auto& c : children_) {
        if (eq(c->name_, name)) {
            if (idx < 0 || seen == idx) return c.get();
            ++seen;
        }
    }
    for (const auto& c : children_)
        if (MenuItem* m = c->search(name, idx)) return m;
    return nullptr;
}

MenuItem& MenuItem::child(const std::string& name, int64_t idx) {
    MenuItem* m = find(name, idx);
    if (!m) throw std::out_of_range("no menu item " + name);
    return *m;
}

void MenuItem::forEach(const std::function<void(MenuItem&)>& f) {
    for (const auto& c : children_) {
        f(*c);
        c->forEach(f);
    }
}

Application& app() {
    static Application a;
    return a;
}

void runMenuEnabling() {
    Application& a = app();
    a.menuBar.forEach([](MenuItem& m) {
        // Menu titles stay; the items under them are decided again.
        if (m.parent() == &app().menuBar) return;
        m.setEnabled(m.autoEnable);
    });
    if (a.EnableMenuItems) a.EnableMenuItems();
    Window* w = frontWindow();
    if (w) w->Event_EnableMenuItems();
    if (w && w->focus() && w->focus()->EnableMenuItems) w->focus()->EnableMenuItems();
}

bool dispatchMenu(MenuItem& item) {
    const std::string& name = item.name();
    const int idx = int(item.index());
    auto ask = [&](const std::map<std::string, std::function<bool(int)>>& handlers) {
        for (const auto& [key, fn] : handlers)
            if (fn && eq(key, name)) return fn(idx);
        return false;
    };
    Window* w = frontWindow();
    if (w && w->focus() && ask(w->focus()->MenuHandlers)) return true;
    if (w && ask(w->MenuHandlers)) return true;
    return ask(app().MenuHandlers);
}

bool dispatchMenu(const std::string& name, int64_t index) {
    MenuItem* m = app().menuBar.find(name, index);
    if (!m) return false;
    return dispatchMenu(*m);
}

void menuBarChanged() {
    if (app().menuBar.view) app().menuBar.view->menuChanged();
}

namespace {
bool gQuitting = false;
bool gQuitAsked = false;  // the event loop was told to end by quitApplication
bool gEnding = false;     // endEventLoop is ending it

// The program's own end of the loop, once its windows have agreed (or an end
// from outside no longer asks them): Qt's application would ask the widgets
// once more and give up, without a word, at one that refuses its close event,
// which every view does (its window's model decides). The quit goes only as
// far as Qt's own check that the main loop runs: before it does, or in a test
// that runs none, nothing ends, and no later local loop is ended with it.
class OwnQuit : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (!gEnding || watched != QCoreApplication::instance() || e->type() != QEvent::Quit) return false;
        QCoreApplication::exit(0);
        return true;
    }
};
}  // namespace

bool quitInProgress() { return gQuitting; }

void endProgram() {
    if (app().EndProgram) {
        app().EndProgram();
        return;
    }
    quitApplication();
}

bool quitApplication() {
    if (app().AboutToQuit) app().AboutToQuit();
    struct Flag {
        Flag() { gQuitting = true; }
        ~Flag() { gQuitting = false; }
    } flag;
    if (!closeAllWindowsForQuit()) return false;
    if (app().Quitting) app().Quitting();
    // A message box waiting for its OK runs an event loop of its own, which a
    // quit from a script (served meanwhile) must end too: before the main
    // loop runs (a message of the start-up), no loop ends at all.
    dismissModalDialogs();
    endEventLoop();
    return true;
}

void endEventLoop() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return;
    static OwnQuit* own = nullptr;
    if (own == nullptr) {
        own = new OwnQuit(app);
        app->installEventFilter(own);
    }
    gQuitAsked = true;
    gEnding = true;
    QCoreApplication::quit();
    gEnding = false;
}

bool quitAsked() { return gQuitAsked; }

}  // namespace fw
