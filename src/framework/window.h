#pragma once
// Windows: the owners of controls. A window of the program is a class deriving from
// fw::Window whose members are its controls; its events are the virtual Event_*
// operations. Windows are single instances through fw::SingleInstance.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <stdexcept>
#include <vector>

#include "control.h"

namespace fw {

enum class WindowKind {
    Document,      // an ordinary window
    Floating,      // a palette that stays above document windows
    MovableModal,  // application-modal, shown without blocking the caller
    Sheet,         // modal to its parent window, shown without blocking the caller
    Drawer,        // borderless, attached below its parent window
    Plain          // borderless (splash)
};

// What a window's view implements.
class WindowView {
public:
    virtual ~WindowView() = default;
    virtual void update() = 0;  // title, geometry, visibility
    virtual void showWindow() = 0;
    virtual void hideWindow() = 0;
    virtual void raise() = 0;
    // Puts the shown window away as its frame's minimise box does.
    virtual void minimizeWindow() {}
    // Height of the menu bar the view shows above the window's content.
    virtual int menuBarHeight() const { return 0; }
    // Height of the frame's title bar above the window's inside (as known or expected).
    virtual int frameTop() const { return 0; }
    // Creates views for controls added after the window view was built.
    virtual void controlAdded(Control& c) { (void)c; }
    // A control is going away: its widget goes first.
    virtual void controlRemoved(Control& c) { (void)c; }
    // Runs fn once the window has painted what it shows now (views without a screen: at once).
    virtual void whenPainted(std::function<void()> fn) { fn(); }
};

class Window {
public:
    explicit Window(std::string name, WindowKind kind = WindowKind::Document);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    const std::string& name() const { return name_; }
    WindowKind kind() const { return kind_; }
    void setKind(WindowKind k) { kind_ = k; }

    const std::string& title() const { return title_; }
    void setTitle(const std::string& t);
    // What a screen reader names a window that shows no title (a palette, an
    // editor); a title, where the window shows one, names it (fw::accessibleName).
    const std::string& accessibleName() const { return accessibleName_; }
    void setAccessibleName(const std::string& n);

    int left() const { return left_; }
    int top() const { return top_; }
    int width() const { return width_; }
    int height() const { return height_; }
    void setLeft(int v);
    void setTop(int v);
    void setWidth(int v);
    void setHeight(int v);
    // Resizing moves and stretches the controls by their edge locks, so a form sets
    // its size as laid out before it places its controls.
    void setBounds(int left, int top, int width, int height);
    int minWidth = 64, minHeight = 64, maxWidth = 32000, maxHeight = 32000;
    bool resizable = true;
    bool hasCloseBox = true, hasMinimizeBox = true, hasMaximizeBox = true;
    bool centreOnFirstShow = true;  // cleared when code moves the built window
    // The name of the window this one floats over (a palette over its document
    // window): it stays in front of that window, which cannot cover it.
    std::string floatsOver;
    // The name of a window this one is placed under: shown, it keeps its title
    // bar clear of that window's frame.
    std::string standsBelow;

    // Shown when the window is built (the default), or only when asked.
    bool visibleAtOpen = true;
    bool visible() const { return visible_; }
    bool closed() const { return closed_; }

    // --- life cycle ---
    // True from the constructor until Open has run: control events are held back.
    bool building() const { return building_; }
    // Runs the controls' Open and the window's Event_Open, once; shows the window
    // when visibleAtOpen. Show() and the single-instance accessor call it.
    void finishBuilding();

    void Show();
    // A sheet on `parent` (window-modal) or, for other kinds, modal to the whole
    // program; returns at once either way.
    void ShowModalWithin(Window& parent);
    void ShowModal();
    void Hide();
    // Puts the window away as its minimise box does; a window without one
    // stays where it is. Show brings it back.
    void Minimize();
    bool minimized() const { return minimized_; }
    // Asks Event_CancelClose(appQuitting); when it does not refuse, runs Event_Close,
    // hides the window and releases it (a single instance is destroyed soon after,
    // so exists() is false at once). Returns false when refused.
    bool Close(bool appQuitting = false);
    // Brings the window to the front (Activate / Deactivate run on a change).
    void Activate();
    Window* parentWindow() const { return parentWindow_; }
    // The height of the menu bar shown above the content (0 without a view):
    // what hangs under the window goes below both.
    int menuBarHeight() const { return view_ ? view_->menuBarHeight() : 0; }
    // The height of the title bar the frame puts above the window (0 without a view).
    int frameTop() const { return view_ ? view_->frameTop() : 0; }

