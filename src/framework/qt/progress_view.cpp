// The progress bar.

#include <QProgressBar>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class ProgressView : public QtControlView {
public:
    ProgressView(ProgressBar& p, QProgressBar* w) : QtControlView(p, w), progress(p), bar(w) {
        bar->setTextVisible(false);
    }
    void sync() override {
        if (progress.indeterminate())
            bar->setRange(0, 0);
        else {
            bar->setRange(0, int(progress.maximum()));
            bar->setValue(int(progress.value()));
        }
    }
    ProgressBar& progress;
    QProgressBar* bar;
};
}  // namespace

QtControlView* makeProgressView(ProgressBar& p, QWidget* parent) {
    return new ProgressView(p, new QProgressBar(parent));
}

}  // namespace fw::qt
