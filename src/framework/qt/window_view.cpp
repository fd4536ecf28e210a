// The window's view: its top-level widget, with the menu bar of a document
// window above the controls' widgets, placed, raised and floated over its owner
// as the model asks.

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <QWindow>
#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <cstdio>

#include "../core.h"
#include "../files.h"
#include "../labels.h"
#include "../menu.h"
#include "../text.h"
#include "../views.h"
#include "../window.h"
#include "control_view.h"
#include "menu_bar_views.h"
#include "qt_views.h"
#include "view_support.h"

namespace fw {

namespace qt {
namespace {

// What the program last asked of the window system for the front: the window
// it raised last, and whether that one has come to the front since. The
// window manager carries the program's asks out late, one after the other,
// and gives a window it maps the front by itself: an activation that reaches
// a window meanwhile says nothing of the user's choice. A press of the
// pointer does: what comes after it is the user's.
struct FrontAsked {
    QPointer<QWidget> raised;  // the window raised last
    bool reached = true;       // it has been active since
    QElapsedTimer since;       // when it was raised
    uint64_t presses = 0;      // the pointer's presses so far
    uint64_t raises = 0;       // the program's raises so far
};
class PointerPresses : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override;
};
FrontAsked& frontAsked() {
    static FrontAsked f;
    static bool watching = false;
    if (!watching && qApp) {
        watching = true;
        qApp->installEventFilter(new PointerPresses);
    }
    return f;
}
bool PointerPresses::eventFilter(QObject*, QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress && e->spontaneous()) {
        ++frontAsked().presses;
        frontAsked().reached = true;
    }
    return false;
}

class ContentWidget : public QWidget {
public:
    ContentWidget(Window& w, QWidget* parent) : QWidget(parent), model(w) {}
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(model.name(), "MouseDown", [&] { return model.Event_MouseDown(pt.x(), pt.y()); }, false);
    }
    Window& model;
};

