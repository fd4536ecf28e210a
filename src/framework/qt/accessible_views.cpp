// What a screen reader reads of the views: the interfaces Qt's accessibility
// gives the widgets it would otherwise describe wrongly (a window as a filler, a
// number field as a text beside two unnamed buttons, the radio buttons the
// model groups as check boxes, a menu by the row it shows, the tab showing as
// no more than focused, a canvas as nothing) or work wrongly (a box's toggle
// that flips the widget alone), and the names the labels beside the controls
// give them.

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QFocusFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTimer>
#include <QVariant>
#include <algorithm>
#include <map>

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
    // The range its arrows keep to, as their handlers work it out now.
    UpDownArrows::Range limits() const {
        UpDownArrows* a = arrows();
        UpDownArrows::Range r;
        if (a && a->Limits) guard(a->name(), "Limits", [&] { r = a->Limits(); });
        return r;
    }
    // (A code type of one length or size holds the one value.)
    QVariant maximumValue() const override {
        const UpDownArrows::Range r = limits();
        return r.step > 0 && r.least <= r.most ? QVariant(r.most) : QVariant();
    }
    QVariant minimumValue() const override {
        const UpDownArrows::Range r = limits();
        return r.step > 0 && r.least <= r.most ? QVariant(r.least) : QVariant();
    }
    QVariant minimumStepSize() const override {
        const UpDownArrows::Range r = limits();
        return r.step > 0 && r.least <= r.most ? QVariant(r.step) : QVariant();
    }

    QLineEdit* edit;
};

// A check box, a radio button or a bevel button: what it is and whether it
// is on, and its press and toggle, which work the control as Space or a
// click works it, the press the click makes first (a box's handler records
// the undo of the change there). Qt's own toggle flips the widget alone, and
// the model keeps the radio buttons' groups, so the widgets are not exclusive
// and Qt's description takes them for check boxes.
class ButtonAccessible : public QAccessibleWidget {
public:
    ButtonAccessible(QAbstractButton* b, QAccessible::Role role) : QAccessibleWidget(b, role), button(b) {}
    Control* control() const { return modelOf(object()); }
    bool checkable() const {
        const Control* c = control();
        return c && (c->kind() != ControlKind::BevelButton || static_cast<const BevelButton*>(c)->buttonType != 0);
    }
    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.checkable = checkable();
        s.checked = s.checkable && button->isChecked();
        s.pressed = button->isDown();
        return s;
    }
    QStringList actionNames() const override {
        QStringList names;
        const Control* c = control();
        if (c && button->isEnabled()) {
            if (c->kind() != ControlKind::CheckBox) names << pressAction();
            if (c->kind() != ControlKind::RadioButton && checkable()) names << toggleAction();
        }
        return names << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        Control* c = control();
        if (!c || !button->isEnabled() || (name != pressAction() && name != toggleAction())) {
            QAccessibleWidget::doAction(name);
            return;
        }
        guard(c->name(), "Action", [&] {
            switch (c->kind()) {
                case ControlKind::CheckBox: {
                    auto& box = static_cast<CheckBox&>(*c);
                    if (!box.keyPress()) box.Push();
                    break;
                }
                case ControlKind::RadioButton: {
                    auto& radio = static_cast<RadioButton&>(*c);
                    if (!radio.keyPress()) radio.Push();
                    break;
                }
                case ControlKind::BevelButton:
                    static_cast<BevelButton&>(*c).Push();
                    break;
                default:
                    break;
            }
        });
    }
    QAbstractButton* button;
};

// A menu: named by its label as every other control is (Qt names one by the
// row it shows, and no label could then name it), the row it shows its
// value, its list its one child, opened and closed as a click opens it.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox), combo(c) {}
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Value) return combo->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override {
        return QStringList() << showMenuAction() << pressAction() << QAccessibleWidget::actionNames();
    }
    void doAction(const QString& name) override {
        if (name != showMenuAction() && name != pressAction()) {
            QAccessibleWidget::doAction(name);
            return;
        }
        if (!combo->isEnabled()) return;
        if (combo->view()->isVisible())
            combo->hidePopup();
        else
            combo->showPopup();
    }
    QComboBox* combo;
};

