// What a screen reader reads of the views: the interfaces Qt's accessibility
// gives the widgets it would otherwise describe wrongly (a window as a filler, a
// number field as a text beside two unnamed buttons, the radio buttons the
// model groups as check boxes, a canvas as nothing), and the names the labels
// beside the controls give them.

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QRadioButton>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <map>
#include <set>

#include "../control.h"
#include "../core.h"
#include "../labels.h"
#include "../text.h"
#include "../window.h"
#include "control_view.h"
#include "qt_views.h"
#include "view_support.h"

namespace fw::qt {

namespace {

constexpr const char* kAs = "vrxAccessibleAs";
constexpr const char* kModel = "vrxAccessibleModel";
constexpr const char* kNameLabel = "vrxAccessibleNameLabel";

// The control a widget shows; null once the control is going (its view lets
// go of it before the widget goes, so nothing is read of it half destroyed).
Control* modelOf(const QObject* o) { return o ? static_cast<Control*>(o->property(kModel).value<void*>()) : nullptr; }

// Where a field draws its caret (the field keeps that to itself and its kind).
struct CaretPeek : QLineEdit {
    static QRect of(const QLineEdit& e) {
        constexpr QRect (QLineEdit::*rect)() const = &CaretPeek::cursorRect;
        return (e.*rect)();
    }
};

// The window's content: every control's widget but the arrows beside a number
// field, whose stepping the field itself offers (its spin button's increase
// and decrease); two unnamed buttons that never take the keys only stand in a
// screen reader's way.
class ContentAccessible : public QAccessibleWidget {
public:
    explicit ContentAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Client) {}
    QList<QWidget*> shown() const {
        QList<QWidget*> out;
        for (QObject* o : widget()->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (!w || w->isWindow() || qobject_cast<QFocusFrame*>(w) || qobject_cast<QMenu*>(w)) continue;
            if (w->property(kAs).toInt() == int(AccessibleAs::Hidden)) continue;
            out.append(w);
        }
        return out;
    }
    int childCount() const override { return int(shown().size()); }
    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> all = shown();
        return index >= 0 && index < all.size() ? QAccessible::queryAccessibleInterface(all.at(index)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->object() || !child->object()->isWidgetType()) return -1;
        return int(shown().indexOf(static_cast<QWidget*>(child->object())));
    }
};

