// Vector shapes: groups, rectangles, figures and texts, their bounds and their
// drawing through a QPainter.

#include <string>
#include <vector>
#include <unordered_map>
#include <QPaintEngine>
#include <QPainter>
#include <QTransform>
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <cmath>
#include <stdexcept>

#include "fonts.h"
#include "qt_access.h"
#include "shapes.h"
#include "stampcache.h"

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

// ---- copies ----

uint32_t FigureCopies::AddFigure(std::shared_ptr<FigureShape> figure) {
    figures_.push_back(std::move(figure));
    return uint32_t(figures_.size() - 1);
}

void FigureCopies::Add(uint32_t figure, double x, double y) {
    if (figure >= figures_.size())
        throw std::out_of_range("FigureCopies::Add: figure " + std::to_string(figure) + " of " +
                                std::to_string(figures_.size()));
    copies_.push_back({x, y, figure});
}

void FigureCopies::Clear() {
    figures_.clear();
    copies_.clear();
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

// The placement of the group a copy stands for: scale 1, unturned, at the
// copy's place (placement() of such a group).
QTransform copyPlacement(const FigureCopies::Copy& c) { return QTransform(1.0, 0.0, -0.0, 1.0, c.X, c.Y); }

QColor withOpacity(Color c, double percent) {
    double k = std::clamp(percent, 0.0, 100.0) / 100.0;
    QColor q = toQColor(c);
    q.setAlphaF(float(q.alphaF() * k));
    return q;
}

struct TextLayout {
    text::Outline outline;
    double left = 0;  // x of the text's start relative to the shape's X
    text::Metrics m;
    QRectF ink;  // the outline's bounding rectangle
};

// A text shape laid out: its outline moved to its alignment. The same
// characters in the same face, size and alignment come back in every symbol
// (a digit of a piece, whatever the data), drawn and measured each time: the
// layout is kept for them, with its box (the face map and the installed
// fonts do not change while the program runs).
struct LayoutKey {
    std::string text, font;
    double size = 0;
    bool bold = false, italic = false, underline = false;
    int align = 0;
    bool operator==(const LayoutKey&) const = default;
};

struct LayoutKeyHash {
    size_t operator()(const LayoutKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        hashMix(h, std::hash<std::string>()(k.font));
        hashMix(h, std::hash<double>()(k.size));
        hashMix(h, size_t(k.bold) | size_t(k.italic) << 1 | size_t(k.underline) << 2 | size_t(k.align) << 3);
        return h;
    }
};

TextLayout layoutString(const StringShape& s) {
    static std::unordered_map<LayoutKey, TextLayout, LayoutKeyHash> laidOut;
    LayoutKey key{s.Text, s.TextFont, s.TextSize, s.Bold, s.Italic, s.Underline, int(s.HorizontalAlignment)};
    if (const auto hit = laidOut.find(key); hit != laidOut.end()) return hit->second;
    TextLayout t;
    FaceInfo face = fonts::resolve(s.TextFont, s.Bold, s.Italic);
    double size = s.TextSize > 0 ? s.TextSize : 12.0;
    t.outline = text::outline(face, size, s.Text, s.Underline);
    t.m = text::metrics(face, size);
    switch (s.HorizontalAlignment) {
        case StringShape::Align::Left:
            t.left = 0;
            break;
        case StringShape::Align::Center:
            t.left = -t.outline.advance / 2;
            break;
        case StringShape::Align::Right:
            t.left = -t.outline.advance;
            break;
    }
    t.outline.path.translate(t.left, 0);
    t.ink = t.outline.path.boundingRect();
    if (laidOut.size() >= 4096) laidOut.clear();
    laidOut.emplace(std::move(key), t);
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

// A figure's outline as the direct fill reads it: its distinct x and distinct
// y values, and the lines between its consecutive points (a line's start only
// where it does not continue the previous line, then each line's end, the
// last back to the first) as indices into them. Placing the figure maps each
// distinct value once, and every point takes its mapped value from there: a
// point's place is worked out from its own coordinates by the same arithmetic
// as before, only not again for each point that shares one. A module's figure
// has twelve points and at most four x and four y; 30 lines have at most 60
// points.
struct FigureOutline {
    enum class State : uint8_t { Fill, Empty, Other } state = State::Other;
    uint8_t xCount = 0, yCount = 0;
    float xs[64], ys[64];
    // Only the lines whose ends have different y: a line between two points of
    // one y runs across wherever it is placed and fills no row.
    struct Line {
        uint8_t xa, ya, xb, yb;
    };
    uint8_t lineCount = 0;
    Line lines[64];
};

// The outline of a figure; Other when the direct fill does not take it (a
// curve, no lines, more than 30 lines), Empty when Qt would draw nothing.
void readOutline(const FigureShape& f, FigureOutline& o) {
    o.state = FigureOutline::State::Other;
    o.xCount = o.yCount = o.lineCount = 0;
    const auto& segs = f.Segments();
    if (segs.empty() || segs.size() > 30) return;
    uint8_t xOf[64], yOf[64];
    int n = 0;
    auto add = [&](float x, float y) {
        uint8_t i = 0, j = 0;
        while (i < o.xCount && !(o.xs[i] == x)) ++i;
        if (i == o.xCount) o.xs[o.xCount++] = x;
        while (j < o.yCount && !(o.ys[j] == y)) ++j;
        if (j == o.yCount) o.ys[o.yCount++] = y;
        xOf[n] = i;
        yOf[n] = j;
        ++n;
    };
    Point2D last{};
    for (size_t i = 0; i < segs.size(); ++i) {
        const auto& sg = segs[i];
        if (sg.type != FigureShape::Segment::Type::Line) return;
        if (i == 0 || sg.from.x != last.x || sg.from.y != last.y) add(sg.from.x, sg.from.y);
        add(sg.to.x, sg.to.y);
        last = sg.to;
    }
    o.state = n < 3 ? FigureOutline::State::Empty : FigureOutline::State::Fill;
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0;
        if (yOf[i] == yOf[j]) continue;
        o.lines[o.lineCount++] = {xOf[i], yOf[i], xOf[j], yOf[j]};
    }
}

// A smoothed text shape filled again at the same place, in the same face,
// size and colour over the same one-colour ground, makes the same pixels: a
// redraw of unchanged data (a repeat pass, a scroll, a data change back)
// copies them instead of filling the glyph again. Only a fill that changed
// nothing beyond its box, over a box and ring all of one opaque colour, is
// kept. (An aliased one keeps its pixels' places: see GlyphMask.)
struct GlyphKey {
    std::string text, face;
    double size = 0;
    bool bold = false, italic = false, underline = false, smooth = false;
    int align = 0;
    std::array<double, 9> placement{};
    QRgb colour = 0;
    bool operator==(const GlyphKey&) const = default;
};

struct GlyphKeyHash {
    size_t operator()(const GlyphKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        hashMix(h, std::hash<std::string>()(k.face));
        hashMix(h, std::hash<double>()(k.size));
        for (double v : k.placement) hashMix(h, std::hash<double>()(v));
        hashMix(h, k.colour);
        hashMix(h, size_t(k.bold) | size_t(k.italic) << 1 | size_t(k.underline) << 2 | size_t(k.smooth) << 3 |
                       size_t(k.align) << 4);
        return h;
    }
};

using GlyphStamps = StampCache<GlyphKey, GlyphKeyHash>;

// The picture p paints into when p fills an opaque colour, smoothed or not,
// source-over, unclipped, without a view transform, through Qt's raster engine
// into a one-to-one ARGB32 picture; null otherwise.
QImage* plainTarget(QPainter& p, const QColor& c) {
    if (c.alpha() != 255 || p.hasClipping() || p.opacity() != 1.0 ||
        p.compositionMode() != QPainter::CompositionMode_SourceOver || p.viewTransformEnabled() ||
        p.paintEngine() == nullptr || p.paintEngine()->type() != QPaintEngine::Raster || p.device() == nullptr ||
        p.device()->devType() != QInternal::Image)
        return nullptr;
    auto* img = static_cast<QImage*>(p.device());
    if (img->format() != QImage::Format_ARGB32 || img->devicePixelRatio() != 1.0 || img->isNull()) return nullptr;
    return img;
}

// The same, smoothed only.
QImage* plainSmoothedTarget(QPainter& p, const QColor& c) {
    return p.testRenderHint(QPainter::Antialiasing) ? plainTarget(p, c) : nullptr;
}

// Fills the text shape through an RGB32 view of the picture when every pixel
// the fill can touch is opaque (the bytes are the same, see opaqueSpan), in
// one piece on this thread; false when some is not (the caller fills it).
// Without it a text whose box a stamp cannot stand for (a whole line of
// text, or one that reaches the picture's edge) went to Qt tile by tile, the
// whole outline again for each tile of a few rows.
bool opaqueText(QPainter& p, const QTransform& t, const TextLayout& l, const QColor& c) {
    QImage* img = l.outline.path.isEmpty() ? nullptr : plainSmoothedTarget(p, c);
    if (!img) return false;
    // The pixels the fill and its stroke can touch, with smoothing.
    const double grow = l.outline.embolden / 2 + 2;
    const QRectF reach = t.mapRect(l.ink).adjusted(-grow, -grow, grow, grow);
    if (!(std::abs(reach.left()) < 1.0e6 && std::abs(reach.right()) < 1.0e6 && std::abs(reach.top()) < 1.0e6 &&
          std::abs(reach.bottom()) < 1.0e6))
        return false;
    const QRect box = QRect(QPoint(int(std::floor(reach.left())), int(std::floor(reach.top()))),
                            QPoint(int(std::ceil(reach.right())), int(std::ceil(reach.bottom()))))
                          .intersected(img->rect());
    if (!box.isEmpty() && !opaqueSpan(*img, box.left(), box.top(), box.width(), box.height())) return false;
    QImage view = opaqueView(*img, img->height());
    QPainter opaque(&view);
    opaque.setRenderHint(QPainter::Antialiasing, true);
    opaque.setWorldTransform(t);
    text::paint(opaque, l.outline, c);
    return true;
}

// An aliased fill of an opaque colour sets each pixel its outline holds to
// that colour and leaves every other pixel as it was, whatever the ground:
// which pixels those are depends only on the outline and its place. So an
// aliased glyph keeps those pixels, as runs along its rows, learnt by filling
// it once into a picture of the same size whose box holds another colour, and
// is laid down again at its place over any ground (a DataBar text's glyphs
// stand too close for a box of one colour about each).
struct GlyphMask {
    QRect box;
    std::vector<std::array<int, 3>> runs;  // row, first and last column
};

bool maskedText(QPainter& p, QImage& img, GlyphKey&& key, const QRect& box, const QTransform& t, const TextLayout& l,
                const QColor& c) {
    static std::unordered_map<GlyphKey, GlyphMask, GlyphKeyHash> masks;
    const QRect ring = box.adjusted(-1, -1, 1, 1);
    if (!img.rect().contains(ring)) return false;
    const QRgb colour = c.rgba();
    auto lay = [&](const GlyphMask& m) {
        for (const auto& [y, x0, x1] : m.runs)
            std::fill(reinterpret_cast<QRgb*>(img.scanLine(y)) + x0, reinterpret_cast<QRgb*>(img.scanLine(y)) + x1 + 1,
                      colour);
    };
    if (const auto hit = masks.find(key); hit != masks.end() && hit->second.box == box) {
        lay(hit->second);
        return true;
    }
    // The glyph filled alone into an opaque picture of the same size, its box
    // and ring another colour first: the pixels of the colour are the glyph's.
    static QImage scratch;
    if (scratch.size() != img.size()) scratch = QImage(img.size(), QImage::Format_RGB32);
    if (scratch.isNull()) return false;
    const QRgb other = colour ^ 0x00ffffffu;
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(scratch.scanLine(y));
        std::fill(line + ring.left(), line + ring.right() + 1, other);
    }
    {
        QPainter alone(&scratch);
        alone.setRenderHint(QPainter::Antialiasing, false);
        alone.setCompositionMode(p.compositionMode());
        alone.setWorldTransform(t);
        text::paint(alone, l.outline, c);
    }
    GlyphMask m{box, {}};
    for (int y = ring.top(); y <= ring.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = ring.left(); x <= ring.right(); ++x) {
            if (line[x] != colour) continue;
            // The fill reached beyond the box: the glyph is left to Qt.
            if (!box.contains(x, y)) return false;
            int end = x;
            while (end + 1 <= box.right() && line[end + 1] == colour) ++end;
            m.runs.push_back({y, x, end});
            x = end;
        }
    }
    lay(m);
    if (masks.size() >= 4096) masks.clear();
    masks.emplace(std::move(key), std::move(m));
    return true;
}

