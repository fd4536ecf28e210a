#include "window.h"

#include <QCoreApplication>
#include <QTimer>
#include <algorithm>
#include <stdexcept>
#include <utility>

#include "core.h"
#include "menu.h"
#include "text.h"
#include "timer.h"
#include "views.h"

namespace fw {

namespace {
// Every live window, in creation order, and the visible ones front first.
// These lists, and the holders of the windows, are never destroyed by the exit
// handlers: the windows go by destroyAllWindows before the application object
// does, and an exit() from inside a library leaves them to the end of the
// process (destroyed there, their widgets would reach a platform that is gone).
std::vector<Window*>& registry() {
    static auto* r = new std::vector<Window*>;
    return *r;
}
std::vector<Window*>& zorder() {
    static auto* z = new std::vector<Window*>;
    return *z;
}
std::vector<std::unique_ptr<Window>>& adopted() {
    static auto* a = new std::vector<std::unique_ptr<Window>>;
    return *a;
}
std::vector<std::unique_ptr<Window>>& graveyard() {
    static auto* g = new std::vector<std::unique_ptr<Window>>;
    return *g;
}
bool collectScheduled = false;
// While the start-up defers widgets: the window that is built at once (empty:
// no deferral), and the windows waiting for their widgets.
std::string& deferUntilPainted() {
    static std::string name;
    return name;
}
std::vector<Window*>& deferredViews() {
    static auto* d = new std::vector<Window*>;
    return *d;
}

void removeFrom(std::vector<Window*>& v, Window* w) { v.erase(std::remove(v.begin(), v.end(), w), v.end()); }
}  // namespace

Window::Window(std::string name, WindowKind kind) : name_(std::move(name)), kind_(kind) { registry().push_back(this); }

Window::~Window() {
    // The view goes first: its widgets point at the controls.
    view_.reset();
    for (Control* c : controls_) c->view = nullptr;
    removeFrom(registry(), this);
    removeFrom(zorder(), this);
    removeFrom(deferredViews(), this);
    for (Window* w : registry())
        if (w->parentWindow_ == this) w->parentWindow_ = nullptr;
}

void Window::registerControl(Control* c) {
    controls_.push_back(c);
    if (view_) view_->controlAdded(*c);
}

void Window::unregisterControl(Control* c) {
    if (view_) view_->controlRemoved(*c);
    c->view = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
    if (focus_ == c) focus_ = nullptr;
}

void Window::throwWrongKind(const std::string& name) {
    throw std::runtime_error("control " + name + " is not of the kind asked for");
}

Control* Window::findControl(const std::string& name, int index) const {
    for (Control* c : controls_)
        if (c->index() == index && eq(c->name(), name)) return c;
    return nullptr;
}

Control& Window::control(const std::string& name, int index) const {
    Control* c = findControl(name, index);
    if (!c)
        throw std::out_of_range("window " + name_ + " has no control " + name +
                                (index >= 0 ? "(" + std::to_string(index) + ")" : std::string()));
    return *c;
}

void Window::setTitle(const std::string& t) {
    if (title_ == t) return;
    title_ = t;
    if (view_) view_->update();
}

void Window::setAccessibleName(const std::string& n) {
    if (accessibleName_ == n) return;
    accessibleName_ = n;
    if (view_) view_->update();
}

void Window::setLeft(int v) { setBounds(v, top_, width_, height_); }
void Window::setTop(int v) { setBounds(left_, v, width_, height_); }
void Window::setWidth(int v) { setBounds(left_, top_, v, height_); }
void Window::setHeight(int v) { setBounds(left_, top_, width_, v); }

void Window::setBounds(int l, int t, int w, int h) {
    w = std::clamp(w, minWidth, std::max(minWidth, maxWidth));
    h = std::clamp(h, minHeight, std::max(minHeight, maxHeight));
    const bool moved = l != left_ || t != top_;
    const bool resized = w != width_ || h != height_;
    if (!moved && !resized) return;
    // A window that code places once it is built keeps that place: it is no
    // longer centred when first shown.
    if (moved && !building_) centreOnFirstShow = false;
    const int ow = width_, oh = height_;
    left_ = l;
    top_ = t;
    width_ = w;
    height_ = h;
    if (resized) layoutControls(ow, oh);
    if (view_) view_->update();
    if (!building_) {
        if (moved) Event_Moved();
        if (resized) Event_Resized();
    }
}

void Window::layoutControls(int oldWidth, int oldHeight) {
    // Controls keep their distance to the edges they are locked to.
    const int dw = width_ - oldWidth, dh = height_ - oldHeight;
    for (Control* c : controls_) {
        // Locks are to the window's edges, whatever the control's container.
        int l = c->left(), t = c->top(), w = c->width(), h = c->height();
        if (c->lockRight) {
            if (c->lockLeft)
                w += dw;
            else
                l += dw;
        }
        if (c->lockBottom) {
            if (c->lockTop)
                h += dh;
            else
                t += dh;
        }
        c->setBounds(l, t, std::max(0, w), std::max(0, h));
    }
}

void Window::finishBuilding() {
    if (opened_) return;
    opened_ = true;
    building_ = false;
    // Controls first, in creation order, then the window: Open may rely on them.
    std::vector<Control*> snapshot = controls_;
    for (Control* c : snapshot) c->runOpen();
    Event_Open();
    if (visibleAtOpen && !closed_ && !visible_) Show();
}

void Window::ensureView() {
    if (view_ || viewDeferred_ || !viewsEnabled()) return;
    const std::string& first = deferUntilPainted();
    // Windows that wait for an answer come up at once.
    const bool asks = kind_ == WindowKind::MovableModal || kind_ == WindowKind::Sheet;
    if (!first.empty() && !asks && !eq(name_, first)) {
        viewDeferred_ = true;
        deferredViews().push_back(this);
        return;
    }
    view_.reset(detail::createWindowView(*this));
}

void Window::deferOtherViews(const std::string& first) { deferUntilPainted() = first; }

void Window::buildDeferredViewsAfterPaint() {
    const std::string first = deferUntilPainted();
    deferUntilPainted().clear();  // windows shown from now on are built at once
    if (deferredViews().empty()) return;
    for (Window* w : registry()) {
        if (w->view_ && w->visible_ && eq(w->name_, first)) {
            w->view_->whenPainted([] { guard("Window", "DeferredViews", [] { buildDeferredViews(); }); });
            return;
        }
    }
    buildDeferredViews();
}

void Window::buildDeferredViews() {
    deferUntilPainted().clear();
    std::vector<Window*> pending;
    pending.swap(deferredViews());
    for (Window* w : pending) w->viewDeferred_ = false;
    // The shown ones come up in the model's stacking order, back to front; the
    // front window is raised again last, so it keeps the front and the focus.
    const std::vector<Window*> order = zorder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Window* w = *it;
        if (std::find(pending.begin(), pending.end(), w) == pending.end()) continue;
        w->ensureView();
        if (w->view_) w->view_->showWindow();
    }
    if (Window* f = frontWindow())
        if (f->view_) f->view_->raise();
}