class WindowWidget : public QWidget {
public:
    WindowWidget(Window& w, QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f), model(w) { setAcceptDrops(true); }
    // Files dropped on a window are documents handed to the program.
    static std::vector<std::string> droppedFiles(const QMimeData* m) {
        std::vector<std::string> out;
        if (!m || !m->hasUrls()) return out;
        for (const QUrl& u : m->urls())
            if (u.isLocalFile()) out.push_back(u.toLocalFile().toStdString());
        return out;
    }
    void dragEnterEvent(QDragEnterEvent* e) override {
        if (app().OpenDocument && !droppedFiles(e->mimeData()).empty()) e->acceptProposedAction();
    }
    void dropEvent(QDropEvent* e) override {
        const auto files = droppedFiles(e->mimeData());
        if (!app().OpenDocument || files.empty()) return;
        e->acceptProposedAction();
        for (const std::string& f : files)
            guard(model.name(), "DropObject", [&] { app().OpenDocument(FolderItem(f)); });
    }
    void closeEvent(QCloseEvent* e) override {
        // The model decides; it hides (or destroys) the widget itself.
        e->ignore();
        if (closing) return;
        closing = true;
        guard(model.name(), "CancelClose", [&] { model.userClose(); });
        closing = false;
    }
    void moveEvent(QMoveEvent*) override {
        if (quiet) return;
        const QPoint p = geometry().topLeft();
        guard(model.name(), "Moved", [&] { model.userMoved(p.x(), p.y()); });
    }
    void resizeEvent(QResizeEvent*) override;
    void changeEvent(QEvent* e) override {
        // A window that a modal window blocks takes no activation: the modal
        // window gets it. The X server's focus on a blocked window goes on to
        // the modal window before Qt hears of it (activation.cpp), but a focus
        // that came in with the key that opened the modal window, in one batch
        // of a program held up (a busy machine), reaches Qt before the window
        // is blocked: the quit's question came up with the code window active
        // behind it, its data field with the keys, and no key reached either.
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && blocked) {
            if (QWindow* m = QGuiApplication::modalWindow()) m->requestActivate();
            QWidget::changeEvent(e);
            return;
        }
        // Keys the program handed on here as a window went (before it chose
        // the window to put in front: the palettes shown again as the colour
        // editor closes) leave the front to the window it chose since; taken
        // as the user's choice, this window took the front and the keys
        // from it.
        bool handed = false;
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && qt::keysHandedOnTo(windowHandle()))
            if (Window* front = frontWindow(); front && front != &model && front->visible() && front->view()) {
                handed = true;
                guard(model.name(), "Activate", [&] { front->view()->raise(); });
            }
        // The window manager catching up with the program: the activation of
        // a window raised before the one raised last, which is still on its
        // way, or of a window the program has just shown and the window
        // manager gives the front to as it maps it, when the program raised
        // another since (the palettes shown again as the code-type selection
        // closes, the code window raised after them). Taken as the user's
        // choice, this window took the front and the keys from the window
        // the program put there.
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && !handed) {
            FrontAsked& asked = frontAsked();
            // (Coming to the screen or just come, the window manager's own
            // focus on a window it maps arrives then, not a user's, with
            // another window raised since and nothing clicked meanwhile.)
            const bool mapping = shownUnreached && shownAtPresses == asked.presses && !shownAt.hasExpired(3000) &&
                                 (!paintedAt.isValid() || !paintedAt.hasExpired(300)) && asked.raises > shownAtRaises;
            shownUnreached = false;
            if (asked.raised == this) {
                asked.reached = true;
            } else if (asked.raised && asked.raised->isVisible() &&
                       ((!asked.reached && !asked.since.hasExpired(2000)) || mapping)) {
                handed = true;
                asked.raised->activateWindow();
            }
        }
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && !quiet && !handed)
            guard(model.name(), "Activate", [&] { model.viewActivated(); });
        // A window coming to the front with no control of it holding the keys
        // gives them to the control its model has focused, else to its
        // opening stop: left to Qt they would go to the first widget made that
        // takes the focus (a key of the Code 128 keyboard, a debug window's
        // Apply), whatever the window's order. Shown there as Tab shows them:
        // the user who came by the keys must see where they are.
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && !focusWidget())
            guard(model.name(), "Activate", [&] {
                Control* c = model.focus();
                if (!c || !c->effectivelyVisible() || !c->effectivelyEnabled()) c = model.openingStop();
                if (QWidget* w = c ? qt::widgetOf(*c) : nullptr; w && w->isVisible()) {
                    setAttribute(Qt::WA_KeyboardFocusChange);
                    w->setFocus(Qt::OtherFocusReason);
                }
            });
        if (e->type() == QEvent::WindowStateChange)
            guard(model.name(), "Minimize", [&] { model.userMinimized(isMinimized()); });
        QWidget::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent* k) override {
        // An open menu takes every key: one that matches none of its items is
        // handed to the menu bar and from there to this window, where it would
        // go on to the control that had the keys before the menu opened (a
        // letter typed into the data field behind the File menu).
        if (QApplication::activePopupWidget()) {
            k->accept();
            return;
        }
        if (const int step = qt::tabStep(k->key(), k->modifiers()))
            if (guard(
                    model.name(), "KeyDown", [&] { return model.switchTab(step > 0); }, false))
                return;
        // Ctrl+W in a window without the menu bar (the batch window, the debug
        // window) closes that window, as its close box does.
        if (closesOnShortcut && qt::commandLetter(k->key(), k->modifiers()) == 'w') {
            offeredCommandKey = {};
            guard(model.name(), "CancelClose", [&] { model.userClose(); });
            return;
        }
        const int code = qt::programKey(k->key(), k->modifiers(), k->text());
        const bool back = qt::backwards(k->key(), k->modifiers());
        if (code >= 0 && guard(
                             model.name(), "KeyDown", [&] { return model.keyPressed(code, back); }, false))
            return;
        // A command key a control already offered to this window and the
        // widget let through is not offered twice.
        const bool offered = offeredCommandKey.event == k && offeredCommandKey.timestamp == k->timestamp() &&
                             offeredCommandKey.key == k->key();
        offeredCommandKey = {};
        const int letter = code < 0 && !offered ? qt::commandLetter(k->key(), k->modifiers()) : -1;
        if (letter >= 0 && guard(model.name(), "KeyDown", [&] { return model.commandKeyPressed(letter); }, false)) return;
        QWidget::keyPressEvent(k);
    }
    bool event(QEvent* e) override {
        if (e->type() == QEvent::WindowBlocked) blocked = true;
        if (e->type() == QEvent::WindowUnblocked) blocked = false;
        return QWidget::event(e);
    }
    Window& model;
    QWidget* content = nullptr;
    QMenuBar* menuBar = nullptr;
    bool blocked = false;
    bool closing = false;
    bool quiet = false;
    bool closesOnShortcut = false;
    // Shown by the program and not yet active since (with the pointer's
    // presses then).
    bool shownUnreached = false;
    uint64_t shownAtPresses = 0, shownAtRaises = 0;
    QElapsedTimer shownAt, paintedAt;
};

