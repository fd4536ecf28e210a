// The active window is the one the window system gives the keys to. Qt's X11
// layer keeps an idea of its own of the window with the keys, and the two can
// part for good. A modal window hands the keys back to itself from a window
// the window manager has just focused, through the window manager, and is
// closed before the window manager has done so (the splash over the code
// window at start-up, on a busy machine): Qt still counts the closed window
// as the one with the keys, and destroying it starts Qt's short wait for the
// focus event that says where they went. The code window's activation that
// comes meanwhile is no focus event and does not end the wait, and no focus
// event comes, as the X server's focus has been in the code window all along:
// at the end of the wait Qt reports no active window, from then on. The window
// manager shows the code window active, but no control shows the keys and no
// menu shortcut works until the user clicks another window and back.
//
// A focus event Qt reads late can also give the keys to a window that has gone
// since (a caution answered by a key typed as it came): Qt then counts that
// window as the one with the keys, and no window as active.
//
// So whenever Qt says that no window of the program is active, the X server
// is asked where the keys are, and a shown window of the program that has them
// is activated again (Qt takes its own request to the window manager as the
// keys coming in); and for some seconds after a window goes, Qt having the
// keys nowhere for more than a moment while the X server has them in a window
// of the program is taken as a focus event missed, and Qt is sent it. Off X
// nothing is asked.
//
// A window that goes while the X server has the keys in it hands them on
// itself, to the window the program puts in front, before it goes. Left to
// the X server and the window manager, the keys go back to the screen's root
// as the window goes, and the window manager hands them to a window of its own
// choosing, the one it focused before that is no helper of another: the code
// window, not the palette the program gives them back to (the quit's question
// cancelled from a palette). On a busy machine the window manager does so
// after it has done what the program asked of it, and the program's choice
// was lost.
//
// Keys typed while a window is being replaced are kept for the window that
// comes. The X server gives a key to the window it has the focus in when the
// key is pressed; the program has often put another window in front by then
// (a dialog opened by the key before, the Open dialog gone and the code window
// to come back, the palettes shown again as the colour editor closes), and
// the window manager gives that window the focus only later. Qt drops a key
// that reaches a window a modal one blocks or a window no longer shown, and
// gives one that reaches another window of the program to that window's
// control: the key was lost, or typed where the user had just left. Such a
// key is held until the window in front has the keys, and then sent to it
// through the X server again, with what the user held down with it; the keys
// after it follow it, so none overtakes another. A window that does not get
// the keys within a second has the held keys sent all the same.

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QApplication>
#include <QByteArray>
#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdlib>
#include <deque>

#include <xcb/xcb.h>

#include "../window.h"
#include "qt_views.h"
#include "view_support.h"

namespace fw::qt {

namespace {

xcb_connection_t* xConnection() {
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

// The X server's window with the keyboard focus (none off X).
xcb_window_t xFocus(xcb_connection_t* c) {
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply) return XCB_NONE;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    return focus;
}

// The program's shown window that has the X server's keyboard focus, if one has.
QWindow* windowWithTheKeys() {
    xcb_connection_t* c = xConnection();
    if (!c) return nullptr;
    const xcb_window_t focus = xFocus(c);
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->isVisible() && w->winId() == focus) return w;
    return nullptr;
}

// The window with the X server's keys activated again, and Qt sent the focus
// event it missed.
void tellQtTheKeysAreIn(QWindow* w) {
    w->requestActivate();
    if (xcb_connection_t* c = xConnection()) {
        xcb_focus_in_event_t in{};
        in.response_type = XCB_FOCUS_IN;
        in.detail = XCB_NOTIFY_DETAIL_NONLINEAR;
        in.event = xcb_window_t(w->winId());
        in.mode = XCB_NOTIFY_MODE_NORMAL;
        xcb_send_event(c, false, in.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&in));
        xcb_flush(c);
    }
}

void activateWhereTheKeysAre() {
    // An open menu holds the keys without being the active window.
    if (QGuiApplication::focusWindow() || QApplication::activePopupWidget()) return;
    if (QWindow* w = windowWithTheKeys()) w->requestActivate();
}

// Qt counts no window, or one no longer shown, as the one with the keys,
// while the X server has them in a shown window of the program's.
QWindow* keysQtHasLost() {
    const QWindow* f = QGuiApplication::focusWindow();
    if ((f && f->isVisible()) || QApplication::activePopupWidget()) return nullptr;
    return windowWithTheKeys();
}