void Window::Show() {
    if (closed_) return;
    if (!opened_) {
        const bool wanted = visibleAtOpen;
        visibleAtOpen = false;
        finishBuilding();
        visibleAtOpen = wanted;
        if (closed_) return;
    }
    const bool wasVisible = visible_, wasMinimized = std::exchange(minimized_, false);
    visible_ = true;
    ensureView();
    if (view_ && (!wasVisible || wasMinimized)) view_->showWindow();
    shownOnce_ = true;
    Activate();
    // A window that asks (a dialog, a caution) begins each time it opens
    // with the keys on its opening stop, shown there as Tab shows them: where
    // the user left them the last time is no place to begin again.
    if (!wasVisible && (kind_ == WindowKind::MovableModal || kind_ == WindowKind::Sheet))
        if (Control* c = openingStop()) giveKeysBack({this, c});
}

void Window::ShowModal() { Show(); }

void Window::ShowModalWithin(Window& parent) {
    parentWindow_ = &parent;
    if (kind_ == WindowKind::Document) kind_ = WindowKind::Sheet;
    Show();
}

void Window::Hide() {
    if (!visible_) return;
    visible_ = false;
    if (view_) view_->hideWindow();
    const bool wasFront = !zorder().empty() && zorder().front() == this;
    removeFrom(zorder(), this);
    if (wasFront) {
        Event_Deactivate();
        // The window now in front takes the keys on screen too: without a
        // window manager to choose one (and with one that hands them to a
        // window of its own choosing) the keys went nowhere after a dialog
        // such as the JPEG export's closed, and what the user typed next was lost.
        if (Window* f = frontWindow()) {
            if (f->view_) f->view_->raise();
            f->Event_Activate();
        }
    }
}

