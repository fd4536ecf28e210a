// Graphics: the program's drawing model on a picture's QImage.
//
// Every call paints at once through a short-lived QPainter, so the picture is
// always up to date for Pixel, DrawPicture and export, and the settings live here
// rather than in a painter.

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>
#include <vector>
#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include "graphics.h"
#include "picture.h"
#include "qt_access.h"
#include "shapes.h"
#include "stampcache.h"
#include "text.h"

namespace fw {

namespace {

double edge(double v) { return std::floor(v + 0.5); }

// A picture made for a scaled screen (a canvas painted at the screen's own
// pixels) has more pixels than coordinates: only a painter maps the one to the
// other, so the shortcuts that copy or fill pixels by coordinates stand aside.
bool scaledPixels(const Picture::Impl& d) { return d.pixelRatio() != 1.0; }

struct PainterOn {
    QPainter p;
    explicit PainterOn(QImage& img, bool antiAlias) : p(&img) {
        p.setRenderHint(QPainter::Antialiasing, antiAlias);
        p.setRenderHint(QPainter::SmoothPixmapTransform, antiAlias);
        p.setRenderHint(QPainter::TextAntialiasing, antiAlias);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }
};

// Convex hull (monotone chain) of a few points, for the swept pen of a slanted line.
QPolygonF hull(std::vector<QPointF> pts) {
    std::sort(pts.begin(), pts.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    std::vector<QPointF> h(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    for (size_t i = pts.size() - 1, t = k + 1; i-- > 0;) {
        while (k >= t && cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    h.resize(k > 0 ? k - 1 : 0);
    return QPolygonF(QList<QPointF>(h.begin(), h.end()));
}

}  // namespace

// Qt's raster engine spreads a fill of more than a few dozen spans (a glyph
// of a large text) over its pooled threads when the picture is ARGB32, which it
// reads and writes through a premultiplied copy of each span; on RGB32 it fills
// an opaque colour in place, on the calling thread. Over opaque pixels the two
// give the same bytes: an opaque pixel premultiplied is itself, and both blend a
// span's coverage a as colour x a + pixel x (255 - a) in whole bytes, which
// leaves the pixel opaque. So an opaque colour over pixels that are all opaque
// is painted through an RGB32 view of the same memory: no thread is woken for it.

bool opaqueSpan(const QImage& img, int x, int y, int w, int h) {
    for (int r = y; r < y + h; ++r) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(r)) + x;
        // By stretches of 32 pixels: a row of a text picture, see-through
        // around its glyphs, says so at its first stretch. The pixels are
        // taken two at a time, eight to a step: every row copied is read here.
        for (int i = 0; i < w; i += 32) {
            const int end = std::min(w, i + 32);
            uint64_t a = ~uint64_t(0), b = a, c = a, d = a, v = 0;
            int k = i;
            for (; k + 8 <= end; k += 8) {
                std::memcpy(&v, line + k, 8);
                a &= v;
                std::memcpy(&v, line + k + 2, 8);
                b &= v;
                std::memcpy(&v, line + k + 4, 8);
                c &= v;
                std::memcpy(&v, line + k + 6, 8);
                d &= v;
            }
            const uint64_t pairs = a & b & c & d;
            QRgb all = QRgb(pairs) & QRgb(pairs >> 32);
            for (; k < end; ++k) all &= line[k];
            if ((all & 0xff000000u) != 0xff000000u) return false;
        }
    }
    return true;
}

QRect snappedRect(double x, double y, double width, double height) {
    if (!(width >= 0) || !(height >= 0) || !std::isfinite(x) || !std::isfinite(y)) return QRect();
    double l = edge(x), t = edge(y), r = edge(x + width), b = edge(y + height);
    // Clamp far-away coordinates to what a QRect holds; such areas lie outside any picture.
    auto c = [](double v) { return int(std::clamp(v, -1.0e9, 1.0e9)); };
    if (r <= l || b <= t) return QRect();
    return QRect(QPoint(c(l), c(t)), QPoint(c(r) - 1, c(b) - 1));
}

Graphics::Graphics(Picture& owner) : d_(owner.impl()) {}
Graphics::~Graphics() = default;

int64_t Graphics::Width() const { return d_->logicalWidth(); }
int64_t Graphics::Height() const { return d_->logicalHeight(); }

void Graphics::FillRect(double x, double y, double width, double height) {
    if (d_->isNull()) return;
    QRect r = snappedRect(x, y, width, height);
    if (r.isEmpty()) return;
    const QColor c = toQColor(ForeColor);
    if (scaledPixels(*d_)) {
        // Opaque across the whole width: the device rows wait in the colour,
        // as an ordinary picture's rows do.
        if (c.alpha() == 255 && r.left() <= 0 && r.right() >= d_->logicalWidth() - 1) {
            const double k = d_->pixelRatio();
            d_->fillRows(int(std::floor(r.top() * k)), int(std::ceil((r.bottom() + 1) * k)), c.rgba());
            return;
        }
        PainterOn p(d_->rows(r.top(), r.bottom() + 1), false);
        p.p.fillRect(r, c);
        return;
    }
    // An opaque fill across the whole width only gives those rows their colour;
    // they are filled when next used (the verifier wipes its display-sized
    // scratch picture at every pass, and the symbol covers a band of it).
    if (c.alpha() == 255 && r.left() <= 0 && r.right() >= d_->width() - 1) {
        d_->fillRows(r.top(), r.bottom() + 1, c.rgba());
        return;
    }
    // An opaque colour replaces the pixels it covers with itself (Qt's fill
    // writes the colour as it is): a symbol's bars, a hundred rectangles, are
    // filled here without a painter each, and over rows still waiting (the
    // background of a symbol picture) only in the one row those rows share.
    if (c.alpha() == 255) {
        d_->fillSpan(r.top(), r.bottom() + 1, r.left(), r.right() + 1, c.rgba());
        return;
    }
    QImage& img = d_->rows(r.top(), r.bottom() + 1);
    PainterOn p(img, false);
    p.p.fillRect(r, c);
}

void Graphics::DrawRect(double x, double y, double width, double height) {
    if (d_->isNull() || !(width > 0) || !(height > 0)) return;
    double pw = std::min(std::max(PenWidth, 0.0), width), ph = std::min(std::max(PenHeight, 0.0), height);
    if (pw <= 0 || ph <= 0) return;
    QColor c = toQColor(ForeColor);
    const QRect outer = snappedRect(x, y, width, height);
    PainterOn p(d_->rows(outer.top(), outer.bottom() + 1), false);
    // The frame is the rectangle less its inside, so no pixel is painted twice
    // (which would show with a translucent colour).
    QRegion region = QRegion(snappedRect(x, y, width, height));
    QRect inside = snappedRect(x + pw, y + ph, width - 2 * pw, height - 2 * ph);
    if (!inside.isEmpty()) region -= QRegion(inside);
    for (const QRect& r : region) p.p.fillRect(r, c);
}

void Graphics::FillOval(double x, double y, double width, double height) {
    if (d_->isNull() || !(width > 0) || !(height > 0)) return;
    PainterOn p(d_->img(), AntiAlias);
    p.p.setPen(Qt::NoPen);
    p.p.setBrush(toQColor(ForeColor));
    p.p.drawEllipse(QRectF(x, y, width, height));
}

void Graphics::DrawOval(double x, double y, double width, double height) {
    if (d_->isNull() || !(width > 0) || !(height > 0)) return;
    double pw = std::max(PenWidth, 0.0);
    if (pw <= 0) return;
    PainterOn p(d_->img(), AntiAlias);
    QPainterPath outer, inner;
    outer.addEllipse(QRectF(x, y, width, height));
    if (width > 2 * pw && height > 2 * PenHeight)
        inner.addEllipse(QRectF(x + pw, y + PenHeight, width - 2 * pw, height - 2 * PenHeight));
    p.p.fillPath(outer.subtracted(inner), toQColor(ForeColor));
}

void Graphics::DrawLine(double x1, double y1, double x2, double y2) {
    if (d_->isNull()) return;
    double pw = std::max(PenWidth, 0.0), ph = std::max(PenHeight, 0.0);
    if (pw <= 0 || ph <= 0) return;
    QColor c = toQColor(ForeColor);
    if (x1 == x2 || y1 == y2) {
        // Straight lines are the pen's rectangle swept along: exact pixels.
        QRect r = snappedRect(std::min(x1, x2), std::min(y1, y2), std::abs(x2 - x1) + pw, std::abs(y2 - y1) + ph);
        if (r.isEmpty()) return;
        // An opaque colour replaces the pixels it covers with itself, as
        // FillRect fills it: a long upright line over rows still waiting (a
        // dimension mark beside the symbol) fills none of them.
        if (c.alpha() == 255 && !scaledPixels(*d_)) {
            d_->fillSpan(r.top(), r.bottom() + 1, r.left(), r.right() + 1, c.rgba());
            return;
        }
        PainterOn p(d_->rows(r.top(), r.bottom() + 1), false);
        p.p.fillRect(r, c);
        return;
    }
    std::vector<QPointF> pts;
    for (auto [px, py] : {std::pair{x1, y1}, std::pair{x2, y2}})
        for (auto [dx, dy] : {std::pair{0.0, 0.0}, std::pair{pw, 0.0}, std::pair{0.0, ph}, std::pair{pw, ph}})
            pts.emplace_back(px + dx, py + dy);
    PainterOn p(d_->img(), AntiAlias);
    p.p.setPen(Qt::NoPen);
    p.p.setBrush(c);
    p.p.drawPolygon(hull(pts));
}

void Graphics::ClearRect(double x, double y, double width, double height) {
    if (d_->isNull()) return;
    QRect r = snappedRect(x, y, width, height);
    if (r.isEmpty()) return;
    PainterOn p(d_->img(), false);
    p.p.setCompositionMode(QPainter::CompositionMode_Source);
    p.p.fillRect(r, QColor(0, 0, 0, 0));
}

// ---- text ----

namespace {

double sizeOf(float s) { return s > 0 ? double(s) : 12.0; }

// Text drawn again where it was drawn before. A symbol's human-readable text
// is the same few characters at the same places symbol after symbol (a digit
// of an EAN-13 at one of its thirteen places), each filled by Qt from its
// outline over the plain background: flattening, scanning and blending the
// same glyph to the same pixels every time. What such a fill gave is kept as
// the finished pixels of its box, with the one colour the box had before, and
// a text drawn again with the same face, size, colour and exact position over
// a box still all of that colour gets those pixels: the bytes Qt's fill gives,
// since it reads nothing but the outline, its place and the pixels under it.
// Only a box wholly inside the picture is kept (clipping plays no part), and
// only when the fill left the pixel ring around the box alone.
struct StampKey {
    std::string text, faceName, faceFile;
    double size = 0, x = 0, y = 0;
    QRgb colour = 0;
    bool synthBold = false, synthItalic = false, underline = false, antiAlias = false;
    bool operator==(const StampKey&) const = default;
};

struct StampKeyHash {
    size_t operator()(const StampKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        hashMix(h, std::hash<std::string>()(k.faceFile));
        hashMix(h, std::hash<double>()(k.size));
        hashMix(h, std::hash<double>()(k.x));
        hashMix(h, std::hash<double>()(k.y));
        hashMix(h, k.colour);
        hashMix(h,
                size_t(k.synthBold) | size_t(k.synthItalic) << 1 | size_t(k.underline) << 2 | size_t(k.antiAlias) << 3);
        return h;
    }
};

using TextStamps = StampCache<StampKey, StampKeyHash>;

TextStamps& stamps() {
    static TextStamps cache;
    return cache;
}

}  // namespace

// Every pixel of r (inside img) is `colour`.
bool allOf(const QImage& img, const QRect& r, QRgb colour) {
    // Two pixels at a time, a row at a time: a stamp's box is read before each
    // glyph it stands for is laid down.
    const uint64_t both = uint64_t(colour) << 32 | colour;
    const int w = r.width();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y)) + r.left();
        uint64_t differ = 0, v = 0;
        int i = 0;
        for (; i + 2 <= w; i += 2) {
            std::memcpy(&v, line + i, 8);
            differ |= v ^ both;
        }
        if (i < w) differ |= line[i] ^ colour;
        if (differ) return false;
    }
    return true;
}

