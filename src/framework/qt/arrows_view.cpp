// The up and down arrows beside a field.

#include <QToolButton>
#include <QWidget>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class ArrowsView : public QtControlView {
public:
    ArrowsView(UpDownArrows& a, QWidget* w) : QtControlView(a, w), arrows(a) {
        describeAs(w, AccessibleAs::Hidden);
        up = new QToolButton(w);
        down = new QToolButton(w);
        up->setArrowType(Qt::UpArrow);
        down->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {up, down}) {
            b->setFocusPolicy(Qt::NoFocus);  // the field beside them keeps its caret
            b->setAutoRepeat(true);
        }
        QObject::connect(up, &QToolButton::clicked, this,
                         [this] { guard(arrows.name(), "Up", [&] { arrows.pressUp(); }); });
        QObject::connect(down, &QToolButton::clicked, this,
                         [this] { guard(arrows.name(), "Down", [&] { arrows.pressDown(); }); });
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
}  // namespace

QtControlView* makeArrowsView(UpDownArrows& a, QWidget* parent) { return new ArrowsView(a, new QWidget(parent)); }

}  // namespace fw::qt