    // --- events (override in the window class) ---
    virtual void Event_Open() {}
    virtual bool Event_CancelClose(bool appQuitting) {
        (void)appQuitting;
        return false;
    }
    virtual void Event_Close() {}
    virtual void Event_Activate() {}
    virtual void Event_Deactivate() {}
    virtual void Event_Moved() {}
    virtual void Event_Resized() {}
    virtual void Event_EnableMenuItems() {}
    // A click on the window's background (not on a control).
    virtual bool Event_MouseDown(int x, int y) {
        (void)x;
        (void)y;
        return false;
    }
    // A key no control used; true means handled.
    virtual bool Event_KeyDown(int key) {
        (void)key;
        return false;
    }

    // Menu handlers of the window: the item named N goes to MenuHandlers[N].
    std::map<std::string, std::function<bool(int index)>> MenuHandlers;

    // --- controls ---
    const std::vector<Control*>& controls() const { return controls_; }
    // Lookup by name (letter case ignored) and array index; a missing control throws.
    Control& control(const std::string& name, int index = -1) const;
    Control* findControl(const std::string& name, int index = -1) const;
    template <typename T>
    T& controlAs(const std::string& name, int index = -1) const {
        T* t = dynamic_cast<T*>(&control(name, index));
        if (!t) throwWrongKind(name);
        return *t;
    }

    // --- focus ---
    Control* focus() const { return focus_; }
    // Moves the focus; LostFocus of the old control runs first and may move it again.
    void setFocusTo(Control* c);
    void ClearFocus() { setFocusTo(nullptr); }
    // Tab order: the controls that are shown, enabled and can take the focus,
    // in the order the window reads in (readingOrder of their places, in the
    // window's coordinates, whatever box or tab holds them), going round.
    void focusNext(bool backwards = false);
    std::vector<Control*> tabOrder() const;
    // The stop the keys go to as the window opens: its first, and for a
    // window whose stops are all push buttons (a caution) its default button,
    // which Return presses anyway; a window may name another.
    virtual Control* openingStop();
    // The focus moved by keys other than Tab (the arrows across a group of
    // controls that is one stop), shown as Tab shows it.
    void setFocusByKeys(Control* c);
    // True while focusNext moves the focus: the view then marks the control as
    // one reached from the keyboard (the focus frame of a button).
    bool focusMovingByKeyboard() const { return keyboardFocusMove_; }
    // True while giveKeysBack puts the keys back: the view shows the focus as
    // Tab shows it (a user coming back from a dialog by the keys must see
    // where they are), without what Tab does to a field's text.
    bool keysComingBack() const { return keysComingBack_; }
    void setKeysComingBack(bool on) { keysComingBack_ = on; }
    // A key from the view: to the focused control, then the window; Tab moves on,
    // with `shift` (Shift+Tab) back.
    bool keyPressed(int key, bool shift = false);
    // Ctrl+Tab, Ctrl+Page Down (forward), Ctrl+Shift+Tab, Ctrl+Page Up: the
    // next or the tab before of the window's tab panel (the one that holds the
    // focus, else the first one shown). False when the window shows none.
    bool switchTab(bool forward);
    // A letter typed with Ctrl that no menu shortcut took: only the window's
    // KeyDown sees it (it asks the modifier keys); no control types it.
    bool commandKeyPressed(int letter) { return Event_KeyDown(letter); }

    // --- called by the view ---
    void userClose();  // the close box
    void userMoved(int left, int top);
    void userResized(int width, int height);
    void viewActivated();
    void userMinimized(bool minimized);  // the frame's minimise box, or the window brought back

    WindowView* view() const { return view_.get(); }

    // Start-up: while deferring, the windows other than the one named `first` that
    // are shown keep their model state only (modal windows and sheets excepted),
    // so that window reaches the screen sooner. buildDeferredViewsAfterPaint ends
    // the deferral: once that window has painted what it shows now, the others
    // that are still shown get their widgets and show.
    static void deferOtherViews(const std::string& first);
    static void buildDeferredViewsAfterPaint();

    // Framework.
    // The window system has gone: the view is let go without being destroyed
    // or told anything again (its widgets would reach a platform that is no
    // longer there); the window and its controls go on as models.
    void abandonView();
    void registerControl(Control* c);
    void unregisterControl(Control* c);
    std::function<void()> releaseHook;  // set by the owner of a heap window

private:
    [[noreturn]] static void throwWrongKind(const std::string& name);
    void ensureView();
    static void buildDeferredViews();
    void layoutControls(int oldWidth, int oldHeight);

