// The Qt views: one top-level widget per window, one widget per control at the
// control's geometry, and the menu bar in every document window.
//
// Model -> widget: ControlView::update copies the state with the widget's signals
// blocked, so code setting a control fires its event once, in the model, and
// nothing echoes back. Widget -> model: user input calls the model's setters (or
// its user-input operations), so events fire exactly as if code had set them.

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QMimeData>
#include <QUrl>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSlider>
#include <QIconEngine>
#include <QProxyStyle>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <map>

#include "../core.h"
#include "../dialogs.h"
#include "../files.h"
#include "../graphics.h"
#include "../hooks.h"
#include "../menu.h"
#include "../picture.h"
#include "../qt_access.h"
#include "../text.h"
#include "../viewhold.h"
#include "../views.h"
#include "../window.h"
#include "qt_views.h"

namespace fw {

namespace {
bool gViewsEnabled = false;

QString qs(const std::string& s) { return QString::fromStdString(s); }
// The program separates the lines of a label or a tooltip with CR; Qt breaks
// lines at LF only.
QString withLineBreaks(const std::string& s) {
    QString q = QString::fromStdString(s);
    q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    q.replace(QChar(u'\r'), QChar(u'\n'));
    return q;
}

// The program's forms give text sizes in points of 72 to the inch, and place
// their controls for text of that size: a 12-point label is 12 pixels high and
// its caption was made to fit the width the form gives it. So the views size
// text in pixels from the form's points, whatever the screen's dpi, or every
// label grows by a third on a 96-dpi screen and loses its ends.
double pixelSizeFor(const std::string& face, double points) {
    if (points > 0) return points;
    // Size 0 is the face's own size on the original platform: 13 for the
    // system face, 11 for the small system face, 12 for any other.
    if (eq(face, "System") || face.empty()) return 13;
    if (eq(face, "SmallSystem")) return 11;
    return 12;
}

// A face name of the program in the stand-in the face map gives for it: the
// platform has no "System" or "Lucida Grande", and a font family it does not
// know would fall back to whatever fontconfig likes best, wider or narrower.
QFont fontFor(const std::string& face, double points, bool bold, bool italic) {
    const std::string name = face.empty() ? std::string("System") : face;
    QFont f = qfontFor(name, 0, bold, italic);
    f.setPixelSize(std::max(1, int(std::lround(pixelSizeFor(name, points)))));
    return f;
}

QFont fontFor(const Control& c) { return fontFor(c.textFont(), c.textSize(), c.bold(), c.italic()); }

// The program's colour of a control, for the active and inactive window alike; a
// disabled control keeps the style's own greyed look, so it reads as disabled.
void setLiveColor(QPalette& p, QPalette::ColorRole role, const QColor& c) {
    p.setColor(QPalette::Active, role, c);
    p.setColor(QPalette::Inactive, role, c);
}

QPixmap pixmapOf(const PicturePtr& p) {
    if (!p || p->isNull()) return {};
    return QPixmap::fromImage(qimage(*p));
}

// Character (code point) positions of the model against UTF-16 positions of Qt.
int toQtPos(const QString& s, int64_t cp) {
    int i = 0;
    for (int64_t n = 0; i < s.size() && n < cp; ++n) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return i;
}
int64_t fromQtPos(const QString& s, int q) {
    int64_t n = 0;
    for (int i = 0; i < q && i < s.size(); ++n) i += (s.at(i).isHighSurrogate() && i + 1 < s.size()) ? 2 : 1;
    return n;
}

class QtWindowView;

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
    QPointer<QStyle> style_;   // the style that reads the icon, while it lives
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

void useStyleWithIconsOnDemand() {
    static bool done = false;
    if (done || !qobject_cast<QApplication*>(QCoreApplication::instance())) return;
    done = true;
    if (qobject_cast<QProxyStyle*>(QApplication::style())) return;
    QApplication::setStyle(new StyleWithIconsOnDemand(QApplication::style()->name()));
}
}  // namespace

void setViewsEnabled(bool on) { gViewsEnabled = on; }
bool viewsEnabled() { return gViewsEnabled; }

namespace {
uint64_t gOutsideEvents = 0;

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

void watchOutsideEvents() {
    static bool installed = false;
    if (installed || !QCoreApplication::instance()) return;
    installed = true;
    auto* watch = new OutsideEvents;
    watch->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watch);
}
}  // namespace

uint64_t outsideEventsSeen() { return gOutsideEvents; }

namespace qt {

int programKey(int key, Qt::KeyboardModifiers mods, const QString& text) {
    const bool shift = mods & Qt::ShiftModifier;
    switch (key) {
    case Qt::Key_Enter: return keys::Enter;
    case Qt::Key_Return: return keys::Return;
    case Qt::Key_Backspace: return keys::Backspace;
    case Qt::Key_Tab: return keys::Tab;
    case Qt::Key_Backtab: return keys::Tab;
    case Qt::Key_Escape: return keys::Escape;
    case Qt::Key_Delete: return keys::Delete;
    case Qt::Key_Left: return shift ? -1 : keys::Left;
    case Qt::Key_Right: return shift ? -1 : keys::Right;
    case Qt::Key_Up: return shift ? -1 : keys::Up;
    case Qt::Key_Down: return shift ? -1 : keys::Down;
    default: break;
    }
    if (mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return -1;
    if (text.isEmpty()) return -1;
    const uint cp = text.toUcs4().value(0);
    if (cp < 32 || cp == 127) return -1;
    return int(cp);
}

bool backwards(int key, Qt::KeyboardModifiers mods) {
    return key == Qt::Key_Backtab || (key == Qt::Key_Tab && (mods & Qt::ShiftModifier));
}

int tabStep(int key, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return 0;
    if (key == Qt::Key_PageDown) return 1;
    if (key == Qt::Key_PageUp) return -1;
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab) return backwards(key, mods) ? -1 : 1;
    return 0;
}

int commandLetter(int key, Qt::KeyboardModifiers mods) {
    if (!(mods & Qt::ControlModifier) || (mods & (Qt::AltModifier | Qt::MetaModifier))) return -1;
    if (key < Qt::Key_A || key > Qt::Key_Z) return -1;
    return (mods & Qt::ShiftModifier) ? 'A' + (key - Qt::Key_A) : 'a' + (key - Qt::Key_A);
}

}  // namespace qt

namespace {

// The last Ctrl+letter press a control offered to its window, so that the
// window does not get it again when the press goes on up to it.
struct OfferedCommandKey {
    const QKeyEvent* event = nullptr;
    quint64 timestamp = 0;
    int key = 0;
} offeredCommandKey;

// ---------------------------------------------------------------- control views

// Whether the user's last press was a key or a mouse button: a row chosen in
// a menu's list after a key came from the keyboard. The list's own filters
// take Return before a filter of ours on the list would see it, and closing
// the list may run events of its own, so the application's filter, which sees
// every event first, keeps the last kind of press rather than marking one
// event.
class LastPress : public QObject {
public:
    static bool wasKey() {
        install();
        return key();
    }
    static void install() {
        static LastPress* filter = nullptr;
        if (filter || !QCoreApplication::instance()) return;
        filter = new LastPress();
        QCoreApplication::instance()->installEventFilter(filter);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        switch (e->type()) {
            case QEvent::KeyPress:
            case QEvent::KeyRelease:
                key() = true;
                break;
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
                key() = false;
                break;
            default:
                break;
        }
        return false;
    }

private:
    static bool& key() {
        static bool k = false;
        return k;
    }
};

class QtControlView : public ControlView, public QObject {
public:
    QtControlView(Control& c, QWidget* w) : control(c), widget(w) {
        widget->installEventFilter(this);
        widget->setObjectName(qs(c.name()));
    }
    ~QtControlView() override {
        // At the very end of the program the widgets go with the application.
        if (QCoreApplication::instance()) delete widget.data();
    }