// The pixel ring just outside `inner` (inside img) is all `colour`, where it
// lies inside img.
bool ringOf(const QImage& img, const QRect& inner, QRgb colour) {
    const QRect outer = inner.adjusted(-1, -1, 1, 1).intersected(img.rect());
    if (outer.isEmpty()) return false;
    if (outer.top() < inner.top() && !allOf(img, QRect(outer.left(), outer.top(), outer.width(), 1), colour))
        return false;
    if (outer.bottom() > inner.bottom() && !allOf(img, QRect(outer.left(), outer.bottom(), outer.width(), 1), colour))
        return false;
    for (int y = inner.top(); y <= inner.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        if (outer.left() < inner.left() && line[outer.left()] != colour) return false;
        if (outer.right() > inner.right() && line[outer.right()] != colour) return false;
    }
    return true;
}

namespace {

// What a text measures, and a face's metrics, by face, style and size: a
// symbol's pieces measure the same characters in the same face every drawing
// (the face map and the installed fonts do not change while the program runs).
struct MeasureKey {
    std::string font, text;
    double size = 0;
    bool bold = false, italic = false;
    bool operator==(const MeasureKey&) const = default;
};

struct MeasureKeyHash {
    size_t operator()(const MeasureKey& k) const {
        size_t h = std::hash<std::string>()(k.text);
        hashMix(h, std::hash<std::string>()(k.font));
        hashMix(h, std::hash<double>()(k.size));
        hashMix(h, size_t(k.bold) | size_t(k.italic) << 1);
        return h;
    }
};

template <class Value, class Measure>
Value measured(const MeasureKey& key, Measure&& measure) {
    static std::unordered_map<MeasureKey, Value, MeasureKeyHash> known;
    if (const auto hit = known.find(key); hit != known.end()) return hit->second;
    const Value v = measure();
    if (known.size() >= 4096) known.clear();
    known.emplace(key, v);
    return v;
}

text::Metrics metricsOf(const std::string& font, bool bold, bool italic, double size) {
    // A drawing asks for one face's ascent and height over and over.
    thread_local MeasureKey lastKey;
    thread_local std::optional<text::Metrics> last;
    if (last && lastKey.size == size && lastKey.bold == bold && lastKey.italic == italic && lastKey.font == font)
        return *last;
    const text::Metrics m = measured<text::Metrics>(MeasureKey{font, {}, size, bold, italic}, [&] {
        return text::metrics(fonts::resolve(font, bold, italic), size);
    });
    lastKey = MeasureKey{font, {}, size, bold, italic};
    last = m;
    return m;
}

}  // namespace

double Graphics::StringWidth(const std::string& text) const {
    const double size = sizeOf(TextSize);
    return measured<double>(MeasureKey{TextFont, text, size, Bold, Italic},
                            [&] { return text::width(fonts::resolve(TextFont, Bold, Italic), size, text); });
}

double Graphics::TextAscent() const { return metricsOf(TextFont, Bold, Italic, sizeOf(TextSize)).ascent; }

double Graphics::TextDescent() const { return metricsOf(TextFont, Bold, Italic, sizeOf(TextSize)).descent; }