// Fills the text shape from its stamp, or fills it and keeps a stamp; false
// when the shape is not one a stamp stands for (the caller fills it).
bool stampedText(QPainter& p, const StringShape& s, const QTransform& t, const TextLayout& l, const QColor& c,
                 Picture::Impl::Ground* ground) {
    QImage* target = l.outline.path.isEmpty() ? nullptr : plainTarget(p, c);
    if (!target) return false;
    QImage& img = *target;
    const bool smooth = p.testRenderHint(QPainter::Antialiasing);
    GlyphKey key{s.Text,
                 s.TextFont,
                 s.TextSize,
                 s.Bold,
                 s.Italic,
                 s.Underline,
                 smooth,
                 int(s.HorizontalAlignment),
                 {t.m11(), t.m12(), t.m13(), t.m21(), t.m22(), t.m23(), t.m31(), t.m32(), t.m33()},
                 c.rgba()};
    for (double v : key.placement)
        if (!std::isfinite(v)) return false;
    // The pixels the fill and its stroke touch, and one more all round.
    const double grow = l.outline.embolden / 2 + 1;
    const QRectF reach = t.mapRect(l.ink).adjusted(-grow, -grow, grow, grow);
    if (!(std::abs(reach.left()) < 1.0e6 && std::abs(reach.right()) < 1.0e6 && std::abs(reach.top()) < 1.0e6 &&
          std::abs(reach.bottom()) < 1.0e6))
        return false;
    const QRect box(QPoint(int(std::floor(reach.left())), int(std::floor(reach.top()))),
                    QPoint(int(std::ceil(reach.right())), int(std::ceil(reach.bottom()))));
    if (!smooth) {
        if (!maskedText(p, img, std::move(key), box, t, l, c)) return false;
        if (ground) ground->mark(box);
        return true;
    }
    const QRect ring = box.adjusted(-1, -1, 1, 1);
    if (!img.rect().contains(ring)) return false;
    static GlyphStamps cache;
    if (const GlyphStamps::Stamp* st = cache.find(key); st && st->box == box) {
        // Over a box the ground says is all the stamp's colour, the stamp is
        // laid down without a look at it.
        if (ground && GlyphStamps::overOneColour(*st) && GlyphStamps::fits(img, *st) && ground->holds(box, st->under)) {
            GlyphStamps::lay(img, *st);
            ground->mark(box);
            return true;
        }
        if (GlyphStamps::put(img, *st)) {
            if (ground) ground->mark(box);
            return true;
        }
    }
    const QRgb under = reinterpret_cast<const QRgb*>(img.constScanLine(ring.top()))[ring.left()];
    // A glyph whose box a neighbour's ink reaches into (an X beside an R) is
    // kept with the pixels its box and ring had before: drawn again beside
    // the same neighbour, it finds them and is laid down as it was.
    const bool uniform = qAlpha(under) == 255 && allOf(img, ring, under);
    std::vector<QRgb> before;
    if (!uniform) {
        before = GlyphStamps::pixelsOf(img, ring);
        if (!std::all_of(before.begin(), before.end(), [](QRgb v) { return qAlpha(v) == 255; })) return false;
    }
    {
        // Over opaque pixels the picture may be filled as opaque pixels, which
        // Qt fills on this thread in one piece; the bytes are the same.
        QImage view = opaqueView(img, img.height());
        QPainter opaque(&view);
        opaque.setRenderHint(QPainter::Antialiasing, smooth);
        opaque.setWorldTransform(t);
        text::paint(opaque, l.outline, c);
    }
    bool kept = false;
    if (uniform) {
        kept = ringOf(img, box, under);
        if (kept) cache.keep(std::move(key), img, box, under);
    } else {
        // The fill must have left the ring as it was.
        const std::vector<QRgb> after = GlyphStamps::pixelsOf(img, ring);
        const int w = ring.width(), h = ring.height();
        kept = true;
        for (int y = 0; y < h && kept; ++y)
            for (int x = 0; x < w; ++x)
                if ((y == 0 || y == h - 1 || x == 0 || x == w - 1) &&
                    after[size_t(y * w + x)] != before[size_t(y * w + x)]) {
                    kept = false;
                    break;
                }
        if (kept) {
            std::vector<QRgb> inner;
            inner.reserve(size_t(box.width()) * size_t(box.height()));
            for (int y = 1; y < h - 1; ++y)
                inner.insert(inner.end(), before.begin() + y * w + 1, before.begin() + y * w + w - 1);
            cache.keep(std::move(key), img, box, std::move(inner));
        }
    }
    if (ground) {
        if (kept)
            ground->mark(box);
        else
            ground->valid = false;  // the fill reached beyond the box
    }
    return true;
}