    void update() override {
        if (!widget || updating) return;
        struct Flag {
            bool& f;
            explicit Flag(bool& x) : f(x) { f = true; }
            ~Flag() { f = false; }
        } flag(updating);
        QSignalBlocker block(widget);
        widget->setGeometry(control.left(), control.top(), control.width(), control.height());
        widget->setVisible(control.effectivelyVisible());
        widget->setEnabled(control.effectivelyEnabled());
        widget->setToolTip(withLineBreaks(control.helpTag()));
        widget->setFont(fontFor(control));
        widget->setFocusPolicy(control.acceptsFocus() ? Qt::StrongFocus : Qt::NoFocus);
        sync();
        // Focus moved by Tab is given as such, so the style draws its focus mark
        // (a button's frame) as it does for a focus it moved itself.
        if (control.hasFocus() && widget->isVisible() && !widget->hasFocus()) {
            const bool byKey = control.window() != nullptr && control.window()->focusMovingByKeyboard();
            widget->setFocus(byKey ? Qt::TabFocusReason : Qt::OtherFocusReason);
        }
    }
    void repaint() override {
        if (widget) widget->update();
    }
    virtual void sync() {}

    bool eventFilter(QObject* o, QEvent* e) override {
        if (!widget) return false;
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            // The press reaches the model before the widget reacts to it: a check
            // box's handler records the undo of the value the click will change.
            auto* m = static_cast<QMouseEvent*>(e);
            const QPoint pt = m->position().toPoint();
            if (m->button() != Qt::LeftButton) return false;
            QPointer<QtControlView> alive(this);
            const bool claimed = press(pt.x(), pt.y());
            // A press that closed the window leaves no widget to take it.
            return !alive || claimed || keepsPress();
        }
        case QEvent::Enter:
            if (auto* p = dynamic_cast<PointerEvents*>(&control)) guard(control.name(), "MouseEnter", [&] { p->mouseEnter(); });
            return false;
        case QEvent::Leave:
            if (auto* p = dynamic_cast<PointerEvents*>(&control)) guard(control.name(), "MouseExit", [&] { p->mouseExit(); });
            return false;
        case QEvent::FocusIn:
            guard(control.name(), "GotFocus", [&] { if (!control.hasFocus()) control.SetFocus(); });
            return false;
        case QEvent::FocusOut: {
            // A field left for another window (a click into the code window)
            // is left: its value is checked then, not only when the focus
            // moves within its own window. A message or dialog of the
            // program taking the front leaves the field as it is.
            auto* f = static_cast<QFocusEvent*>(e);
            if (f->reason() == Qt::ActiveWindowFocusReason && control.kind() == ControlKind::TextField &&
                control.hasFocus() && !QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                if (Window* w = control.window(); w && !w->building())
                    guard(control.name(), "LostFocus", [&] { w->ClearFocus(); });
            return false;
        }
        case QEvent::ShortcutOverride: {
            // A field keeps no undo of its own (the program sets its text): Undo
            // and Redo are the Edit menu's, in a field as anywhere else.
            auto* k = static_cast<QKeyEvent*>(e);
            return (k->matches(QKeySequence::Undo) || k->matches(QKeySequence::Redo)) &&
                   (control.kind() == ControlKind::TextField || control.kind() == ControlKind::TextArea);
        }
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->matches(QKeySequence::Paste) && pasteInto()) return true;
            if (const int step = qt::tabStep(k->key(), k->modifiers())) {
                Window* w = control.window();
                if (w && guard(
                             control.name(), "KeyDown", [&] { return w->switchTab(step > 0); }, false))
                    return true;
            }
            const int code = qt::programKey(k->key(), k->modifiers(), k->text());
            if (code < 0) {
                const int letter = qt::commandLetter(k->key(), k->modifiers());
                Window* w = letter < 0 ? nullptr : control.window();
                if (!w) return false;
                offeredCommandKey = {k, k->timestamp(), k->key()};
                // The handler may hide or close the window: nothing is touched after.
                // Unused, the key goes on to the widget (a field's own Ctrl+C).
                return guard(control.name(), "KeyDown", [&] { return w->commandKeyPressed(letter); }, false);
            }
            // A pass may hold this control's update while it lets the key in:
            // the widget catches up with the model before the key is read.
            ViewUpdateHold::release(control);
            beforeKey();
            bool used = guard(control.name(), "KeyDown", [&] {
                if (!control.hasFocus()) control.SetFocus();
                Window* w = control.window();
                return w ? w->keyPressed(code, qt::backwards(k->key(), k->modifiers())) : control.typeKey(code);
            }, true);
            if (!used && passUnusedKey(code)) return false;
            return true;
        }
        case QEvent::KeyRelease: {
            auto* k = static_cast<QKeyEvent*>(e);
            if (k->isAutoRepeat()) return false;
            const int code = qt::programKey(k->key(), k->modifiers(), k->text());
            if (code >= 0) guard(control.name(), "KeyUp", [&] { control.releaseKey(code); });
            return false;
        }
        default:
            break;
        }
        (void)o;
        return false;
    }
    // The mouse went down at (x, y) of the control: its MouseDown, where it has one.
    // True when the handler claimed the press, which the widget then never sees.
    // The handler may close the window, and this view with it: nothing of it is
    // touched after a press that did.
    bool press(int x, int y) {
        auto* p = dynamic_cast<PressEvents*>(&control);
        if (!p) return false;
        QPointer<QtControlView> alive(this);
        const std::string name = control.name();
        const bool claimed = guard(name, "MouseDown", [&] { return p->mouseDown(x, y); }, false);
        if (!alive) return true;
        update();
        return claimed;
    }
    // True when the control keeps a press it did not claim from its window.
    virtual bool keepsPress() const { return false; }
    virtual void beforeKey() {}
    virtual bool pasteInto() { return false; }
    virtual bool passUnusedKey(int code) { (void)code; return true; }

    Control& control;
    QPointer<QWidget> widget;
    bool updating = false;
};

class TextFieldView : public QtControlView {
public:
    TextFieldView(TextField& f, QLineEdit* e) : QtControlView(f, e), field(f), edit(e) {
        // Native edits we let through (cut, undo, drag and drop) arrive as textEdited.
        QObject::connect(e, &QLineEdit::textEdited, this, [this](const QString& t) {
            guard(field.name(), "TextChange", [&] { field.userSetText(t.toStdString()); });
            update();
        });
        QObject::connect(e, &QLineEdit::selectionChanged, this, [this] { readSelection(); });
        QObject::connect(e, &QLineEdit::cursorPositionChanged, this, [this](int, int) { readSelection(); });
    }
    void sync() override {
        const QString t = qs(field.text());
        if (edit->text() != t) edit->setText(t);
        edit->setReadOnly(field.readOnly());
        edit->setEchoMode(field.password() ? QLineEdit::Password : QLineEdit::Normal);
        const int s = toQtPos(t, field.selStart());
        const int e = toQtPos(t, field.selStart() + field.selLength());
        if (e > s) edit->setSelection(s, e - s);
        else edit->setCursorPosition(s);
        QPalette p = edit->palette();
        setLiveColor(p, QPalette::Text, toQColor(field.textColor()));
        setLiveColor(p, QPalette::Base, toQColor(field.backColor()));
        edit->setPalette(p);
        edit->setAlignment(field.alignment() == 2 ? Qt::AlignHCenter : field.alignment() == 3 ? Qt::AlignRight : Qt::AlignLeft);
    }
    void readSelection() {
        const QString t = edit->text();
        int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int len = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
        const int64_t s = fromQtPos(t, start), l = fromQtPos(t, start + len) - s;
        if (s == field.selStart() && l == field.selLength()) return;
        guard(field.name(), "SelChange", [&] { field.setSelStart(s); field.setSelLength(l); });
    }
    void beforeKey() override { readSelection(); }
    bool pasteInto() override {
        readSelection();
        guard(field.name(), "Paste", [&] {
            if (Window* w = field.window()) {
                // A menu handler of the control's class (a field's own paste) comes first.
                if (dispatchMenu("EditPaste")) return;
                (void)w;
            }
            field.userInsert(Clipboard::text());
        });
        update();
        return true;
    }
    bool passUnusedKey(int code) override { return code == keys::Up || code == keys::Down; }
    TextField& field;
    QLineEdit* edit;
};