double Graphics::TextHeight() const {
    const text::Metrics m = metricsOf(TextFont, Bold, Italic, sizeOf(TextSize));
    return m.ascent + m.descent + m.leading;
}

void Graphics::DrawString(const std::string& s, double x, double y, double wrapWidth, bool condense) {
    if (d_->isNull() || s.empty()) return;
    FaceInfo face = fonts::resolve(TextFont, Bold, Italic);
    double size = sizeOf(TextSize);
    const QColor c = toQColor(ForeColor);
    std::optional<StampKey> key;
    const bool scaled = scaledPixels(*d_);
    const bool stampable = c.alpha() == 255 && std::isfinite(x) && std::isfinite(y) && !scaled;
    auto keyOf = [&](const std::string& line) {
        return StampKey{line,     face.name,      face.file,        size,      x,        y,
                        c.rgba(), face.synthBold, face.synthItalic, Underline, AntiAlias};
    };
    TextStamps& cache = stamps();
    Picture::Impl::Ground& known = d_->stampGround();
    // The text laid from its stamp, where one is kept for it.
    auto stamped = [&] {
        const TextStamps::Stamp* st = cache.find(*key);
        if (!st) return false;
        QImage& rows = d_->rowsForStamps(st->box.top(), st->box.bottom() + 1);
        // Where nothing but stamps has drawn since the picture became the
        // stamp's ground colour, and none over this box, the box is all
        // of that colour: no need to look.
        const bool oneColour =
            TextStamps::overOneColour(*st) && TextStamps::fits(rows, *st) && known.holds(st->box, st->under);
        if (oneColour) TextStamps::lay(rows, *st);
        if (oneColour || TextStamps::put(rows, *st)) {
            known.mark(st->box);
            return true;
        }
        return false;
    };
    // A line not to be wrapped is looked up before anything is measured.
    if (wrapWidth <= 0 && stampable) {
        key = keyOf(s);
        if (stamped()) return;
    }
    std::vector<std::string> lines;
    if (wrapWidth <= 0) {
        lines.push_back(s);
    } else if (condense) {
        std::string t = s;
        if (text::width(face, size, t) > wrapWidth) {
            const std::string ell = "\xE2\x80\xA6";
            while (Len(t) > 0 && text::width(face, size, t + ell) > wrapWidth) t = Left(t, Len(t) - 1);
            t += ell;
        }
        lines.push_back(t);
    } else {
        // Greedy wrap at blanks; a word longer than the width stands on its own line.
        std::string line;
        for (const std::string& w : SplitB(s, " ")) {
            std::string cand = line.empty() ? w : line + " " + w;
            if (!line.empty() && text::width(face, size, cand) > wrapWidth) {
                lines.push_back(line);
                line = w;
            } else {
                line = cand;
            }
        }
        lines.push_back(line);
    }
    if (wrapWidth > 0 && lines.size() == 1 && stampable) {
        key = keyOf(lines.front());
        if (stamped()) return;
    }
    auto m = text::metrics(face, size);
    double pitch = m.ascent + m.descent + m.leading;
    // The rows the text can reach, with a whole text size to spare either way
    // for accents, underlines and smoothing.
    const double top = y - m.ascent - size - 2, bottom = y + double(lines.size() - 1) * pitch + m.descent + size + 2;
    const int y0 = int(std::clamp(std::floor(top), -1.0e9, 1.0e9)),
              y1 = int(std::clamp(std::ceil(bottom), -1.0e9, 1.0e9));
    // The fill changes nothing beyond the reach worked out below, which the
    // ground marks; a picture for a scaled screen is left to its own rows.
    QImage& img = scaled ? d_->rows(y0, y1) : d_->rowsForStamps(y0, y1);
    std::vector<text::Outline> outlines;
    outlines.reserve(lines.size());
    QRectF reach;
    for (size_t i = 0; i < lines.size(); ++i) {
        outlines.push_back(text::outline(face, size, lines.at(i), Underline));
        const text::Outline& o = outlines.back();
        // The pixels the fill can touch: the outline's box, its stroke and a
        // pixel of smoothing around it.
        const double grow = o.embolden + 2;
        reach |= o.path.boundingRect().translated(x, y + double(i) * pitch).adjusted(-grow, -grow, grow, grow);
    }
    // Only the pixels under the text change, so only they need to be opaque;
    // nothing is painted outside the band, so the view reaches only down to it.
    QImage view;
    if (c.alpha() == 255 && y1 > 0 && y0 < img.height() && !scaled) {
        const QRect box =
            QRect(QPoint(int(std::clamp(std::floor(reach.left()), -1.0e9, 1.0e9)),
                         int(std::clamp(std::floor(reach.top()), -1.0e9, 1.0e9))),
                  QPoint(int(std::clamp(std::ceil(reach.right()), -1.0e9, 1.0e9)),
                         int(std::clamp(std::ceil(reach.bottom()), -1.0e9, 1.0e9))))
                .intersected(QRect(0, std::max(y0, 0), img.width(), std::min(y1, img.height()) - std::max(y0, 0)));
        if (box.isEmpty() || opaqueSpan(img, box.left(), box.top(), box.width(), box.height()))
            view = opaqueView(img, y1);
    }
    // The box a kept fill stands for: the pixels the outline and its stroke
    // touch and one more all round (the reach's wider margin would take in a
    // neighbouring character's edge), with a ring of one pixel beyond inside the
    // rows made ready and the picture, all of one opaque colour.
    QRect keep;
    QRgb under = 0;
    // A box cut at the picture's edges (a piece's glyph at its picture's
    // edge): no picture has pixels beyond them, and a cut at the right or
    // bottom edge holds in a picture of this one's size.
    bool cut = false, farEdge = false;
    // The box and its ring before the fill, where they are not of one colour:
    // a label laid over the lines it labels (the preview's dimension marks)
    // is drawn again over the same lines pass after pass.
    QImage ground;
    if (key && !view.isNull() && !outlines.front().path.isEmpty()) {
        const text::Outline& o = outlines.front();
        const double grow = o.embolden / 2 + 1;
        const QRectF tight = o.path.boundingRect().translated(x, y).adjusted(-grow, -grow, grow, grow);
        const QRect r = QRect(QPoint(int(std::clamp(std::floor(tight.left()), -1.0e9, 1.0e9)),
                                     int(std::clamp(std::floor(tight.top()), -1.0e9, 1.0e9))),
                              QPoint(int(std::clamp(std::ceil(tight.right()), -1.0e9, 1.0e9)),
                                     int(std::clamp(std::ceil(tight.bottom()), -1.0e9, 1.0e9))));
        const QRect ring = r.adjusted(-1, -1, 1, 1);
        // No picture has pixels left of its left edge or above its top: a box
        // reaching there (a piece's first glyph, at the picture's left edge) is
        // kept cut to the picture, over a ground of one colour, with what of
        // its ring lies inside.
        const QRect seen = ring.intersected(img.rect());
        if (img.rect().contains(ring) && ring.top() >= y0 && ring.bottom() < y1) {
            under = reinterpret_cast<const QRgb*>(img.constScanLine(ring.top()))[ring.left()];
            if (qAlpha(under) != 255 || !allOf(img, ring, under)) ground = img.copy(ring);
            keep = r;
        } else if (!seen.isEmpty() && !r.intersected(img.rect()).isEmpty() && seen.top() >= y0 && seen.bottom() < y1) {
            under = reinterpret_cast<const QRgb*>(img.constScanLine(seen.top()))[seen.left()];
            if (qAlpha(under) == 255 && allOf(img, seen, under)) {
                keep = r.intersected(img.rect());
                cut = true;
                farEdge = ring.right() >= img.width() || ring.bottom() >= img.height();
            }
        }
    }
    {
        PainterOn p(view.isNull() ? img : view, AntiAlias);
        for (size_t i = 0; i < outlines.size(); ++i) {
            p.p.save();
            p.p.translate(x, y + double(i) * pitch);
            text::paint(p.p, outlines.at(i), c);
            p.p.restore();
        }
    }
    if (!scaled) {
        if (reach.isValid() && std::abs(reach.left()) < 1.0e6 && std::abs(reach.right()) < 1.0e6 &&
            std::abs(reach.top()) < 1.0e6 && std::abs(reach.bottom()) < 1.0e6)
            known.mark(QRect(QPoint(int(std::floor(reach.left())), int(std::floor(reach.top()))),
                             QPoint(int(std::ceil(reach.right())), int(std::ceil(reach.bottom())))));
        else if (!reach.isNull())
            known.valid = false;
    }
    if (keep.isEmpty()) return;
    if (cut) {
        if (ringOf(img, keep, under)) cache.keepCut(std::move(*key), img, keep, under, farEdge);
        return;
    }
    if (ground.isNull()) {
        if (ringOf(img, keep, under)) cache.keep(std::move(*key), img, keep, under);
        return;
    }
    // The fill must have left the ring as it was (its pixels all opaque, as
    // the view drawn through holds them).
    const QRect ring = keep.adjusted(-1, -1, 1, 1);
    const QImage after = img.copy(ring);
    const QRect inner = keep.translated(-ring.topLeft());
    for (int y = 0; y < ground.height(); ++y) {
        const auto* was = reinterpret_cast<const QRgb*>(ground.constScanLine(y));
        const auto* now = reinterpret_cast<const QRgb*>(after.constScanLine(y));
        for (int x = 0; x < ground.width(); ++x) {
            const bool onRing = y == 0 || y == ground.height() - 1 || x == 0 || x == ground.width() - 1;
            if (onRing && was[x] != now[x]) return;
            if (qAlpha(was[x]) != 255) return;
        }
    }
    cache.keep(std::move(*key), img, keep, TextStamps::pixelsOf(ground, inner));
}