// A one-line field: its text, its caret and selection, edits that go in as
// typed ones do; beside arrows, a spin button with its number and the arrows'
// steps as its increase and decrease.
class FieldAccessible : public QAccessibleWidget,
                        public QAccessibleTextInterface,
                        public QAccessibleEditableTextInterface,
                        public QAccessibleValueInterface {
public:
    explicit FieldAccessible(QLineEdit* e) : QAccessibleWidget(e, QAccessible::EditableText), edit(e) {}

    TextField* field() const { return static_cast<TextField*>(modelOf(object())); }
    bool readOnly() const { return !field() || field()->readOnly(); }
    UpDownArrows* arrows() const { return field() ? arrowsOf(*field()) : nullptr; }
    QAccessible::Role role() const override { return arrows() ? QAccessible::SpinBox : QAccessible::EditableText; }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !readOnly();
        s.readOnly = readOnly();
        s.selectableText = true;
        s.passwordEdit = edit->echoMode() != QLineEdit::Normal;
        return s;
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return edit->displayText();
        return QAccessibleWidget::text(t);
    }
    void* interface_cast(QAccessible::InterfaceType t) override {
        if (t == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (t == QAccessible::EditableTextInterface && !readOnly())
            return static_cast<QAccessibleEditableTextInterface*>(this);
        if (t == QAccessible::ValueInterface && arrows()) return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    // The arrows' steps, as a click on them steps the field.
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (arrows()) names << increaseAction() << decreaseAction();
        return names;
    }
    void doAction(const QString& name) override {
        UpDownArrows* a = arrows();
        if (a && name == increaseAction())
            guard(a->name(), "Up", [&] { a->pressUp(); });
        else if (a && name == decreaseAction())
            guard(a->name(), "Down", [&] { a->pressDown(); });
        else
            QAccessibleWidget::doAction(name);
    }

    // --- text
    QString shownText() const { return edit->displayText(); }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !edit->hasSelectedText()) return;
        *start = edit->selectionStart();
        *end = *start + int(edit->selectedText().size());
    }
    int selectionCount() const override { return edit->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) edit->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index != 0) return;
        edit->setSelection(start, end - start);
    }
    int cursorPosition() const override { return edit->cursorPosition(); }
    void setCursorPosition(int position) override { edit->setCursorPosition(position); }
    QString text(int start, int end) const override {
        const QString t = shownText();
        start = std::clamp(start, 0, int(t.size()));
        end = std::clamp(end < 0 ? int(t.size()) : end, start, int(t.size()));
        return t.mid(start, end - start);
    }
    int characterCount() const override { return int(shownText().size()); }
    // A character's place, from the caret's as the field has scrolled its text.
    QRect characterRect(int offset) const override {
        const QString t = shownText();
        if (offset < 0 || offset >= t.size()) return {};
        const QFontMetrics fm = edit->fontMetrics();
        const int caret = edit->cursorPosition();
        const QRect c = CaretPeek::of(*edit);
        const int x = c.center().x() + fm.horizontalAdvance(t.left(offset)) - fm.horizontalAdvance(t.left(caret));
        const QRect r(x, c.top(), fm.horizontalAdvance(t.at(offset)), c.height());
        return QRect(edit->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint& point) const override { return edit->cursorPositionAt(edit->mapFromGlobal(point)); }
    void scrollToSubstring(int start, int end) override {
        edit->setCursorPosition(end);
        edit->setCursorPosition(start);
    }
    QString attributes(int offset, int* start, int* end) const override {
        (void)offset;
        *start = 0;
        *end = characterCount();
        return {};
    }

    // --- edits: as the user's typing, through the field's filters and events
    void replace(int start, int end, const QString& with) {
        TextField* f = field();
        if (!f || f->readOnly()) return;
        const QString t = edit->text();
        start = std::clamp(start, 0, int(t.size()));
        end = std::clamp(end, start, int(t.size()));
        guard(f->name(), "TextChange", [&] {
            f->setSelStart(fromQtPos(t, start));
            f->setSelLength(fromQtPos(t, end) - fromQtPos(t, start));
            if (with.isEmpty() && end > start)
                f->setSelText("");
            else
                f->userInsert(with.toStdString());
        });
    }
    void deleteText(int start, int end) override { replace(start, end, {}); }
    void insertText(int offset, const QString& text) override { replace(offset, offset, text); }
    void replaceText(int start, int end, const QString& text) override { replace(start, end, text); }

    // --- value: the number the field holds, as the field's own checks read it
    QVariant currentValue() const override {
        const std::string t = field() ? Trim(field()->text()) : std::string();
        if (t.empty()) return {};
        return Val(t);
    }
    void setCurrentValue(const QVariant& value) override {
        const QString t = edit->text();
        replace(0, int(t.size()), qs(StrExact(value.toDouble())));
    }
    QVariant maximumValue() const override { return {}; }
    QVariant minimumValue() const override { return {}; }
    QVariant minimumStepSize() const override { return {}; }

    QLineEdit* edit;
};

// The model keeps the radio buttons' groups (so the widgets are not
// exclusive, which Qt's own description takes for a check box): a radio
// button, on or off, chosen as Space chooses it.
class RadioAccessible : public QAccessibleWidget {
public:
    explicit RadioAccessible(QRadioButton* b) : QAccessibleWidget(b, QAccessible::RadioButton), button(b) {}
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = true;
        s.checked = button->isChecked();
        return s;
    }
    QStringList actionNames() const override {
        return QStringList() << pressAction() << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != pressAction() && name != toggleAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        auto* radio = static_cast<RadioButton*>(modelOf(object()));
        if (!radio) return;
        guard(radio->name(), "Action", [&] {
            if (!radio->keyPress()) radio->Push();
        });
    }
    QRadioButton* button;
};

// A canvas or a picture: a picture (the preview, named and described by what
// it shows), or a button the program draws (a key of the Code 128 keyboard,
// the text's turn), pressed as a click at its middle presses it.
class PictureAccessible : public QAccessibleWidget {
public:
    explicit PictureAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Graphic) {}
    Control* control() const { return modelOf(object()); }
    bool pressable() const {
        const Control* c = control();
        if (!c) return false;
        if (c->kind() == ControlKind::Canvas) {
            const auto& canvas = static_cast<const Canvas&>(*c);
            return canvas.MouseDown && (canvas.acceptsFocus() || !accessibleName(canvas).empty());
        }
        const auto& well = static_cast<const ImageWell&>(*c);
        return well.MouseDown && !accessibleName(well).empty();
    }
    QAccessible::Role role() const override { return pressable() ? QAccessible::Button : QAccessible::Graphic; }
    QStringList actionNames() const override {
        QStringList names = QAccessibleWidget::actionNames();
        if (pressable()) names.prepend(pressAction());
        return names;
    }
    void doAction(const QString& name) override {
        if (name != pressAction() || !pressable()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        Control& c = *control();
        const int x = c.width() / 2, y = c.height() / 2;
        guard(c.name(), "MouseDown", [&] {
            if (c.kind() == ControlKind::ImageWell) {
                static_cast<ImageWell&>(c).mouseDown(x, y);
                return;
            }
            auto& canvas = static_cast<Canvas&>(c);
            canvas.mouseDown(x, y);
            canvas.mouseUp(x, y);
        });
    }
};