// A tab of a panel: selected while it shows, chosen as the keys choose it.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    TabAccessible(QTabBar* b, int i) : bar(b), index(i) {}
    bool isValid() const override { return bar && index < bar->count(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return bar ? bar->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s;
        if (!isValid()) {
            s.invalid = true;
            return s;
        }
        s.selectable = true;
        s.selected = index == bar->currentIndex();
        s.focusable = bar->focusPolicy() != Qt::NoFocus;
        s.focused = s.selected && bar->hasFocus();
        s.disabled = !bar->isEnabled() || !bar->isTabEnabled(index);
        s.invisible = !bar->isVisible() || !bar->isTabVisible(index);
        return s;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        const QRect r = bar->tabRect(index);
        return QRect(bar->mapToGlobal(r.topLeft()), r.size());
    }
    QString text(QAccessible::Text t) const override {
        if (!isValid()) return {};
        if (t == QAccessible::Name) {
            const QString name = bar->accessibleTabName(index);
            return name.isEmpty() ? withoutMnemonic(bar->tabText(index)) : name;
        }
        if (t == QAccessible::Description) return bar->tabToolTip(index);
        return {};
    }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* parent() const override { return bar ? QAccessible::queryAccessibleInterface(bar) : nullptr; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QStringList actionNames() const override { return QStringList(pressAction()); }
    void doAction(const QString& name) override {
        if (name != pressAction() || !isValid() || !bar->isEnabled()) return;
        auto* panel = static_cast<TabPanel*>(modelOf(bar));
        if (!panel) return;
        guard(panel->name(), "Change", [&] { panel->keyChoose(index); });
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

    static QString withoutMnemonic(QString t) {
        for (int i = 0; i < t.size(); ++i)
            if (t.at(i) == '&') t.remove(i, 1);  // "&&" leaves one "&"
        return t;
    }

    QPointer<QTabBar> bar;
    int index;
};

// A panel's tabs, each one a child.
class TabsAccessible : public QAccessibleWidget {
public:
    explicit TabsAccessible(QTabBar* b) : QAccessibleWidget(b, QAccessible::PageTabList), bar(b) {}
    ~TabsAccessible() override {
        for (const auto& [index, id] : tabs) QAccessible::deleteAccessibleInterface(id);
    }
    int childCount() const override { return bar->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar->count()) return nullptr;
        if (const auto it = tabs.find(index); it != tabs.end()) return QAccessible::accessibleInterface(it->second);
        auto* tab = new TabAccessible(bar, index);
        tabs[index] = QAccessible::registerAccessibleInterface(tab);
        return tab;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        for (const auto& [index, id] : tabs)
            if (QAccessible::accessibleInterface(id) == child) return index;
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(bar->tabAt(bar->mapFromGlobal(QPoint(x, y))));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && bar->currentIndex() >= 0)
            if (QAccessibleInterface* tab = child(bar->currentIndex())) return tab->text(t);
        return QAccessibleWidget::text(t);
    }
    QTabBar* bar;
    mutable std::map<int, QAccessible::Id> tabs;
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
        case AccessibleAs::Button:
            if (auto* b = qobject_cast<QAbstractButton*>(w)) {
                const Control* c = modelOf(b);
                if (c && c->kind() == ControlKind::CheckBox) return new ButtonAccessible(b, QAccessible::CheckBox);
                if (c && c->kind() == ControlKind::RadioButton)
                    return new ButtonAccessible(b, QAccessible::RadioButton);
                return new ButtonAccessible(b, QAccessible::Button);
            }
            return nullptr;
        case AccessibleAs::Menu:
            if (auto* c = qobject_cast<QComboBox*>(w)) return new MenuAccessible(c);
            return nullptr;
        case AccessibleAs::Tabs:
            if (auto* b = qobject_cast<QTabBar*>(w)) return new TabsAccessible(b);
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
    for (const auto& [c, v] : views) {
        if (c->kind() != ControlKind::StaticText) continue;
        auto* label = qobject_cast<QLabel*>(v->widget.data());
        if (!label) continue;
        const auto it = buddies.find(label);
        QWidget* buddy = it == buddies.end() ? nullptr : it->second;
        if (label->buddy() == buddy) continue;
        label->setBuddy(buddy);
        v->update();  // a label with a buddy shows an "&" only as "&&"
    }
}

}  // namespace fw::qt