class TextAreaView : public QtControlView {
public:
    static constexpr QChar kLineBreakMark{0x21B5};   // ↵

    TextAreaView(TextArea& a, QPlainTextEdit* e) : QtControlView(a, e), area(a), edit(e) {
        QObject::connect(e, &QPlainTextEdit::textChanged, this, [this] {
            const std::string t = area.multiline ? edit->toPlainText().replace('\n', '\r').toStdString() : editedText();
            if (t == area.text()) return;
            // The caret stays where the edit left it (the model puts it at the end).
            const QString now = edit->toPlainText();
            const QTextCursor c = edit->textCursor();
            const int64_t s = fromQtPos(now, c.selectionStart()), e = fromQtPos(now, c.selectionEnd());
            guard(area.name(), "TextChange", [&] {
                area.userSetText(t);
                area.setSelStart(s);
                area.setSelLength(e - s);
            });
        });
        QObject::connect(e, &QPlainTextEdit::cursorPositionChanged, this, [this] { readSelection(); });
        QObject::connect(e, &QPlainTextEdit::selectionChanged, this, [this] { readSelection(); });
    }
    // The text as the widget shows it. The model keeps CR line ends, as the
    // program's text does. A one-line area (the code window's data field) shows
    // a text of several lines, a QR Code payload, on its one line with a mark
    // for each line break, so the payload reads whole rather than as whichever
    // line the caret is on; one mark for one character keeps the positions.
    QString shown(const std::string& text) const {
        QString t = qs(text);
        if (!area.multiline) return t.replace('\r', kLineBreakMark).replace('\n', kLineBreakMark);
        return t.replace("\r\n", "\n").replace('\r', '\n');
    }
    // A one-line area's text after an edit in the widget: the stretch the edit
    // changed as typed or pasted (its line breaks as CR), and around it the
    // model's own text, its line breaks included.
    std::string editedText() const {
        const QString model = qs(area.text()), was = shown(area.text()), now = edit->toPlainText();
        qsizetype p = 0;
        while (p < was.size() && p < now.size() && was.at(p) == now.at(p)) ++p;
        qsizetype s = 0;
        while (s < was.size() - p && s < now.size() - p && was.at(was.size() - 1 - s) == now.at(now.size() - 1 - s)) ++s;
        QString typed = now.mid(p, now.size() - p - s);
        typed.replace('\n', '\r');
        return (model.left(p) + typed + model.right(s)).toStdString();
    }
    void sync() override {
        const QString t = shown(area.text());
        // The field's look first: set after the text, a change of it would lay
        // the new text out once more.
        edit->setReadOnly(area.readOnly());
        edit->setVerticalScrollBarPolicy(area.scrollbarVertical ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setHorizontalScrollBarPolicy(area.scrollbarHorizontal ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        edit->setLineWrapMode(area.scrollbarHorizontal || !area.multiline ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        QPalette p = edit->palette();
        setLiveColor(p, QPalette::Text, toQColor(area.textColor()));
        setLiveColor(p, QPalette::Base, toQColor(area.backColor()));
        edit->setPalette(p);
        QTextOption option = edit->document()->defaultTextOption();
        const Qt::Alignment align = area.alignment() == 2 ? Qt::AlignHCenter : area.alignment() == 3 ? Qt::AlignRight : Qt::AlignLeft;
        if (option.alignment() != align) {
            option.setAlignment(align);
            edit->document()->setDefaultTextOption(option);
        }
        bool fresh = false;
        if (edit->toPlainText() != t) {
            fresh = true;
            // Into the document itself, the whole text replaced by one edit
            // without a format of its own: the widget's own call gives every
            // character the caret's format, a walk over each of them (a
            // version 40 QR Code's data is 2,300), and starts a new document
            // whose first line Qt lays out twice. The field's look comes from
            // its font and palette alone. The text is laid out once, when the
            // edit ends, and its lines keep their shaped glyphs: the caret's
            // place and the paint use them instead of shaping it all again.
            // As with a new document, the edit is not one to undo.
            QTextDocument* doc = edit->document();
            const bool undo = doc->isUndoRedoEnabled();
            doc->setUndoRedoEnabled(false);
            QTextCursor all(doc);
            all.beginEditBlock();
            all.select(QTextCursor::Document);
            all.insertText(t, QTextCharFormat());
            for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
                if (QTextLayout* l = b.layout()) l->setCacheEnabled(true);
            all.endEditBlock();
            doc->setUndoRedoEnabled(undo);
            // A new text starts at its top left: the scroll place of the text
            // before (a payload of several lines scrolled down to its last line)
            // would leave a shorter text out of sight. Placing the caret below
            // scrolls to it.
            edit->verticalScrollBar()->setValue(0);
            edit->horizontalScrollBar()->setValue(0);
        }
        if (area.styled) applyFonts(t, fresh);
        QTextCursor c = edit->textCursor();
        const int s = toQtPos(t, area.selStart());
        const int e = toQtPos(t, area.selStart() + area.selLength());
        c.setPosition(s);
        if (e > s) c.setPosition(e, QTextCursor::KeepAnchor);
        edit->setTextCursor(c);
    }
    // A text just set carries no format of its own and shows in the
    // document's face: a run in that face is left as it is. Giving it the same
    // face again would throw away the layout the new text just got, and the
    // caret placed after it would lay out and shape the whole text once more
    // (a version 40 QR Code's 2,300 characters).
    void applyFonts(const QString& t, bool fresh) {
        // Runs of characters in one face get one format.
        QTextCursor c(edit->document());
        const QString documentFace = edit->document()->defaultFont().family();
        const int64_t n = fromQtPos(t, int(t.size()));
        int64_t i = 0;
        while (i < n) {
            const std::string f = area.fontAt(i);
            int64_t j = i + 1;
            while (j < n && area.fontAt(j) == f) ++j;
            const QString face = fontFor(f.empty() ? area.textFont() : f, area.textSize(), false, false).family();
            if (fresh && face == documentFace) {
                i = j;
                continue;
            }
            c.setPosition(toQtPos(t, i));
            c.setPosition(toQtPos(t, j), QTextCursor::KeepAnchor);
            QTextCharFormat fmt;
            fmt.setFontFamilies({face});
            c.mergeCharFormat(fmt);
            i = j;
        }
    }
    void readSelection() {
        const QTextCursor c = edit->textCursor();
        const QString t = edit->toPlainText();
        // In the middle of an edit the widget's text is ahead of the model's:
        // the text change that follows takes the caret with it.
        if (t != shown(area.text())) return;
        const int64_t s = fromQtPos(t, c.selectionStart()), e = fromQtPos(t, c.selectionEnd());
        if (s == area.selStart() && e - s == area.selLength()) return;
        guard(area.name(), "SelChange", [&] { area.setSelStart(s); area.setSelLength(e - s); });
    }
    void beforeKey() override { readSelection(); }
    bool passUnusedKey(int code) override { return code == keys::Up || code == keys::Down; }
    TextArea& area;
    QPlainTextEdit* edit;
};

class StaticTextView : public QtControlView {
public:
    StaticTextView(StaticText& s, QLabel* l) : QtControlView(s, l), st(s), label(l) {}
    // A label with a press handler: the click was on the label, not on the window.
    bool keepsPress() const override { return bool(st.MouseDown) && st.effectivelyEnabled(); }
    void sync() override {
        label->setText(st.multiline ? withLineBreaks(st.text()) : qs(st.text()));
        label->setWordWrap(st.multiline);
        label->setAlignment((st.alignment() == 2 ? Qt::AlignHCenter : st.alignment() == 3 ? Qt::AlignRight : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        QPalette p = label->palette();
        setLiveColor(p, QPalette::WindowText, toQColor(st.textColor()));
        label->setPalette(p);
    }
    StaticText& st;
    QLabel* label;
};

class PushButtonView : public QtControlView {
public:
    PushButtonView(PushButton& b, QPushButton* w) : QtControlView(b, w), button(b), widgetButton(w) {
        QObject::connect(w, &QPushButton::clicked, this, [this] { guard(button.name(), "Action", [&] { button.Push(); }); });
    }
    void sync() override {
        widgetButton->setText(qs(button.caption()));
        widgetButton->setDefault(button.isDefault());
    }
    PushButton& button;
    QPushButton* widgetButton;
};

class BevelButtonView : public QtControlView {
public:
    BevelButtonView(BevelButton& b, QToolButton* w) : QtControlView(b, w), button(b), tool(w) {
        QObject::connect(w, &QToolButton::pressed, this, [this] {
            guard(button.name(), "MouseDown", [&] { button.mousePress(); });
            update();
        });
        QObject::connect(w, &QToolButton::clicked, this, [this] {
            guard(button.name(), "Action", [&] { button.clickCompleted(); });
            update();   // the pressed look is the model's
        });
    }
    void sync() override {
        tool->setText(qs(button.caption()));
        tool->setCheckable(button.buttonType != 0);
        tool->setChecked(button.value());
        if (button.icon()) {
            tool->setIcon(QIcon(pixmapOf(button.icon())));
            tool->setToolButtonStyle(button.caption().empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        }
    }
    BevelButton& button;
    QToolButton* tool;
};

class CheckBoxView : public QtControlView {
public:
    CheckBoxView(CheckBox& c, QCheckBox* w) : QtControlView(c, w), box(c), check(w) {
        QObject::connect(w, &QCheckBox::clicked, this, [this](bool on) {
            guard(box.name(), "Action", [&] { box.setValue(on); });
            update();
        });
    }
    void sync() override {
        check->setText(qs(box.caption()));
        check->setChecked(box.value());
    }
    CheckBox& box;
    QCheckBox* check;
};

class RadioButtonView : public QtControlView {
public:
    RadioButtonView(RadioButton& r, QRadioButton* w) : QtControlView(r, w), radio(r), button(w) {
        button->setAutoExclusive(false);   // the model keeps the groups
        QObject::connect(w, &QRadioButton::clicked, this, [this] {
            guard(radio.name(), "Action", [&] { radio.Push(); });
            update();
        });
    }
    void sync() override {
        button->setText(qs(radio.caption()));
        button->setChecked(radio.value());
    }
    RadioButton& radio;
    QRadioButton* button;
};

class TriangleView : public QtControlView {
public:
    TriangleView(DisclosureTriangle& t, QToolButton* w) : QtControlView(t, w), tri(t), tool(w) {
        tool->setAutoRaise(true);
        QObject::connect(w, &QToolButton::clicked, this, [this] {
            guard(tri.name(), "Action", [&] { tri.Push(); });
            update();
        });
    }
    void sync() override { tool->setArrowType(tri.value() ? Qt::DownArrow : Qt::RightArrow); }
    DisclosureTriangle& tri;
    QToolButton* tool;
};

class PopupView : public QtControlView {
public:
    PopupView(PopupMenu& p, QComboBox* w) : QtControlView(p, w), popup(p), combo(w) {
        // A row chosen with the keys (on the closed menu or in its open list)
        // gets the press a click gives it, so its undo is recorded all the same.
        LastPress::install();
        QObject::connect(w, qOverload<int>(&QComboBox::activated), this, [this](int i) {
            guard(popup.name(), "Change", [&] {
                if (LastPress::wasKey())
                    popup.keyChoose(i);
                else
                    popup.setListIndex(i);
            });
            update();
        });
    }
    void sync() override {
        bool same = combo->count() == popup.rowCount();
        for (int i = 0; same && i < combo->count(); ++i) same = combo->itemText(i) == qs(popup.list(i));
        if (!same) {
            combo->clear();
            for (int64_t i = 0; i < popup.rowCount(); ++i) combo->addItem(qs(popup.list(i)));
        }
        combo->setCurrentIndex(int(popup.listIndex()));
    }
    PopupMenu& popup;
    QComboBox* combo;
};

// Cells painted by the program's handlers (colour swatches, key caps) where it has
// them; the rest as Qt paints a row.
class CellDelegate : public QStyledItemDelegate {
public:
    CellDelegate(ListBox& l, QObject* parent) : QStyledItemDelegate(parent), list(l) {}
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override {
        const int64_t row = idx.row();
        const int col = idx.column();
        const QRect r = opt.rect;
        if (r.width() > 0 && r.height() > 0 && list.CellBackgroundPaint) {
            Picture pic(r.width(), r.height());
            if (guard(list.name(), "CellBackgroundPaint", [&] { return list.CellBackgroundPaint(pic.graphics(), row, col); }, false))
                p->drawImage(r.topLeft(), qimage(pic));
        }
        if (r.width() > 0 && r.height() > 0 && list.CellTextPaint) {
            Picture pic(r.width(), r.height());
            const int baseline = r.height() - opt.fontMetrics.descent() - 2;
            if (guard(list.name(), "CellTextPaint", [&] { return list.CellTextPaint(pic.graphics(), row, col, 2, baseline); }, false)) {
                p->drawImage(r.topLeft(), qimage(pic));
                return;
            }
        }
        QStyledItemDelegate::paint(p, opt, idx);
    }
    ListBox& list;
};

// A press in a list's rows area is the list's, before a row is chosen; a claimed
// press never reaches the rows.
class ListPresses : public QObject {
public:
    ListPresses(QtControlView& v, ListBox& l, QWidget* viewport) : QObject(viewport), view(v), list(l), port(viewport) {
        port->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        if (m->button() != Qt::LeftButton || !view.widget) return false;
        const QPoint at = port->mapTo(view.widget, m->position().toPoint());
        const bool claimed = guard(list.name(), "MouseDown", [&] { return list.mouseDown(at.x(), at.y()); }, false);
        view.update();
        return claimed;
    }
    QtControlView& view;
    ListBox& list;
    QWidget* port;
};

// Marks a list widget while a key press is being handled: a change of its
// current row then is the user's move with the keyboard.
class ListKeys : public QObject {
public:
    explicit ListKeys(QAbstractItemView* v) : QObject(v), view(v) { view->installEventFilter(this); }
    static bool pressing(QAbstractItemView* v) { return v->property("vrxKeyPress").toBool(); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::KeyPress) {
            // Key handling is synchronous: the mark is cleared once the event
            // has been handled, when the event loop next runs.
            view->setProperty("vrxKeyPress", true);
            QPointer<QAbstractItemView> v(view);
            QTimer::singleShot(0, view, [v] { if (v) v->setProperty("vrxKeyPress", false); });
        }
        return false;
    }
    QAbstractItemView* view;
};

class ListBoxView : public QtControlView {
public:
    ListBoxView(ListBox& l, QTreeWidget* w) : QtControlView(l, w), list(l), tree(w) {
        tree->setItemDelegate(new CellDelegate(l, tree));
        new ListPresses(*this, l, tree->viewport());
        QObject::connect(w, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* it, int col) {
            if (updating || !list.checkColumn(col)) return;
            const int64_t row = tree->indexOfTopLevelItem(it);
            const bool on = it->checkState(col) == Qt::Checked;
            guard(list.name(), "CellAction", [&] { if (row >= 0) list.setCellCheck(row, col, on); });
        });
        tree->setRootIsDecorated(false);
        tree->setUniformRowHeights(true);
        tree->setSelectionMode(QAbstractItemView::SingleSelection);
        QObject::connect(w, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* it, int col) {
            const int64_t row = tree->indexOfTopLevelItem(it);
            guard(list.name(), "CellClick", [&] { list.clickCell(row, col, 0, 0, false); });
            update();
        });
        QObject::connect(w, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it, int) {
            const int64_t row = tree->indexOfTopLevelItem(it);
            guard(list.name(), "DoubleClick", [&] { if (row >= 0 && list.DoubleClick) list.DoubleClick(); });
        });
        QObject::connect(w->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int v) {
            if (updating) return;
            guard(list.name(), "Scroll", [&] { list.setScrollPosition(v); });
        });
        // Only a move the keyboard makes counts: the current row also changes
        // under a mouse press (itemClicked reports that one) and when the list
        // first takes the focus, which chooses nothing.
        new ListKeys(tree);
        QObject::connect(w, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* it, QTreeWidgetItem*) {
            if (updating || !it || !ListKeys::pressing(tree)) return;
            const int64_t row = tree->indexOfTopLevelItem(it);
            guard(list.name(), "CellClick", [&] { if (row >= 0) list.keyMove(row); });
            update();
        });
    }
    void sync() override {
        const int cols = list.columnCount();
        tree->setColumnCount(cols);
        tree->setHeaderHidden(!list.hasHeading);
        QStringList heads;
        for (int c = 0; c < cols; ++c) heads << qs(list.heading(c));
        tree->setHeaderLabels(heads);
        // The columns share the width inside the frame and beside the vertical
        // scroll bar: sharing the whole width would push the last column under
        // the scroll bar and bring up a horizontal one. Without the scroll bar
        // the last column stretches over its room.
        const int scrollBar = tree->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
                                  ? 0
                                  : tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, tree);
        const int inner = std::max(0, list.width() - 2 * tree->frameWidth() - scrollBar);
        std::vector<int> widths = list.columnWidthsFor(inner);
        // Shares rounded up each may add a pixel: the last column gives them back.
        int sum = 0;
        for (int w : widths) sum += w;
        if (!widths.empty() && sum > inner && sum - inner <= cols) widths.back() = std::max(0, widths.back() - (sum - inner));
        for (int c = 0; c < cols; ++c) tree->setColumnWidth(c, widths.at(size_t(c)));
        // Items are kept and changed in place: a signal of the widget may be running
        // with one of them in hand.
        while (tree->topLevelItemCount() > list.rowCount()) delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
        while (tree->topLevelItemCount() < list.rowCount()) tree->addTopLevelItem(new QTreeWidgetItem());
        for (int64_t r = 0; r < list.rowCount(); ++r) {
            QTreeWidgetItem* it = tree->topLevelItem(int(r));
            for (int c = 0; c < cols; ++c) {
                const QString t = qs(list.cell(r, c));
                if (it->text(c) != t) it->setText(c, t);
                if (list.checkColumn(c)) {
                    const Qt::CheckState st = list.cellCheck(r, c) ? Qt::Checked : Qt::Unchecked;
                    if (it->data(c, Qt::CheckStateRole).isNull() || it->checkState(c) != st) it->setCheckState(c, st);
                }
            }
            if (const PicturePtr pic = list.rowPicture(r)) it->setIcon(0, QIcon(pixmapOf(pic)));
            else if (!it->icon(0).isNull()) it->setIcon(0, QIcon());
        }
        if (list.listIndex() >= 0) tree->setCurrentItem(tree->topLevelItem(int(list.listIndex())));
        else tree->clearSelection();
        if (list.scrollPosition() < list.rowCount())
            tree->scrollToItem(tree->topLevelItem(int(list.scrollPosition())), QAbstractItemView::PositionAtTop);
    }
    ListBox& list;
    QTreeWidget* tree;
};