// What stays the same for every shape one renderObject call draws: the
// painter, and the picture's rows when figures may be filled straight into
// them. A 2-D symbol has tens of thousands of figures; the painter's state
// and the picture do not change between them (only the world transform does).
struct RenderTarget {
    QPainter& p;
    // The picture's ground, for texts drawn by stamps: null when the caller
    // keeps none; whatever else is drawn makes it unknown.
    Picture::Impl::Ground* ground = nullptr;
    // Null unless the painter draws aliased, source-over, unclipped, without a
    // view transform, through Qt's raster engine into a one-to-one ARGB32
    // picture: the only case the direct fill below reproduces.
    uchar* bits = nullptr;
    qsizetype bytesPerLine = 0;
    int width = 0, height = 0;
    // The last figure colour worked out: the figures of one symbol share it.
    Color colour;
    double fill = -1;
    QColor qcolour;

    explicit RenderTarget(QPainter& painter) : p(painter) {
        if (p.compositionMode() != QPainter::CompositionMode_SourceOver || p.hasClipping() ||
            p.testRenderHint(QPainter::Antialiasing) || p.paintEngine() == nullptr ||
            p.paintEngine()->type() != QPaintEngine::Raster || p.device() == nullptr ||
            p.device()->devType() != QInternal::Image || p.viewTransformEnabled())
            return;
        auto* img = static_cast<QImage*>(p.device());
        if (img->format() != QImage::Format_ARGB32 || img->devicePixelRatio() != 1.0 || img->isNull()) return;
        // The painter has detached the picture already: these are the rows it
        // paints into as well.
        bits = img->bits();
        bytesPerLine = img->bytesPerLine();
        width = img->width();
        height = img->height();
    }