// ---- pictures ----

namespace {

// Draws `image`'s part `from` halved in height (and at its own width) into the
// rows top to bottom of `into`, smoothed, in bands of 16 rows as a halved copy
// goes. Qt's smoothed copy makes each row from the two rows of the picture
// its pixel centres fall between, with the same weights on every row at this
// scale, blended over the row as it stands. A row whose two rows of the
// picture and whose pixels before are those of the first row of its run (the
// bars of a linear symbol) comes out as that row did: Qt draws only the first
// row of each run and the others are copied from it. Rows near an edge of the
// destination or of the part, where Qt smooths the edge itself, are drawn.
void halvedByRuns(QPainter& painter, QImage& into, int top, int bottom, const QRectF& to, const QImage& image,
                  const QRectF& from) {
    const double scale = from.height() / to.height();
    auto sampleRow = [&](int y) { return int(std::floor(from.top() + (double(y) + 0.5 - to.top()) * scale - 0.5)); };
    const int left = std::max(0, int(std::clamp(std::floor(std::min(to.left(), to.right())) - 2, -1.0e9, 1.0e9)));
    const int right =
        std::min(into.width() - 1, int(std::clamp(std::ceil(std::max(to.left(), to.right())) + 2, -1.0e9, 1.0e9)));
    const int y0 = std::max(top, 0), y1 = std::min(bottom, into.height());
    if (right < left || y1 <= y0) return;
    const int insideTop = int(std::ceil(std::min(to.top(), to.bottom()))) + 1;
    const int insideBottom = int(std::floor(std::max(to.top(), to.bottom()))) - 2;
    const int partTop = int(std::ceil(from.top())) + 1, partBottom = int(std::floor(from.bottom())) - 2;
    const int columns = right - left + 1;
    std::vector<int> copyOf(size_t(y1 - y0), -1);
    QRegion drawn;
    int runStart = -1;
    for (int y = y0; y < y1; ++y) {
        const int k = sampleRow(y);
        const bool inside = y >= insideTop && y <= insideBottom && k >= partTop && k + 1 <= partBottom && k >= 0 &&
                            k + 1 < image.height();
        bool same = false;
        if (inside && runStart >= 0) {
            const int k0 = sampleRow(runStart);
            auto row = [](const QImage& img, int r, int x) {
                return reinterpret_cast<const QRgb*>(img.constScanLine(r)) + x;
            };
            same = std::equal(row(image, k, 0), row(image, k, image.width()), row(image, k0, 0)) &&
                   std::equal(row(image, k + 1, 0), row(image, k + 1, image.width()), row(image, k0 + 1, 0)) &&
                   std::equal(row(into, y, left), row(into, y, left + columns), row(into, runStart, left));
        }
        if (same) {
            copyOf[size_t(y - y0)] = runStart;
            continue;
        }
        drawn += QRect(left, y, columns, 1);
        runStart = inside ? y : -1;
    }
    for (int y = y0; y < y1; y += 16) {
        const QRegion band = drawn.intersected(QRect(left, y, columns, std::min(16, y1 - y)));
        if (band.isEmpty()) continue;
        painter.setClipRegion(band);
        painter.drawImage(to, image, from);
    }
    painter.setClipping(false);
    for (int y = y0; y < y1; ++y) {
        const int from = copyOf[size_t(y - y0)];
        if (from < 0) continue;
        const auto* line = reinterpret_cast<const QRgb*>(into.constScanLine(from)) + left;
        std::copy(line, line + columns, reinterpret_cast<QRgb*>(into.scanLine(y)) + left);
    }
}

// A picture of at least w x h pixels kept between uses, every pixel
// transparent black but those a user has set and not yet put back, and a view
// of its top-left w x h. A view of a larger picture is still read through
// the same transform: only its size and its pixels count.
struct Scratch {
    QImage whole;
    QImage view(int w, int h) {
        if (whole.width() < w || whole.height() < h) {
            whole = QImage(std::max(w, whole.width()), std::max(h, whole.height()), QImage::Format_ARGB32);
            if (whole.isNull()) return QImage();
            whole.fill(0);
        }
        return QImage(whole.bits(), w, h, whole.bytesPerLine(), QImage::Format_ARGB32);
    }
};

// Learns which column of a picture of W x H pixels Qt's unsmoothed copy of
// its part `from` onto `to` takes for each destination column x0 to x1 - 1,
// and which row for each destination row ty0 to ty1 - 1, from Qt: it copies
// a picture of numbers (each pixel's value its column, or its row) through
// the destination row yl, whose copy reads a row of rl0 to rl1, and through
// the destination column x0, into a scratch picture. False when what Qt drew
// is not the number of a pixel the picture of numbers held where it read.
bool learnSampling(const QRect& to, const QRectF& from, int W, int H, int x0, int x1, int ty0, int ty1, int yl, int rl0,
                   int rl1, std::vector<int>& column, std::vector<int>& row) {
    static Scratch numbersPicture, landing;
    QImage numbers = numbersPicture.view(W, H), into = landing.view(x1, ty1);
    if (numbers.isNull() || into.isNull()) return false;
    uchar* const numbersBits = numbers.bits();
    uchar* const intoBits = into.bits();
    const qsizetype numbersPitch = numbers.bytesPerLine(), intoPitch = into.bytesPerLine();
    auto numbersRow = [&](int r) { return reinterpret_cast<QRgb*>(numbersBits + qsizetype(r) * numbersPitch); };
    auto intoRow = [&](int y) { return reinterpret_cast<QRgb*>(intoBits + qsizetype(y) * intoPitch); };
    auto copyThrough = [&](const QRect& clip) {
        QPainter p(&into);
        p.setRenderHint(QPainter::Antialiasing, false);
        p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        p.setClipRect(clip);
        p.drawImage(QRectF(to), numbers, from);
    };
    constexpr QRgb kUnset = 0xffffffffu;  // no number of a column or a row
    // Columns: the rows row yl can read, each numbered by its columns (bit 22
    // tells a column's number from a row's).
    for (int r = rl0; r <= rl1; ++r) {
        QRgb* line = numbersRow(r);
        for (int c = 0; c < W; ++c) line[c] = 0xff400000u | uint32_t(c);
    }
    std::fill(intoRow(yl) + x0, intoRow(yl) + x1, kUnset);
    copyThrough(QRect(0, yl, x1, 1));
    for (int r = rl0; r <= rl1; ++r) std::fill(numbersRow(r), numbersRow(r) + W, 0);
    column.assign(size_t(x1 - x0), 0);
    for (int x = x0; x < x1; ++x) {
        const QRgb v = intoRow(yl)[x];
        if ((v & 0xffc00000u) != 0xff400000u || int(v & 0x3fffffu) >= W) return false;
        column[size_t(x - x0)] = int(v & 0x3fffffu);
    }
    // Rows: the column the first destination column reads, numbered by its
    // rows, through that column in bands of 64 rows (Qt spreads more over
    // its pooled threads).
    const int cl = column.front();
    for (int r = 0; r < H; ++r) numbersRow(r)[cl] = 0xff000000u | uint32_t(r);
    for (int y = ty0; y < ty1; ++y) intoRow(y)[x0] = kUnset;
    for (int top = ty0; top < ty1; top += 64) copyThrough(QRect(x0, top, 1, std::min(64, ty1 - top)));
    for (int r = 0; r < H; ++r) numbersRow(r)[cl] = 0;
    row.assign(size_t(ty1 - ty0), 0);
    for (int y = ty0; y < ty1; ++y) {
        const QRgb v = intoRow(y)[x0];
        if ((v & 0xffc00000u) != 0xff000000u || int(v & 0x3fffffu) >= H) return false;
        row[size_t(y - ty0)] = int(v & 0x3fffffu);
    }
    // The columns were learnt on a row whose columns were numbered.
    const int k = row[size_t(yl - ty0)];
    return k >= rl0 && k <= rl1;
}

// A row's pixels taken by their columns eight at a time by the processor's
// gather where it has one, the pixels' bits and-ed into `all`; the number of
// pixels taken (a multiple of eight).
#if defined(__x86_64__)
__attribute__((target("avx2"))) size_t takeByGather(const QRgb* in, const int* columns, size_t n, QRgb* t, QRgb& all) {
    __m256i both = _mm256_set1_epi32(-1);
    size_t i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i at = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(columns + i));
        const __m256i v = _mm256_i32gather_epi32(reinterpret_cast<const int*>(in), at, 4);
        both = _mm256_and_si256(both, v);
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(t + i), v);
    }
    alignas(32) std::array<QRgb, 8> lanes{};
    _mm256_store_si256(reinterpret_cast<__m256i*>(lanes.data()), both);
    for (QRgb v : lanes) all &= v;
    return i;
}
#endif

