// The group box.

#include <QGroupBox>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class GroupBoxView : public QtControlView {
public:
    GroupBoxView(GroupBox& g, QGroupBox* w) : QtControlView(g, w), group(g), box(w) {}
    void sync() override {
        box->setTitle(qs(group.caption()));
        box->lower();
    }
    GroupBox& group;
    QGroupBox* box;
};
}  // namespace

QtControlView* makeGroupBoxView(GroupBox& g, QWidget* parent) { return new GroupBoxView(g, new QGroupBox(parent)); }

}  // namespace fw::qt
