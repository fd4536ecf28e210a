// Vector shapes: groups, rectangles, figures and texts, their bounds and their
// drawing through a QPainter.

#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "fonts.h"
#include "qt_access.h"
#include "shapes.h"

namespace fw {

// ---- groups ----

void Group2D::Append(Object2DPtr obj) {
    if (obj) items_.push_back(std::move(obj));
}

void Group2D::Insert(int64_t index, Object2DPtr obj) {
    if (!obj) return;
    if (index < 0 || index > Count()) throw std::out_of_range("Group2D::Insert: index " + std::to_string(index));
    items_.insert(items_.begin() + index, std::move(obj));
}

void Group2D::Remove(int64_t index) {
    if (index < 0 || index >= Count()) throw std::out_of_range("Group2D::Remove: index " + std::to_string(index));
    items_.erase(items_.begin() + index);
}

void Group2D::Remove(const Object2DPtr& obj) {
    items_.erase(std::remove(items_.begin(), items_.end(), obj), items_.end());
}

void Group2D::Clear() { items_.clear(); }

Object2DPtr Group2D::Item(int64_t index) const {
    if (index < 0 || index >= Count()) throw std::out_of_range("Group2D::Item: index " + std::to_string(index));
    return items_.at(size_t(index));
}

// ---- figures ----

void FigureShape::AddLine(float x1, float y1, float x2, float y2) {
    Segment s;
    s.type = Segment::Type::Line;
    s.from = {x1, y1};
    s.to = {x2, y2};
    segments_.push_back(s);
}

void FigureShape::AddCubic(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2) {
    Segment s;
    s.type = Segment::Type::Cubic;
    s.from = {x1, y1};
    s.c1 = {cx1, cy1};
    s.c2 = {cx2, cy2};
    s.to = {x2, y2};
    segments_.push_back(s);
}

std::vector<Point2D> FigureShape::Points() const {
    std::vector<Point2D> pts;
    for (const auto& s : segments_) {
        if (pts.empty() || pts.back().x != s.from.x || pts.back().y != s.from.y) pts.push_back(s.from);
        pts.push_back(s.to);
    }
    return pts;
}

namespace {

QPainterPath figurePath(const FigureShape& f) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    bool started = false;
    QPointF last;
    for (const auto& s : f.Segments()) {
        QPointF from(s.from.x, s.from.y), to(s.to.x, s.to.y);
        if (!started) {
            path.moveTo(from);
            started = true;
        } else if (from != last) {
            path.lineTo(from);
        }
        if (s.type == FigureShape::Segment::Type::Cubic)
            path.cubicTo(QPointF(s.c1.x, s.c1.y), QPointF(s.c2.x, s.c2.y), to);
        else
            path.lineTo(to);
        last = to;
    }
    if (started) path.closeSubpath();
    return path;
}

// The shape's own placement: scale, then turn, then move to (X, Y).
QTransform placement(const Object2D& o) {
    // Unturned (the modules of a 2-D symbol, tens of thousands a drawing): the
    // matrix the three steps below leave, the turn by 0 included (its -0), at
    // once, without the sine and cosine.
    if (o.Rotation == 0 && !std::signbit(o.Rotation)) return QTransform(o.Scale, 0.0, -0.0, o.Scale, o.X, o.Y);
    QTransform t;
    t.translate(o.X, o.Y);
    t.rotateRadians(o.Rotation);
    t.scale(o.Scale, o.Scale);
    return t;
}

QColor withOpacity(Color c, double percent) {
    double k = std::clamp(percent, 0.0, 100.0) / 100.0;
    QColor q = toQColor(c);
    q.setAlphaF(float(q.alphaF() * k));
    return q;
}

struct TextLayout {
    text::Outline outline;
    double left = 0;     // x of the text's start relative to the shape's X
    text::Metrics m;
};

TextLayout layoutString(const StringShape& s) {
    TextLayout t;
    FaceInfo face = fonts::resolve(s.TextFont, s.Bold, s.Italic);
    double size = s.TextSize > 0 ? s.TextSize : 12.0;
    t.outline = text::outline(face, size, s.Text, s.Underline);
    t.m = text::metrics(face, size);
    switch (s.HorizontalAlignment) {
        case StringShape::Align::Left: t.left = 0; break;
        case StringShape::Align::Center: t.left = -t.outline.advance / 2; break;
        case StringShape::Align::Right: t.left = -t.outline.advance; break;
    }
    t.outline.path.translate(t.left, 0);
    return t;
}

// Whether a rectangle stays an axis-aligned rectangle under t: no turn, or a
// quarter turn (whose sine and cosine carry rounding dust of 1e-17).
bool axisAligned(const QTransform& t) {
    if (t.type() <= QTransform::TxScale) return true;
    if (t.type() > QTransform::TxShear) return false;
    auto tiny = [](double v, double ref) { return std::abs(v) <= 1e-12 * std::max(1.0, std::abs(ref)); };
    double ref = std::abs(t.m11()) + std::abs(t.m12()) + std::abs(t.m21()) + std::abs(t.m22());
    return (tiny(t.m12(), ref) && tiny(t.m21(), ref)) || (tiny(t.m11(), ref) && tiny(t.m22(), ref));
}

void strokeBorder(QPainter& p, const Object2D& o, const QPainterPath& path) {
    if (!(o.BorderWidth > 0) || !(o.Border > 0) || path.isEmpty()) return;
    QPen pen(withOpacity(o.BorderColor, o.Border), o.BorderWidth, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.strokePath(path, pen);
}

// A figure of straight lines whose outline, placed by `t`, runs only across and
// down the picture (the modules of the 2-D symbols, however a bar width
// adjustment notches them), filled opaque straight into the picture's rows.
// Qt's aliased rasteriser fills through a path per figure, several
// microseconds each, and a large symbol has tens of thousands of them; this
// sets exactly the pixels it sets. Its rules, followed step by step: each
// point is mapped by the same transform and rounded to 1/64 pixel; a pixel row
// is inside the vertical edges whose (upper, lower] span holds the row's
// centre; along the row, a pixel counts an edge as left of it when the edge's
// x is left of its centre; the non-zero winding of those edges decides;
// everything is clipped to the picture. False (nothing drawn) when the
// figure, the transform, the colour or the picture is of any other kind: the
// caller then fills the path as before.
bool fillRectilinearFigure(QPainter& p, const FigureShape& f, const QTransform& t, const QColor& c) {
    if (c.alpha() != 255 || t.type() > QTransform::TxScale) return false;
    if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.hasClipping() ||
        p.testRenderHint(QPainter::Antialiasing) || p.paintEngine() == nullptr ||
        p.paintEngine()->type() != QPaintEngine::Raster || p.device() == nullptr ||
        p.device()->devType() != QInternal::Image)
        return false;
    auto* img = static_cast<QImage*>(p.device());
    if (img->format() != QImage::Format_ARGB32 || img->devicePixelRatio() != 1.0 || p.viewTransformEnabled())
        return false;
    const auto& segs = f.Segments();
    if (segs.empty() || segs.size() > 30) return false;

    // The outline's points as the path holds them: a line's start only where
    // it does not continue the previous line, then back to the first point.
    struct Fixed {
        int x, y;
    };
    Fixed pts[64];
    int n = 0;
    // QTransform::map's arithmetic for a move and a scale, written out: it
    // checks the transform's type at every point.
    const QTransform::TransformationType type = t.type();
    const double m11 = t.m11(), m22 = t.m22(), dx = t.dx(), dy = t.dy();
    auto add = [&](float x, float y) {
        double mx = x, my = y;
        if (type == QTransform::TxScale) {
            mx = m11 * mx + dx;
            my = m22 * my + dy;
        } else if (type == QTransform::TxTranslate) {
            mx += dx;
            my += dy;
        }
        pts[n++] = {qRound(mx * 64), qRound(my * 64)};
    };
    Point2D last{};
    for (size_t i = 0; i < segs.size(); ++i) {
        const auto& s = segs[i];
        if (s.type != FigureShape::Segment::Type::Line) return false;
        if (i == 0 || s.from.x != last.x || s.from.y != last.y) add(s.from.x, s.from.y);
        add(s.to.x, s.to.y);
        last = s.to;
    }
    if (n < 3) return true;   // Qt draws nothing for fewer than three points
    pts[n++] = pts[0];

    // The vertical edges; any slanted one leaves the figure to Qt.
    struct Edge {
        int64_t xFP;   // 16.16, the pixel centre offset included, clamped to the picture
        int top, bottom, winding;
    };
    Edge edges[64];
    int m = 0;
    const int W = img->width(), H = img->height();
    int rowTop = H, rowBottom = -1;
    for (int i = 0; i + 1 < n; ++i) {
        Fixed a = pts[i], b = pts[i + 1];
        if (a.y == b.y) continue;   // across: no row has its centre on it
        if (a.x != b.x) return false;
        int winding = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            winding = -1;
        }
        const int top = std::max(0, (a.y + 32) >> 6);
        const int bottom = std::min(H - 1, (b.y - 32) >> 6);
        if (top > bottom) continue;
        const int64_t xFP = std::clamp<int64_t>(32768 + int64_t(a.x) * 1024, 0, int64_t(W) << 16);
        edges[m++] = {xFP, top, bottom, winding};
        rowTop = std::min(rowTop, top);
        rowBottom = std::max(rowBottom, bottom);
    }
    const QRgb colour = c.rgba();
    for (int y = rowTop; y <= rowBottom; ++y) {
        Edge* active[64];
        int k = 0;
        for (int i = 0; i < m; ++i) {
            if (edges[i].top > y || edges[i].bottom < y) continue;
            int j = k++;
            while (j > 0 && active[j - 1]->xFP > edges[i].xFP) {
                active[j] = active[j - 1];
                --j;
            }
            active[j] = &edges[i];
        }
        auto* line = reinterpret_cast<QRgb*>(img->scanLine(y));
        int x = 0, winding = 0;
        for (int i = 0; i < k; ++i) {
            const int current = int(active[i]->xFP >> 16);
            if (winding != 0 && current > x) std::fill(line + x, line + current, colour);
            x = current;
            winding += active[i]->winding;
        }
    }
    return true;
}