// Watched for a while once a window goes or Qt has the keys nowhere: where Qt
// has lost the keys for more than a moment (the focus events of a window that
// comes or goes are read by then, however busy the machine), the window that
// has them is activated again and Qt is sent the focus event it missed. The
// window manager has that window active already, and does nothing more however
// often it is asked or the user clicks the window.
void watchForKeysQtHasLost() {
    static QTimer* watching = nullptr;
    static int ticks = 0, lost = 0;
    if (!watching) {
        watching = new QTimer(qApp);
        watching->setInterval(250);
        QObject::connect(watching, &QTimer::timeout, qApp, [] {
            QWindow* w = keysQtHasLost();
            lost = w ? lost + 1 : 0;
            if (w && lost >= 6) {
                lost = 0;
                tellQtTheKeysAreIn(w);
            }
            if (--ticks <= 0) watching->stop();
        });
    }
    ticks = 40;
    if (!watching->isActive()) {
        lost = 0;
        watching->start();
    }
}

// A window of the program hidden: the keys may have gone with it.
class WindowsGoing : public QObject {
public:
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Hide)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow()) watchForKeysQtHasLost();
        return false;
    }
};

// The window the program last handed the X server's keys to as another went.
QPointer<QWindow>& keysHandedTo() {
    static QPointer<QWindow> w;
    return w;
}

}  // namespace

// Whether the modal window `m` keeps the keys from `w`, as Qt blocks input to
// it: an application-modal window from every window but its own, a
// window-modal one from the windows its window belongs with.
QWindow* above(QWindow* w) { return w->parent() ? w->parent() : w->transientParent(); }

bool blockedBy(QWindow* w, QWindow* m) {
    if (w == m || m->isAncestorOf(w)) return false;
    if (m->modality() == Qt::ApplicationModal) return true;
    for (QWindow* a = w; a; a = above(a))
        for (QWindow* b = above(m); b; b = above(b))
            if (a == b) return true;
    return false;
}

// Qt hands keys that reach a window a window-modal one blocks on to the window
// the modal one hangs on, not to the modal window: the X server's focus goes
// to the code window behind the quit's question whenever the window manager
// focuses a palette, as it does when the program raises one, and then keys
// and shortcuts reach no window at all. Keys that reach a blocked window go
// to the modal window itself, and Qt hears nothing of them coming or going.
class KeysToTheModalWindow : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind != XCB_FOCUS_IN && kind != XCB_FOCUS_OUT) return false;
        auto* f = reinterpret_cast<xcb_focus_in_event_t*>(e);
        if (f->detail == XCB_NOTIFY_DETAIL_POINTER || f->mode == XCB_NOTIFY_MODE_GRAB ||
            f->mode == XCB_NOTIFY_MODE_UNGRAB)
            return false;
        QWindow* modal = QGuiApplication::modalWindow();
        if (!modal || !modal->isVisible() || !modal->handle()) return false;
        QWindow* w = nullptr;
        for (QWindow* t : QGuiApplication::topLevelWindows())
            if (t->handle() && t->winId() == f->event) w = t;
        if (!w || !blockedBy(w, modal)) return false;
        if (kind == XCB_FOCUS_IN)
            if (xcb_connection_t* c = xConnection()) {
                xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, modal->winId(), XCB_CURRENT_TIME);
                xcb_flush(c);
            }
        return true;
    }
};

// The window the program has put in front for the keys: a modal window
// that is up (the program's or one of Qt's dialogs), else the program's
// front window once it is on the screen.
QWindow* windowInFront() {
    if (QWindow* m = QGuiApplication::modalWindow(); m && m->isVisible()) return m;
    Window* front = frontWindow();
    QWidget* top = front ? widgetOf(*front) : nullptr;
    QWindow* w = top && top->isVisible() ? top->windowHandle() : nullptr;
    return w && w->handle() ? w : nullptr;
}

// Qt reads the X server's events in batches and hands the keys of a batch on
// only once it has read them all: a key is judged as it is read, and the keys
// after one that Qt has still to hand on wait for it, since that one may open
// or close a window (a Space on Edit... and the Escape after it).
class KeysForTheWindowThatComes : public QObject, public QAbstractNativeEventFilter {
public:
    KeysForTheWindowThatComes() {
        late_.setSingleShot(true);
        late_.setInterval(1000);
        QObject::connect(&late_, &QTimer::timeout, this, [this] {
            // Sent and not back (its window went meanwhile), or a window that
            // does not get the keys: the held keys go on all the same.
            if (sent_)
                sent_ = false;
            else if (!held_.empty())
                gaveUp_ = windowInFront();
            sendNext(true);
        });
        QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
            if (now && now == gaveUp_) gaveUp_.clear();
            sendNext(false);
        });
    }
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        auto* e = static_cast<xcb_generic_event_t*>(message);
        const uint8_t kind = e->response_type & 0x7f;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) return false;
        auto* k = reinterpret_cast<xcb_key_press_event_t*>(e);
        // A held key sent again, back from the X server: Qt takes it.
        if ((e->response_type & 0x80) && k->pad0 == kOurs && sent_) {
            sent_ = false;
            passed();
            return false;
        }
        if (held_.empty() && !sent_ && !inQt_ && !lostWhereItGoes()) {
            passed();
            return false;
        }
        held_.push_back(*k);
        if (!late_.isActive()) late_.start();
        sendNext(false);
        return true;
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        // Every key handed on before has reached its window by now.
        inQt_ = false;
        sendNext(false);
        return true;
    }