// Runs a function once its window has painted what it shows now. The function
// is posted at low priority, behind the window's pending update request (also
// low priority) and whatever that paint queues; a window not exposed yet posts
// it when the expose arrives (handled, painted and flushed, right after the
// filter sees it).
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWindow* window, std::function<void()> fn) : QObject(window), fn_(std::move(fn)) {
        if (window->isExposed()) {
            post();
            return;
        }
        window->installEventFilter(this);
        // A window that is never exposed (kept minimised by a window manager)
        // does not hold the function back for long.
        QTimer::singleShot(2000, this, [this] { post(); });
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) post();
        return false;
    }
    void post() {
        if (posted_) return;
        posted_ = true;
        if (parent()) parent()->removeEventFilter(this);
        QCoreApplication::postEvent(this, new QEvent(QEvent::User), Qt::LowEventPriority);
    }
    bool event(QEvent* e) override {
        if (e->type() != QEvent::User) return QObject::event(e);
        std::function<void()> fn = std::move(fn_);
        fn_ = nullptr;
        deleteLater();
        if (fn) fn();
        return true;
    }

private:
    std::function<void()> fn_;
    bool posted_ = false;
};

class QtWindowView : public WindowView {
public:
    explicit QtWindowView(Window& w) : model(w) {
        QWidget* parent = nullptr;
        Qt::WindowFlags flags = Qt::Window;
        switch (w.kind()) {
            case WindowKind::Document:
                flags = w.floatsOver.empty() ? Qt::Window : Qt::Tool;
                break;
            case WindowKind::Floating:
                flags = Qt::Tool;
                break;
            case WindowKind::MovableModal:
                flags = Qt::Dialog;
                break;
            case WindowKind::Sheet:
                flags = Qt::Dialog;
                if (w.parentWindow()) parent = qt::widgetOf(*w.parentWindow());
                break;
            case WindowKind::Drawer:
                flags = Qt::Tool | Qt::FramelessWindowHint;
                if (w.parentWindow()) parent = qt::widgetOf(*w.parentWindow());
                break;
            case WindowKind::Plain:
                flags = Qt::Window | Qt::FramelessWindowHint;
                break;
        }
        // The title bar offers what the window has, and nothing else: a window
        // without a close box cannot be closed from its frame.
        if (!(flags & Qt::FramelessWindowHint)) {
            flags |= Qt::CustomizeWindowHint | Qt::WindowTitleHint;
            if (w.hasCloseBox) flags |= Qt::WindowCloseButtonHint;
            if (w.hasMinimizeBox) flags |= Qt::WindowMinimizeButtonHint;
            if (w.hasMaximizeBox) flags |= Qt::WindowMaximizeButtonHint;
        }
        top = new WindowWidget(w, parent, flags);
        top->setObjectName(qs(w.name()));
        const bool dialog =
            w.kind() == WindowKind::MovableModal || w.kind() == WindowKind::Sheet || w.kind() == WindowKind::Drawer;
        describeAs(top, dialog ? AccessibleAs::Dialog : AccessibleAs::Frame);
        if (!(flags & Qt::FramelessWindowHint)) offerNoFrameButtons();
        if (w.kind() == WindowKind::MovableModal) top->setWindowModality(Qt::ApplicationModal);
        if (w.kind() == WindowKind::Sheet) top->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        if (w.kind() == WindowKind::Document && app().menuBar.count() > 0) top->menuBar = addMenuBar(top);
        top->content = new ContentWidget(w, top);
        describeAs(top->content, AccessibleAs::Content);
        // Windows without a menu bar still answer the menu's shortcuts, and
        // open the menus by their keys on the bar of a document window. A
        // window that asks (a dialog, a caution) holds the others up, menus
        // and all, until it is answered.
        const bool asks = w.kind() == WindowKind::MovableModal || w.kind() == WindowKind::Sheet;
        if (!top->menuBar && !asks) {
            // Close is the window's own there (its close box), not the
            // document's; a window without one closes the document as the
            // palettes do.
            app().menuBar.forEach([this, &w](MenuItem& m) {
                if (!m.shortcut().empty() && m.count() == 0 && !m.isSeparator() &&
                    (m.role != MenuItem::Role::Close || !w.hasCloseBox))
                    top->addAction(makeAction(top, m));
            });
            top->closesOnShortcut = w.hasCloseBox;
            addMenuKeys(top, nullptr, [] {
                for (Window* other : windowsFrontToBack())
                    if (QMenuBar* bar = menuBarOf(*other); bar && bar->isVisible()) return bar;
                return static_cast<QMenuBar*>(nullptr);
            });
        }
        if (top->menuBar)
            addMenuKeys(top, top->menuBar, [bar = QPointer<QMenuBar>(top->menuBar)] { return bar.data(); });
        for (Control* c : w.controls()) controlAdded(*c);
        update();
        nameSoon();
    }
    ~QtWindowView() override {
        for (auto& [c, v] : views) {
            c->view = nullptr;
            delete v;
        }
        views.clear();
        if (QCoreApplication::instance()) delete top.data();
    }
    int menuHeight() const { return top && top->menuBar ? top->menuBar->sizeHint().height() : 0; }
    int menuBarHeight() const override { return menuHeight(); }
    void update() override {
        if (!top) return;
        top->quiet = true;
        top->setWindowTitle(qs(model.title()));
        nameWindow();
        const int mh = menuHeight();
        // A window the user may neither resize nor zoom keeps its size: window
        // managers that show buttons whatever the window asks (openbox) then
        // leave out the zoom button and the resize handles.
        if (!model.resizable && !model.hasMaximizeBox) {
            top->setMinimumSize(model.width(), model.height() + mh);
            top->setMaximumSize(model.width(), model.height() + mh);
        } else {
            top->setMinimumSize(model.minWidth, model.minHeight + mh);
            top->setMaximumSize(model.maxWidth, model.maxHeight + mh);
        }
        top->resize(model.width(), model.height() + mh);
        if (top->menuBar) top->menuBar->setGeometry(0, 0, model.width(), mh);
        top->content->setGeometry(0, mh, model.width(), model.height());
        // A free drawer cannot be dragged: it goes where the code moves it
        // (under its palette, as the palette moves).
        if (placed && model.kind() == WindowKind::Drawer && !model.parentWindow()) top->move(model.left(), model.top());
        top->quiet = false;
    }
    void showWindow() override {
        if (!top) return;
        top->shownUnreached = true;
        top->shownAtPresses = frontAsked().presses;
        top->shownAtRaises = frontAsked().raises;
        top->shownAt.start();
        top->paintedAt.invalidate();
        top->quiet = true;
        if (model.centreOnFirstShow && !placed) {
            if (QScreen* s = QGuiApplication::primaryScreen()) {
                const QRect a = s->availableGeometry();
                model.setBounds(a.left() + (a.width() - model.width()) / 2, a.top() + (a.height() - model.height()) / 3,
                                model.width(), model.height());
            }
        }
        // A sheet hangs on its window: across the middle of it, its title just
        // under the window's title and menu bar, where the eye already is.
        if (model.kind() == WindowKind::Sheet && model.parentWindow()) {
            if (QWidget* p = qt::widgetOf(*model.parentWindow()); p && p->isVisible()) {
                const QRect g = p->geometry();
                const int under = model.parentWindow()->menuBarHeight();
                model.setBounds(g.left() + (g.width() - model.width()) / 2, g.top() + under + frame().top(),
                                model.width(), model.height());
            }
        }
        // Shown again where it stood (a palette put away while the Preferences
        // or the About box are up), a window stays there: the frames it is kept
        // clear by are then only the style's guess for the one hidden, and the
        // user's place moved by the difference each time (5 px under openbox).
        const bool whereItStood = placed && top->geometry().topLeft() == QPoint(model.left(), model.top());
        // A drawer hung on a window goes under it; one without a window goes
        // where the code put it last (the data-import drawers follow their
        // palette), not where it was first shown.
        if (!placed || model.kind() != WindowKind::Drawer || !model.parentWindow()) placeAt(model.left(), model.top());
        if (model.kind() == WindowKind::Drawer && model.parentWindow()) {
            QWidget* p = qt::widgetOf(*model.parentWindow());
            if (p) top->move(p->geometry().left(), p->geometry().bottom());
        }
        // Unseen, nothing frames a window and no screen holds it: it stands
        // where the program put it.
        if (!whereItStood && !viewsUnseen()) keepClearOfWindowAbove();
        if (model.kind() != WindowKind::Drawer && !viewsUnseen()) keepOnScreen();
        floatOverOwner();
        placed = true;
        // A minimised window is brought back as the frame shows it again.
        if (top->isMinimized()) top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        top->show();
        if (QWindow* h = top->windowHandle())
            new AfterFirstPaint(h, [self = QPointer<WindowWidget>(top.data())] {
                if (self) self->paintedAt.start();
            });
        // The frame is known now where the platform gives it at once.
        if (model.kind() != WindowKind::Drawer && !viewsUnseen()) keepOnScreen();
        top->quiet = false;
        gatherFloatingWindows();
    }
    // A window's place is the place of its inside (below its title bar, where
    // its menu bar begins), as the moves it reports give it: a place kept from
    // the last run brings the window back exactly where it was, frame or none.
    void placeAt(int l, int t) { top->setGeometry(QRect(l, t, top->width(), top->height())); }
    // The frame around the window's inside: the one the platform gave it while
    // shown (kept for when it is hidden again), before that the style's title bar.
    QMargins frame() const {
        if (top->windowFlags() & Qt::FramelessWindowHint) return {};
        if (top->isVisible()) {
            const QRect f = top->frameGeometry(), g = top->geometry();
            if (f != g)
                knownFrame =
                    QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        }
        if (knownFrame) return *knownFrame;
        return QMargins(0, top->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, top), 0, 0);
    }
    int frameTop() const override { return top ? frame().top() : 0; }
    // Window managers that draw a minimise and a zoom button whatever a window
    // asks (openbox) leave both off a toolbar. A window floating over its code
    // window without either box is one to them: minimised from its frame, it
    // would take its code window along with nothing on screen to bring them back.
    void offerNoFrameButtons() {
        if (model.floatsOver.empty() || model.hasMinimizeBox || model.hasMaximizeBox) return;
        top->winId();
        QWindow* h = top->windowHandle();
        if (!h) return;
        // The X11 platform reads the type whenever the window's flags are set;
        // the others do not look at it.
        constexpr int toolbarType = 0x8;
        h->setProperty("_q_xcb_wm_window_type", toolbarType);
        const Qt::WindowFlags f = h->flags();
        h->setFlags(f | Qt::BypassGraphicsProxyWidget);
        h->setFlags(f);
    }
    // A window that floats over another (a palette over its code window) is
    // that window's tool window: it stays above it when the other is clicked.
    void floatOverOwner() {
        if (model.floatsOver.empty()) return;
        QWidget* owner = nullptr;
        for (Window* w : allWindows())
            if (!w->closed() && fw::eq(w->name(), model.floatsOver)) owner = qt::widgetOf(*w);
        if (!owner || owner == top) return;
        top->winId();
        owner->winId();
        QWindow* h = top->windowHandle();
        QWindow* o = owner->windowHandle();
        if (!h || !o || h->transientParent() == o) return;
        h->setTransientParent(o);
        // The platform reads the owner as the window is shown: one shown
        // already (over a window since made anew) is shown again. One the
        // window manager has not yet put on screen waits until it has: hidden
        // and shown again before, a window manager could take it off the
        // screen for good (openbox did, now and then, to a palette or the
        // keyboard).
        if (top->isVisible()) {
            auto showAgain = [self = QPointer<WindowWidget>(top.data())] {
                if (!self || !self->isVisible()) return;
                self->quiet = true;
                self->hide();
                self->show();
                self->quiet = false;
            };
            if (h->isExposed())
                showAgain();
            else
                new AfterFirstPaint(h, showAgain);
        }
    }
    // The windows that float over this one follow it when it is made anew
    // (a new document's code window).
    void gatherFloatingWindows() {
        for (Window* w : allWindows()) {
            if (w->closed() || w == &model || !fw::eq(w->floatsOver, model.name())) continue;
            if (auto* v = dynamic_cast<QtWindowView*>(w->view()); v && v->top) v->floatOverOwner();
        }
    }
    // A window placed under another (the text palette under the settings
    // palette) comes up with its title bar below that window's frame, not over
    // the bottom of it.
    void keepClearOfWindowAbove() {
        if (model.standsBelow.empty()) return;
        QtWindowView* above = nullptr;
        for (Window* w : allWindows())
            if (!w->closed() && w != &model && fw::eq(w->name(), model.standsBelow))
                above = dynamic_cast<QtWindowView*>(w->view());
        if (!above || !above->top || !above->top->isVisible()) return;
        const QRect g = above->top->geometry();
        const int under = g.bottom() + 1 + above->frame().bottom() + frame().top();
        const bool sideBySide = model.left() + model.width() <= g.left() || model.left() >= g.right() + 1;
        if (sideBySide || model.top() <= g.top() || model.top() >= under) return;
        model.setBounds(model.left(), under, model.width(), model.height());
        placeAt(model.left(), under);
    }
    // Every window comes up wholly on its screen, whatever the scale: a place
    // kept from a larger screen, or one that a larger scale makes too low or too
    // far right, is pulled in from the right and the bottom, never past the
    // top-left corner, and its title bar stays on the screen. A window taller
    // than the screen that may be made shorter is, down to its least height.
    void keepOnScreen() {
        QScreen* screen = QGuiApplication::screenAt(QPoint(model.left(), model.top()));
        if (!screen) screen = QGuiApplication::primaryScreen();
        if (!screen) return;
        const QRect a = screen->availableGeometry();
        const QMargins m = frame();
        const int room = a.height() - m.top() - m.bottom() - menuHeight();
        if (model.resizable && model.height() > room && model.minHeight < model.height())
            model.setHeight(std::max(model.minHeight, room));
        const int w = top->width() + m.left() + m.right(), h = top->height() + m.top() + m.bottom();
        int l = model.left(), t = model.top();
        l = std::max(a.left() + m.left(), std::min(l, a.left() + a.width() - w + m.left()));
        t = std::max(a.top() + m.top(), std::min(t, a.top() + a.height() - h + m.top()));
        if (l == model.left() && t == model.top()) return;
        model.setBounds(l, t, model.width(), model.height());
        placeAt(l, t);
    }
    void hideWindow() override {
        if (!top) return;
        // The keys go on to the window the program puts in front before this
        // one goes, not where the window manager would hand them.
        for (Window* w : windowsFrontToBack())
            if (w != &model && w->visible()) {
                qt::handTheKeysOn(top, qt::widgetOf(*w));
                break;
            }
        top->hide();
    }
    void minimizeWindow() override {
        if (top) top->showMinimized();
    }
    void whenPainted(std::function<void()> fn) override {
        QWindow* window = top ? top->windowHandle() : nullptr;
        if (!window) {
            fn();
            return;
        }
        new AfterFirstPaint(window, std::move(fn));
    }
    // The window raised last takes the keys, also when it reaches the screen
    // after a window raised before it: a window not yet shown on screen is
    // activated once it is, unless another was raised meanwhile (the palettes
    // shown again with a new code window, which is raised after them).
    static uint64_t& lastRaise() {
        static uint64_t n = 0;
        return n;
    }
    void raise() override {
        if (!top) return;
        top->raise();
        const uint64_t mine = ++lastRaise();
        FrontAsked& asked = frontAsked();
        // The window raised just before this one, which the window manager
        // may activate after this raise.
        QPointer<QWidget> before;
        if (asked.raised != top.data() && asked.since.isValid() && !asked.since.hasExpired(2000)) before = asked.raised;
        asked.raised = top.data();
        asked.reached = top->isActiveWindow();
        asked.since.start();
        ++asked.raises;
        QWindow* h = top->windowHandle();
        // Mapped, not only exposed: a window hidden and shown again within one
        // event (the palettes as a code type loads) still counts as exposed
        // until the window system has unmapped it, and an activation asked of
        // it then comes into force only once it is mapped again, after the
        // window raised since.
        if (!h || (h->isExposed() && top->testAttribute(Qt::WA_Mapped))) {
            top->activateWindow();
            // A window manager that has given the front to the window raised
            // just before, later than the program asked for it, may refuse
            // this request as older than that activation, or Qt may miss the
            // focus event of its coming (the keyboard and the code window,
            // Escape and Escape typed on a busy machine): the keys stayed in
            // the other window for good. Not active a second later, with no
            // click meanwhile and no raise since, it takes the keys from that
            // window (a window the user brought to the front keeps them).
            QTimer::singleShot(1000, top,
                               [self = QPointer<QWidget>(top.data()), before, mine, presses = asked.presses] {
                if (self && self->isVisible() && mine == lastRaise() && presses == frontAsked().presses &&
                    !self->isActiveWindow())
                    qt::moveTheKeysTo(self, before);
            });
            return;
        }
        new AfterFirstPaint(h, [self = QPointer<QWidget>(top.data()), mine] {
            if (self && self->isVisible() && mine == lastRaise()) self->activateWindow();
        });
    }
    void controlAdded(Control& c) override {
        if (!top || views.count(&c)) return;
        QtControlView* v = makeControlView(c, top->content);
        if (!v) return;
        views[&c] = v;
        c.view = v;
        v->update();
    }
    // A control changed what it shows, or where: the names the labels give
    // are read again once the change is over (a code type's layout moves
    // and hides many controls at once).
    void nameSoon() {
        if (!top || naming) return;
        naming = true;
        QTimer::singleShot(0, top, [this] {
            naming = false;
            nameControls(model, views);
            nameWindow();
        });
    }
    bool naming = false;
    // A window without a title is named by what its text at the top says.
    void nameWindow() {
        if (const QString name = qs(accessibleName(model)); top->accessibleName() != name) top->setAccessibleName(name);
    }
    void controlRemoved(Control& c) override {
        auto it = views.find(&c);
        if (it == views.end()) return;
        QtControlView* v = it->second;
        views.erase(it);
        c.view = nullptr;
        if (v->widget) {
            QSignalBlocker b(v->widget);
            v->widget->removeEventFilter(v);
        }
        delete v;
    }
    Window& model;
    QPointer<WindowWidget> top;
    std::map<Control*, QtControlView*> views;
    bool placed = false;
    mutable std::optional<QMargins> knownFrame;
};

