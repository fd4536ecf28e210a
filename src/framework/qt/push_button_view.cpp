// The push button.

#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QStyleOption>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
// The style marks a button that has the keys by the same outline it gives the
// default button: the default button, reached with Tab, looked as before. It
// gets the style's focus frame inside its outline.
class FocusMarkedButton : public QPushButton {
public:
    using QPushButton::QPushButton;
    void paintEvent(QPaintEvent* e) override {
        QPushButton::paintEvent(e);
        if (!isDefault() || !hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
        QPainter p(this);
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
        o.rect = rect().adjusted(3, 3, -3, -3);
        o.backgroundColor = palette().color(QPalette::Button);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
};

class PushButtonView : public QtControlView {
public:
    PushButtonView(PushButton& b, QPushButton* w) : QtControlView(b, w), button(b), widgetButton(w) {
        QObject::connect(w, &QPushButton::clicked, this,
                         [this] { guard(button.name(), "Action", [&] { button.Push(); }); });
    }
    void sync() override {
        widgetButton->setText(qs(button.caption()));
        widgetButton->setDefault(button.isDefault());
    }
    PushButton& button;
    QPushButton* widgetButton;
};
}  // namespace

QtControlView* makePushButtonView(PushButton& b, QWidget* parent) {
    return new PushButtonView(b, new FocusMarkedButton(parent));
}

}  // namespace fw::qt