// Draws one shape whose whole placement (its own and its groups') is `t`. The
// painter's transform is set per shape instead of saved and restored: a 2-D
// symbol has thousands of them.
void renderLeaf(QPainter& p, const Object2D& o, const QTransform& t) {
    switch (o.kind()) {
        case Object2D::Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            QRectF local(-r.Width / 2, -r.Height / 2, r.Width, r.Height);
            if (r.Fill > 0 && r.Width > 0 && r.Height > 0) {
                QColor c = withOpacity(r.FillColor, r.Fill);
                if (axisAligned(t)) {
                    // Bars: the same pixels as Graphics::FillRect.
                    QRectF dev = t.mapRect(local);
                    QRect px = snappedRect(dev.x(), dev.y(), dev.width(), dev.height());
                    if (!px.isEmpty()) {
                        p.setWorldTransform(QTransform());
                        p.fillRect(px, c);
                    }
                } else {
                    QPainterPath path;
                    path.addRect(local);
                    p.setWorldTransform(t);
                    p.fillPath(path, c);
                }
            }
            if (o.BorderWidth > 0 && o.Border > 0) {
                QPainterPath border;
                border.addRect(local);
                p.setWorldTransform(t);
                strokeBorder(p, o, border);
            }
            break;
        }
        case Object2D::Kind::Figure: {
            const auto& f = static_cast<const FigureShape&>(o);
            // The figures of one symbol share their colour: it is worked out once.
            static Color lastColour;
            static double lastFill = -1;
            static QColor lastQ;
            if (!(o.FillColor == lastColour && o.Fill == lastFill)) {
                lastColour = o.FillColor;
                lastFill = o.Fill;
                lastQ = withOpacity(o.FillColor, o.Fill);
            }
            if (o.Fill > 0 && !(o.BorderWidth > 0 && o.Border > 0) && fillRectilinearFigure(p, f, t, lastQ)) break;
            QPainterPath path = figurePath(f);
            p.setWorldTransform(t);
            if (o.Fill > 0) p.fillPath(path, withOpacity(o.FillColor, o.Fill));
            strokeBorder(p, o, path);
            break;
        }
        case Object2D::Kind::String: {
            TextLayout l = layoutString(static_cast<const StringShape&>(o));
            p.setWorldTransform(t);
            if (o.Fill > 0) text::paint(p, l.outline, withOpacity(o.FillColor, o.Fill));
            strokeBorder(p, o, l.outline.path);
            break;
        }
        case Object2D::Kind::Group: break;
    }
}

