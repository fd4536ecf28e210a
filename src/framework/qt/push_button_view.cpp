// The push button.

#include <QPushButton>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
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
    return new PushButtonView(b, new QPushButton(parent));
}

}  // namespace fw::qt
