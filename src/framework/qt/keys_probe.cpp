// Where the keys are, for the tests that drive the program through a real
// window system: with VRX_KEYS_PROBE naming a file, the program keeps in it
// which window is active, which control has the keys and where it is on the
// screen, what a menu or a modal window open holds, and where the last key
// typed went, how many key presses it has taken from the window system, and
// how many times each window has come to the front.
// The walk tests press keys with the window system's own tools and read the
// file to see where they landed; the program never reads it.

#include <QAbstractButton>
#include <QAbstractNativeEventFilter>
#include <QAbstractItemView>
#include <QApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTextEdit>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>

#include <xcb/xcb.h>

#include "view_support.h"

namespace fw::qt {

namespace {

// A line of the file holds one word and its value: no line break in a value.
QString oneLine(QString s) {
    s.replace('\\', "\\\\");
    s.replace('\n', "\\n");
    s.replace('\r', "\\r");
    return s;
}

// The name a widget goes by: a window's or a control's own (their views name
// the widgets so), else its kind.
QString nameOf(const QWidget* w) {
    if (!w) return "-";
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// The control a widget belongs to: the widget itself or the nearest of its
// parents with a name (the rows of a list belong to the list).
const QWidget* controlOf(const QWidget* w) {
    while (w && !w->isWindow() && (w->objectName().isEmpty() || w->objectName().startsWith("qt_")))
        w = w->parentWidget();
    return w;
}

QString rectOf(const QWidget* w) {
    if (!w || !w->isVisible()) return "-";
    // The screen's own pixels, as the window system's tools count them.
    const qreal ratio = w->devicePixelRatioF();
    const QPoint at = w->mapToGlobal(QPoint(0, 0));
    return QString("%1 %2 %3 %4")
        .arg(qRound(at.x() * ratio))
        .arg(qRound(at.y() * ratio))
        .arg(qRound(w->width() * ratio))
        .arg(qRound(w->height() * ratio));
}

// What the control holds that a key changes: a field's text, a list's row, a
// button's state.
QString valueOf(const QWidget* w) {
    if (auto* e = qobject_cast<const QLineEdit*>(w)) return e->text();
    if (auto* e = qobject_cast<const QPlainTextEdit*>(w)) return e->toPlainText();
    if (auto* e = qobject_cast<const QTextEdit*>(w)) return e->toPlainText();
    if (auto* v = qobject_cast<const QAbstractItemView*>(w))
        return QString::number(v->currentIndex().isValid() ? v->currentIndex().row() : -1);
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->isChecked() ? "on" : "off";
    return "";
}

// The key presses the program has taken from the X server, the keys of a
// chord each: those a shortcut or a menu's mnemonic takes, which reach no
// widget as a key press, too. Counted as they come in; Qt has handled each
// by the time the probe is next written.
class PressCount : public QAbstractNativeEventFilter {
public:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type == "xcb_generic_event_t" &&
            (static_cast<const xcb_generic_event_t*>(message)->response_type & 0x7f) == XCB_KEY_PRESS)
            ++presses;
        return false;
    }
    qint64 presses = 0;
};

class KeysProbe : public QObject {
public:
    explicit KeysProbe(QString path) : path_(std::move(path)) {
        qApp->installEventFilter(this);
        qApp->installNativeEventFilter(&pressed_);
        auto* t = new QTimer(this);
        connect(t, &QTimer::timeout, this, [this] { write(); });
        t->start(20);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        // How many times each window came to the front.
        if (e->type() == QEvent::ActivationChange)
            if (auto* w = qobject_cast<QWidget*>(o); w && w->isWindow() && w->isActiveWindow()) ++fronts_[nameOf(w)];
        // The first widget a key from outside reaches is where it landed (a
        // key a widget leaves goes on to its parents).
        if (e->type() == QEvent::KeyPress && e->spontaneous()) {
            auto* k = static_cast<QKeyEvent*>(e);
            // The same press handed on to a parent has the same moment and key.
            const auto press = std::make_tuple(k->timestamp(), k->key(), k->nativeScanCode());
            if (auto* w = qobject_cast<QWidget*>(o); w && press != lastKey_) {
                lastKey_ = press;
                ++keys_;
                const QWidget* c = controlOf(w);
                keyTarget_ = nameOf(c ? c->window() : nullptr) + " " + nameOf(c);
                if (auto* m = qobject_cast<QMenu*>(w)) keyTarget_ = "menu " + oneLine(m->title());
                keyText_ = static_cast<QKeyEvent*>(e)->text();
            }
        }
        return false;
    }
    void write() {
        QString s;
        const QWidget* active = QApplication::activeWindow();
        s += "active " + nameOf(active) + "\n";
        s += "title " + oneLine(active ? active->windowTitle() : QString("-")) + "\n";
        const QWidget* focus = QApplication::focusWidget();
        const QWidget* control = controlOf(focus);
        s += "focus " + nameOf(control ? control->window() : nullptr) + " " + nameOf(control) + "\n";
        s += "class " + QString::fromLatin1(focus ? focus->metaObject()->className() : "-") + "\n";
        s += "rect " + rectOf(control) + "\n";
        s += "value " + oneLine(valueOf(focus)) + "\n";
        // A list's chosen row as it reads.
        if (auto* v = qobject_cast<const QAbstractItemView*>(focus))
            s += "row " + oneLine(v->currentIndex().isValid() ? v->currentIndex().data().toString() : QString()) + "\n";
        // The style draws a focus mark where the keys came by the keyboard.
        s += "keyboard " + QString(focus && focus->window()->testAttribute(Qt::WA_KeyboardFocusChange) ? "1" : "0") +
             "\n";
        const QWidget* popup = QApplication::activePopupWidget();
        const auto* menu = qobject_cast<const QMenu*>(popup);
        s += "popup " + (menu ? "menu " + oneLine(menu->title()) : nameOf(popup)) + "\n";
        s += "modal " + nameOf(QApplication::activeModalWidget()) + "\n";
        s += "keys " + QString::number(keys_) + " " + keyTarget_ + "\n";
        s += "typed " + oneLine(keyText_) + "\n";
        s += "pressed " + QString::number(pressed_.presses) + "\n";
        // The menu titles of the active window's bar, to be clicked.
        if (active)
            if (auto* bar = active->findChild<QMenuBar*>(QString(), Qt::FindDirectChildrenOnly)) {
                const qreal ratio = bar->devicePixelRatioF();
                for (QAction* a : bar->actions()) {
                    const QRect r = bar->actionGeometry(a);
                    const QPoint at = bar->mapToGlobal(r.center());
                    s += "menu " + QString::number(qRound(at.x() * ratio)) + " " +
                         QString::number(qRound(at.y() * ratio)) + " " + oneLine(a->text()) + "\n";
                }
            }
        // The buttons of the active window, to be clicked: by their names, and
        // those of Qt's own dialogs (which have none) by their captions.
        if (active)
            for (const QAbstractButton* b : active->findChildren<QAbstractButton*>()) {
                if (!b->isVisible() || b->objectName().startsWith("qt_")) continue;
                QString name = b->objectName();
                if (name.isEmpty()) name = "caption:" + QString(b->text()).replace(' ', '_');
                if (name == "caption:") continue;
                const qreal ratio = b->devicePixelRatioF();
                const QPoint at = b->mapToGlobal(b->rect().center());
                s += "button " + oneLine(name) + " " + QString::number(qRound(at.x() * ratio)) + " " +
                     QString::number(qRound(at.y() * ratio)) + "\n";
            }
        for (auto it = fronts_.cbegin(); it != fronts_.cend(); ++it)
            s += "front " + it.key() + " " + QString::number(it.value()) + "\n";
        for (const QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && !qobject_cast<const QMenu*>(w))
                s += "shown " + nameOf(w) + " " + QString::number(w->internalWinId()) + " " + rectOf(w) + " " +
                     oneLine(w->windowTitle()) + "\n";
        if (s == last_) return;
        last_ = s;
        QFile f(path_ + ".new");
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
        f.write(s.toUtf8());
        f.close();
        // Renamed over the last one in one step: a reader finds the old file or
        // the new one, never none (QFile::rename would want the old one removed
        // first, and a reader in between would find the program gone quiet).
        if (std::rename(QFile::encodeName(path_ + ".new").constData(), QFile::encodeName(path_).constData()) != 0)
            last_.clear();
    }

private:
    PressCount pressed_;
    QString path_;
    QString last_;
    std::tuple<quint64, int, quint32> lastKey_{0, 0, 0};
    qint64 keys_ = 0;
    QMap<QString, qint64> fronts_;
    QString keyTarget_ = "- -";
    QString keyText_;
};

}  // namespace

void probeKeysWhenAsked() {
    static bool asked = false;
    if (asked || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    asked = true;
    const char* path = std::getenv("VRX_KEYS_PROBE");
    if (!path || !*path) return;
    (new KeysProbe(QString::fromLocal8Bit(path)))->setParent(QCoreApplication::instance());
}

}  // namespace fw::qt