// A press on a tab is the tab panel's, before the tab changes: the tab bar takes
// it and passes nothing on to the panel.
class TabBarPresses : public QObject {
public:
    TabBarPresses(QtControlView& v, QTabBar* b) : QObject(b), view(v), bar(b) { bar->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() != QEvent::MouseButtonPress && e->type() != QEvent::MouseButtonDblClick) return false;
        auto* m = static_cast<QMouseEvent*>(e);
        const QPoint pt = m->position().toPoint();
        if (m->button() != Qt::LeftButton || bar->tabAt(pt) < 0 || !view.widget) return false;
        const QPoint inPanel = bar->mapTo(view.widget, pt);
        return view.press(inPanel.x(), inPanel.y());
    }
    QtControlView& view;
    QTabBar* bar;
};

class TabPanelView : public QtControlView {
public:
    TabPanelView(TabPanel& t, QTabWidget* w) : QtControlView(t, w), tabs(t), tabWidget(w) {
        QObject::connect(w, &QTabWidget::currentChanged, this, [this](int i) {
            if (i < 0) return;
            guard(tabs.name(), "Change", [&] { tabs.setValue(i); });
        });
        new TabBarPresses(*this, w->tabBar());
        // The bar takes the focus for its panel (the panel's focus proxy): its
        // keys and focus go to the panel's model as the panel's own would.
        w->tabBar()->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (tabWidget && o == tabWidget->tabBar()) {
            switch (e->type()) {
                case QEvent::FocusIn:
                case QEvent::FocusOut:
                case QEvent::KeyPress:
                case QEvent::KeyRelease:
                case QEvent::ShortcutOverride:
                    break;
                default:
                    return false;
            }
        }
        return QtControlView::eventFilter(o, e);
    }
    void sync() override {
        while (tabWidget->count() > tabs.tabCount()) tabWidget->removeTab(tabWidget->count() - 1);
        while (tabWidget->count() < tabs.tabCount()) tabWidget->addTab(new QWidget(), QString());
        for (int i = 0; i < tabWidget->count(); ++i) tabWidget->setTabText(i, qs(tabs.caption(i)));
        tabWidget->setCurrentIndex(int(tabs.value()));
        // Reached by Tab; a click on a tab leaves the focus where it was.
        tabWidget->setFocusPolicy(tabs.acceptsFocus() ? Qt::TabFocus : Qt::NoFocus);
        tabWidget->tabBar()->setFocusPolicy(tabs.acceptsFocus() ? Qt::TabFocus : Qt::NoFocus);
        tabWidget->lower();   // its controls sit above it
    }
    TabPanel& tabs;
    QTabWidget* tabWidget;
};