void Window::Minimize() {
    if (!visible_ || !hasMinimizeBox || minimized_) return;
    minimized_ = true;
    if (view_) view_->minimizeWindow();
}

void Window::userMinimized(bool minimized) { minimized_ = minimized && visible_; }

void Window::Activate() {
    if (!visible_) return;
    auto& z = zorder();
    if (!z.empty() && z.front() == this) return;
    Window* old = z.empty() ? nullptr : z.front();
    removeFrom(z, this);
    z.insert(z.begin(), this);
    if (view_) view_->raise();
    if (old) old->Event_Deactivate();
    Event_Activate();
}

// The platform has already brought the window to the front: only the model's order
// and the events follow. Asking the view to raise it again would queue another
// activation, and with several windows shown at once they would take the front
// from each other for ever.
void Window::viewActivated() {
    if (!visible_) return;
    auto& z = zorder();
    if (!z.empty() && z.front() == this) return;
    // The window in front has no widgets yet (at start-up the others wait for
    // the code window's first paint): the window manager activated one the
    // program put behind it, having seen that one come on the screen first,
    // as it would any new window. The one in front comes up as the front,
    // and takes the keys then.
    if (!z.empty() && z.front()->viewDeferred_) return;
    Window* old = z.empty() ? nullptr : z.front();
    removeFrom(z, this);
    z.insert(z.begin(), this);
    if (old) old->Event_Deactivate();
    Event_Activate();
}

bool Window::Close(bool appQuitting) {
    if (closed_) return true;
    if (Event_CancelClose(appQuitting)) return false;
    closed_ = true;
    ClearFocus();
    Event_Close();
    Hide();
    if (view_) view_->hideWindow();
    if (releaseHook) {
        auto hook = std::move(releaseHook);
        releaseHook = nullptr;
        hook();  // the owner hands the window to the graveyard; deleted after this event
    }
    return true;
}

void Window::userClose() {
    // Without a close box the frame offers no way to close the window.
    if (hasCloseBox) Close(false);
}

void Window::userMoved(int l, int t) {
    if (l == left_ && t == top_) return;
    left_ = l;
    top_ = t;
    if (!building_) Event_Moved();
}

void Window::userResized(int w, int h) {
    if (w == width_ && h == height_) return;
    const int ow = width_, oh = height_;
    width_ = w;
    height_ = h;
    layoutControls(ow, oh);
    if (!building_) Event_Resized();
}

void Window::setFocusTo(Control* c) {
    if (c && (!c->acceptsFocus() || c->window() != this)) return;
    if (focus_ == c) return;
    const uint64_t serial = ++focusSerial_;
    Control* old = focus_;
    if (old) {
        focus_ = nullptr;
        if (old->LostFocus && !building_) old->LostFocus();
        // LostFocus moved the focus itself (for example back to the old control).
        if (focusSerial_ != serial) return;
    }
    focus_ = c;
    if (c) {
        if (c->view) c->view->update();
        if (c->GotFocus && !building_) c->GotFocus();
    }
}

