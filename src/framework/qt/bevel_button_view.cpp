// The bevel button: a caption, an icon or both, pressed or toggled.

#include <QIcon>
#include <QToolButton>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class BevelButtonView : public QtControlView {
public:
    BevelButtonView(BevelButton& b, QToolButton* w) : QtControlView(b, w), button(b), tool(w) {
        describeAs(tool, AccessibleAs::Button, &b);
        QObject::connect(w, &QToolButton::pressed, this, [this] {
            guard(button.name(), "MouseDown", [&] { button.mousePress(); });
            update();
        });
        QObject::connect(w, &QToolButton::clicked, this, [this] {
            guard(button.name(), "Action", [&] { button.clickCompleted(); });
            update();  // the pressed look is the model's
        });
    }
    void sync() override {
        tool->setText(qs(button.caption()));
        tool->setCheckable(button.buttonType != 0);
        tool->setChecked(button.value());
        if (button.icon()) {
            // Made anew only for a new picture: each icon made leaves what Qt
            // draws of it in Qt's cache of pixmaps.
            if (button.icon() != shown) {
                shown = button.icon();
                tool->setIcon(QIcon(pixmapOf(shown)));
            }
            tool->setToolButtonStyle(button.caption().empty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
        }
    }
    BevelButton& button;
    QToolButton* tool;
    PicturePtr shown;  // the picture the icon shows
};
}  // namespace

QtControlView* makeBevelButtonView(BevelButton& b, QWidget* parent) {
    return new BevelButtonView(b, new QToolButton(parent));
}

}  // namespace fw::qt
