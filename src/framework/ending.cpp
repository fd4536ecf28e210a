// The program's end from outside: signals through a pipe into the event loop,
// the session manager's requests, and the steps of an exit() from inside.

#include "ending.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QLatin1String>
#include <QMessageLogContext>
#include <QSessionManager>
#include <QSocketNotifier>
#include <QWidget>

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <utility>

#include "core.h"
#include "files.h"
#include "menu.h"
#include "views.h"
#include "window.h"

namespace fw {

namespace {

constexpr int kEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

// Both ends of the pipe the signal handler writes into; never closed, so a
// signal arriving while the program ends still has somewhere to go.
int gSignalPipe[2] = {-1, -1};

void onEndSignal(int signal) {
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // A full pipe drops the signal: the ones already in it end the program.
    [[maybe_unused]] const ssize_t written = ::write(gSignalPipe[1], &number, 1);
    errno = saved;
}

std::function<void(int)>& signalEnded() {
    static auto* ended = new std::function<void(int)>;
    return *ended;
}

// The session's quit comes to the application object as a Quit event. The
// program's own quit ends the loop itself and sends none; one that comes while
// quitApplication runs or after it ended the loop is let through, any other is
// the session's and is held back: the program ends by its own end, without
// asking.
class SessionQuit : public QObject {
public:
    SessionQuit(std::function<void()> ended, QObject* parent) : QObject(parent), ended_(std::move(ended)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched != QCoreApplication::instance() || e->type() != QEvent::Quit) return false;
        if (quitInProgress() || quitAsked()) return false;
        guard("fw", "SessionQuit", [this] {
            if (ended_) ended_();
        });
        return true;
    }

private:
    std::function<void()> ended_;
};

struct ExitSteps {
    std::function<void(int)> steps;
    bool registered = false;
    bool ran = false;
    bool mainEnded = false;
    QtMessageHandler qtHandler = nullptr;
};
ExitSteps& exitSteps() {
    static auto* s = new ExitSteps;
    return *s;
}

void runStepsOnce(int status) {
    ExitSteps& s = exitSteps();
    // main's own return has done the end already; another thread's exit
    // leaves the program's state to the main thread, which it may be using.
    if (s.ran || s.mainEnded || !s.steps || ::gettid() != ::getpid()) return;
    s.ran = true;
    // The window system may be what has gone: nothing the steps change in a
    // window reaches a widget (Xlib's own end would come in the middle).
    abandonAllViews();
    setViewsEnabled(false);
    guard("fw", "ExitSteps", [&] { s.steps(status); });
    // What was written is on the disk before the process goes: no exit
    // handler waits for the syncs after this.
    DeferredSync::FinishSyncs();
    SpecialFolder::RemovePrivateTemporary();
    std::fflush(nullptr);
}

void onExit(int status, void*) {
    const ExitSteps& s = exitSteps();
    if (s.mainEnded) return;
    runStepsOnce(status);
    if (!s.ran) return;
    // What the exit handlers would still destroy (Qt's own objects among
    // them) is of no use to a process that ends, and some of it would reach
    // the platform that is gone.
    ::_exit(status);
}

// Qt's last words before its own exit(1) when the connection to the X server
// breaks: the steps run here, before the exit handlers have destroyed
// anything. Every message goes on to the handler before this one.
void onQtMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    const QtMessageHandler before = exitSteps().qtHandler;
    if (before != nullptr)
        before(type, context, text);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, text)));
    if (type == QtWarningMsg && text.startsWith(QLatin1String("The X11 connection broke"))) runStepsOnce(1);
}

}  // namespace

void watchEndSignals(std::function<void(int signal)> ended) {
    signalEnded() = std::move(ended);
    if (gSignalPipe[0] >= 0 || QCoreApplication::instance() == nullptr) return;
    if (::pipe2(gSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        // Without the pipe the signals keep their default action.
        gSignalPipe[0] = gSignalPipe[1] = -1;
        return;
    }
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        unsigned char numbers[16];
        ssize_t n = 0;
        while ((n = ::read(gSignalPipe[0], numbers, sizeof numbers)) > 0)
            for (ssize_t i = 0; i < n; ++i)
                guard("fw", "EndSignal", [&] {
                    if (signalEnded()) signalEnded()(numbers[i]);
                });
    });
    for (const int signal : kEndSignals) {
        struct sigaction before {};
        if (::sigaction(signal, nullptr, &before) == 0 && before.sa_handler == SIG_IGN) continue;
        struct sigaction action {};
        action.sa_handler = onEndSignal;
        ::sigemptyset(&action.sa_mask);
        // The calls the signal interrupts go on: the program ends from its
        // event loop, not where the signal found it.
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
}

void watchSession(std::function<void()> commit, std::function<void()> ended) {
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (app == nullptr) return;
    QObject::connect(app, &QGuiApplication::commitDataRequest, app, [commit = std::move(commit)](QSessionManager&) {
        guard("fw", "CommitData", [&] {
            if (commit) commit();
        });
    });
    app->installEventFilter(new SessionQuit(std::move(ended), app));
}

void atExitFromInside(std::function<void(int status)> steps) {
    ExitSteps& s = exitSteps();
    s.steps = std::move(steps);
    if (s.registered) return;
    s.registered = true;
    ::on_exit(onExit, nullptr);
    s.qtHandler = qInstallMessageHandler(onQtMessage);
}

void mainHasEnded() { exitSteps().mainEnded = true; }

void endAsSignal(int signal) {
    DeferredSync::FinishSyncs();
    SpecialFolder::RemovePrivateTemporary();
    std::fflush(nullptr);
    struct sigaction action {};
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    sigset_t only;
    ::sigemptyset(&only);
    ::sigaddset(&only, signal);
    ::pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    ::raise(signal);
    // A signal whose default action does not end the process.
    ::_exit(128 + signal);
}

void dismissModalDialogs() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) return;
    if (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    for (int i = 0; i < 16; ++i) {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (box == nullptr) break;
        box->done(QDialog::Rejected);
    }
}

}  // namespace fw