class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(Canvas& c) : canvas(c) { setMouseTracking(true); }
    void paintEvent(QPaintEvent* e) override {
        if (width() <= 0 || height() <= 0) return;
        // The screen's density, read where the canvas is painted: a window
        // moved to another screen, or a scale factor, reaches the model here.
        const double ratio = devicePixelRatioF();
        if (ratio != canvas.pixelRatio())
            guard(canvas.name(), "PixelRatioChange", [&] { canvas.setPixelRatio(ratio); });
        if (canvas.screenResolution && ratio > 1) {
            std::unique_ptr<Picture> pic;
            guard(canvas.name(), "Paint", [&] { pic = canvas.screenPicture(width(), height(), ratio); });
            if (!pic || pic->isNull()) return;
            QPainter p(this);
            p.drawImage(QPointF(0, 0), qimage(*pic));
            paintFocus(p);
            return;
        }
        Picture pic(width(), height());
        guard(canvas.name(), "Paint", [&] { canvas.paintInto(pic.graphics()); });
        QPainter p(this);
        // Rows the paint left in one colour are filled on the widget directly.
        // Bands of at most 64 rows: Qt spreads a fill or copy of more rows
        // over its pooled threads, waking them for every paint of the canvas.
        const QRect area = e->rect().intersected(rect());
        forEachRowRun(*pic.impl(), area.top(), area.bottom() + 1, [&](int y, int end, bool pending, QRgb colour) {
            if (pending && qAlpha(colour) == 0) return;
            for (int from = y; from < end; from += kBandRows) {
                const QRect band(area.left(), from, area.width(), std::min(end, from + kBandRows) - from);
                if (pending && qAlpha(colour) == 255) p.fillRect(band, QColor::fromRgba(colour));
                else p.drawImage(band, pic.impl()->rows(band.top(), band.bottom() + 1), band);
            }
        });
        paintFocus(p);
    }
    static constexpr int kBandRows = 64;
    // A canvas with the focus (a button the program draws) shows it with a
    // frame in the highlight colour over its edge.
    void paintFocus(QPainter& p) {
        if (!hasFocus()) return;
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(canvas.name(), "MouseDown", [&] { canvas.mouseDown(pt.x(), pt.y()); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(canvas.name(), "MouseMove", [&] {
            if (e->buttons() != Qt::NoButton) canvas.mouseDrag(pt.x(), pt.y());
            else canvas.mouseMove(pt.x(), pt.y());
        });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(canvas.name(), "MouseUp", [&] { canvas.mouseUp(pt.x(), pt.y()); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        mousePressEvent(e);
        guard(canvas.name(), "DoubleClick", [&] { if (canvas.DoubleClick) canvas.DoubleClick(); });
    }
    void enterEvent(QEnterEvent*) override { guard(canvas.name(), "MouseEnter", [&] { canvas.mouseEnter(); }); }
    void leaveEvent(QEvent*) override { guard(canvas.name(), "MouseExit", [&] { canvas.mouseExit(); }); }
    Canvas& canvas;
};

class CanvasView : public QtControlView {
public:
    CanvasView(Canvas& c, CanvasWidget* w) : QtControlView(c, w) {}
    // The canvas repaints what of it shows: a scroll bar laid over its edge
    // (the code window's overlap the display by two pixels) covers that strip,
    // and would otherwise be painted again with every new picture.
    void sync() override { repaint(); }
    void repaint() override {
        if (!widget) return;
        QRegion shown(widget->rect());
        if (QWidget* parent = widget->parentWidget()) {
            const QObjectList& siblings = parent->children();
            for (qsizetype i = siblings.indexOf(widget) + 1; i > 0 && i < siblings.size(); ++i) {
                auto* bar = qobject_cast<QScrollBar*>(siblings.at(i));
                if (bar && bar->isVisible()) shown -= bar->geometry().translated(-widget->pos());
            }
        }
        widget->update(shown);
    }
};

class RangeView : public QtControlView {
public:
    RangeView(RangeControl& r, QAbstractSlider* w) : QtControlView(r, w), range(r), slider(w) {
        QObject::connect(w, &QAbstractSlider::valueChanged, this, [this](int v) {
            // A drag reports its values between press and release; a step from the
            // keyboard or the wheel is a gesture of its own.
            if (slider->isSliderDown()) guard(range.name(), "ValueChanged", [&] { range.setValue(v); });
            else guard(range.name(), "ValueChanged", [&] { range.userStep(v); });
        });
        QObject::connect(w, &QAbstractSlider::sliderPressed, this, [this] {
            guard(range.name(), "MouseDown", [&] { range.sliderDown(); });
        });
        QObject::connect(w, &QAbstractSlider::sliderReleased, this, [this] {
            guard(range.name(), "MouseUp", [&] { range.sliderUp(); });
        });
    }
    void sync() override {
        slider->setOrientation(range.width() >= range.height() ? Qt::Horizontal : Qt::Vertical);
        slider->setRange(int(range.minimum()), int(std::max(range.minimum(), range.maximum())));
        slider->setValue(int(range.value()));
        slider->setSingleStep(int(range.lineStep));
        slider->setPageStep(int(range.pageStep));
        slider->setTracking(range.liveScroll);
    }
    RangeControl& range;
    QAbstractSlider* slider;
};

class ProgressView : public QtControlView {
public:
    ProgressView(ProgressBar& p, QProgressBar* w) : QtControlView(p, w), progress(p), bar(w) { bar->setTextVisible(false); }
    void sync() override {
        if (progress.indeterminate()) bar->setRange(0, 0);
        else {
            bar->setRange(0, int(progress.maximum()));
            bar->setValue(int(progress.value()));
        }
    }
    ProgressBar& progress;
    QProgressBar* bar;
};

class ArrowsView : public QtControlView {
public:
    ArrowsView(UpDownArrows& a, QWidget* w) : QtControlView(a, w), arrows(a) {
        up = new QToolButton(w);
        down = new QToolButton(w);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up, down}) {
            b->setFocusPolicy(Qt::NoFocus);   // the field beside them keeps its caret
            b->setAutoRepeat(true);
        }
        QObject::connect(up, &QToolButton::clicked, this, [this] { guard(arrows.name(), "Up", [&] { arrows.pressUp(); }); });
        QObject::connect(down, &QToolButton::clicked, this, [this] { guard(arrows.name(), "Down", [&] { arrows.pressDown(); }); });
    }
    void sync() override {
        const int h = arrows.height() / 2;
        up->setGeometry(0, 0, arrows.width(), h);
        down->setGeometry(0, h, arrows.width(), arrows.height() - h);
        for (QToolButton* b : {up, down}) {
            b->setAutoRepeatDelay(arrows.repeatDelayMs);
            b->setAutoRepeatInterval(arrows.repeatPeriodMs);
        }
    }
    UpDownArrows& arrows;
    QToolButton* up;
    QToolButton* down;
};

class GroupBoxView : public QtControlView {
public:
    GroupBoxView(GroupBox& g, QGroupBox* w) : QtControlView(g, w), group(g), box(w) {}
    void sync() override {
        box->setTitle(qs(group.caption()));
        box->lower();
    }
    GroupBox& group;
    QGroupBox* box;
};

// A picture label that passes a press on to its well.
class ImageWellLabel : public QLabel {
public:
    ImageWellLabel(ImageWell& w, QWidget* parent) : QLabel(parent), well(w) {}
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(well.name(), "MouseDown", [&] { (void)well.mouseDown(pt.x(), pt.y()); });
    }
    ImageWell& well;
};