QAccessibleInterface* describe(const QString& key, QObject* o) {
    (void)key;
    if (!o || !o->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(o);
    const QVariant as = w->property(kAs);
    if (!as.isValid()) return nullptr;
    switch (AccessibleAs(as.toInt())) {
        case AccessibleAs::Frame:
            return new QAccessibleWidget(w, QAccessible::Window);
        case AccessibleAs::Dialog:
            return new QAccessibleWidget(w, QAccessible::Dialog);
        case AccessibleAs::Content:
            return new ContentAccessible(w);
        case AccessibleAs::Field:
            if (auto* e = qobject_cast<QLineEdit*>(w)) return new FieldAccessible(e);
            return nullptr;
        case AccessibleAs::Radio:
            if (auto* b = qobject_cast<QRadioButton*>(w)) return new RadioAccessible(b);
            return nullptr;
        case AccessibleAs::Picture:
            return new PictureAccessible(w);
        case AccessibleAs::Separator:
            return new QAccessibleWidget(w, QAccessible::Separator);
        case AccessibleAs::Hidden:
            return nullptr;
    }
    return nullptr;
}

}  // namespace

void describeAs(QWidget* w, AccessibleAs as, Control* model) {
    static const bool installed = [] {
        QAccessible::installFactory(describe);
        return true;
    }();
    (void)installed;
    w->setProperty(kModel, QVariant::fromValue<void*>(model));
    w->setProperty(kAs, int(as));
}

void letGoOfModel(QWidget* w) {
    if (w) w->setProperty(kModel, QVariant::fromValue<void*>(nullptr));
}

void nameControls(const Window& window, const std::map<Control*, QtControlView*>& views) {
    const Labels labels(window);
    // A label is tied to one control, the first of the window's it names.
    std::map<QLabel*, QWidget*> buddies;
    for (Control* c : window.controls()) {
        const auto v = views.find(c);
        QWidget* w = v == views.end() ? nullptr : v->second->widget.data();
        if (!w) continue;
        const QString name = qs(labels.nameOf(*c));
        if (w->accessibleName() != name) w->setAccessibleName(name);
        const QString description = qs(c->accessibleDescription());
        if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
        if (const Control* l = labels.labelOf(*c)) {
            auto* label = qobject_cast<QLabel*>(widgetOf(*l));
            if (label && !buddies.count(label)) buddies[label] = w;
        }
    }
    std::set<QWidget*> tied;
    for (const auto& [c, v] : views) {
        if (c->kind() != ControlKind::StaticText) continue;
        auto* label = qobject_cast<QLabel*>(v->widget.data());
        if (!label) continue;
        const auto it = buddies.find(label);
        QWidget* buddy = it == buddies.end() ? nullptr : it->second;
        if (buddy) tied.insert(buddy);
        if (label->buddy() == buddy) continue;
        label->setBuddy(buddy);
        v->update();  // a label with a buddy shows an "&" only as "&&"
    }
    // A menu is named by the label tied to it: its own name is the row it
    // shows. One the label beside it names but another took (the second row
    // of a grid under the column's heading, "Day") is tied to a label of its
    // own that never shows.
    for (const auto& [c, v] : views) {
        if (c->kind() != ControlKind::PopupMenu || !v->widget) continue;
        QWidget* menu = v->widget.data();
        auto* unseen = qobject_cast<QLabel*>(menu->property(kNameLabel).value<QObject*>());
        // A menu with no label beside it is named by the row it shows
        // ("Magnification", "Bar Height": what the field after it holds).
        const bool labelled = labels.labelOf(*c) || !c->accessibleName().empty();
        const QString name = tied.count(menu) || !labelled ? QString() : qs(labels.nameOf(*c));
        if (name.isEmpty()) {
            if (unseen) unseen->setBuddy(nullptr);
            continue;
        }
        if (!unseen) {
            unseen = new QLabel(menu->parentWidget());
            unseen->hide();
            describeAs(unseen, AccessibleAs::Hidden);
            menu->setProperty(kNameLabel, QVariant::fromValue<QObject*>(unseen));
            QObject::connect(menu, &QObject::destroyed, unseen, &QObject::deleteLater);
        }
        QString text = name;
        text.replace('&', "&&");  // the text itself, never a shortcut's mark
        if (unseen->text() != text) unseen->setText(text);
        if (unseen->buddy() != menu) unseen->setBuddy(menu);
    }
}

}  // namespace fw::qt