    std::string name_;
    WindowKind kind_;
    std::string title_;
    std::string accessibleName_;
    int left_ = 100, top_ = 100, width_ = 400, height_ = 300;
    bool visible_ = false, building_ = true, opened_ = false, closed_ = false, shownOnce_ = false;
    bool viewDeferred_ = false;
    bool minimized_ = false;
    std::vector<Control*> controls_;
    Control* focus_ = nullptr;
    uint64_t focusSerial_ = 0;
    bool keyboardFocusMove_ = false;
    bool keysComingBack_ = false;
    Window* parentWindow_ = nullptr;
    std::unique_ptr<WindowView> view_;
};

// A control's place in its window, for the reading order.
struct Place {
    int left = 0, top = 0, width = 0, height = 0;
};
// The order places read in, as indexes into `places`: line by line from the
// top, each line from the left. Two places stand on one line when they are
// side by side over half the height of the taller one or more: fields and
// menus a few pixels apart in height are one line, and a button beside a tall
// list stands on a line of its own, read after the list where the list begins
// higher.
std::vector<size_t> readingOrder(const std::vector<Place>& places);

// The visible windows, front first.
std::vector<Window*> windowsFrontToBack();
Window* frontWindow();

// Where the keys are: the front window and its control that has them. A
// dialog that puts the palettes away while it is up takes it as it opens and,
// once they are back, gives the keys back there: the windows shown again would
// otherwise take them, each as it comes to the front.
struct KeysPlace {
    Window* window = nullptr;
    Control* control = nullptr;
};
KeysPlace whereTheKeysAre();
// The window of `place` to the front and its control focused, when the window
// is still there and shown (the control when it can still take the keys);
// false when the window has gone.
bool giveKeysBack(const KeysPlace& place);
// giveKeysBack now and again once the events waiting have run: a window
// manager hands the focus on as windows come and go (a dialog gone, the
// palettes shown again), and the keys would end where it put them.
bool settleKeysAt(const KeysPlace& place);
// A window opened for the user: the keys on its opening stop, shown there as
// Tab shows them (settleKeysAt); false when it has none.
bool keysToFirstStop(Window& w);
// Every live window (shown or not), in creation order.
std::vector<Window*> allWindows();
int64_t windowCount();

// Asks every window to close for quitting (Event_CancelClose(true)); false when one
// refuses (nothing further is closed then).
bool closeAllWindowsForQuit();

// Destroys windows released by Close; runs from the event loop, and tests may call it.
void collectClosedWindows();

// Heap-allocated windows: kept alive until they close, then destroyed soon after
// (never inside the event that closed them).
Window& adoptWindow(std::unique_ptr<Window> w);
void retireWindow(std::unique_ptr<Window> w);

// Destroys every window that is left (the program's end, before the Qt application
// goes): single instances, adopted and closed ones.
void destroyAllWindows();
// The end of a process whose window system has gone (an exit() from inside a
// library): every window, and the menu bar, lets its view go (abandonView).
void abandonAllViews();
namespace detail {
void registerInstanceSlot(std::function<void()> destroy);
}

// Single-instance accessors: CodeWindow::instance() creates on first use,
// CodeWindow::exists() never creates, Close() destroys, Hide() keeps.
//   class CodeWindow : public fw::Window, public fw::SingleInstance<CodeWindow> { ... };
template <typename T>
class SingleInstance {
public:
    static T& instance() {
        if (!slot()) {
            auto w = std::make_unique<T>();
            T* raw = w.get();
            raw->releaseHook = [] {
                if (slot()) retireWindow(std::move(slot()));  // destroyed after the event
            };
            slot() = std::move(w);
            static bool registered = false;
            if (!registered) {
                registered = true;
                detail::registerInstanceSlot([] { slot().reset(); });
            }
            raw->finishBuilding();
            return *raw;  // (Open may have closed it again; it lives until collected)
        }
        return *slot();
    }
    static bool exists() { return slot() != nullptr; }
    static T* existing() { return slot().get(); }

private:
    // Never destroyed by the exit handlers: a process ended by exit() from
    // inside a library (Qt's, when the connection to the X server breaks)
    // would destroy the window's widgets there, after the platform has gone.
    // The windows go by destroyAllWindows, before the application does.
    static std::unique_ptr<T>& slot() {
        static auto* s = new std::unique_ptr<T>;
        return *s;
    }
};

}  // namespace fw