// Draws the rows `drawn` of the unsmoothed copy of `source`'s part `from`
// onto `to` (whole pixels) of `d` (a picture at its own pixels) as Qt does:
// Qt's copy takes for each pixel the one of the picture its transform (a
// scale and a move) maps it to, the column by the pixel's column alone and
// the row by its row alone, and an opaque pixel over anything is itself. So
// the drawn rows are filled with the pixels Qt takes (learnSampling), without
// Qt's copy of every pixel through the transform. False, with nothing drawn,
// when a pixel those rows read lets the ground show through (Qt's blending
// then belongs to Qt) or Qt's columns and rows could not be learnt.
template <class Near>
bool sampledByQtsRule(Picture::Impl& d, const QRect& to, const Picture::Impl& source, const QRectF& from,
                      const Near& near, const std::vector<QRect>& drawn) {
    const int W = source.width(), H = source.height();
    const int x0 = std::max(to.left(), 0), x1 = std::min(to.right() + 1, d.width());
    const int ty0 = std::max(to.top(), 0), ty1 = std::min(to.bottom() + 1, d.height());
    if (drawn.empty() || x1 <= x0 || ty1 <= ty0 || W <= 0 || H <= 0 || W >= (1 << 22) || H >= (1 << 22)) return false;
    auto rowsOf = [&](int y) {
        const auto [lo, hi] = near(y);
        return std::pair<int, int>(std::max(0, lo - 1), std::min(H - 1, hi + 1));
    };
    const int yl = drawn.front().top();
    const auto [rl0, rl1] = rowsOf(yl);
    // What Qt takes depends on the transform and the picture's size alone: a
    // symbol drawn again (the next record, the next character typed) finds it.
    struct Learnt {
        QRect to;
        double fx = 0, fy = 0, fw = 0, fh = 0;
        int W = 0, H = 0, x1 = 0, ty1 = 0;
        std::vector<int> column, row;
    };
    static std::array<Learnt, 16> learnt;
    static size_t nextLearnt = 0;
    const Learnt* known = nullptr;
    for (const Learnt& l : learnt)
        if (l.to == to && l.fx == from.x() && l.fy == from.y() && l.fw == from.width() && l.fh == from.height() &&
            l.W == W && l.H == H && l.x1 == x1 && l.ty1 == ty1 && !l.column.empty())
            known = &l;
    if (!known) {
        Learnt l{to, from.x(), from.y(), from.width(), from.height(), W, H, x1, ty1, {}, {}};
        if (!learnSampling(to, from, W, H, x0, x1, ty0, ty1, yl, rl0, rl1, l.column, l.row)) return false;
        Learnt& slot = learnt[nextLearnt++ % learnt.size()];
        slot = std::move(l);
        known = &slot;
    }
    const std::vector<int>& column = known->column;
    const std::vector<int>& row = known->row;
    // Every drawn row reads a row the picture has filled.
    for (const QRect& r : drawn)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const int k = row[size_t(y - ty0)];
            const auto [lo, hi] = rowsOf(y);
            if (k < lo || k > hi) return false;
        }
    // The pixels are taken into rows of their own first: where one lets the
    // ground show through, nothing of the picture has changed.
    const QImage& image = source.rowsToRead(0, 0);
    const uchar* const imageBits = image.constBits();
    const qsizetype imagePitch = image.bytesPerLine();
    const int* const columns = column.data();
    const size_t n = column.size();
    static std::vector<QRgb> taken;
    size_t count = 0;
    for (const QRect& r : drawn) count += size_t(r.height()) * n;
    taken.resize(count);
    QRgb* t = taken.data();
    QRgb all = 0xffffffffu;
    // A row of the picture like the one taken before (a text picture's blank
    // rows) gives the same pixels: they are copied, not taken again.
    const QRgb* inBefore = nullptr;
    const QRgb* takenBefore = nullptr;
    for (const QRect& r : drawn)
        for (int y = r.top(); y <= r.bottom(); ++y) {
            const auto* in = reinterpret_cast<const QRgb*>(imageBits + qsizetype(row[size_t(y - ty0)]) * imagePitch);
            if (inBefore && (in == inBefore || std::memcmp(in, inBefore, size_t(W) * sizeof(QRgb)) == 0)) {
                std::memcpy(t, takenBefore, n * sizeof(QRgb));
                t += n;
                continue;
            }
            inBefore = in;
            takenBefore = t;
            size_t i = 0;
#if defined(__x86_64__)
            static const bool gather = __builtin_cpu_supports("avx2");
            if (gather) {
                i = takeByGather(in, columns, n, t, all);
                t += i;
            }
#endif
            for (; i + 4 <= n; i += 4) {
                const int a = columns[i], b = columns[i + 1], c = columns[i + 2], e = columns[i + 3];
                const QRgb va = in[a], vb = in[b], vc = in[c], ve = in[e];
                all &= va & vb & vc & ve;
                t[0] = va;
                t[1] = vb;
                t[2] = vc;
                t[3] = ve;
                t += 4;
            }
            for (; i < n; ++i) {
                const QRgb v = in[columns[i]];
                all &= v;
                *t++ = v;
            }
        }
    if (qAlpha(all) != 255) return false;
    QImage& out = d.deviceRows(0, 0);
    uchar* const outBits = out.bits();
    const qsizetype outPitch = out.bytesPerLine();
    const QRgb* pixel = taken.data();
    for (const QRect& r : drawn)
        for (int y = r.top(); y <= r.bottom(); ++y, pixel += n)
            std::memcpy(reinterpret_cast<QRgb*>(outBits + qsizetype(y) * outPitch) + x0, pixel, n * sizeof(QRgb));
    return true;
}

