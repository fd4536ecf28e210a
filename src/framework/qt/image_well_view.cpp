// The image well.

#include <QEvent>
#include <QLabel>
#include <QMouseEvent>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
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
    ImageWellView(ImageWell& i, QLabel* l) : QtControlView(i, l), well(i), label(l) {
        label->setAlignment(Qt::AlignCenter);
        describeAs(label, AccessibleAs::Picture, &i);
    }
    void sync() override { label->setPixmap(pixmapOf(well.image())); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::Enter)
            guard(well.name(), "MouseEnter", [&] { well.mouseEnter(); });
        else if (e->type() == QEvent::Leave)
            guard(well.name(), "MouseExit", [&] { well.mouseExit(); });
        return QtControlView::eventFilter(o, e);
    }
    ImageWell& well;
    QLabel* label;
};
}  // namespace

QtControlView* makeImageWellView(ImageWell& i, QWidget* parent) {
    return new ImageWellView(i, new ImageWellLabel(i, parent));
}

}  // namespace fw::qt