void WindowWidget::resizeEvent(QResizeEvent*) {
    if (quiet) return;
    const int mh = menuBar ? menuBar->sizeHint().height() : 0;
    const int w = width(), h = height() - mh;
    if (menuBar) menuBar->setGeometry(0, 0, w, mh);
    if (content) content->setGeometry(0, mh, w, h);
    guard(model.name(), "Resized", [&] { model.userResized(w, h); });
}

}  // namespace

QWidget* widgetOf(const Window& w) {
    auto* v = dynamic_cast<QtWindowView*>(w.view());
    return v ? v->top.data() : nullptr;
}
void nameControlsSoon(const Window& w) {
    if (auto* v = dynamic_cast<QtWindowView*>(w.view())) v->nameSoon();
}
QMenuBar* menuBarOf(const Window& w) {
    auto* v = dynamic_cast<QtWindowView*>(w.view());
    return v && v->top ? v->top->menuBar : nullptr;
}

}  // namespace qt

namespace detail {
WindowView* createWindowView(Window& w) {
    qt::useStyleWithIconsOnDemand();
    qt::watchOutsideEvents();
    qt::probeKeysWhenAsked();
    qt::keepTheActiveWindowWithTheKeys();
    return new qt::QtWindowView(w);
}
}  // namespace detail

}  // namespace fw
