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
// So whenever Qt says that no window of the program is active, the X server
// is asked where the keys are, and a shown window of the program that has them
// is activated again (Qt takes its own request to the window manager as the
// keys coming in). Off X nothing is asked.

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <QWindow>

#include <cstdlib>

#include <xcb/xcb.h>

#include "view_support.h"

namespace fw::qt {

namespace {

// The program's shown window that has the X server's keyboard focus, if one has.
QWindow* windowWithTheKeys() {
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* c = x11 ? x11->connection() : nullptr;
    if (!c) return nullptr;
    xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
    if (!reply) return nullptr;
    const xcb_window_t focus = reply->focus;
    std::free(reply);
    for (QWindow* w : QGuiApplication::topLevelWindows())
        if (w->handle() && w->isVisible() && w->winId() == focus) return w;
    return nullptr;
}

void activateWhereTheKeysAre() {
    // An open menu holds the keys without being the active window.
    if (QGuiApplication::focusWindow() || QApplication::activePopupWidget()) return;
    if (QWindow* w = windowWithTheKeys()) w->requestActivate();
}

}  // namespace

void keepTheActiveWindowWithTheKeys() {
    static bool installed = false;
    if (installed || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    installed = true;
    // Asked once Qt is done with the events that brought the news: a focus
    // event still waiting makes its window active by itself.
    QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qApp, [](QWindow* now) {
        if (!now) QTimer::singleShot(0, qApp, activateWhereTheKeysAre);
    });
}

}  // namespace fw::qt