// Draws `image`'s part `from` scaled without smoothing onto the rows of `to`
// (whole pixels) of `d`, a picture at its own pixels. Unsmoothed, each row of
// the result is the row of the picture its pixel centres fall in, laid over
// the row as it stood, the same way on every row. A row whose row of the
// picture, with the rows either side of it that rounding might take instead,
// reads as those of the first row of its run, and whose pixels before are that
// row's, comes out as that row did: Qt draws only the first row of each run
// (the bars of a linear symbol make long runs) and the others are copied from
// it whole, without being filled first. Qt draws in bands of 64 rows: it
// spreads more over its pooled threads.
// Kept out of line: inlined into its caller, its lambdas were not, and a row of
// the picture cost a call each.
[[gnu::noinline]] void scaledByRuns(Picture::Impl& d, const QRect& to, const Picture::Impl& source,
                                    const QRectF& from) {
    const int y0 = std::max(to.top(), 0), y1 = std::min(to.bottom() + 1, d.height());
    const int H = source.height(), W = source.width();
    if (y1 <= y0 || H <= 0 || W <= 0) return;
    // Opaque pixels drawn unsmoothed over opaque ones leave every pixel opaque.
    const bool staysOpaque = d.knownOpaque() && source.knownOpaque();
    const double scale = from.height() / double(to.height());
    const int rLo = std::clamp(int(std::clamp(std::floor(from.top()), -1.0e9, 1.0e9)) - 1, 0, H - 1);
    const int rHi = std::clamp(int(std::clamp(std::ceil(from.bottom()), -1.0e9, 1.0e9)), rLo, H - 1);
    const QImage& image = source.rowsToRead(0, 0);
    if (image.isNull()) return;  // no memory for the picture
    // Rows of the picture that read alike share a number (the numbers only
    // grow). Rows still waiting in one state read alike without a look at
    // their pixels: a band of bars is one row shared by all its rows.
    std::vector<int> alike(size_t(rHi - rLo + 1), 0);
    auto line = [](const QImage& img, int r) { return reinterpret_cast<const QRgb*>(img.constScanLine(r)); };
    auto allColour = [](const QRgb* p, int n, QRgb c) { return std::all_of(p, p + n, [c](QRgb v) { return v == c; }); };
    auto sameSource = [&](int a, int b) {
        const uint64_t sa = source.rowState(a), sb = source.rowState(b);
        if (sa == sb && sa != Picture::Impl::kFilledState()) return true;
        const QRgb *pa = source.rowPixels(a), *pb = source.rowPixels(b);
        if (pa && pb) return pa == pb || std::equal(pa, pa + W, pb);
        if (pa) return allColour(pa, W, source.colourOf(b));
        if (pb) return allColour(pb, W, source.colourOf(a));
        return source.colourOf(a) == source.colourOf(b);
    };
    for (int r = rLo + 1; r <= rHi; ++r)
        alike[size_t(r - rLo)] = alike[size_t(r - rLo - 1)] + (sameSource(r, r - 1) ? 0 : 1);
    auto near = [&](int y) {
        const double k = std::floor(from.top() + (double(y) + 0.5 - double(to.top())) * scale);
        const int c = int(std::clamp(k, -1.0e9, 1.0e9));
        return std::pair<int, int>(std::clamp(c - 1, rLo, rHi), std::clamp(c + 1, rLo, rHi));
    };
    const QImage& pixels = d.deviceRows(0, 0);
    if (pixels.isNull()) return;  // no memory for the picture
    const int width = d.width();
    // A row of one colour is the same as another only of that colour; rows
    // of pixels, filled or shared, are compared by their pixels.
    auto sameBefore = [&](int a, int b) {
        const bool pa = d.pendingRow(a), pb = d.pendingRow(b);
        if (pa || pb) return pa && pb && d.colourOf(a) == d.colourOf(b);
        const QRgb *la = d.rowPixels(a), *lb = d.rowPixels(b);
        return la == lb || std::equal(la, la + width, lb);
    };
    std::vector<int> copyOf(size_t(y1 - y0), -1);
    std::vector<QRect> drawn;  // runs of rows Qt draws
    int runStart = -1;
    std::pair<int, int> runNear;
    for (int y = y0; y < y1; ++y) {
        if (runStart >= 0) {
            const auto [lo, hi] = near(y);
            const int a = std::min(lo, runNear.first), b = std::max(hi, runNear.second);
            if (alike[size_t(a - rLo)] == alike[size_t(b - rLo)] && sameBefore(y, runStart)) {
                copyOf[size_t(y - y0)] = runStart;
                continue;
            }
        }
        runStart = y;
        runNear = near(y);
        if (!drawn.empty() && drawn.back().bottom() == y - 1)
            drawn.back().setBottom(y);
        else
            drawn.emplace_back(0, y, width, 1);
    }
    // Qt reads the rows of the picture the drawn rows fall in, or one either
    // side: those are filled (with a row more to spare), the others may go on
    // waiting.
    for (const QRect& r : drawn) {
        d.rows(r.top(), r.bottom() + 1);
        source.rowsToRead(near(r.top()).first - 1, near(r.bottom()).second + 2);
    }
    if (!sampledByQtsRule(d, to, source, from, near, drawn)) {
        PainterOn p(d.deviceRows(0, 0), false);
        for (int top = y0; top < y1; top += 64) {
            const QRect band(0, top, width, std::min(64, y1 - top));
            std::vector<QRect> parts;
            for (const QRect& r : drawn)
                if (r.intersects(band)) parts.push_back(r.intersected(band));
            if (parts.empty()) continue;
            QRegion clip;
            clip.setRects(parts.data(), int(parts.size()));
            p.p.setClipRegion(clip);
            p.p.drawImage(QRectF(to), image, from);
        }
    }
    // The rows of a run come out as its first did: they wait, sharing a copy of it.
    for (int y = y0; y < y1;) {
        const int first = copyOf[size_t(y - y0)];
        if (first < 0) {
            ++y;
            continue;
        }
        int end = y + 1;
        while (end < y1 && copyOf[size_t(end - y0)] == first) ++end;
        d.shareRows(y, end, line(pixels, first));
        y = end;
    }
    if (staysOpaque) d.keepOpaque();
}

}  // namespace

void Graphics::DrawPicture(const Picture& pic, double x, double y) {
    DrawPicture(pic, x, y, double(pic.Width()), double(pic.Height()), 0, 0, double(pic.Width()), double(pic.Height()));
}

void Graphics::DrawPicture(const Picture& pic, double x, double y, double destWidth, double destHeight) {
    DrawPicture(pic, x, y, destWidth, destHeight, 0, 0, double(pic.Width()), double(pic.Height()));
}