private:
    static constexpr uint8_t kOurs = 0x5a;
    using Key = xcb_key_press_event_t;
    // A key handed on to Qt: the next waits until Qt has given it to its window.
    void passed() {
        if (inQt_) return;
        inQt_ = true;
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }
    // Qt would give the key to another window than the one in front: the one
    // Qt has active, else the one the X server gave it to.
    bool lostWhereItGoes() {
        if (QApplication::activePopupWidget()) return false;
        QWindow* want = windowInFront();
        if (!want || want == gaveUp_) return false;
        return QGuiApplication::focusWindow() != want;
    }
    // The first held key, once the one before has reached its window, to the
    // window in front once that has the keys (late: to wherever it goes now).
    void sendNext(bool late) {
        if (held_.empty()) {
            late_.stop();
            return;
        }
        if (sent_ || inQt_) return;
        xcb_connection_t* c = xConnection();
        if (!c) {
            held_.clear();
            return;
        }
        // An open menu takes the keys from the window it grabbed them for.
        QWidget* popup = QApplication::activePopupWidget();
        QWindow* want = popup ? popup->windowHandle() : windowInFront();
        if (!late && !popup && want && want != gaveUp_ && QGuiApplication::focusWindow() != want) return;
        Key k = held_.front();
        held_.pop_front();
        // (Late, with no window in front: to the window Qt has active, else
        // to the one the X server gave it to, if that is still there.)
        if (!want) want = QGuiApplication::focusWindow();
        if (!want)
            for (QWindow* w : QGuiApplication::topLevelWindows())
                if (w->handle() && w->winId() == k.event) want = w;
        if (!want || !want->handle()) {
            sendNext(late);
            return;
        }
        k.event = xcb_window_t(want->winId());
        k.child = XCB_NONE;
        k.response_type |= 0x80;
        k.pad0 = kOurs;
        xcb_send_event(c, false, k.event, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&k));
        xcb_flush(c);
        sent_ = true;
        late_.start();
    }

    std::deque<Key> held_;
    bool sent_ = false;  // a held key sent again, not back yet
    bool inQt_ = false;  // a key handed on to Qt, not yet given to its window
    QTimer late_;
    QPointer<QWindow> gaveUp_;
};

void handTheKeysOn(QWidget* going, QWidget* next) {
    xcb_connection_t* c = xConnection();
    if (!c || !going || !next || going == next) return;
    QWindow* from = going->windowHandle();
    QWindow* to = next->windowHandle();
    // Only to a window on the screen: the X server refuses the keys to one
    // that is not mapped.
    if (!from || !to || !from->handle() || !to->handle() || !next->isVisible() || !next->testAttribute(Qt::WA_Mapped) ||
        next->isMinimized())
        return;
    if (xFocus(c) != from->winId()) return;
    // The program's own window has the keys, so the program may move them to
    // another of its windows (the window manager sees them come in and
    // follows).
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, to->winId(), XCB_CURRENT_TIME);
    xcb_flush(c);
    keysHandedTo() = to;
}

void moveTheKeysTo(QWidget* next, QWidget* going) {
    xcb_connection_t* c = xConnection();
    QWindow* to = next ? next->windowHandle() : nullptr;
    if (!c || !to || !to->handle() || !next->isVisible() || !next->testAttribute(Qt::WA_Mapped) || next->isMinimized())
        return;
    QWindow* keys = windowWithTheKeys();
    if (!keys) return;
    // Already there, and Qt missed their coming.
    if (keys == to) {
        if (QGuiApplication::focusWindow() != to) tellQtTheKeysAreIn(to);
        return;
    }
    if (!going || keys != going->windowHandle()) return;
    xcb_set_input_focus(c, XCB_INPUT_FOCUS_PARENT, to->winId(), XCB_CURRENT_TIME);
    xcb_flush(c);
}

bool keysHandedOnTo(QWindow* w) {
    if (!w || keysHandedTo() != w) return false;
    keysHandedTo().clear();
    return true;
}

void keepTheActiveWindowWithTheKeys() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    qApp->installNativeEventFilter(new KeysToTheModalWindow);
    qApp->installNativeEventFilter(new KeysForTheWindowThatComes);
    // Asked once Qt is done with the events that brought the news: a focus
    // event still waiting makes its window active by itself.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* now) {
        if (!now) QTimer::singleShot(0, qApp, activateWhereTheKeysAre);
        if (!now || !now->isVisible()) watchForKeysQtHasLost();
    });
    qApp->installEventFilter(new WindowsGoing);
}

}  // namespace fw::qt