class ImageWellView : public QtControlView {
public:
    ImageWellView(ImageWell& i, QLabel* l) : QtControlView(i, l), well(i), label(l) { label->setAlignment(Qt::AlignCenter); }
    void sync() override { label->setPixmap(pixmapOf(well.image())); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Enter) guard(well.name(), "MouseEnter", [&] { well.mouseEnter(); });
        else if (e->type() == QEvent::Leave) guard(well.name(), "MouseExit", [&] { well.mouseExit(); });
        return QtControlView::eventFilter(o, e);
    }
    ImageWell& well;
    QLabel* label;
};

class SeparatorView : public QtControlView {
public:
    SeparatorView(Separator& s, QFrame* f) : QtControlView(s, f), sep(s), frame(f) {}
    void sync() override {
        frame->setFrameShape(sep.width() >= sep.height() ? QFrame::HLine : QFrame::VLine);
        frame->setFrameShadow(QFrame::Sunken);
    }
    Separator& sep;
    QFrame* frame;
};

QtControlView* makeControlView(Control& c, QWidget* parent) {
    switch (c.kind()) {
    case ControlKind::TextField: return new TextFieldView(static_cast<TextField&>(c), new QLineEdit(parent));
    case ControlKind::TextArea: return new TextAreaView(static_cast<TextArea&>(c), new QPlainTextEdit(parent));
    case ControlKind::StaticText: return new StaticTextView(static_cast<StaticText&>(c), new QLabel(parent));
    case ControlKind::PushButton: return new PushButtonView(static_cast<PushButton&>(c), new QPushButton(parent));
    case ControlKind::BevelButton: return new BevelButtonView(static_cast<BevelButton&>(c), new QToolButton(parent));
    case ControlKind::CheckBox: return new CheckBoxView(static_cast<CheckBox&>(c), new QCheckBox(parent));
    case ControlKind::RadioButton: return new RadioButtonView(static_cast<RadioButton&>(c), new QRadioButton(parent));
    case ControlKind::PopupMenu: return new PopupView(static_cast<PopupMenu&>(c), new QComboBox(parent));
    case ControlKind::ListBox: return new ListBoxView(static_cast<ListBox&>(c), new QTreeWidget(parent));
    case ControlKind::TabPanel: return new TabPanelView(static_cast<TabPanel&>(c), new QTabWidget(parent));
    case ControlKind::Canvas: {
        auto& cv = static_cast<Canvas&>(c);
        auto* w = new CanvasWidget(cv);
        w->setParent(parent);
        return new CanvasView(cv, w);
    }
    case ControlKind::Slider: return new RangeView(static_cast<RangeControl&>(c), new QSlider(parent));
    case ControlKind::ScrollBar: return new RangeView(static_cast<RangeControl&>(c), new QScrollBar(parent));
    case ControlKind::ProgressBar: return new ProgressView(static_cast<ProgressBar&>(c), new QProgressBar(parent));
    case ControlKind::UpDownArrows: return new ArrowsView(static_cast<UpDownArrows&>(c), new QWidget(parent));
    case ControlKind::DisclosureTriangle: return new TriangleView(static_cast<DisclosureTriangle&>(c), new QToolButton(parent));
    case ControlKind::GroupBox: return new GroupBoxView(static_cast<GroupBox&>(c), new QGroupBox(parent));
    case ControlKind::ImageWell: {
        auto& well = static_cast<ImageWell&>(c);
        return new ImageWellView(well, new ImageWellLabel(well, parent));
    }
    case ControlKind::Separator: return new SeparatorView(static_cast<Separator&>(c), new QFrame(parent));
    }
    return nullptr;
}