std::vector<Control*> Window::tabOrder() const {
    std::vector<Control*> stops;
    for (Control* c : controls_)
        if (c->acceptsFocus() && c->tabStop() && c->effectivelyVisible() && c->effectivelyEnabled()) stops.push_back(c);
    // As the window shows them: a tab's bar stands above the controls of the
    // tab, and a group box's controls read among those around them.
    std::vector<Place> places;
    for (const Control* c : stops) places.push_back({c->left(), c->top(), c->width(), c->height()});
    std::vector<Control*> order;
    for (const size_t i : readingOrder(places)) order.push_back(stops.at(i));
    return order;
}

Control* Window::openingStop() {
    const std::vector<Control*> order = tabOrder();
    if (order.empty()) return nullptr;
    const bool buttonsOnly =
        std::all_of(order.begin(), order.end(), [](const Control* c) { return c->kind() == ControlKind::PushButton; });
    if (buttonsOnly)
        for (Control* c : order)
            if (static_cast<PushButton*>(c)->isDefault()) return c;
    return order.front();
}

void Window::setFocusByKeys(Control* c) {
    keyboardFocusMove_ = true;
    setFocusTo(c);
    keyboardFocusMove_ = false;
}

void Window::focusNext(bool backwards) {
    const std::vector<Control*> order = tabOrder();
    if (order.empty()) return;
    auto it = std::find(order.begin(), order.end(), focus_);
    size_t i;
    if (it == order.end())
        i = backwards ? order.size() - 1 : 0;
    else {
        i = size_t(it - order.begin());
        i = backwards ? (i + order.size() - 1) % order.size() : (i + 1) % order.size();
    }
    keyboardFocusMove_ = true;
    setFocusTo(order.at(i));
    keyboardFocusMove_ = false;
}

bool Window::switchTab(bool forward) {
    TabPanel* panel = nullptr;
    for (const Control* c = focus_; c && !panel; c = c->parent())
        if (c->kind() == ControlKind::TabPanel) panel = static_cast<TabPanel*>(const_cast<Control*>(c));
    for (size_t i = 0; i < controls_.size() && !panel; ++i) {
        Control* c = controls_.at(i);
        if (c->kind() == ControlKind::TabPanel && c->effectivelyVisible() && c->effectivelyEnabled())
            panel = static_cast<TabPanel*>(c);
    }
    if (!panel) return false;
    keyboardFocusMove_ = true;
    panel->keyStep(forward);
    keyboardFocusMove_ = false;
    return true;
}

bool Window::keyPressed(int key, bool shift) {
    if (focus_ && focus_->typeKey(key)) return true;
    if (Event_KeyDown(key)) return true;
    if (key == keys::Tab) {
        focusNext(shift);
        return true;
    }
    // Return and Enter press the default button, Escape the cancel button.
    if (key == keys::Return || key == keys::Enter || key == keys::Escape) {
        for (Control* c : controls_) {
            if (c->kind() != ControlKind::PushButton) continue;
            auto* b = static_cast<PushButton*>(c);
            if ((key == keys::Escape ? b->isCancel() : b->isDefault()) && b->effectivelyEnabled() &&
                b->effectivelyVisible()) {
                b->Push();
                return true;
            }
        }
    }
    return false;
}

std::vector<size_t> readingOrder(const std::vector<Place>& places) {
    std::vector<size_t> byTop(places.size());
    for (size_t i = 0; i < byTop.size(); ++i) byTop[i] = i;
    std::stable_sort(byTop.begin(), byTop.end(), [&](size_t a, size_t b) {
        const Place &p = places.at(a), &q = places.at(b);
        return p.top != q.top ? p.top < q.top : p.left < q.left;
    });
    // Side by side over half the height of the taller one, or more.
    const auto oneLine = [](const Place& p, const Place& q) {
        const int overlap = std::min(p.top + p.height, q.top + q.height) - std::max(p.top, q.top);
        return 2 * overlap >= std::max(p.height, q.height);
    };
    std::vector<bool> taken(places.size(), false);
    std::vector<size_t> order;
    for (const size_t first : byTop) {
        if (taken.at(first)) continue;
        std::vector<size_t> line;
        for (const size_t i : byTop) {
            if (taken.at(i)) continue;
            const Place &p = places.at(i), &q = places.at(first);
            if (i != first && !oneLine(p, q)) continue;
            taken.at(i) = true;
            line.push_back(i);
        }
        std::stable_sort(line.begin(), line.end(), [&](size_t a, size_t b) {
            const Place &p = places.at(a), &q = places.at(b);
            return p.left != q.left ? p.left < q.left : p.top < q.top;
        });
        order.insert(order.end(), line.begin(), line.end());
    }
    return order;
}

