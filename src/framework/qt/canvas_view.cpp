// The canvas: the program paints it, at the screen's pixel ratio where it asks.

#include <QMouseEvent>
#include <QPainter>
#include <QRegion>
#include <QScrollBar>
#include <algorithm>
#include <memory>

#include "../control.h"
#include "../core.h"
#include "../picture.h"
#include "../qt_access.h"
#include "../viewhold.h"
#include "control_view.h"
#include "view_support.h"

namespace fw::qt {

namespace {
class CanvasWidget : public QWidget {
public:
    explicit CanvasWidget(Canvas& c) : canvas(c) { setMouseTracking(true); }
    void paintEvent(QPaintEvent* e) override {
        if (width() <= 0 || height() <= 0) return;
        const double ratio = devicePixelRatioF();
        // While the program works through a change (a drawing pass yields to
        // the events as it goes) the canvas shows the picture it showed last,
        // at the same size and density, and is painted afresh when the change
        // is over: painted now it would show the change's pictures half made
        // (the code window's display wiped for the pass), once per yield.
        if (last && last->Width() == width() && last->Height() == height() && ratio == lastRatio &&
            ViewUpdateHold::held() && ViewUpdateHold::hold(canvas, true)) {
            show(*last, e->rect(), ratio);
            return;
        }
        // The screen's density, read where the canvas is painted: a window
        // moved to another screen, or a scale factor, reaches the model here.
        if (ratio != canvas.pixelRatio())
            guard(canvas.name(), "PixelRatioChange", [&] { canvas.setPixelRatio(ratio); });
        std::unique_ptr<Picture> pic;
        if (canvas.screenResolution && ratio > 1) {
            guard(canvas.name(), "Paint", [&] { pic = canvas.screenPicture(width(), height(), ratio); });
            if (!pic || pic->isNull()) return;
        } else {
            pic = std::make_unique<Picture>(width(), height());
            guard(canvas.name(), "Paint", [&] { canvas.paintInto(pic->graphics()); });
        }
        show(*pic, e->rect(), ratio);
        last = std::move(pic);
        lastRatio = ratio;
    }
    // The picture painted last and the density it was painted at.
    std::unique_ptr<Picture> last;
    double lastRatio = 0;
    void show(Picture& pic, const QRect& asked, double ratio) {
        QPainter p(this);
        if (canvas.screenResolution && ratio > 1) {
            p.drawImage(QPointF(0, 0), qimage(pic));
            paintFocus(p);
            return;
        }
        // Rows the paint left in one colour are filled on the widget directly.
        // Bands of at most 64 rows: Qt spreads a fill or copy of more rows
        // over its pooled threads, waking them for every paint of the canvas.
        const QRect area = asked.intersected(rect());
        forEachRowRun(*pic.impl(), area.top(), area.bottom() + 1, [&](int y, int end, bool pending, QRgb colour) {
            if (pending && qAlpha(colour) == 0) return;
            for (int from = y; from < end; from += kBandRows) {
                const QRect band(area.left(), from, area.width(), std::min(end, from + kBandRows) - from);
                if (pending && qAlpha(colour) == 255)
                    p.fillRect(band, QColor::fromRgba(colour));
                else
                    p.drawImage(band, pic.impl()->rows(band.top(), band.bottom() + 1), band);
            }
        });
        paintFocus(p);
    }
    static constexpr int kBandRows = 64;
    // A canvas with the focus (a button the program draws) shows it with a
    // frame in the highlight colour over its edge.
    void paintFocus(QPainter& p) {
        if (!hasFocus()) return;
        p.setPen(QPen(palette().color(QPalette::Highlight), 2));
        p.drawRect(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        update();
    }
    void focusOutEvent(QFocusEvent* e) override {
        QWidget::focusOutEvent(e);
        update();
    }
    void mousePressEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(canvas.name(), "MouseDown", [&] { canvas.mouseDown(pt.x(), pt.y()); });
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(canvas.name(), "MouseMove", [&] {
            if (e->buttons() != Qt::NoButton)
                canvas.mouseDrag(pt.x(), pt.y());
            else
                canvas.mouseMove(pt.x(), pt.y());
        });
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        const QPoint pt = e->position().toPoint();
        guard(canvas.name(), "MouseUp", [&] { canvas.mouseUp(pt.x(), pt.y()); });
    }
    void mouseDoubleClickEvent(QMouseEvent* e) override {
        mousePressEvent(e);
        guard(canvas.name(), "DoubleClick", [&] {
            if (canvas.DoubleClick) canvas.DoubleClick();
        });
    }
    void enterEvent(QEnterEvent*) override {
        guard(canvas.name(), "MouseEnter", [&] { canvas.mouseEnter(); });
    }
    void leaveEvent(QEvent*) override {
        guard(canvas.name(), "MouseExit", [&] { canvas.mouseExit(); });
    }
    Canvas& canvas;
};

class CanvasView : public QtControlView {
public:
    CanvasView(Canvas& c, CanvasWidget* w) : QtControlView(c, w) { describeAs(w, AccessibleAs::Picture, &c); }
    // The canvas repaints what of it shows: a scroll bar laid over its edge
    // (the code window's overlap the display by two pixels) covers that strip,
    // and would otherwise be painted again with every new picture.
    void sync() override { repaint(); }
    void repaint() override {
        if (!widget) return;
        QRegion shown(widget->rect());
        if (QWidget* parent = widget->parentWidget()) {
            const QObjectList& siblings = parent->children();
            for (qsizetype i = siblings.indexOf(widget) + 1; i > 0 && i < siblings.size(); ++i) {
                auto* bar = qobject_cast<QScrollBar*>(siblings.at(i));
                if (bar && bar->isVisible()) shown -= bar->geometry().translated(-widget->pos());
            }
        }
        widget->update(shown);
    }
};
}  // namespace

QtControlView* makeCanvasView(Canvas& c, QWidget* parent) {
    auto* w = new CanvasWidget(c);
    w->setParent(parent);
    return new CanvasView(c, w);
}

}  // namespace fw::qt