// ---------------------------------------------------------------- menu bar

void fillMenu(QMenu* menu, MenuItem& model);

// The actions that carry a menu item's shortcut. A shortcut works while its
// action is enabled, and a menu's actions are made when it opens: between two
// openings they follow the items' state (an Undo that became possible while
// the menu was closed answers Ctrl+Z).
std::vector<QPointer<QAction>>& shortcutActions() {
    static std::vector<QPointer<QAction>> actions;
    return actions;
}

void followMenuItems() {
    auto& actions = shortcutActions();
    std::erase_if(actions, [](const QPointer<QAction>& a) { return a.isNull(); });
    for (const QPointer<QAction>& a : actions) {
        const MenuItem* m = app().menuBar.find(a->property("vrxItem").toString().toStdString(),
                                               a->property("vrxIndex").toLongLong());
        if (m) a->setEnabled(m->enabled());
    }
}

QAction* makeAction(QObject* owner, MenuItem& item) {
    auto* a = new QAction(qs(item.text()), owner);
    if (!item.shortcut().empty()) {
        a->setProperty("vrxItem", qs(item.name()));
        a->setProperty("vrxIndex", qlonglong(item.index()));
        shortcutActions().push_back(a);
    }
    if (!item.shortcut().empty()) {
        std::string sc = item.shortcut();
        if (sc.size() == 1) sc = "Ctrl+" + sc;
        a->setShortcut(QKeySequence(qs(sc)));
    }
    a->setEnabled(item.enabled());
    a->setCheckable(item.checked());
    a->setChecked(item.checked());
    if (item.role == MenuItem::Role::Quit) a->setMenuRole(QAction::QuitRole);
    // Found again by name when chosen: the model may have changed since.
    const std::string name = item.name();
    const int64_t index = item.index();
    QObject::connect(a, &QAction::triggered, a, [name, index] {
        guard("Menu", name, [&] {
            MenuItem* m = app().menuBar.find(name, index);
            if (!m) return;
            // Shortcuts skip the menu's opening: decide the item's state first.
            runMenuEnabling();
            if (m->enabled()) dispatchMenu(*m);
        });
    });
    return a;
}

void fillMenu(QMenu* menu, MenuItem& model) {
    menu->clear();
    for (int64_t i = 0; i < model.count(); ++i) {
        MenuItem& it = model.item(i);
        if (it.isSeparator()) {
            menu->addSeparator();
        } else if (it.count() > 0) {
            QMenu* sub = menu->addMenu(qs(it.text()));
            sub->setEnabled(it.enabled());
            MenuItem* m = &it;
            QObject::connect(sub, &QMenu::aboutToShow, sub, [sub, m] { fillMenu(sub, *m); });
            fillMenu(sub, it);
        } else {
            menu->addAction(makeAction(menu, it));
        }
    }
}

class MenuBarViews : public MenuView {
public:
    // Items are filled again each time their menu opens; here only the titles of the
    // bar itself are followed, later (never while a menu is open in this event).
    void menuChanged() override {
        if (scheduled) return;
        scheduled = true;
        QTimer::singleShot(0, [this] {
            scheduled = false;
            for (auto& b : bars)
                if (b && !sameTitles(b)) rebuild(b);
            followMenuItems();
        });
    }
    bool sameTitles(QMenuBar* bar) const {
        MenuItem& root = app().menuBar;
        const auto acts = bar->actions();
        if (acts.size() != root.count()) return false;
        for (int64_t i = 0; i < root.count(); ++i)
            if (acts.at(int(i))->text() != qs(root.item(i).text())) return false;
        return true;
    }
    bool scheduled = false;
    void rebuild(QMenuBar* bar) {
        bar->clear();
        MenuItem& root = app().menuBar;
        for (int64_t i = 0; i < root.count(); ++i) {
            MenuItem& top = root.item(i);
            QMenu* menu = bar->addMenu(qs(top.text()));
            MenuItem* m = &top;
            QObject::connect(menu, &QMenu::aboutToShow, menu, [menu, m] {
                guard("Menu", "EnableMenuItems", [&] { runMenuEnabling(); });
                fillMenu(menu, *m);
            });
            fillMenu(menu, top);
        }
    }
    QMenuBar* add(QWidget* parent) {
        auto* bar = new QMenuBar(parent);
        bars.push_back(bar);
        rebuild(bar);
        return bar;
    }
    std::vector<QPointer<QMenuBar>> bars;
};

MenuBarViews& menuViews() {
    static MenuBarViews* v = [] {
        auto* m = new MenuBarViews();
        app().menuBar.view = m;
        return m;
    }();
    return *v;
}

