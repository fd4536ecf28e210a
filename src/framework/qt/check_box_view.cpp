// The check box.

#include <QCheckBox>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class CheckBoxView : public QtControlView {
public:
    CheckBoxView(CheckBox& c, QCheckBox* w) : QtControlView(c, w), box(c), check(w) {
        describeAs(check, AccessibleAs::Button, &c);
        // Whatever flips the widget tells the model: a click, and anything
        // else that toggles it, where a click alone left the model behind
        // (the model's own changes come in with the widget's signals blocked).
        QObject::connect(w, &QCheckBox::toggled, this, [this](bool on) {
            guard(box.name(), "Action", [&] { box.setValue(on); });
            update();
        });
    }
    void sync() override {
        check->setText(qs(box.caption()));
        check->setChecked(box.value());
    }
    CheckBox& box;
    QCheckBox* check;
};
}  // namespace

QtControlView* makeCheckBoxView(CheckBox& c, QWidget* parent) { return new CheckBoxView(c, new QCheckBox(parent)); }

}  // namespace fw::qt
