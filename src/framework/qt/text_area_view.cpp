// The text area, of one line or several.

#include <QPainter>
#include <QPlainTextEdit>
#include <QStyle>
#include <QStyleOption>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextOption>

#include "../control.h"
#include "../core.h"
#include "../qt_access.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
// A text area framed as a one-line field is: with the focus, the style's focus
// frame of a field (the code window's data field showed its caret, never the
// frame the palettes' fields show).
class FramedTextEdit : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    bool event(QEvent* e) override {
        const bool done = QPlainTextEdit::event(e);
        if (e->type() == QEvent::Paint && hasFocus() && frameShape() != QFrame::NoFrame) {
            QPainter p(this);
            QStyleOptionFrame o;
            o.initFrom(this);
            o.rect = rect();
            o.lineWidth = frameWidth();
            o.state |= QStyle::State_Sunken | QStyle::State_HasFocus;
            style()->drawPrimitive(QStyle::PE_FrameLineEdit, &o, &p, this);
        }
        return done;
    }
};

class TextAreaView : public QtControlView {
public:
    static constexpr QChar kLineBreakMark{0x21B5};  // ↵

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
        while (s < was.size() - p && s < now.size() - p && was.at(was.size() - 1 - s) == now.at(now.size() - 1 - s))
            ++s;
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
        edit->setLineWrapMode(area.scrollbarHorizontal || !area.multiline ? QPlainTextEdit::NoWrap
                                                                          : QPlainTextEdit::WidgetWidth);
        QPalette p = edit->palette();
        setLiveColor(p, QPalette::Text, toQColor(area.textColor()));
        setLiveColor(p, QPalette::Base, toQColor(area.backColor()));
        edit->setPalette(p);
        QTextOption option = edit->document()->defaultTextOption();
        const Qt::Alignment align = area.alignment() == 2   ? Qt::AlignHCenter
                                    : area.alignment() == 3 ? Qt::AlignRight
                                                            : Qt::AlignLeft;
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
        guard(area.name(), "SelChange", [&] {
            area.setSelStart(s);
            area.setSelLength(e - s);
        });
    }
    void beforeKey() override { readSelection(); }
    bool passUnusedKey(int code) override { return code == keys::Up || code == keys::Down; }
    TextArea& area;
    QPlainTextEdit* edit;
};
}  // namespace

QtControlView* makeTextAreaView(TextArea& a, QWidget* parent) {
    return new TextAreaView(a, new FramedTextEdit(parent));
}

}  // namespace fw::qt