    // The outlines of the figures drawn, by figure: the modules of a 2-D
    // symbol share a few dozen figures, each placed by its module's group.
    // Valid for this drawing only (nothing changes a figure while it is drawn).
    // Which figure each slot holds is kept apart from the outlines: looking
    // is all a figure of its own costs.
    static constexpr size_t kSlots = 64;
    std::array<const FigureShape*, kSlots> slotFigure{};
    std::array<bool, kSlots> slotRead{};
    std::unique_ptr<std::array<FigureOutline, kSlots>> outlines;
    // The outline of a shared figure met before in this drawing; null the
    // first time (the figure is then mapped point by point).
    const FigureOutline* sharedOutline(const FigureShape& f) {
        const size_t k = (reinterpret_cast<uintptr_t>(&f) >> 4) % kSlots;
        if (slotFigure[k] != &f) {
            slotFigure[k] = &f;
            slotRead[k] = false;
            return nullptr;
        }
        if (!outlines) outlines = std::make_unique<std::array<FigureOutline, kSlots>>();
        if (!slotRead[k]) {
            readOutline(f, (*outlines)[k]);
            slotRead[k] = true;
        }
        return &(*outlines)[k];
    }

    // The outlines of the figures of the copies drawn last, by the figure's
    // number, each read when a copy first places it. The slots above are
    // picked by the figure's address, and two of a symbol's few dozen figures
    // often pick the same one: their modules, in reading order, took turns
    // there, and each was placed point by point with its outline read again.
    const FigureCopies* outlinesOf = nullptr;
    std::vector<FigureOutline> copyOutlines;
    std::vector<uint8_t> copyOutlineRead;
    const FigureOutline* copyOutline(const FigureCopies& c, uint32_t figure) {
        const size_t count = c.Figures().size();
        if (outlinesOf != &c || copyOutlines.size() != count) {
            outlinesOf = &c;
            copyOutlines.resize(count);
            copyOutlineRead.assign(count, 0);
        }
        if (!copyOutlineRead.at(figure)) {
            readOutline(*c.Figures()[figure], copyOutlines[figure]);
            copyOutlineRead[figure] = 1;
        }
        return &copyOutlines[figure];
    }

    // Spans of figures filled one after another in one colour, gathered to
    // be set band by band (fillGathered): a DataBar or 2-D symbol's modules
    // are a few pixels wide and the rows of a band hold the same pixels.
    struct BandSpan {
        int top, bottom;  // the band's rows, both set
        int from, to;     // the pixels from..to - 1 of each of them
    };
    std::vector<BandSpan> gathered;
    QRgb gatheredColour = 0;

    const QColor& figureColour(const Object2D& o) {
        if (!(o.FillColor == colour && o.Fill == fill)) {
            colour = o.FillColor;
            fill = o.Fill;
            qcolour = withOpacity(o.FillColor, o.Fill);
        }
        return qcolour;
    }
};

// A placement that only scales and moves (the modules of a 2-D symbol and
// their groups), kept as QTransform keeps it: its type, the two scales and the
// move. QTransform's product and mapping of such placements look only at
// these, so carrying them as four numbers gives the very same results without
// the 3 x 3 matrix and its type checks at every step.
struct Affine {
    double m11 = 1, m22 = 1, dx = 0, dy = 0;
    QTransform::TransformationType type = QTransform::TxNone;
};

// QTransform's classification of a scale and move: a scale or move within
// 1e-12 of none counts as none (qFuzzyIsNull), as QTransform::type() decides.
QTransform::TransformationType affineType(double m11, double m22, double dx, double dy) {
    if (!qFuzzyIsNull(m11 - 1) || !qFuzzyIsNull(m22 - 1)) return QTransform::TxScale;
    if (!qFuzzyIsNull(dx) || !qFuzzyIsNull(dy)) return QTransform::TxTranslate;
    return QTransform::TxNone;
}