void renderRec(QPainter& p, const Object2D& o, const QTransform& parent, int depth) {
    // A group that holds itself (directly or not) would never end: such a loop is
    // drawn to a fixed depth only.
    if (depth > 64) return;
    QTransform t = placement(o) * parent;
    if (o.kind() == Object2D::Kind::Group) {
        for (const auto& item : static_cast<const Group2D&>(o).Items())
            if (item) renderRec(p, *item, t, depth + 1);
    } else {
        renderLeaf(p, o, t);
    }
}

void unite(Rect2D& acc, bool& any, const QRectF& r) {
    if (r.isNull() && r.width() <= 0 && r.height() <= 0) return;
    if (!any) {
        acc = {r.left(), r.top(), r.width(), r.height()};
        any = true;
        return;
    }
    double l = std::min(acc.left, r.left()), t = std::min(acc.top, r.top());
    double rr = std::max(acc.right(), r.right()), b = std::max(acc.bottom(), r.bottom());
    acc = {l, t, rr - l, b - t};
}

void boundsRec(const Object2D& o, const QTransform& parent, Rect2D& acc, bool& any, int depth) {
    if (depth > 64) return;
    QTransform t = placement(o) * parent;
    double m = o.BorderWidth > 0 && o.Border > 0 ? o.BorderWidth / 2 : 0.0;
    switch (o.kind()) {
        case Object2D::Kind::Group:
            for (const auto& item : static_cast<const Group2D&>(o).Items())
                if (item) boundsRec(*item, t, acc, any, depth + 1);
            return;
        case Object2D::Kind::Rect: {
            const auto& r = static_cast<const RectShape&>(o);
            QRectF local(-r.Width / 2 - m, -r.Height / 2 - m, r.Width + 2 * m, r.Height + 2 * m);
            unite(acc, any, t.mapRect(local));
            return;
        }
        case Object2D::Kind::Figure: {
            const auto& f = static_cast<const FigureShape&>(o);
            if (f.Segments().empty()) return;
            QRectF local = figurePath(f).boundingRect().adjusted(-m, -m, m, m);
            unite(acc, any, t.mapRect(local));
            return;
        }
        case Object2D::Kind::String: {
            const auto& s = static_cast<const StringShape&>(o);
            if (s.Text.empty()) return;
            TextLayout l = layoutString(s);
            // The line box, and the ink where it reaches beyond it.
            QRectF box(l.left, -l.m.ascent, l.outline.advance, l.m.ascent + l.m.descent);
            QRectF local = box.united(l.outline.path.boundingRect()).adjusted(-m, -m, m, m);
            unite(acc, any, t.mapRect(local));
            return;
        }
    }
}

}  // namespace

void renderObject(QPainter& painter, const Object2D& obj, bool antiAlias) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antiAlias);
    renderRec(painter, obj, painter.worldTransform(), 0);
    painter.restore();
}

Rect2D boundsOf(const Object2D& obj, double x, double y) {
    Rect2D acc;
    bool any = false;
    boundsRec(obj, QTransform::fromTranslate(x, y), acc, any, 0);
    return acc;
}

Rect2D Object2D::Bounds() const { return boundsOf(*this, 0, 0); }

}  // namespace fw