// ---------------------------------------------------------------- windows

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
        for (const std::string& f : files) guard(model.name(), "DropObject", [&] { app().OpenDocument(FolderItem(f)); });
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
        if (e->type() == QEvent::ActivationChange && isActiveWindow() && !quiet)
            guard(model.name(), "Activate", [&] { model.viewActivated(); });
        if (e->type() == QEvent::WindowStateChange)
            guard(model.name(), "Minimize", [&] { model.userMinimized(isMinimized()); });
        QWidget::changeEvent(e);
    }
    void keyPressEvent(QKeyEvent* k) override {
        if (const int step = qt::tabStep(k->key(), k->modifiers()))
            if (guard(
                    model.name(), "KeyDown", [&] { return model.switchTab(step > 0); }, false))
                return;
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
    Window& model;
    QWidget* content = nullptr;
    QMenuBar* menuBar = nullptr;
    bool closing = false;
    bool quiet = false;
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
        case WindowKind::Document: flags = w.floatsOver.empty() ? Qt::Window : Qt::Tool; break;
        case WindowKind::Floating: flags = Qt::Tool; break;
        case WindowKind::MovableModal: flags = Qt::Dialog; break;
        case WindowKind::Sheet:
            flags = Qt::Dialog;
            if (w.parentWindow()) parent = qt::widgetOf(*w.parentWindow());
            break;
        case WindowKind::Drawer:
            flags = Qt::Tool | Qt::FramelessWindowHint;
            if (w.parentWindow()) parent = qt::widgetOf(*w.parentWindow());
            break;
        case WindowKind::Plain: flags = Qt::Window | Qt::FramelessWindowHint; break;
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
        if (!(flags & Qt::FramelessWindowHint)) offerNoFrameButtons();
        if (w.kind() == WindowKind::MovableModal) top->setWindowModality(Qt::ApplicationModal);
        if (w.kind() == WindowKind::Sheet) top->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
        if (w.kind() == WindowKind::Document && app().menuBar.count() > 0) top->menuBar = menuViews().add(top);
        top->content = new ContentWidget(w, top);
        // Windows without a menu bar still answer the menu's shortcuts.
        if (!top->menuBar && w.kind() != WindowKind::MovableModal && w.kind() != WindowKind::Sheet) {
            app().menuBar.forEach([this](MenuItem& m) {
                if (!m.shortcut().empty() && m.count() == 0 && !m.isSeparator()) top->addAction(makeAction(top, m));
            });
        }
        for (Control* c : w.controls()) controlAdded(*c);
        update();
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
        if (placed && model.kind() == WindowKind::Drawer && !model.parentWindow())
            top->move(model.left(), model.top());
        top->quiet = false;
    }
    void showWindow() override {
        if (!top) return;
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
        // A drawer hung on a window goes under it; one without a window goes
        // where the code put it last (the data-import drawers follow their
        // palette), not where it was first shown.
        if (!placed || model.kind() != WindowKind::Drawer || !model.parentWindow()) placeAt(model.left(), model.top());
        if (model.kind() == WindowKind::Drawer && model.parentWindow()) {
            QWidget* p = qt::widgetOf(*model.parentWindow());
            if (p) top->move(p->geometry().left(), p->geometry().bottom());
        }
        keepClearOfWindowAbove();
        if (model.kind() != WindowKind::Drawer) keepOnScreen();
        floatOverOwner();
        placed = true;
        // A minimised window is brought back as the frame shows it again.
        if (top->isMinimized()) top->setWindowState(top->windowState() & ~Qt::WindowMinimized);
        top->show();
        // The frame is known now where the platform gives it at once.
        if (model.kind() != WindowKind::Drawer) keepOnScreen();
        top->quiet = false;
        gatherFloatingWindows();
    }
    // A window's place is the place of its inside (below its title bar, where
    // its menu bar begins), as the moves it reports give it: a place kept from
    // the last run brings the window back exactly where it was, frame or none.
    void placeAt(int l, int t) { top->setGeometry(QRect(l, t, top->width(), top->height())); }
    // The frame around the window's inside: the one the platform gave it once
    // shown, before that the style's title bar.
    QMargins frame() const {
        if (top->windowFlags() & Qt::FramelessWindowHint) return {};
        if (top->isVisible()) {
            const QRect f = top->frameGeometry(), g = top->geometry();
            if (f != g)
                return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(), f.bottom() - g.bottom());
        }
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
            if (h->isExposed()) showAgain();
            else new AfterFirstPaint(h, showAgain);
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
        if (top) top->hide();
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
        QWindow* h = top->windowHandle();
        if (!h || h->isExposed()) {
            top->activateWindow();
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
};

void WindowWidget::resizeEvent(QResizeEvent*) {
    if (quiet) return;
    const int mh = menuBar ? menuBar->sizeHint().height() : 0;
    const int w = width(), h = height() - mh;
    if (menuBar) menuBar->setGeometry(0, 0, w, mh);
    if (content) content->setGeometry(0, mh, w, h);
    guard(model.name(), "Resized", [&] { model.userResized(w, h); });
}

MessageDialog::Button showBox(const MessageDialog& d) {
    QMessageBox box;
    box.setWindowTitle(qs(d.title));
    box.setText(qs(d.message));
    box.setInformativeText(qs(d.explanation));
    switch (d.icon) {
    case MessageDialog::Icon::Note: box.setIcon(QMessageBox::Information); break;
    case MessageDialog::Icon::Caution: box.setIcon(QMessageBox::Warning); break;
    case MessageDialog::Icon::Stop: box.setIcon(QMessageBox::Critical); break;
    case MessageDialog::Icon::Question: box.setIcon(QMessageBox::Question); break;
    }
    QPushButton* action = box.addButton(qs(d.actionCaption.empty() ? "OK" : d.actionCaption), QMessageBox::AcceptRole);
    QPushButton* cancel = d.cancelCaption.empty() ? nullptr : box.addButton(qs(d.cancelCaption), QMessageBox::RejectRole);
    QPushButton* alt = d.alternateCaption.empty() ? nullptr : box.addButton(qs(d.alternateCaption), QMessageBox::DestructiveRole);
    box.setDefaultButton(action);
    if (cancel) box.setEscapeButton(cancel);
    box.exec();
    if (cancel && box.clickedButton() == cancel) return MessageDialog::Button::Cancel;
    if (alt && box.clickedButton() == alt) return MessageDialog::Button::Alternate;
    if (!cancel && box.clickedButton() != action) return MessageDialog::Button::Action;
    return box.clickedButton() == action ? MessageDialog::Button::Action : MessageDialog::Button::Cancel;
}

}  // namespace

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
    if (viewsEnabled() && mainScreenAvailableSize(w, h)) return {w, h};
    return {};
}

namespace detail {
WindowView* createWindowView(Window& w) {
    useStyleWithIconsOnDemand();
    watchOutsideEvents();
    return new QtWindowView(w);
}
MenuView* createMenuBarView() { return &menuViews(); }
MessageDialog::Button showMessageBox(const MessageDialog& d) { return showBox(d); }

// The window a dialog opens over: the active one, or without a window
// manager to say which is active, the program's front window (a dialog with
// no window to open over would stand in the screen's corner).
QWidget* dialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (Window* w : windowsFrontToBack())
        if (QWidget* top = qt::widgetOf(*w); top && top->isVisible()) return top;
    return nullptr;
}

// Qt's own file dialog (not the desktop's), so it looks and works the same on
// every desktop and under a virtual display. Each type's extensions are offered
// in both letter cases.
std::optional<std::string> showFileDialog(const FileDialogRequest& r) {
    QStringList filters;
    for (const std::string& t : r.fileTypes) {
        QStringList globs;
        for (const std::string& e : fileTypeExtensions(t)) {
            globs << "*." + qs(Lowercase(e));
            globs << "*." + qs(Uppercase(e));
        }
        const std::string label = Trim(t.substr(0, t.rfind('(') == std::string::npos ? t.size() : t.rfind('(')));
        filters << qs(label) + " (" + globs.join(' ') + ")";
    }
    QFileDialog dialog(dialogParent());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilters(filters);
    dialog.setDirectory(qs(r.folder.NativePath()));
    if (r.kind == FileDialogRequest::Kind::Save) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.selectFile(qs(r.suggestedName));
        // A name typed without an extension gets the file type's own: a document
        // saved as "label" would not be opened again, which wants ".eps".
        if (!r.fileTypes.empty()) {
            const std::vector<std::string> extensions = fileTypeExtensions(r.fileTypes.front());
            if (!extensions.empty()) dialog.setDefaultSuffix(qs(Lowercase(extensions.front())));
        }
        dialog.setWindowTitle(r.title.empty() ? QString("Save") : qs(r.title));
    } else if (r.kind == FileDialogRequest::Kind::Folder) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        dialog.setWindowTitle(r.title.empty() ? QString("Select Folder") : qs(r.title));
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        dialog.setWindowTitle(r.title.empty() ? QString("Open") : qs(r.title));
    }
    // Over its window, across the middle of it and just under its title: a
    // window manager would put it there, and without one Qt leaves it in the
    // screen's corner.
    if (QWidget* over = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr) {
        const QSize size = dialog.sizeHint();
        const QRect g = over->geometry();
        QRect area = over->screen() ? over->screen()->availableGeometry() : QRect();
        QPoint at(g.left() + (g.width() - size.width()) / 2, g.top());
        if (area.isValid()) {
            at.setX(std::clamp(at.x(), area.left(), std::max(area.left(), area.right() + 1 - size.width())));
            at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - size.height())));
        }
        dialog.move(at);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().first().toStdString();
}
}  // namespace detail

namespace qt {
QWidget* widgetOf(const Control& c) {
    auto* v = dynamic_cast<QtControlView*>(c.view);
    return v ? v->widget.data() : nullptr;
}
QWidget* widgetOf(const Window& w) {
    auto* v = dynamic_cast<QtWindowView*>(w.view());
    return v ? v->top.data() : nullptr;
}
QMenuBar* menuBarOf(const Window& w) {
    auto* v = dynamic_cast<QtWindowView*>(w.view());
    return v && v->top ? v->top->menuBar : nullptr;
}
}  // namespace qt

}  // namespace fw