// own * parent with QTransform::operator*'s arithmetic for these types: a
// factor of no type is left out (the other is taken as it is), two moves add,
// and otherwise the scales multiply and the own move is scaled and moved.
Affine compose(const Affine& own, const Affine& parent) {
    if (parent.type == QTransform::TxNone) return own;
    if (own.type == QTransform::TxNone) return parent;
    Affine t;
    if (std::max(own.type, parent.type) == QTransform::TxTranslate) {
        t.dx = own.dx + parent.dx;
        t.dy = own.dy + parent.dy;
    } else {
        t.m11 = own.m11 * parent.m11;
        t.m22 = own.m22 * parent.m22;
        t.dx = own.dx * parent.m11 + parent.dx;
        t.dy = own.dy * parent.m22 + parent.dy;
    }
    t.type = affineType(t.m11, t.m22, t.dx, t.dy);
    return t;
}

QTransform toTransform(const Affine& a) { return QTransform(a.m11, 0.0, 0.0, a.m22, a.dx, a.dy); }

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
// figure, the colour or the picture is of any other kind: the caller then
// fills the path as before.
// `outline`, when given, is the figure's own, read before.
// With `gather`, the spans are added to the target's gathered spans instead
// (the caller sets them by fillGathered, before anything else draws).
bool fillRectilinearFigure(RenderTarget& r, const FigureShape& f, const Affine& t, const QColor& c,
                           const FigureOutline* outline = nullptr, bool gather = false) {
    if (r.bits == nullptr || c.alpha() != 255) return false;
    struct Fixed {
        int x, y;
    };
    // QTransform::map's arithmetic for a move and a scale, written out.
    const QTransform::TransformationType type = t.type;
    const double m11 = t.m11, m22 = t.m22, dx = t.dx, dy = t.dy;
    auto mapX = [&](double mx) {
        if (type == QTransform::TxScale)
            mx = m11 * mx + dx;
        else if (type == QTransform::TxTranslate)
            mx += dx;
        return qRound(mx * 64);
    };
    auto mapY = [&](double my) {
        if (type == QTransform::TxScale)
            my = m22 * my + dy;
        else if (type == QTransform::TxTranslate)
            my += dy;
        return qRound(my * 64);
    };

    // The vertical edges, in order across; any slanted one leaves the figure to Qt.
    struct Edge {
        int64_t xFP;  // 16.16, the pixel centre offset included, clamped to the picture
        int top, bottom, winding;
    };
    Edge edges[64];
    int m = 0;
    const int W = r.width, H = r.height;
    int rowTop = H, rowBottom = -1;
    // The line from a to b: false when it slants.
    auto edge = [&](Fixed a, Fixed b) {
        if (a.y == b.y) return true;  // across: no row has its centre on it
        if (a.x != b.x) return false;
        int winding = 1;
        if (a.y > b.y) {
            std::swap(a, b);
            winding = -1;
        }
        const int top = std::max(0, (a.y + 32) >> 6);
        const int bottom = std::min(H - 1, (b.y - 32) >> 6);
        if (top > bottom) return true;
        const int64_t xFP = std::clamp<int64_t>(32768 + int64_t(a.x) * 1024, 0, int64_t(W) << 16);
        // Kept in order across (ties in any order: edges at one x fill nothing
        // between them, and the winding after them is their sum).
        int j = m++;
        while (j > 0 && edges[j - 1].xFP > xFP) {
            edges[j] = edges[j - 1];
            --j;
        }
        edges[j] = {xFP, top, bottom, winding};
        rowTop = std::min(rowTop, top);
        rowBottom = std::max(rowBottom, bottom);
        return true;
    };

    if (outline) {
        // A figure drawn before in this drawing: each distinct x and y placed
        // once, and only the lines that can run down looked at.
        if (outline->state == FigureOutline::State::Other) return false;
        if (outline->state == FigureOutline::State::Empty) return true;  // Qt draws nothing for fewer than three points
        int mappedX[64], mappedY[64];
        for (int i = 0; i < outline->xCount; ++i) mappedX[i] = mapX(outline->xs[i]);
        for (int i = 0; i < outline->yCount; ++i) mappedY[i] = mapY(outline->ys[i]);
        for (int i = 0; i < outline->lineCount; ++i) {
            const FigureOutline::Line& l = outline->lines[i];
            if (!edge({mappedX[l.xa], mappedY[l.ya]}, {mappedX[l.xb], mappedY[l.yb]})) return false;
        }
    } else {
        // The outline's points as the path holds them: a line's start only
        // where it does not continue the previous line, then back to the first.
        const auto& segs = f.Segments();
        if (segs.empty() || segs.size() > 30) return false;
        Fixed pts[64];
        int n = 0;
        Point2D last{};
        for (size_t i = 0; i < segs.size(); ++i) {
            const auto& sg = segs[i];
            if (sg.type != FigureShape::Segment::Type::Line) return false;
            if (i == 0 || sg.from.x != last.x || sg.from.y != last.y) pts[n++] = {mapX(sg.from.x), mapY(sg.from.y)};
            pts[n++] = {mapX(sg.to.x), mapY(sg.to.y)};
            last = sg.to;
        }
        if (n < 3) return true;  // Qt draws nothing for fewer than three points
        pts[n++] = pts[0];
        for (int i = 0; i + 1 < n; ++i)
            if (!edge(pts[i], pts[i + 1])) return false;
    }
    const QRgb colour = c.rgba();
    // Rows in bands over which the same edges are active: the spans are
    // worked out once a band (a module's rows are one to three bands).
    for (int y = rowTop; y <= rowBottom;) {
        int bandEnd = rowBottom;
        struct Span {
            int from, to;
        };
        Span spans[64];
        int k = 0;
        int x = 0, winding = 0;
        for (int i = 0; i < m; ++i) {
            const Edge& e = edges[i];
            if (e.top > y) {
                bandEnd = std::min(bandEnd, e.top - 1);
                continue;
            }
            if (e.bottom < y) continue;
            bandEnd = std::min(bandEnd, e.bottom);
            const int current = int(e.xFP >> 16);
            if (winding != 0 && current > x) spans[k++] = {x, current};
            x = current;
            winding += e.winding;
        }
        if (gather) {
            for (int i = 0; i < k; ++i) r.gathered.push_back({y, bandEnd, spans[i].from, spans[i].to});
            y = bandEnd + 1;
            continue;
        }
        for (; y <= bandEnd; ++y) {
            auto* line = reinterpret_cast<QRgb*>(r.bits + qsizetype(y) * r.bytesPerLine);
            for (int i = 0; i < k; ++i) std::fill(line + spans[i].from, line + spans[i].to, colour);
        }
    }
    return true;
}

