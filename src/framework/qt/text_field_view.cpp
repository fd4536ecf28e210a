// The one-line text field.

#include <QAccessible>
#include <QLineEdit>

#include "../control.h"
#include "../core.h"
#include "../dialogs.h"
#include "../labels.h"
#include "../menu.h"
#include "../qt_access.h"
#include "../text.h"
#include "../window.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class TextFieldView : public QtControlView {
public:
    TextFieldView(TextField& f, QLineEdit* e) : QtControlView(f, e), field(f), edit(e) {
        describeAs(e, AccessibleAs::Field, &f);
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
        if (edit->text() != t) {
            edit->setText(t);
            // A number field is a spin button: its new value is told as such.
            if (QAccessible::isActive() && arrowsOf(field)) {
                QAccessibleValueChangeEvent changed(edit, Val(field.text()));
                QAccessible::updateAccessibility(&changed);
            }
        }
        edit->setReadOnly(field.readOnly());
        edit->setEchoMode(field.password() ? QLineEdit::Password : QLineEdit::Normal);
        const int s = toQtPos(t, field.selStart());
        const int e = toQtPos(t, field.selStart() + field.selLength());
        if (e > s)
            edit->setSelection(s, e - s);
        else
            edit->setCursorPosition(s);
        QPalette p = edit->palette();
        setLiveColor(p, QPalette::Text, toQColor(field.textColor()));
        setLiveColor(p, QPalette::Base, toQColor(field.backColor()));
        edit->setPalette(p);
        edit->setAlignment(field.alignment() == 2   ? Qt::AlignHCenter
                           : field.alignment() == 3 ? Qt::AlignRight
                                                    : Qt::AlignLeft);
    }
    void readSelection() {
        const QString t = edit->text();
        int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
        int len = edit->hasSelectedText() ? int(edit->selectedText().size()) : 0;
        const int64_t s = fromQtPos(t, start), l = fromQtPos(t, start + len) - s;
        if (s == field.selStart() && l == field.selLength()) return;
        guard(field.name(), "SelChange", [&] {
            field.setSelStart(s);
            field.setSelLength(l);
        });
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
}  // namespace

QtControlView* makeTextFieldView(TextField& f, QWidget* parent) { return new TextFieldView(f, new QLineEdit(parent)); }

}  // namespace fw::qt
