#pragma once
// Menus as models: items by name with captions, shortcuts, enabled and checked
// states; the view shows the application's menu bar.
//
// A chosen item named N goes to the focused control's MenuHandlers[N], then to the
// front window's, then to the application's; the first that returns true ends the
// search. Items that share a name under one parent form an item array and the
// handler gets the element's index.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "framework/files.h"

namespace fw {

class MenuView;

class MenuItem {
public:
    // Close closes the document; a window without the menu bar takes its
    // shortcut as its own close box.
    enum class Role { None, Quit, Preferences, About, Close };

    explicit MenuItem(std::string name, std::string text = {}, std::string shortcut = {});
    ~MenuItem();
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    // Caption; "-" is a separator line; "&" marks the mnemonic.
    const std::string& text() const { return text_; }
    void setText(const std::string& t);
    // "S" means Ctrl+S; full sequences ("Shift+Ctrl+S") are taken as written.
    const std::string& shortcut() const { return shortcut_; }
    void setShortcut(const std::string& s);
    bool enabled() const { return enabled_; }
    void setEnabled(bool v);
    bool checked() const { return checked_; }
    void setChecked(bool v);
    // Enabled by every enabling pass without a handler having to ask.
    bool autoEnable = false;
    Role role = Role::None;
    bool isSeparator() const { return text_ == "-"; }

    // --- children ---
    MenuItem& append(std::unique_ptr<MenuItem> child);
    MenuItem& append(const std::string& name, const std::string& text = {}, const std::string& shortcut = {});
    MenuItem& insert(int64_t at, std::unique_ptr<MenuItem> child);
    void remove(int64_t at);
    void removeAll();
    int64_t count() const { return int64_t(children_.size()); }
    MenuItem& item(int64_t i) const { return *children_.at(size_t(i)); }
    MenuItem* parent() const { return parent_; }
    // The position among the siblings of the same name (its index in an item array),
    // -1 when the name is unique under its parent.
    int64_t index() const;
    // Search by name (letter case ignored) through the whole subtree; with an index,
    // the element of an item array. Null when missing.
    MenuItem* find(const std::string& name, int64_t index = -1);
    MenuItem& child(const std::string& name, int64_t index = -1);  // throws when missing
    void forEach(const std::function<void(MenuItem&)>& f);

    MenuView* view = nullptr;

private:
    void changed();
    void structureChanged();
    MenuItem* search(const std::string& name, int64_t index);
    std::string name_, text_, shortcut_;
    bool enabled_ = true, checked_ = false;
    MenuItem* parent_ = nullptr;
    std::vector<std::unique_ptr<MenuItem>> children_;
    // What find answered for a name (as given) and index, until the items under
    // this one change: the enabling pass looks the same items up by name at
    // every event.
    std::unordered_map<std::string, std::vector<std::pair<int64_t, MenuItem*>>> found_;
};

class MenuView {
public:
    virtual ~MenuView() = default;
    virtual void menuChanged() = 0;  // rebuild or refresh
};

// The application object: menu bar, its own menu handlers and enabling step.
class Application {
public:
    MenuItem menuBar{"MenuBar"};
    std::map<std::string, std::function<bool(int index)>> MenuHandlers;
    std::function<void()> EnableMenuItems;
    // A document handed to the program from outside (dropped on a window).
    std::function<void(const FolderItem&)> OpenDocument;
    // Runs when the program is asked to quit, before any window is asked to close.
    std::function<void()> AboutToQuit;
    // Runs when the program is asked to quit and every window agreed.
    std::function<void()> Quitting;
    // The application's end, for a quit asked from inside once its questions
    // are answered (see endProgram).
    std::function<void()> EndProgram;
};
Application& app();

// The enabling pass: every item becomes disabled unless autoEnable, then the
// application's, the front window's and the focused control's EnableMenuItems run.
void runMenuEnabling();
// Dispatches a chosen item; true when someone handled it.
bool dispatchMenu(MenuItem& item);
bool dispatchMenu(const std::string& name, int64_t index = -1);
// The menu bar changed (captions, items): refresh the view.
void menuBarChanged();

// The program's quit asked from inside, its questions answered: File > Quit,
// the close of its last document window, a script's quit. It is decided here
// and nothing stops it; Application::EndProgram ends the program once the event
// in hand (and whatever else is under way below the event loop) is done, the
// way an end from outside does. Without one, quitApplication at once.
void endProgram();
// Quits the program now: every window is asked (Event_CancelClose(true)); when
// none refuses, Application::Quitting runs and the event loop ends. False when
// refused. The last step of the program's end; any other quit is endProgram.
bool quitApplication();
// True while quitApplication is closing the windows.
bool quitInProgress();
// Ends the main event loop without asking any window or widget (quitApplication's
// last step; an end from outside that a window still refuses). Nothing ends
// while the main loop does not run (before it, or in a test that runs none).
void endEventLoop();
// True once quitApplication has told the event loop to end: a quit that comes
// to the application afterwards is the program's own.
bool quitAsked();

}  // namespace fw
