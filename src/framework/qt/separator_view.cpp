// The separator line.

#include <QFrame>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class SeparatorView : public QtControlView {
public:
    SeparatorView(Separator& s, QFrame* f) : QtControlView(s, f), sep(s), frame(f) {
        describeAs(f, AccessibleAs::Separator);
    }
    void sync() override {
        frame->setFrameShape(sep.width() >= sep.height() ? QFrame::HLine : QFrame::VLine);
        frame->setFrameShadow(QFrame::Sunken);
    }
    Separator& sep;
    QFrame* frame;
};
}  // namespace

QtControlView* makeSeparatorView(Separator& s, QWidget* parent) { return new SeparatorView(s, new QFrame(parent)); }

}  // namespace fw::qt
