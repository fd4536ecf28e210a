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
        s.editable = !readOnly() && !holdsOneValue();
        s.readOnly = !s.editable;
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

    // --- edits: typed, key by key, through the field's key handler and
    // filters, as the user types them; in a field the keys are not in, the
    // keys go there first (as a click puts them there) and back after, so the
    // field's handlers take the edit in as they do when the user leaves it.
    void replace(int start, int end, const QString& with, bool leave) {
        TextField* f = field();
        if (!f || f->readOnly() || !f->effectivelyEnabled() || !f->window()) return;
        Window& w = *f->window();
        Control* const before = w.focus();
        const QString t = edit->text();
        start = std::clamp(start, 0, int(t.size()));
        end = std::clamp(end, start, int(t.size()));
        guard(f->name(), "KeyDown", [&] {
            if (!f->hasFocus()) f->SetFocus();
            f->setSelStart(fromQtPos(t, start));
            f->setSelLength(fromQtPos(t, end) - fromQtPos(t, start));
            if (with.isEmpty() && end > start) f->typeKey(keys::Delete);
            for (const char32_t ch : with.toUcs4())
                if (ch >= 32 && ch != 127) f->typeKey(int(ch));
            if (before == f && !leave) return;
            // Left, and the keys back where they were.
            w.setFocusTo(before == f ? nullptr : before);
            if (before == f) f->SetFocus();
        });
    }
    void deleteText(int start, int end) override { replace(start, end, {}, false); }
    void insertText(int offset, const QString& text) override { replace(offset, offset, text, false); }
    void replaceText(int start, int end, const QString& text) override { replace(start, end, text, false); }

    // --- value: the number the field holds, as the field's own checks read it
    // (an empty field the number it is taken for, within its range)
    QVariant currentValue() const override {
        const std::string t = field() ? Trim(field()->text()) : std::string();
        if (!t.empty()) return Val(t);
        const UpDownArrows::Range r = limits();
        return valid(r) ? std::clamp(0.0, r.least, r.most) : 0.0;
    }
    // A number set is typed over the field's text, and the field left, as the
    // user types and leaves it: its handlers keep it to its limits.
    void setCurrentValue(const QVariant& value) override {
        replace(0, int(edit->text().size()), qs(StrExact(value.toDouble())), true);
    }
    // The range its arrows keep to, as their handlers work it out now.
    UpDownArrows::Range limits() const {
        UpDownArrows* a = arrows();
        UpDownArrows::Range r;
        if (a && a->Limits) guard(a->name(), "Limits", [&] { r = a->Limits(); });
        return r;
    }
    static bool valid(const UpDownArrows::Range& r) { return r.step > 0 && r.least <= r.most; }
    // A field whose range is one value takes no other (a code type of one
    // length or size): whatever is typed there becomes that value again.
    bool holdsOneValue() const {
        const UpDownArrows::Range r = limits();
        return arrows() && valid(r) && r.least == r.most;
    }
    QVariant maximumValue() const override {
        const UpDownArrows::Range r = limits();
        return valid(r) ? QVariant(r.most) : QVariant();
    }
    QVariant minimumValue() const override {
        const UpDownArrows::Range r = limits();
        return valid(r) ? QVariant(r.least) : QVariant();
    }
    QVariant minimumStepSize() const override {
        const UpDownArrows::Range r = limits();
        return valid(r) ? QVariant(r.step) : QVariant();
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

// An object a screen reader is told of that is no widget and holds nothing
// (a tab of a panel, a row of a menu's list, a menu's label).
class LeafAccessible : public QAccessibleInterface {
public:
    QObject* object() const override { return nullptr; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
};

// One of a control's choices (a tab of a panel, a row of a menu's list): it
// says whether it is the chosen one, and its press chooses it.
class ChoiceAccessible : public LeafAccessible, public QAccessibleActionInterface {
public:
    explicit ChoiceAccessible(QWidget* w) : owner(w) {}
    QWindow* window() const override { return owner ? owner->window()->windowHandle() : nullptr; }
    void* interface_cast(QAccessible::InterfaceType t) override {
        return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this) : nullptr;
    }
    QStringList keyBindingsForAction(const QString&) const override { return {}; }

protected:
    QAccessible::State choiceState(bool chosen) const {
        QAccessible::State s;
        s.invalid = !isValid();
        s.selectable = !s.invalid;
        s.selected = !s.invalid && chosen;
        return s;
    }
    QPointer<QWidget> owner;
};

// The children a widget's interface makes of its own (its tabs, its rows),
// each made once and kept while the interface lasts.
class OwnChildren {
public:
    OwnChildren() = default;
    OwnChildren(const OwnChildren&) = delete;
    OwnChildren& operator=(const OwnChildren&) = delete;
    ~OwnChildren() {
        for (const auto& [index, id] : ids) QAccessible::deleteAccessibleInterface(id);
    }
    template <typename Make>
    QAccessibleInterface* at(int index, Make make) const {
        if (const auto it = ids.find(index); it != ids.end()) return QAccessible::accessibleInterface(it->second);
        QAccessibleInterface* child = make();
        ids[index] = QAccessible::registerAccessibleInterface(child);
        return child;
    }
    int indexOf(const QAccessibleInterface* child) const {
        for (const auto& [index, id] : ids)
            if (QAccessible::accessibleInterface(id) == child) return index;
        return -1;
    }

private:
    mutable std::map<int, QAccessible::Id> ids;
};

// What a menu's label says, where no label of its window says it (a menu
// named by its window, "Size", or after the label of the line it continues,
// "H Gauges L"): the menu's one label, outside the tree, as a label beside it
// would be.
class MenuLabelAccessible : public LeafAccessible {
public:
    explicit MenuLabelAccessible(QComboBox* c) : combo(c) {}
    bool isValid() const override { return combo != nullptr; }
    QWindow* window() const override { return combo ? combo->window()->windowHandle() : nullptr; }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override {
        QAccessible::State s;
        s.invalid = !isValid();
        s.readOnly = true;
        return s;
    }
    QRect rect() const override { return {}; }
    QString text(QAccessible::Text t) const override {
        return combo && t == QAccessible::Name ? combo->accessibleName() : QString();
    }
    QAccessibleInterface* parent() const override {
        return combo ? QAccessible::queryAccessibleInterface(combo) : nullptr;
    }
    QPointer<QComboBox> combo;
};

// A row of a menu's list: selected while the menu shows it, chosen as the
// keys choose it (the press a click makes first, so its undo is recorded).
// Qt's own row selects itself in the list and leaves the menu as it was.
class MenuRowAccessible : public ChoiceAccessible {
public:
    MenuRowAccessible(QComboBox* c, int r) : ChoiceAccessible(c), combo(c), row(r) {}
    PopupMenu* menu() const { return combo ? static_cast<PopupMenu*>(modelOf(combo)) : nullptr; }
    bool isValid() const override { return combo && row < combo->count(); }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State s = choiceState(combo && row == combo->currentIndex());
        if (s.invalid) return s;
        QAbstractItemView* list = combo->view();
        s.invisible = !list->isVisible();
        s.focusable = true;
        s.focused = list->hasFocus() && list->currentIndex().row() == row;
        s.disabled = !combo->isEnabled();
        return s;
    }
    QRect rect() const override {
        if (!isValid()) return {};
        QAbstractItemView* list = combo->view();
        const QRect r = list->visualRect(combo->model()->index(row, 0));
        return QRect(list->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    QString text(QAccessible::Text t) const override {
        return isValid() && t == QAccessible::Name ? combo->itemText(row) : QString();
    }
    QAccessibleInterface* parent() const override {
        return combo ? QAccessible::queryAccessibleInterface(combo->view()) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction(), toggleAction()}; }
    void doAction(const QString& name) override {
        PopupMenu* m = menu();
        if ((name != pressAction() && name != toggleAction()) || !isValid() || !m || !combo->isEnabled()) return;
        QPointer<QComboBox> alive(combo);
        guard(m->name(), "Change", [&] { m->keyChoose(row); });
        // The list goes as a chosen row's does (the handler may have closed
        // the window, and the menu with it).
        if (alive && alive->view()->isVisible()) alive->hidePopup();
    }

    QPointer<QComboBox> combo;
    int row;
};

// A menu's list: its rows, each one a child.
class MenuListAccessible : public QAccessibleWidget {
public:
    MenuListAccessible(QAbstractItemView* v, QComboBox* c) : QAccessibleWidget(v, QAccessible::List), combo(c) {}
    int childCount() const override { return combo ? combo->count() : 0; }
    QAccessibleInterface* child(int index) const override {
        if (!combo || index < 0 || index >= combo->count()) return nullptr;
        return rows.at(index, [&] { return new MenuRowAccessible(combo, index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return rows.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override {
        auto* list = static_cast<QAbstractItemView*>(widget());
        return child(list->indexAt(list->viewport()->mapFromGlobal(QPoint(x, y))).row());
    }
    QAccessibleInterface* parent() const override {
        return combo ? QAccessible::queryAccessibleInterface(combo) : QAccessibleWidget::parent();
    }
    QPointer<QComboBox> combo;
    OwnChildren rows;
};

// A menu: named by the row it shows, as the platform's screen readers read a
// menu (they speak its label and then its name), labelled by its label, its
// list its one child, opened and closed as a click opens it.
class MenuAccessible : public QAccessibleWidget {
public:
    explicit MenuAccessible(QComboBox* c) : QAccessibleWidget(c, QAccessible::ComboBox), combo(c) {}
    ~MenuAccessible() override {
        if (labelId) QAccessible::deleteAccessibleInterface(labelId);
    }
    int childCount() const override { return 1; }
    QAccessibleInterface* child(int index) const override {
        return index == 0 ? QAccessible::queryAccessibleInterface(combo->view()) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        return child && child->object() == combo->view() ? 0 : -1;
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name || t == QAccessible::Value) return oneLine(combo->currentText());
        return QAccessibleWidget::text(t);
    }
    // The label beside it; where none says what the menu is, what its window
    // names it by.
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation match) const override {
        QList<QPair<QAccessibleInterface*, QAccessible::Relation>> out = QAccessibleWidget::relations(match);
        if (!(match & QAccessible::Label) || combo->accessibleName().isEmpty()) return out;
        for (const auto& r : out)
            if (r.second & QAccessible::Label) return out;
        if (!labelId) labelId = QAccessible::registerAccessibleInterface(new MenuLabelAccessible(combo));
        out.append({QAccessible::accessibleInterface(labelId), QAccessible::Label});
        return out;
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
    static QString oneLine(QString t) {
        t.replace(QLatin1String("\r\n"), QLatin1String(" "));
        t.replace('\r', ' ');
        t.replace('\n', ' ');
        return t.trimmed();
    }
    QComboBox* combo;
    mutable QAccessible::Id labelId = 0;
};

// A tab of a panel: selected while it shows, chosen as the keys choose it.
class TabAccessible : public ChoiceAccessible {
public:
    TabAccessible(QTabBar* b, int i) : ChoiceAccessible(b), bar(b), index(i) {}
    bool isValid() const override { return bar && index < bar->count(); }
    QAccessible::Role role() const override { return QAccessible::PageTab; }
    QAccessible::State state() const override {
        QAccessible::State s = choiceState(bar && index == bar->currentIndex());
        if (s.invalid) return s;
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
    QAccessibleInterface* parent() const override { return bar ? QAccessible::queryAccessibleInterface(bar) : nullptr; }

    QStringList actionNames() const override { return QStringList(pressAction()); }
    void doAction(const QString& name) override {
        if (name != pressAction() || !isValid() || !bar->isEnabled()) return;
        auto* panel = static_cast<TabPanel*>(modelOf(bar));
        if (!panel) return;
        guard(panel->name(), "Change", [&] { panel->keyChoose(index); });
    }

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
    int childCount() const override { return bar->count(); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= bar->count()) return nullptr;
        return tabs.at(index, [&] { return new TabAccessible(bar, index); });
    }
    int indexOfChild(const QAccessibleInterface* child) const override { return tabs.indexOf(child); }
    QAccessibleInterface* childAt(int x, int y) const override {
        return child(bar->tabAt(bar->mapFromGlobal(QPoint(x, y))));
    }
    QString text(QAccessible::Text t) const override {
        if (t == QAccessible::Name && bar->currentIndex() >= 0)
            if (QAccessibleInterface* tab = child(bar->currentIndex())) return tab->text(t);
        return QAccessibleWidget::text(t);
    }
    QTabBar* bar;
    OwnChildren tabs;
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

// The menu whose popup holds the list `v`: the list is made, and read, before
// the menu's view can mark it.
QComboBox* menuOfList(QObject* v) {
    if (!qobject_cast<QAbstractItemView*>(v)) return nullptr;
    for (QObject* p = v->parent(); p; p = p->parent())
        if (auto* c = qobject_cast<QComboBox*>(p))
            return c->property(kAs).isValid() && c->property(kAs).toInt() == int(AccessibleAs::Menu) ? c : nullptr;
    return nullptr;
}

QAccessibleInterface* describe(const QString& key, QObject* o) {
    (void)key;
    if (!o || !o->isWidgetType()) return nullptr;
    auto* w = static_cast<QWidget*>(o);
    if (QComboBox* menu = menuOfList(o)) return new MenuListAccessible(static_cast<QAbstractItemView*>(o), menu);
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
        const QString name = MenuAccessible::oneLine(qs(labels.nameOf(*c)));
        if (w->accessibleName() != name) w->setAccessibleName(name);
        const QString description = qs(c->accessibleDescription());
        if (w->accessibleDescription() != description) w->setAccessibleDescription(description);
        // A radio button is named by its label, never tied to it: a screen
        // reader reads the label a radio button is tied to as its group's, and
        // would say it twice. A menu is tied to the label that says all of
        // what it is (not "L :" of "H Gauges L").
        if (c->kind() == ControlKind::RadioButton) continue;
        if (const Control* l = labels.labelOf(*c)) {
            auto* label = qobject_cast<QLabel*>(widgetOf(*l));
            const bool saysIt = c->kind() != ControlKind::PopupMenu ||
                                MenuAccessible::oneLine(qs(static_cast<const StaticText*>(l)->text())) == name;
            if (label && saysIt && !buddies.count(label)) buddies[label] = w;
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
