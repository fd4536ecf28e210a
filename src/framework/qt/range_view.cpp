// The slider and the scroll bar.

#include <QAbstractSlider>
#include <QPainter>
#include <QScrollBar>
#include <QSlider>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

#include "../control.h"
#include "../core.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
// The style draws no focus on a scroll bar: one reached with Tab gets the
// style's focus frame around it.
class FocusMarkedScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;
    void paintEvent(QPaintEvent* e) override {
        QScrollBar::paintEvent(e);
        if (!hasFocus() || !window()->testAttribute(Qt::WA_KeyboardFocusChange)) return;
        QPainter p(this);
        QStyleOptionFocusRect o;
        o.initFrom(this);
        o.state |= QStyle::State_KeyboardFocusChange | QStyle::State_HasFocus;
        o.rect = rect().adjusted(1, 1, -1, -1);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, this);
    }
};

// The style draws a slider that takes no input as it draws one that does:
// a disabled one (the JPEG export's quality) is drawn faded, as the disabled
// fields and menus beside it are.
class FadedWhenDisabledSlider : public QSlider {
public:
    using QSlider::QSlider;
    void paintEvent(QPaintEvent* e) override {
        if (isEnabled()) {
            QSlider::paintEvent(e);
            return;
        }
        QPainter p(this);
        p.setOpacity(0.4);
        QStyleOptionSlider o;
        initStyleOption(&o);
        o.subControls = QStyle::SC_SliderGroove | QStyle::SC_SliderHandle;
        if (tickPosition() != NoTicks) o.subControls |= QStyle::SC_SliderTickmarks;
        style()->drawComplexControl(QStyle::CC_Slider, &o, &p, this);
    }
};

class RangeView : public QtControlView {
public:
    RangeView(RangeControl& r, QAbstractSlider* w) : QtControlView(r, w), range(r), slider(w) {
        QObject::connect(w, &QAbstractSlider::valueChanged, this, [this](int v) {
            // A drag reports its values between press and release; a step from the
            // keyboard or the wheel is a gesture of its own.
            if (slider->isSliderDown())
                guard(range.name(), "ValueChanged", [&] { range.setValue(v); });
            else
                guard(range.name(), "ValueChanged", [&] { range.userStep(v); });
        });
        QObject::connect(w, &QAbstractSlider::sliderPressed, this,
                         [this] { guard(range.name(), "MouseDown", [&] { range.sliderDown(); }); });
        QObject::connect(w, &QAbstractSlider::sliderReleased, this,
                         [this] { guard(range.name(), "MouseUp", [&] { range.sliderUp(); }); });
    }
    void sync() override {
        slider->setOrientation(range.width() >= range.height() ? Qt::Horizontal : Qt::Vertical);
        slider->setRange(int(range.minimum()), int(std::max(range.minimum(), range.maximum())));
        slider->setValue(int(range.value()));
        slider->setSingleStep(int(range.lineStep));
        slider->setPageStep(int(range.pageStep));
        slider->setTracking(range.liveScroll);
    }
    RangeControl& range;
    QAbstractSlider* slider;
};
}  // namespace

QtControlView* makeSliderView(RangeControl& r, QWidget* parent) {
    return new RangeView(r, new FadedWhenDisabledSlider(parent));
}
QtControlView* makeScrollBarView(RangeControl& r, QWidget* parent) {
    return new RangeView(r, new FocusMarkedScrollBar(parent));
}

}  // namespace fw::qt