// Sets the gathered spans, all opaque pixels of gatheredColour: spans of one
// opaque colour leave the same pixels in whatever order they are set. A band
// of many spans sets them in its first row only, where each other row that
// held the first row's pixels across the spans' reach gets that row copied;
// a row that held others gets the spans set one by one.
void fillGathered(RenderTarget& r) {
    std::vector<RenderTarget::BandSpan>& spans = r.gathered;
    if (spans.empty()) return;
    const QRgb colour = r.gatheredColour;
    auto byBand = [](const RenderTarget::BandSpan& a, const RenderTarget::BandSpan& b) {
        return a.top != b.top ? a.top < b.top : a.bottom < b.bottom;
    };
    if (!std::is_sorted(spans.begin(), spans.end(), byBand)) std::stable_sort(spans.begin(), spans.end(), byBand);
    auto line = [&](int y) { return reinterpret_cast<QRgb*>(r.bits + qsizetype(y) * r.bytesPerLine); };
    std::vector<uint8_t> same;
    for (size_t g = 0; g < spans.size();) {
        const int top = spans[g].top, bottom = spans[g].bottom;
        int left = spans[g].from, right = spans[g].to;
        size_t end = g + 1;
        while (end < spans.size() && spans[end].top == top && spans[end].bottom == bottom) {
            left = std::min(left, spans[end].from);
            right = std::max(right, spans[end].to);
            ++end;
        }
        const auto setSpans = [&](QRgb* l) {
            for (size_t i = g; i < end; ++i) std::fill(l + spans[i].from, l + spans[i].to, colour);
        };
        // Copying a row's reach costs about a sixteenth of an instruction a
        // pixel to compare and as much to copy; setting a span, a dozen.
        if (top == bottom || (end - g) * 16 < size_t(right - left)) {
            for (int y = top; y <= bottom; ++y) setSpans(line(y));
        } else {
            const QRgb* first = line(top) + left;
            const size_t bytes = size_t(right - left) * sizeof(QRgb);
            same.resize(size_t(bottom - top + 1));
            for (int y = top + 1; y <= bottom; ++y)
                same[size_t(y - top)] = std::memcmp(line(y) + left, first, bytes) == 0;
            setSpans(line(top));
            for (int y = top + 1; y <= bottom; ++y) {
                if (same[size_t(y - top)])
                    std::memcpy(line(y) + left, first, bytes);
                else
                    setSpans(line(y));
            }
        }
        g = end;
    }
    spans.clear();
}

