// The disclosure triangle.

#include <QToolButton>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class TriangleView : public QtControlView {
public:
    TriangleView(DisclosureTriangle& t, QToolButton* w) : QtControlView(t, w), tri(t), tool(w) {
        tool->setAutoRaise(true);
        QObject::connect(w, &QToolButton::clicked, this, [this] {
            guard(tri.name(), "Action", [&] { tri.Push(); });
            update();
        });
    }
    void sync() override { tool->setArrowType(tri.value() ? Qt::DownArrow : Qt::RightArrow); }
    DisclosureTriangle& tri;
    QToolButton* tool;
};
}  // namespace

QtControlView* makeTriangleView(DisclosureTriangle& t, QWidget* parent) {
    return new TriangleView(t, new QToolButton(parent));
}

}  // namespace fw::qt
