// The label.

#include <QLabel>

#include "../control.h"
#include "../core.h"
#include "../qt_access.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class StaticTextView : public QtControlView {
public:
    StaticTextView(StaticText& s, QLabel* l) : QtControlView(s, l), st(s), label(l) {}
    // A label with a press handler: the click was on the label, not on the window.
    bool keepsPress() const override { return bool(st.MouseDown) && st.effectivelyEnabled(); }
    void sync() override {
        QString text = st.multiline ? withLineBreaks(st.text()) : qs(st.text());
        // A label tied to the control it names reads "&" as the mark of a
        // shortcut letter: it shows one only as "&&".
        if (label->buddy()) text.replace('&', "&&");
        label->setText(text);
        label->setWordWrap(st.multiline);
        label->setAlignment((st.alignment() == 2   ? Qt::AlignHCenter
                             : st.alignment() == 3 ? Qt::AlignRight
                                                   : Qt::AlignLeft) |
                            Qt::AlignVCenter);
        QPalette p = label->palette();
        setLiveColor(p, QPalette::WindowText, toQColor(st.textColor()));
        label->setPalette(p);
    }
    StaticText& st;
    QLabel* label;
};
}  // namespace

QtControlView* makeStaticTextView(StaticText& s, QWidget* parent) { return new StaticTextView(s, new QLabel(parent)); }

}  // namespace fw::qt