// Draws one shape whose whole placement (its own and its groups') is `t`. The
// painter's transform is set per shape instead of saved and restored: a 2-D
// symbol has thousands of them.
void renderLeaf(RenderTarget& r, const Object2D& o, const QTransform& t) {
    QPainter& p = r.p;
    if (r.ground && o.kind() != Object2D::Kind::String) r.ground->valid = false;
    switch (o.kind()) {
        case Object2D::Kind::Rect: {
            const auto& rect = static_cast<const RectShape&>(o);
            QRectF local(-rect.Width / 2, -rect.Height / 2, rect.Width, rect.Height);
            if (rect.Fill > 0 && rect.Width > 0 && rect.Height > 0) {
                QColor c = withOpacity(rect.FillColor, rect.Fill);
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
            if (o.Fill > 0 && !(o.BorderWidth > 0 && o.Border > 0) && t.type() <= QTransform::TxScale &&
                fillRectilinearFigure(r, f, Affine{t.m11(), t.m22(), t.dx(), t.dy(), t.type()}, r.figureColour(o)))
                break;
            QPainterPath path = figurePath(f);
            p.setWorldTransform(t);
            if (o.Fill > 0) p.fillPath(path, withOpacity(o.FillColor, o.Fill));
            strokeBorder(p, o, path);
            break;
        }
        case Object2D::Kind::String: {
            const auto& s = static_cast<const StringShape&>(o);
            TextLayout l = layoutString(s);
            p.setWorldTransform(t);
            if (o.Fill > 0) {
                const QColor c = withOpacity(o.FillColor, o.Fill);
                if (!stampedText(p, s, t, l, c, r.ground)) {
                    if (r.ground) r.ground->valid = false;
                    if (!opaqueText(p, t, l, c)) text::paint(p, l.outline, c);
                }
            }
            if (r.ground && o.BorderWidth > 0 && o.Border > 0) r.ground->valid = false;
            strokeBorder(p, o, l.outline.path);
            break;
        }
        case Object2D::Kind::Group:
        case Object2D::Kind::Copies:
            break;
    }
}

// Any placement: QTransform all the way down.
void renderRec(RenderTarget& r, const Object2D& o, const QTransform& parent, int depth) {
    // A group that holds itself (directly or not) would never end: such a loop is
    // drawn to a fixed depth only.
    if (depth > 64) return;
    QTransform t = placement(o) * parent;
    if (o.kind() == Object2D::Kind::Group) {
        for (const auto& item : static_cast<const Group2D&>(o).Items())
            if (item) renderRec(r, *item, t, depth + 1);
    } else if (o.kind() == Object2D::Kind::Copies) {
        // Each copy as the group that would hold its figure at its place.
        if (depth + 1 > 64) return;
        const auto& c = static_cast<const FigureCopies&>(o);
        const auto& figures = c.Figures();
        for (const FigureCopies::Copy& copy : c.Copies())
            if (const FigureShape* f = figures[copy.figure].get()) renderRec(r, *f, copyPlacement(copy) * t, depth + 2);
    } else {
        renderLeaf(r, o, t);
    }
}

// Reading ahead in a long list of shapes. A 2-D symbol is tens of thousands of
// module groups of one figure each, every group, list and outline in its own
// block of memory: drawn one after the other, each waits for the memory of
// the next in turn, and that wait was most of the traversal's time. So the
// blocks of the shapes a few places ahead are asked for early, in the order
// the walk reaches them (the shape, what it holds, a group's first shape, that
// shape's outline), each once the block that says where it is has arrived.
void prefetchBlock(const void* p, size_t bytes) {
    const char* c = static_cast<const char*>(p);
    for (size_t k = 0; k < bytes; k += 64) __builtin_prefetch(c + k);
}

// A shape's own block: its placement and colours, and the list it holds.
void prefetchObject(const Object2D* o) {
    if (!o) return;
    __builtin_prefetch(o);
    __builtin_prefetch(reinterpret_cast<const char*>(o) + 64);
}

// What the shape holds: a group's list, a figure's outline.
void prefetchContents(const Object2D* o) {
    if (!o) return;
    if (o->kind() == Object2D::Kind::Group) {
        const auto& items = static_cast<const Group2D*>(o)->Items();
        if (!items.empty()) prefetchBlock(items.data(), std::min<size_t>(items.size(), 8) * sizeof(Object2DPtr));
    } else if (o->kind() == Object2D::Kind::Figure) {
        const auto& segs = static_cast<const FigureShape*>(o)->Segments();
        if (!segs.empty()) prefetchBlock(segs.data(), std::min<size_t>(segs.size(), 16) * sizeof(FigureShape::Segment));
    }
}

const Object2D* firstHeld(const Object2D* o) {
    if (!o || o->kind() != Object2D::Kind::Group) return nullptr;
    const auto& items = static_cast<const Group2D*>(o)->Items();
    return items.empty() ? nullptr : items.front().get();
}

void prefetchAhead(const std::vector<Object2DPtr>& items, size_t i) {
    const size_t n = items.size();
    if (i + 16 < n) prefetchObject(items[i + 16].get());
    if (i + 12 < n) prefetchContents(items[i + 12].get());
    if (i + 8 < n) prefetchObject(firstHeld(items[i + 8].get()));
    if (i + 4 < n) prefetchContents(firstHeld(items[i + 4].get()));
}

// Placements that only scale and move, carried down as Affine; the first
// turned shape and everything under it goes on through renderRec.
// `shared`: more than one holder has the shape (a figure many groups place);
// `outline`: the outline of the figure, read before (a copy's).
void renderAffine(RenderTarget& r, const Object2D& o, const Affine& parent, int depth, bool shared = false,
                  const FigureOutline* outline = nullptr) {
    if (depth > 64) return;
    if (!(o.Rotation == 0 && !std::signbit(o.Rotation))) {
        renderRec(r, o, toTransform(parent), depth);
        return;
    }
    const Affine t = compose(Affine{o.Scale, o.Scale, o.X, o.Y, affineType(o.Scale, o.Scale, o.X, o.Y)}, parent);
    switch (o.kind()) {
        case Object2D::Kind::Group: {
            const auto& items = static_cast<const Group2D&>(o).Items();
            for (size_t i = 0; i < items.size(); ++i) {
                prefetchAhead(items, i);
                if (items[i]) renderAffine(r, *items[i], t, depth + 1, items[i].use_count() > 1);
            }
            return;
        }
        case Object2D::Kind::Copies: {
            // Each copy as the group that would hold its figure at its place:
            // the group's scale of 1 and move, then the figure's own.
            if (depth + 1 > 64) return;
            const auto& c = static_cast<const FigureCopies&>(o);
            const auto& figures = c.Figures();
            // What every copy of a figure does alike, worked out once a
            // figure: one unturned, filled and without a border is placed and
            // filled right here, as the figure's own step would (a version 40
            // QR Code is 15,000 copies of a few dozen figures).
            struct Placing {
                bool direct = false;
                Affine own;
                QColor colour;
                // Its copies' spans are gathered (fillGathered): a figure
                // of one opaque colour and many rows of pixels, a bar's.
                bool gather = false;
                QRgb rgba = 0;
            };
            std::vector<Placing> placing(figures.size());
            for (size_t i = 0; i < figures.size(); ++i) {
                const FigureShape* f = figures[i].get();
                if (!f || !(f->Rotation == 0 && !std::signbit(f->Rotation)) || !(f->Fill > 0) ||
                    (f->BorderWidth > 0 && f->Border > 0))
                    continue;
                Placing& p = placing[i];
                p = {true, Affine{f->Scale, f->Scale, f->X, f->Y, affineType(f->Scale, f->Scale, f->X, f->Y)},
                     r.figureColour(*f)};
                const FigureOutline* o = r.copyOutline(c, uint32_t(i));
                if (r.bits != nullptr && p.colour.alpha() == 255 && o->state == FigureOutline::State::Fill &&
                    o->yCount > 0) {
                    const auto [low, high] = std::minmax_element(o->ys, o->ys + o->yCount);
                    p.gather = double(*high - *low) * std::abs(f->Scale * t.m22) >= 8;
                    p.rgba = p.colour.rgba();
                }
            }
            for (const FigureCopies::Copy& copy : c.Copies()) {
                const FigureShape* f = figures[copy.figure].get();
                if (!f) continue;
                const Affine group = compose(Affine{1, 1, copy.X, copy.Y, affineType(1, 1, copy.X, copy.Y)}, t);
                const Placing& p = placing[copy.figure];
                // Gathered spans are set before anything else is drawn.
                if (!p.gather && !r.gathered.empty()) fillGathered(r);
                if (!p.direct) {
                    renderAffine(r, *f, group, depth + 2, true, r.copyOutline(c, copy.figure));
                    continue;
                }
                // Drawn to that depth only, as any shape.
                if (depth + 2 > 64) continue;
                const Affine placed = compose(p.own, group);
                if (p.gather) {
                    if (p.rgba != r.gatheredColour && !r.gathered.empty()) fillGathered(r);
                    r.gatheredColour = p.rgba;
                    if (fillRectilinearFigure(r, *f, placed, p.colour, r.copyOutline(c, copy.figure), true)) continue;
                    fillGathered(r);
                } else if (fillRectilinearFigure(r, *f, placed, p.colour, r.copyOutline(c, copy.figure))) {
                    continue;
                }
                renderLeaf(r, *f, toTransform(placed));
            }
            fillGathered(r);
            return;
        }
        case Object2D::Kind::Figure: {
            if (!(o.Fill > 0) || (o.BorderWidth > 0 && o.Border > 0)) break;
            const auto& f = static_cast<const FigureShape&>(o);
            const FigureOutline* known = outline;
            if (!known && shared) known = r.sharedOutline(f);
            if (fillRectilinearFigure(r, f, t, r.figureColour(o), known)) return;
            break;
        }
        default:
            break;
    }
    renderLeaf(r, o, toTransform(t));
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
        case Object2D::Kind::Copies: {
            if (depth + 1 > 64) return;
            const auto& c = static_cast<const FigureCopies&>(o);
            const auto& figures = c.Figures();
            for (const FigureCopies::Copy& copy : c.Copies())
                if (const FigureShape* f = figures[copy.figure].get())
                    boundsRec(*f, copyPlacement(copy) * t, acc, any, depth + 2);
            return;
        }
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
            QRectF local = box.united(l.ink).adjusted(-m, -m, m, m);
            unite(acc, any, t.mapRect(local));
            return;
        }
    }
}