void Graphics::DrawPicture(const Picture& pic, double x, double y, double destWidth, double destHeight, double sx,
                           double sy, double sw, double sh) {
    if (d_->isNull() || pic.isNull()) return;
    if (!(sw > 0) || !(sh > 0) || !(destWidth > 0) || !(destHeight > 0)) return;
    // A picture made for a scaled screen is read in its device pixels: its
    // coordinates are counted here in those.
    if (const double rs = pic.impl()->pixelRatio(); rs != 1.0) {
        sx *= rs;
        sy *= rs;
        sw *= rs;
        sh *= rs;
    }
    double kx = destWidth / sw, ky = destHeight / sh;
    // Only the part of the source rectangle inside the picture is drawn, at the
    // same scale and place it has within the whole destination.
    double W = double(pic.impl()->width()), H = double(pic.impl()->height());
    double cx0 = std::max(sx, 0.0), cy0 = std::max(sy, 0.0);
    double cx1 = std::min(sx + sw, W), cy1 = std::min(sy + sh, H);
    if (cx1 <= cx0 || cy1 <= cy0) return;
    double dx0 = x + (cx0 - sx) * kx, dy0 = y + (cy0 - sy) * ky;
    double dx1 = x + (cx1 - sx) * kx, dy1 = y + (cy1 - sy) * ky;
    // Drawing a picture into itself reads from a copy.
    // A copy at the same size to whole pixels takes the source by runs of rows:
    // a run still of one colour is a fill (of the rows' colour when it spans
    // the whole width), so a display-sized picture is not filled just to be copied.
    auto whole = [](double v) { return v == std::floor(v) && std::fabs(v) < 1.0e9; };
    if (!AntiAlias && kx == 1 && ky == 1 && pic.impl() != d_ && !scaledPixels(*d_) && !scaledPixels(*pic.impl()) &&
        whole(cx0) && whole(cy0) && whole(cx1) && whole(cy1) && whole(dx0) && whole(dy0)) {
        const Picture::Impl& s = *pic.impl();
        // Opaque pixels copied over opaque ones leave every pixel opaque.
        const bool staysOpaque = d_->knownOpaque() && s.knownOpaque();
        const int sx0 = int(cx0), w = int(cx1) - sx0, ox = int(dx0) - sx0, oy = int(dy0) - int(cy0);
        forEachRowRun(s, int(cy0), int(cy1), [&](int y, int end, bool pending, QRgb colour) {
            const QRect to(sx0 + ox, y + oy, w, end - y);
            if (pending && qAlpha(colour) == 0) return;  // transparent over anything changes nothing
            if (pending && qAlpha(colour) == 255) {
                if (to.left() <= 0 && to.right() >= d_->width() - 1) {
                    d_->fillRows(to.top(), to.bottom() + 1, colour);
                } else {
                    PainterOn p(d_->rows(to.top(), to.bottom() + 1), false);
                    p.p.fillRect(to, QColor::fromRgba(colour));
                }
                return;
            }
            const QImage& src = s.rowsToRead(y, end);
            // Opaque pixels over anything are themselves: their rows are copied
            // as they are (Qt would blend them span by span on its threads).
            // Each row is looked at and copied while it is still in the cache;
            // runs of rows with a see-through pixel are blended by Qt, which
            // gives an opaque pixel's own value, so the result is the same.
            const QRect into = to.intersected(QRect(0, 0, d_->width(), d_->height()));
            if (into.isEmpty()) return;
            const bool edgeToEdge = into.left() == 0 && into.width() == d_->width();
            const int fromX = sx0 + into.left() - to.left();
            // A picture known to be opaque everywhere (a text picture of stamps
            // over its ground) is copied without a look at its pixels.
            if (s.knownOpaque()) {
                QImage& dst = edgeToEdge ? d_->rowsToOverwrite(into.top(), into.bottom() + 1)
                                         : d_->rows(into.top(), into.bottom() + 1);
                if (dst.isNull()) return;  // no memory for the picture
                const uchar* const srcBits = src.constBits();
                uchar* const dstBits = dst.bits();
                const qsizetype srcPitch = src.bytesPerLine(), dstPitch = dst.bytesPerLine();
                for (int r = into.top(); r <= into.bottom(); ++r)
                    std::memcpy(reinterpret_cast<QRgb*>(dstBits + qsizetype(r) * dstPitch) + into.left(),
                                reinterpret_cast<const QRgb*>(srcBits + qsizetype(r - oy) * srcPitch) + fromX,
                                size_t(into.width()) * sizeof(QRgb));
                return;
            }
            int blendFrom = -1;  // first row of a run still to be blended
            auto blend = [&](int r0, int r1) {
                PainterOn p(d_->rows(r0, r1), false);
                p.p.drawImage(QRect(to.left(), r0, w, r1 - r0), src, QRect(sx0, r0 - oy, w, r1 - r0));
            };
            for (int r = into.top(); r <= into.bottom(); ++r) {
                const auto* from = reinterpret_cast<const QRgb*>(src.constScanLine(r - oy)) + fromX;
                if (!opaqueSpan(src, fromX, r - oy, into.width(), 1)) {
                    if (blendFrom < 0) blendFrom = r;
                    continue;
                }
                if (blendFrom >= 0) {
                    blend(blendFrom, r);
                    blendFrom = -1;
                }
                // A row copied over from edge to edge need not be filled first.
                QImage& dst = edgeToEdge ? d_->rowsToOverwrite(r, r + 1) : d_->rows(r, r + 1);
                if (dst.isNull()) return;  // no memory for the picture
                std::copy(from, from + into.width(), reinterpret_cast<QRgb*>(dst.scanLine(r)) + into.left());
            }
            if (blendFrom >= 0) blend(blendFrom, into.bottom() + 1);
            return;
        });
        if (staysOpaque) d_->keepOpaque();
        return;
    }
    // Only the rows read and written need their starting colour; smoothing
    // reaches a row beyond either edge, so two more on each side are made ready.
    auto band = [](double top, double bottom) {
        return std::pair<int, int>(int(std::clamp(std::floor(top) - 2, -1.0e9, 1.0e9)),
                                   int(std::clamp(std::ceil(bottom) + 2, -1.0e9, 1.0e9)));
    };
    const auto [sy0, sy1] = band(cy0, cy1);
    QImage copy;
    // An unsmoothed copy between two pictures at their own pixels fills only
    // the rows of the picture it reads (scaledByRuns).
    const bool byRuns = !AntiAlias && !scaledPixels(*d_) && pic.impl() != d_;
    const QImage* src = byRuns ? nullptr : &pic.impl()->deviceRows(sy0, sy1);  // counted in its pixels
    if (pic.impl() == d_) {
        copy = d_->img().copy();
        src = &copy;
    }
    QRectF from(cx0, cy0, cx1 - cx0, cy1 - cy0);
    // Qt spreads a scaled picture of more than about a hundred rows over its
    // pooled threads, waking them for every such copy (a seventh of a Code 128
    // drawing, whose text picture is drawn at half its size). The same copy
    // without smoothing clipped to bands of 64 rows stays on this thread: each
    // pixel is still fetched through the same transform and blended alike, so
    // the bytes are the same. A smoothed copy from half to the same size
    // (the previews halve their working pictures) is fetched pixel by pixel
    // the same way and goes in bands too, of 16 rows: its soft edges make up
    // to three spans a row. It is left whole at other scales.
    auto inBands = [&](QPainter& painter, int top, int bottom, const QRectF& to, int kBand = 64,
                       const QImage* image = nullptr, const QRectF* part = nullptr) {
        if (!image) image = src;
        if (!part) part = &from;
        if (bottom - top <= kBand) {
            painter.drawImage(to, *image, *part);
            return;
        }
        const int left = int(std::clamp(std::floor(std::min(to.left(), to.right())) - 2, -1.0e9, 1.0e9));
        const int right = int(std::clamp(std::ceil(std::max(to.left(), to.right())) + 2, -1.0e9, 1.0e9));
        for (int y = top; y < bottom; y += kBand) {
            painter.setClipRect(QRect(left, y, right - left + 1, std::min(kBand, bottom - y)));
            painter.drawImage(to, *image, *part);
        }
        painter.setClipping(false);
    };
    if (AntiAlias) {
        const QRectF to(dx0, dy0, dx1 - dx0, dy1 - dy0);
        const auto [ty0, ty1] = band(std::min(to.top(), to.bottom()), std::max(to.top(), to.bottom()));
        PainterOn p(d_->rows(ty0, ty1), AntiAlias);
        // A source pixel that is one device pixel of a scaled screen (a
        // working picture at twice the scale on a screen of twice the pixels)
        // is copied as it is: smoothed, an edge between two device pixels
        // would be spread over both.
        if (scaledPixels(*d_) && kx * d_->pixelRatio() == 1 && ky * d_->pixelRatio() == 1)
            p.p.setRenderHint(QPainter::SmoothPixmapTransform, false);
        const double ax = std::fabs(kx), ay = std::fabs(ky);
        // On a picture for a scaled screen a source pixel covers this many
        // device pixels across: only fewer than one are made by halving.
        const double across = kx * d_->pixelRatio();
        if (DarkestWins && across < 1) {
            // Smoothed drawing samples the picture between its pixels: halved,
            // it reads every other column, and a bar one pixel wide vanishes.
            // Each pixel of the smaller picture takes the darkest of the
            // columns it covers instead, as a printer's raster takes every
            // pixel a mark touches: no bar goes missing, and each keeps its
            // colour. The rows are left to the smoothed drawing, as before.
            const QRect aligned = from.toAlignedRect();
            // A picture already in the format is read where it lies.
            const bool direct = src->format() == QImage::Format_ARGB32 && src->rect().contains(aligned);
            const QImage part = direct ? QImage() : src->copy(aligned).convertToFormat(QImage::Format_ARGB32);
            const int partWidth = aligned.width(), partHeight = aligned.height();
            const double fx = std::min(across, 1.0);
            const int w = std::max(1, int(std::ceil(double(partWidth) * fx)));
            // The columns each display pixel covers are the same on every row.
            std::vector<std::pair<int, int>> columns(static_cast<size_t>(w));
            for (int i = 0; i < w; ++i) {
                const int x0 = std::min(partWidth - 1, int(std::floor(double(i) / fx)));
                columns[size_t(i)] = {x0, std::clamp(int(std::ceil(double(i + 1) / fx)), x0 + 1, partWidth)};
            }
            QImage darkest(w, partHeight, QImage::Format_ARGB32);
            const QRgb* inBefore = nullptr;
            for (int j = 0; j < partHeight; ++j) {
                const auto* in =
                    direct ? reinterpret_cast<const QRgb*>(src->constScanLine(aligned.top() + j)) + aligned.left()
                           : reinterpret_cast<const QRgb*>(part.constScanLine(j));
                auto* out = reinterpret_cast<QRgb*>(darkest.scanLine(j));
                // A row like the one above (the bars of a linear symbol) halves alike.
                if (inBefore && std::equal(in, in + partWidth, inBefore)) {
                    const auto* above = reinterpret_cast<const QRgb*>(darkest.constScanLine(j - 1));
                    std::copy(above, above + w, out);
                    continue;
                }
                inBefore = in;
                for (int i = 0; i < w; ++i) {
                    const auto [x0, x1] = columns[size_t(i)];
                    QRgb pick = in[x0];
                    // A see-through pixel shows what lies below: it is no ink.
                    auto greyOf = [](QRgb c) { return qAlpha(c) == 0 ? 256 : qGray(c); };
                    int least = -1;  // pick's, once a different pixel asks
                    for (int x = x0 + 1; x < x1; ++x) {
                        if (in[x] == pick) continue;  // the same pixel is no darker
                        if (least < 0) least = greyOf(pick);
                        const int grey = greyOf(in[x]);
                        if (grey < least) {
                            least = grey;
                            pick = in[x];
                        }
                    }
                    out[i] = pick;
                }
            }
            const QRectF within((from.left() - aligned.left()) * fx, from.top() - aligned.top(), from.width() * fx,
                                from.height());
            // Drawn across at its own width, so it goes in bands as a halved copy does.
            if (ay == 0.5 && ty1 - ty0 > 16 && !scaledPixels(*d_))
                halvedByRuns(p.p, d_->rows(ty0, ty1), ty0, ty1, to, darkest, within);
            else if (ay >= 0.5 && ay <= 1)
                inBands(p.p, ty0, ty1, to, 16, &darkest, &within);
            else
                p.p.drawImage(to, darkest, within);
        } else if (ax >= 0.5 && ax <= 1 && ay >= 0.5 && ay <= 1) {
            inBands(p.p, ty0, ty1, to, 16);
        } else {
            p.p.drawImage(to, *src, from);
        }
    } else {
        QRect to = snappedRect(dx0, dy0, dx1 - dx0, dy1 - dy0);
        if (to.isEmpty()) return;
        if (byRuns) {
            scaledByRuns(*d_, to, *pic.impl(), from);
            return;
        }
        PainterOn p(d_->rows(to.top(), to.bottom() + 1), AntiAlias);
        inBands(p.p, to.top(), to.bottom() + 1, QRectF(to));
    }
}

