// What every control's view shares, and the view of each kind of control.

#include "control_view.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSignalBlocker>

#include "../core.h"
#include "../dialogs.h"
#include "../viewhold.h"
#include "../window.h"
#include "qt_views.h"
#include "view_support.h"

namespace fw {
namespace qt {

QtControlView::QtControlView(Control& c, QWidget* w) : control(c), widget(w) {
    widget->installEventFilter(this);
    // An element of a control array goes by its name and index ("CheckBox3").
    widget->setObjectName(qs(c.index() >= 0 ? c.name() + std::to_string(c.index()) : c.name()));
}
QtControlView::~QtControlView() {
    letGoOfModel(widget);
    // At the very end of the program the widgets go with the application.
    if (QCoreApplication::instance()) delete widget.data();
}

void QtControlView::update() {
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
    // A control hidden or turned off lets the keys go: where no other control
    // of its window took them, Qt kept them in the hidden field, and what was
    // typed went on into it unseen.
    if ((!control.effectivelyVisible() || !control.effectivelyEnabled()) && widget->window()->focusWidget() == widget)
        widget->clearFocus();
    widget->setToolTip(withLineBreaks(control.helpTag()));
    widget->setFont(fontFor(control));
    widget->setFocusPolicy(!control.acceptsFocus()  ? Qt::NoFocus
                           : control.focusOnClick() ? Qt::StrongFocus
                                                    : Qt::TabFocus);
    sync();
    if (Window* w = control.window()) nameControlsSoon(*w);
    // Focus moved by Tab is given as such, so the style draws its focus mark
    // (a button's frame) as it does for a focus it moved itself.
    if (control.hasFocus() && widget->isVisible() && !widget->hasFocus()) {
        const bool byKey = control.window() != nullptr && control.window()->focusMovingByKeyboard();
        widget->setFocus(byKey ? Qt::TabFocusReason : Qt::OtherFocusReason);
    }
    // The keys given back where the user was show there as Tab shows them.
    if (control.hasFocus() && control.window() != nullptr && control.window()->keysComingBack()) {
        widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
        widget->update();
    }
}

bool QtControlView::eventFilter(QObject* o, QEvent* e) {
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
            if (auto* p = dynamic_cast<PointerEvents*>(&control))
                guard(control.name(), "MouseEnter", [&] { p->mouseEnter(); });
            return false;
        case QEvent::Leave:
            if (auto* p = dynamic_cast<PointerEvents*>(&control))
                guard(control.name(), "MouseExit", [&] { p->mouseExit(); });
            return false;
        case QEvent::FocusIn:
            guard(control.name(), "GotFocus", [&] {
                if (!control.hasFocus()) control.SetFocus();
            });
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
            // Alt and a letter is a menu's or a button's key, never text: in a
            // window whose menus have no such letter (or no menu bar, as the
            // batch window) the text widgets would type it ("spx" in the
            // records).
            if ((k->modifiers() & Qt::AltModifier) && !(k->modifiers() & (Qt::ControlModifier | Qt::MetaModifier)) &&
                !k->text().isEmpty() &&
                (control.kind() == ControlKind::TextField || control.kind() == ControlKind::TextArea))
                return true;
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
                return guard(
                    control.name(), "KeyDown", [&] { return w->commandKeyPressed(letter); }, false);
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

bool QtControlView::press(int x, int y) {
    auto* p = dynamic_cast<PressEvents*>(&control);
    if (!p) return false;
    QPointer<QtControlView> alive(this);
    const std::string name = control.name();
    const bool claimed = guard(name, "MouseDown", [&] { return p->mouseDown(x, y); }, false);
    if (!alive) return true;
    update();
    return claimed;
}

QtControlView* makeControlView(Control& c, QWidget* parent) {
    switch (c.kind()) {
        case ControlKind::TextField:
            return makeTextFieldView(static_cast<TextField&>(c), parent);
        case ControlKind::TextArea:
            return makeTextAreaView(static_cast<TextArea&>(c), parent);
        case ControlKind::StaticText:
            return makeStaticTextView(static_cast<StaticText&>(c), parent);
        case ControlKind::PushButton:
            return makePushButtonView(static_cast<PushButton&>(c), parent);
        case ControlKind::BevelButton:
            return makeBevelButtonView(static_cast<BevelButton&>(c), parent);
        case ControlKind::CheckBox:
            return makeCheckBoxView(static_cast<CheckBox&>(c), parent);
        case ControlKind::RadioButton:
            return makeRadioButtonView(static_cast<RadioButton&>(c), parent);
        case ControlKind::PopupMenu:
            return makePopupView(static_cast<PopupMenu&>(c), parent);
        case ControlKind::ListBox:
            return makeListBoxView(static_cast<ListBox&>(c), parent);
        case ControlKind::TabPanel:
            return makeTabPanelView(static_cast<TabPanel&>(c), parent);
        case ControlKind::Canvas:
            return makeCanvasView(static_cast<Canvas&>(c), parent);
        case ControlKind::Slider:
            return makeSliderView(static_cast<RangeControl&>(c), parent);
        case ControlKind::ScrollBar:
            return makeScrollBarView(static_cast<RangeControl&>(c), parent);
        case ControlKind::ProgressBar:
            return makeProgressView(static_cast<ProgressBar&>(c), parent);
        case ControlKind::UpDownArrows:
            return makeArrowsView(static_cast<UpDownArrows&>(c), parent);
        case ControlKind::DisclosureTriangle:
            return makeTriangleView(static_cast<DisclosureTriangle&>(c), parent);
        case ControlKind::GroupBox:
            return makeGroupBoxView(static_cast<GroupBox&>(c), parent);
        case ControlKind::ImageWell:
            return makeImageWellView(static_cast<ImageWell&>(c), parent);
        case ControlKind::Separator:
            return makeSeparatorView(static_cast<Separator&>(c), parent);
    }
    return nullptr;
}

QWidget* widgetOf(const Control& c) {
    auto* v = dynamic_cast<QtControlView*>(c.view);
    return v ? v->widget.data() : nullptr;
}

}  // namespace qt
}  // namespace fw
