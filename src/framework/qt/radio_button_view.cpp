// The radio button; the model keeps its group.

#include <QRadioButton>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class RadioButtonView : public QtControlView {
public:
    RadioButtonView(RadioButton& r, QRadioButton* w) : QtControlView(r, w), radio(r), button(w) {
        button->setAutoExclusive(false);  // the model keeps the groups
        describeAs(button, AccessibleAs::Button, &r);
        QObject::connect(w, &QRadioButton::clicked, this, [this] {
            guard(radio.name(), "Action", [&] { radio.Push(); });
            update();
        });
    }
    void sync() override {
        button->setText(qs(radio.caption()));
        button->setChecked(radio.value());
    }
    RadioButton& radio;
    QRadioButton* button;
};
}  // namespace

QtControlView* makeRadioButtonView(RadioButton& r, QWidget* parent) {
    return new RadioButtonView(r, new QRadioButton(parent));
}

}  // namespace fw::qt