// The pixels drawing the shape can reach, smoothing aside: a text's ink (not
// its line box) with its synthesised bold's stroke, a bar, and their borders.
// A mitred border reaches out from a glyph's sharp point by up to its miter
// limit (Qt's default of two) times its width.
void reachRec(const Object2D& o, const QTransform& parent, Rect2D& acc, bool& any, int depth) {
    if (depth > 64) return;
    const QTransform t = placement(o) * parent;
    const bool bordered = o.BorderWidth > 0 && o.Border > 0;
    switch (o.kind()) {
        case Object2D::Kind::Group:
            for (const auto& item : static_cast<const Group2D&>(o).Items())
                if (item) reachRec(*item, t, acc, any, depth + 1);
            return;
        case Object2D::Kind::String: {
            const auto& s = static_cast<const StringShape&>(o);
            if (s.Text.empty()) return;
            const TextLayout l = layoutString(s);
            if (l.outline.path.isEmpty()) return;  // neither filled nor bordered
            const double grow = l.outline.embolden / 2 + (bordered ? 2 * o.BorderWidth : 0.0);
            unite(acc, any, t.mapRect(l.ink.adjusted(-grow, -grow, grow, grow)));
            return;
        }
        default:
            boundsRec(o, parent, acc, any, depth);
            return;
    }
}

}  // namespace

Rect2D reachOf(const Object2D& obj, double x, double y) {
    Rect2D acc;
    bool any = false;
    reachRec(obj, QTransform::fromTranslate(x, y), acc, any, 0);
    return acc;
}

void renderObject(QPainter& painter, const Object2D& obj, bool antiAlias, Picture::Impl::Ground* ground) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, antiAlias);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, antiAlias);
    RenderTarget target(painter);
    target.ground = ground;
    // A copy: the leaves set the painter's transform as they go.
    const QTransform w = painter.worldTransform();
    // A plain scale and move (DrawObject's move to the origin) is carried down
    // as four numbers; anything else as a QTransform.
    if (w.type() <= QTransform::TxScale && w.m12() == 0 && w.m21() == 0 && w.m13() == 0 && w.m23() == 0 && w.m33() == 1)
        renderAffine(target, obj, Affine{w.m11(), w.m22(), w.dx(), w.dy(), w.type()}, 0);
    else
        renderRec(target, obj, w, 0);
    painter.restore();
}

Rect2D boundsOf(const Object2D& obj, double x, double y) {
    Rect2D acc;
    bool any = false;
    boundsRec(obj, QTransform::fromTranslate(x, y), acc, any, 0);
    return acc;
}

Rect2D Object2D::Bounds() const { return boundsOf(*this, 0, 0); }

Rect2D inkOf(const StringShape& text) {
    if (text.Text.empty()) return {};
    const QRectF r = layoutString(text).ink;
    return {r.left(), r.top(), r.width(), r.height()};
}

}  // namespace fw