// ---------------------------------------------------------------- registry

std::vector<Window*> windowsFrontToBack() { return zorder(); }

Window* frontWindow() {
    const auto& z = zorder();
    return z.empty() ? nullptr : z.front();
}

KeysPlace whereTheKeysAre() {
    Window* w = frontWindow();
    return {w, w ? w->focus() : nullptr};
}

bool giveKeysBack(const KeysPlace& place) {
    const std::vector<Window*>& live = registry();
    Window* w = place.window;
    if (!w || std::find(live.begin(), live.end(), w) == live.end() || w->closed() || !w->visible()) return false;
    w->Activate();
    Control* c = place.control;
    const std::vector<Control*>& controls = w->controls();
    if (c && std::find(controls.begin(), controls.end(), c) != controls.end() && c->acceptsFocus() &&
        c->effectivelyVisible() && c->effectivelyEnabled()) {
        w->setKeysComingBack(true);
        w->setFocusTo(c);
        // Already the window's focus in the model, the widget may not be.
        if (c->view) c->view->update();
        w->setKeysComingBack(false);
    }
    return true;
}

bool settleKeysAt(const KeysPlace& place) {
    if (!giveKeysBack(place)) return false;
    callLater([place] { giveKeysBack(place); });
    return true;
}

bool keysToFirstStop(Window& w) {
    Control* first = w.openingStop();
    if (!first) return false;
    return settleKeysAt({&w, first});
}

std::vector<Window*> allWindows() { return registry(); }
int64_t windowCount() { return int64_t(registry().size()); }

bool closeAllWindowsForQuit() {
    // Front first, as the user sees them; a refusal stops the quit there.
    std::vector<Window*> order = zorder();
    for (Window* w : registry())
        if (std::find(order.begin(), order.end(), w) == order.end()) order.push_back(w);
    for (Window* w : order) {
        if (std::find(registry().begin(), registry().end(), w) == registry().end()) continue;
        if (w->closed()) continue;
        if (!w->Close(true)) return false;
    }
    return true;
}

void collectClosedWindows() {
    collectScheduled = false;
    auto dead = std::move(graveyard());
    graveyard().clear();
    dead.clear();
}

void retireWindow(std::unique_ptr<Window> w) {
    graveyard().push_back(std::move(w));
    if (!collectScheduled && QCoreApplication::instance()) {
        collectScheduled = true;
        QTimer::singleShot(0, [] { collectClosedWindows(); });
    }
}

namespace detail {
std::vector<std::function<void()>>& instanceSlots() {
    static std::vector<std::function<void()>> s;
    return s;
}
void registerInstanceSlot(std::function<void()> destroy) { instanceSlots().push_back(std::move(destroy)); }
}  // namespace detail

void Window::abandonView() {
    (void)view_.release();  // kept, never destroyed: the process is ending
    for (Control* c : controls_) c->view = nullptr;
}

void abandonAllViews() {
    for (Window* w : registry()) w->abandonView();
    app().menuBar.view = nullptr;
}

void destroyAllWindows() {
    for (auto& destroy : detail::instanceSlots()) destroy();
    adopted().clear();
    collectClosedWindows();
}

Window& adoptWindow(std::unique_ptr<Window> w) {
    Window* raw = w.get();
    adopted().push_back(std::move(w));
    raw->releaseHook = [raw] {
        auto& a = adopted();
        for (auto it = a.begin(); it != a.end(); ++it) {
            if (it->get() == raw) {
                std::unique_ptr<Window> mine = std::move(*it);
                a.erase(it);
                retireWindow(std::move(mine));
                return;
            }
        }
    };
    raw->finishBuilding();
    return *raw;
}

}  // namespace fw