// ---- vector shapes ----

void Graphics::DrawObject(const Object2D& obj, double x, double y) {
    if (d_->isNull()) return;
    // A text, a bar or a group of them (a piece's glyphs; the display's add-on:
    // a band of bars and digits on a picture the size of the window) reaches
    // only the rows about its ink: the picture's other rows, still one colour
    // each, stay so. Four rows to spare either way take in the smoothing and
    // the ring of pixels a glyph's stamp is checked by. The box of a figure is
    // its outline's, as long to work out as to draw (the thousands of modules
    // of a large matrix symbol): such a shape makes every row ready.
    auto quickBox = [](const Object2D& o) {
        return o.kind() == Object2D::Kind::String || o.kind() == Object2D::Kind::Rect;
    };
    bool quick = quickBox(obj);
    if (obj.kind() == Object2D::Kind::Group) {
        const auto& items = static_cast<const Group2D&>(obj).Items();
        quick = items.size() <= 512 &&
                std::all_of(items.begin(), items.end(), [&](const Object2DPtr& i) { return !i || quickBox(*i); });
    }
    // Texts alone are drawn by stamps that mark the ground what they change
    // (a piece's glyphs, a label).
    auto isText = [](const Object2DPtr& o) { return o && o->kind() == Object2D::Kind::String; };
    const bool texts =
        obj.kind() == Object2D::Kind::String ||
        (obj.kind() == Object2D::Kind::Group && std::all_of(static_cast<const Group2D&>(obj).Items().begin(),
                                                            static_cast<const Group2D&>(obj).Items().end(), isText));
    QImage* img = nullptr;
    Picture::Impl::Ground* ground = nullptr;
    if (quick && !scaledPixels(*d_)) {
        const Rect2D b = reachOf(obj, x, y);
        const double spare = 4;
        if (std::isfinite(b.top) && std::isfinite(b.height) && b.height >= 0 && b.height < 1.0e6) {
            const int y0 = int(std::clamp(std::floor(b.top - spare), -1.0e9, 1.0e9)),
                      y1 = int(std::clamp(std::ceil(b.bottom() + spare), -1.0e9, 1.0e9));
            if (texts) {
                img = &d_->rowsForStamps(y0, y1);
                ground = &d_->stampGround();
            } else {
                img = &d_->rows(y0, y1);
            }
        }
    }
    PainterOn p(img ? *img : d_->img(), AntiAlias);
    p.p.translate(x, y);
    renderObject(p.p, obj, AntiAlias, ground);
}

void Graphics::DrawObject(const std::shared_ptr<Object2D>& obj, double x, double y) {
    if (obj) DrawObject(*obj, x, y);
}

}  // namespace fw
