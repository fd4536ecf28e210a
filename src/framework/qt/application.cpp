// The application's side of the views: its style, the events that reach its
// windows from outside, and the screen they are placed on.

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QIconEngine>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>

#include "../hooks.h"
#include "../views.h"
#include "view_support.h"

namespace fw {

namespace {
bool gViewsEnabled = false;
bool gViewsUnseen = false;
uint64_t gOutsideEvents = 0;

// A style icon read when it is first drawn or measured. Every menu bar makes an
// extension button whose icon (shown only when the menus do not fit) the style
// reads from PNG files at once; left to guess their format, Qt's image reader
// first loads every image-format plugin to ask whether it reads them, a good
// part of the program's start-up.
class IconOnDemand : public QIconEngine {
public:
    IconOnDemand(QStyle* style, QStyle::StandardPixmap which) : style_(style), which_(which) {}
    QIcon& icon() {
        if (!made_ && style_) {
            made_ = true;
            icon_ = style_->standardIcon(which_);
        }
        return icon_;
    }
    void paint(QPainter* p, const QRect& r, QIcon::Mode mode, QIcon::State state) override {
        icon().paint(p, r, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().pixmap(size, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        return icon().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return icon().actualSize(size, mode, state);
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override {
        return icon().availableSizes(mode, state);
    }
    bool isNull() override { return icon().isNull(); }
    QString key() const override { return QStringLiteral("IconOnDemand"); }
    QIconEngine* clone() const override { return new IconOnDemand(*this); }

private:
    QPointer<QStyle> style_;  // the style that reads the icon, while it lives
    QStyle::StandardPixmap which_;
    QIcon icon_;
    bool made_ = false;
};

// The application's own style, with the extension buttons' icons read on demand.
class StyleWithIconsOnDemand : public QProxyStyle {
public:
    explicit StyleWithIconsOnDemand(const QString& key) : QProxyStyle(key) {}
    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new IconOnDemand(baseStyle(), which));
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

// Counts what the window system hands the program's widgets that a user (or
// the window manager) does. Paints, exposes and the pointer passing over
// change nothing and are left out, and so are focus and activation: the
// program's own windows coming and going move them (answered later by the
// window system), and a field changes only by the keys and clicks counted.
class OutsideEvents : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (!e->spontaneous()) return false;
        switch (e->type()) {
            case QEvent::MouseMove:
                if (static_cast<QMouseEvent*>(e)->buttons() == Qt::NoButton) break;
                [[fallthrough]];
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
            case QEvent::ShortcutOverride:
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::Wheel:
            case QEvent::ContextMenu:
            case QEvent::InputMethod:
            case QEvent::DragEnter:
            case QEvent::DragMove:
            case QEvent::Drop:
            case QEvent::TouchBegin:
            case QEvent::TouchUpdate:
            case QEvent::TouchEnd:
            case QEvent::TabletPress:
            case QEvent::TabletMove:
            case QEvent::TabletRelease:
            case QEvent::Close:
            case QEvent::Move:
            case QEvent::Resize:
            case QEvent::FileOpen:
                ++gOutsideEvents;
                break;
            default:
                break;
        }
        return false;
    }
};
}  // namespace

namespace qt {
void useStyleWithIconsOnDemand() {
    static bool done = false;
    if (done || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    done = true;
    if (qobject_cast<QProxyStyle*>(QApplication::style())) return;
    QApplication::setStyle(new StyleWithIconsOnDemand(QApplication::style()->name()));
}

void watchOutsideEvents() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance()) return;
    installed = true;
    auto* watch = new OutsideEvents;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}
}  // namespace qt

void setViewsEnabled(bool on) { gViewsEnabled = on; }
bool viewsEnabled() { return gViewsEnabled; }
void setViewsUnseen(bool on) { gViewsUnseen = on; }
bool viewsUnseen() { return gViewsUnseen; }

uint64_t outsideEventsSeen() { return gOutsideEvents; }

bool mainScreenAvailableSize(int& width, int& height) {
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
    QScreen* s = QGuiApplication::primaryScreen();
    if (!s) return false;
    width = s->availableGeometry().width();
    height = s->availableGeometry().height();
    return width > 0 && height > 0;
}

ScreenSize mainScreenSize() {
    if (hooks::screenSize) {
        const auto [w, h] = hooks::screenSize();
        return {w, h};
    }
    int w = 0, h = 0;
    if (viewsEnabled() && !viewsUnseen() && mainScreenAvailableSize(w, h)) return {w, h};
    return {};
}

}  // namespace fw
