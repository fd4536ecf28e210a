#pragma once
// The Qt side of pictures, text faces and vector shapes, for the framework's own
// use (views, export, the renderer). Code outside src/framework never includes it.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fonts.h"
#include "picture.h"
#include "shapes.h"

namespace fw {

// Sets the pixels from `from` up to `to` to `colour`, and the words from
// `from` up to `to` to `value`: eight pixels (four words) a store where the
// processor has the wide stores.
void fillPixelsWide(QRgb* from, QRgb* to, QRgb colour);
void fillWords(uint64_t* from, uint64_t* to, uint64_t value);
inline void fillPixels(QRgb* from, QRgb* to, QRgb colour) {
    // A short span (a module's, a glyph's run) is set where it is.
    if (to - from < 32) {
        for (; from < to; ++from) *from = colour;
        return;
    }
    fillPixelsWide(from, to, colour);
}

// An allocator whose elements start unset where they are made without a
// value: a row of pixels or of row states made to be filled at once is not
// cleared first.
template <class T>
struct UnsetAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UnsetAllocator<U>;
    };
    UnsetAllocator() = default;
    template <class U>
    UnsetAllocator(const UnsetAllocator<U>&) noexcept {}
    template <class U>
    void construct(U* p) noexcept {
        ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
        ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
};
using PixelRow = std::vector<QRgb, UnsetAllocator<QRgb>>;
using WordRow = std::vector<uint64_t, UnsetAllocator<uint64_t>>;

// The vector holds n words of `value`.
inline void assignWords(WordRow& words, size_t n, uint64_t value) {
    words.resize(n);
    fillWords(words.data(), words.data() + n, value);
}

struct Picture::Impl {
    int depth = 32;
    std::unique_ptr<Graphics> graphics;

    // The pixels are kept as rows that are either filled or still waiting:
    // one colour each, or a row of pixels several rows share (the rows of a
    // band of bars), filled when first drawn on or read. The program makes
    // display- and screen-sized pictures whose symbol covers a band of rows
    // and wipes them whole before each drawing; touching every byte of them
    // up front was most of what a start cost. The size is known at once.

    // Every pixel, all rows filled.
    QImage& img() const { return ready(0, height(), true); }
    // The picture with at least rows y0 to y1 - 1 filled (clamped to the
    // picture). The rows are coordinates: on a picture for a scaled screen
    // they stand for the device rows they cover (the pending rows count those).
    QImage& rows(int y0, int y1) const { return ready(deviceRow(y0, false), deviceRow(y1, true), true); }
    // Device rows y0 to y1 - 1 filled, whatever the picture's ratio.
    QImage& deviceRows(int y0, int y1) const { return ready(y0, y1, true); }
    // The same for rows the caller is about to overwrite whole: they are not
    // filled with their colour first.
    QImage& rowsToOverwrite(int y0, int y1) const { return ready(deviceRow(y0, false), deviceRow(y1, true), false); }
    int deviceRow(int y, bool end) const {
        if (ratio_ == 1.0) return y;
        const double d = double(y) * ratio_;
        return int(std::clamp(end ? std::ceil(d) : std::floor(d), -1.0e9, 1.0e9));
    }
    // What a text's stamp may take for granted of the pixels it lands on, while
    // nothing but stamps has drawn since the whole picture became one colour:
    // every pixel is that colour but in the boxes marked. A stamp over a box
    // of its ground's colour is then laid down without a look at the box.
    struct Ground {
        bool valid = false;
        QRgb colour = 0;
        std::vector<QRect> marked;
        // Every pixel is opaque, but which colour any is is not known: the
        // ground holds for no box.
        bool anyColour = false;
        bool holds(const QRect& box, QRgb c) const {
            if (!valid || anyColour || c != colour) return false;
            return std::none_of(marked.begin(), marked.end(), [&](const QRect& m) { return m.intersects(box); });
        }
        void mark(const QRect& box) {
            if (!valid) return;
            // A few dozen glyphs at most; past that the ground is looked at again.
            if (marked.size() >= 256) valid = false;
            marked.push_back(box);
        }
    };
    // The ground, and the rows y0 to y1 - 1 filled (a picture at its own
    // pixels), for a text drawn by stamps that marks every box it changes.
    Ground& stampGround() const { return ground_; }
    QImage& rowsForStamps(int y0, int y1) const { return prepare(y0, y1, true); }
    // Device rows y0 to y1 - 1 filled for a reader, which changes no pixel:
    // the ground stays known.
    const QImage& rowsToRead(int y0, int y1) const { return prepare(y0, y1, true); }
    // Every pixel opaque: the whole picture was made one opaque colour and
    // nothing but stamps (opaque over an opaque ground) has drawn since.
    bool knownOpaque() const { return ground_.valid; }
    // Every pixel is opaque, though which colour any is is not known; every
    // other access forgets it as it forgets a ground. Opaque pixels laid
    // unsmoothed over opaque ones (a bar, a copy of an opaque picture) leave it so.
    void keepOpaque() const {
        ground_.valid = true;
        ground_.anyColour = true;
    }

    // Every other access may draw anything: the ground is no longer known.
    QImage& ready(int y0, int y1, bool fill) const {
        ground_.valid = false;
        return prepare(y0, y1, fill);
    }
    QImage& prepare(int y0, int y1, bool fill) const {
        if (pendingRows == 0) return image;
        if (image.isNull()) {
            image = QImage(width_, height_, QImage::Format_ARGB32);
            if (image.isNull()) {  // no memory for it: a null picture, as before
                pendingRows = 0;
                rowColour.clear();
                shared_.clear();
                freeShared_.clear();
                return image;
            }
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
            if (ratio_ != 1.0) image.setDevicePixelRatio(ratio_);
        }
        // Only rows between the first and the last still waiting can wait: a
        // bar's hundred rows filled long before are not looked at again.
        y0 = std::max(y0, pendingFrom);
        y1 = std::min(y1, pendingTo);
        if (y0 >= y1) return image;
        if (y0 == pendingFrom) pendingFrom = y1;
        if (y1 == pendingTo) pendingTo = std::max(y0, pendingFrom);
        // A row of the colour of the row filled just before is a copy of it.
        const QRgb* last = nullptr;
        uint64_t lastColour = kFilled;
        // The rows by their place in the pixels (one look whether they are
        // shared, where each row's own look was most of a short row's cost).
        uchar* bits = nullptr;
        const qsizetype pitch = image.bytesPerLine();
        for (int y = y0; y < y1; ++y) {
            const uint64_t state = rowColour[size_t(y)];
            if (state == kFilled) continue;
            if (!bits) bits = image.bits();
            auto* line = reinterpret_cast<QRgb*>(bits + qsizetype(y) * pitch);
            if (state & kShared) {
                const uint32_t id = uint32_t(state);
                if (fill) std::memcpy(line, shared_[id].pixels.data(), size_t(width_) * sizeof(QRgb));
                release(id);
                last = nullptr;
            } else if (fill) {
                if (last && state == lastColour) {
                    std::memcpy(line, last, size_t(width_) * sizeof(QRgb));
                } else {
                    fillPixels(line, line + width_, QRgb(state));
                    lastColour = state;
                }
                last = line;
            }
            rowColour[size_t(y)] = kFilled;
            --pendingRows;
        }
        if (pendingRows == 0) {
            rowColour.clear();
            shared_.clear();
            freeShared_.clear();
        }
        return image;
    }
    // Row y is not filled yet and all its pixels are colourOf(y).
    bool pendingRow(int y) const { return pendingRows > 0 && rowColour[size_t(y)] < kFilled; }
    QRgb colourOf(int y) const { return QRgb(rowColour[size_t(y)]); }
    // Row y is not filled yet: one colour (pendingRow) or shared pixels (sharedRow).
    bool waitingRow(int y) const { return pendingRows > 0 && rowColour[size_t(y)] != kFilled; }
    // The pixels row y still shares with other rows, or null (one colour or filled).
    const QRgb* sharedRow(int y) const {
        if (pendingRows == 0) return nullptr;
        const uint64_t state = rowColour[size_t(y)];
        return state != kFilled && (state & kShared) ? shared_[uint32_t(state)].pixels.data() : nullptr;
    }
    // What row y holds while it waits; two waiting rows of one state hold the
    // same pixels. kFilled for a filled row, whose pixels are the image's.
    uint64_t rowState(int y) const { return pendingRows > 0 ? rowColour[size_t(y)] : kFilled; }
    static constexpr uint64_t kFilledState() { return kFilled; }
    // The pixels of row y as they stand, filled or shared; null for a row of
    // one colour (colourOf).
    const QRgb* rowPixels(int y) const {
        const uint64_t state = rowState(y);
        if (state == kFilled) return reinterpret_cast<const QRgb*>(image.constScanLine(y));
        return (state & kShared) ? shared_[uint32_t(state)].pixels.data() : nullptr;
    }
    // A picture of this size whose pixels all start as `start`.
    void defer(int width, int height, const QColor& start, int dotsPerMeterValue) {
        image = QImage();
        ratio_ = 1.0;
        logicalWidth_ = logicalHeight_ = 0;
        width_ = width;
        height_ = height;
        dotsPerMeter = dotsPerMeterValue;
        assignWords(rowColour, size_t(height_), start.rgba());
        shared_.clear();
        freeShared_.clear();
        ground_ = Ground{start.alpha() == 255, start.rgba(), {}};
        pendingRows = height_;
        pendingFrom = 0;
        pendingTo = height_;
    }
    // Rows y0 to y1 - 1 (clamped; device rows) become wholly `colour`, filled when next used.
    void fillRows(int y0, int y1, QRgb colour) {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, height());
        if (y0 >= y1) return;
        // The whole picture (a display-sized picture wiped): every row at once.
        if (y0 == 0 && y1 == height()) {
            width_ = width();
            height_ = height();
            assignWords(rowColour, size_t(height_), colour);
            shared_.clear();
            freeShared_.clear();
            pendingRows = height_;
            pendingFrom = 0;
            pendingTo = height_;
            ground_ = qAlpha(colour) == 255 ? Ground{true, colour, {}} : Ground{};
            return;
        }
        if (pendingRows == 0) {
            assignWords(rowColour, size_t(height_), kFilled);
            pendingFrom = y0;
            pendingTo = y1;
        }
        for (int y = y0; y < y1; ++y) {
            const uint64_t state = rowColour[size_t(y)];
            if (state == kFilled)
                ++pendingRows;
            else if (state & kShared)
                release(uint32_t(state));
            rowColour[size_t(y)] = colour;
        }
        pendingFrom = std::min(pendingFrom, y0);
        pendingTo = std::max(pendingTo, y1);
        if (y0 == 0 && y1 == height() && qAlpha(colour) == 255)
            ground_ = Ground{true, colour, {}};
        else if (knownOpaque() && qAlpha(colour) == 255)
            keepOpaque();
        else
            ground_.valid = false;
    }
    // Columns x0 to x1 - 1 of rows y0 to y1 - 1 (clamped; a picture at its own
    // pixels) become the opaque `colour`. Rows still waiting, of one colour or
    // sharing their pixels, go on waiting, sharing one row of pixels with the
    // span filled in: a bar over a hundred rows of one colour is one row's
    // span, and the bars of a band share one row however many rows it has.
    void fillSpan(int y0, int y1, int x0, int x1, QRgb colour) {
        // An opaque colour over opaque pixels leaves them opaque.
        const bool staysOpaque = knownOpaque() && qAlpha(colour) == 255;
        fillSpanRows(y0, y1, x0, x1, colour);
        if (staysOpaque) keepOpaque();
    }
    void fillSpanRows(int y0, int y1, int x0, int x1, QRgb colour) {
        ground_.valid = false;
        y0 = std::max(y0, 0);
        y1 = std::min(y1, height());
        x0 = std::max(x0, 0);
        x1 = std::min(x1, width());
        if (y0 >= y1 || x0 >= x1) return;
        for (int y = y0; y < y1;) {
            const uint64_t state = rowState(y);
            // The rows sharing a row of pixels are those it was made for or
            // fewer: when they are all there and these, the row is changed
            // where it is, without a look at each of them (the next bar of a band).
            if (state != kFilled && (state & kShared)) {
                SharedPixels& s = shared_[uint32_t(state)];
                if (s.first == y && s.last == y1 - 1 && s.uses == y1 - y) {
                    fillPixels(s.pixels.data() + x0, s.pixels.data() + x1, colour);
                    return;
                }
            }
            int end = y + 1;
            // Pixels shared by every row they were made for: those rows are
            // the run, and no row past them shares them.
            if (state != kFilled && (state & kShared)) {
                const SharedPixels& s = shared_[uint32_t(state)];
                if (s.uses == s.last - s.first + 1 && y >= s.first && y <= s.last) end = std::min(y1, s.last + 1);
            }
            while (end < y1 && rowState(end) == state) ++end;
            if (state == kFilled || end - y == 1) {
                QImage& img = ready(y, end, true);
                if (img.isNull()) return;
                uchar* const bits = img.bits();
                const qsizetype pitch = img.bytesPerLine();
                for (int r = y; r < end; ++r) {
                    auto* line = reinterpret_cast<QRgb*>(bits + qsizetype(r) * pitch);
                    fillPixels(line + x0, line + x1, colour);
                }
            } else {
                uint32_t id = uint32_t(state);
                // Shared by these rows alone, the row is changed where it is.
                if (!(state & kShared) || shared_[id].uses != end - y) {
                    id = newShared(state);
                    for (int r = y; r < end; ++r) {
                        const uint64_t was = rowColour[size_t(r)];
                        if (was & kShared) release(uint32_t(was));
                        rowColour[size_t(r)] = kShared | id;
                    }
                    shared_[id].uses = end - y;
                    shared_[id].first = y;
                    shared_[id].last = end - 1;
                }
                PixelRow& pixels = shared_[id].pixels;
                fillPixels(pixels.data() + x0, pixels.data() + x1, colour);
            }
            y = end;
        }
    }
    // Rows y0 to y1 - 1 (clamped; a picture at its own pixels) go on waiting,
    // all holding the `width()` pixels of `pixels`: a copy of one row made for
    // them all, filled when next used.
    void shareRows(int y0, int y1, const QRgb* pixels) {
        y0 = std::max(y0, 0);
        y1 = std::min(y1, height());
        if (y0 >= y1) return;
        if (y1 - y0 == 1) {
            QImage& img = rowsToOverwrite(y0, y1);
            if (!img.isNull()) std::memcpy(img.scanLine(y0), pixels, size_t(width()) * sizeof(QRgb));
            return;
        }
        fillRows(y0, y1, 0);  // waiting, whatever they held
        const uint32_t id = newShared(0);
        std::memcpy(shared_[id].pixels.data(), pixels, size_t(width_) * sizeof(QRgb));
        for (int y = y0; y < y1; ++y) rowColour[size_t(y)] = kShared | id;
        shared_[id].uses = y1 - y0;
        shared_[id].first = y0;
        shared_[id].last = y1 - 1;
    }
    // The picture becomes a copy of these pixels; a picture for a scaled
    // screen keeps the size of its coordinates.
    void set(const QImage& pixels, int logicalWidth = 0, int logicalHeight = 0) {
        image = pixels;
        width_ = image.width();
        height_ = image.height();
        ratio_ = image.isNull() ? 1.0 : image.devicePixelRatio();
        logicalWidth_ = logicalWidth;
        logicalHeight_ = logicalHeight;
        rowColour.clear();
        shared_.clear();
        freeShared_.clear();
        ground_.valid = false;
        pendingRows = 0;
    }
    // A picture for a screen of `ratio` device pixels a pixel: width x height
    // in its coordinates, every device pixel `start`, its rows deferred as
    // any picture's (they count device rows).
    void forScreen(int width, int height, double ratio, const QColor& start, int dotsPerMeterValue) {
        defer(int(std::ceil(width * ratio)), int(std::ceil(height * ratio)), start, dotsPerMeterValue);
        ratio_ = ratio;
        logicalWidth_ = width;
        logicalHeight_ = height;
    }
    int width() const { return pendingRows ? width_ : image.width(); }
    int height() const { return pendingRows ? height_ : image.height(); }
    bool isNull() const { return pendingRows == 0 && image.isNull(); }
    // Device pixels per coordinate: above 1 for a picture made for a scaled screen.
    double pixelRatio() const { return ratio_; }
    // The size in coordinates (width() and height() count device pixels).
    int logicalWidth() const { return logicalWidth_ > 0 ? logicalWidth_ : width(); }
    int logicalHeight() const { return logicalHeight_ > 0 ? logicalHeight_ : height(); }

private:
    // A row's state while it is not filled: its colour (below 2^32), or kShared
    // with the number of the pixels it shares; kFilled once it is (no QRgb value).
    static constexpr uint64_t kFilled = uint64_t(1) << 32;
    static constexpr uint64_t kShared = uint64_t(1) << 33;
    struct SharedPixels {
        PixelRow pixels;           // width_ of them
        int uses = 0;              // the rows waiting with them
        int first = 0, last = -1;  // the rows they were made for: those waiting with them lie within
    };
    // A fresh row of shared pixels holding what a row in `state` holds; no row uses it yet.
    uint32_t newShared(uint64_t state) const {
        uint32_t id;
        if (!freeShared_.empty()) {
            id = freeShared_.back();
            freeShared_.pop_back();
        } else {
            id = uint32_t(shared_.size());
            shared_.emplace_back();
        }
        SharedPixels& s = shared_[id];
        if (state & kShared) {
            // Copied from a vector that may move as the list grows: by value first.
            PixelRow from = shared_[uint32_t(state)].pixels;
            s.pixels = std::move(from);
        } else {
            s.pixels.resize(size_t(width_));
            fillPixels(s.pixels.data(), s.pixels.data() + width_, QRgb(state));
        }
        s.uses = 0;
        return id;
    }
    void release(uint32_t id) const {
        if (--shared_[id].uses > 0) return;
        shared_[id].pixels = {};
        freeShared_.push_back(id);
    }
    mutable Ground ground_;
    mutable QImage image;       // always Format_ARGB32
    mutable WordRow rowColour;  // per row (empty once all are filled)
    mutable std::vector<SharedPixels> shared_;
    mutable std::vector<uint32_t> freeShared_;
    mutable int pendingRows = 0;
    // Every row still waiting lies in [pendingFrom, pendingTo) (meaningful
    // only while some row waits).
    mutable int pendingFrom = 0, pendingTo = 0;
    int width_ = 0, height_ = 0, dotsPerMeter = 0;
    int logicalWidth_ = 0, logicalHeight_ = 0;  // 0: the pixels' own size
    double ratio_ = 1.0;                        // device pixels per coordinate
};

// Calls f(y, end, pending, colour) for each run of rows y .. end - 1 of
// [y0, y1) (clamped to the picture) that are all filled (pending false) or all
// still one colour (pending true, that colour).
template <class F>
void forEachRowRun(const Picture::Impl& pic, int y0, int y1, F f) {
    y0 = std::max(y0, 0);
    y1 = std::min(y1, pic.height());
    for (int y = y0; y < y1;) {
        const bool pending = pic.pendingRow(y);
        const QRgb colour = pending ? pic.colourOf(y) : 0;
        int end = y + 1;
        while (end < y1 && pic.pendingRow(end) == pending && (!pending || pic.colourOf(end) == colour)) ++end;
        f(y, end, pending, colour);
        y = end;
    }
}

inline QImage& qimage(Picture& p) { return p.impl()->img(); }
inline const QImage& qimage(const Picture& p) { return p.impl()->img(); }
// A picture holding a copy of an image (converted to ARGB32).
std::shared_ptr<Picture> pictureFromImage(const QImage& image);

namespace text {

// Metrics of a face at a size (size in units of the drawing: points = pixels at 72 dpi).
struct Metrics {
    double ascent = 0, descent = 0, leading = 0;
};
Metrics metrics(const FaceInfo& face, double size);
double width(const FaceInfo& face, double size, const std::string& text);

// The outlines of a text with its baseline at y = 0 starting at x = 0, y growing
// downwards. `embolden` > 0: the face is not bold though bold was asked for; stroke
// the outline with a pen this wide (in the same units) as well as filling it.
struct Outline {
    QPainterPath path;
    double advance = 0;
    double embolden = 0;
};
Outline outline(const FaceInfo& face, double size, const std::string& text, bool underline = false);

// Fills (and emboldens) an outline in a colour with the painter's settings.
void paint(QPainter& painter, const Outline& o, const QColor& color);

}  // namespace text

// A QFont for widgets that show text in a program face (the mapped stand-in,
// registered with the font database first). Widgets only: drawing into pictures
// and shapes goes through fw::text so that it uses the face's file exactly.
QFont qfontFor(const std::string& face, double pointSize, bool bold = false, bool italic = false);

inline QColor toQColor(Color c) { return QColor(c.r, c.g, c.b, c.a); }
inline Color fromQColor(const QColor& c) { return Color(c.red(), c.green(), c.blue(), c.alpha()); }

// Draws a shape or group through the painter's current transform, with the
// shape's own placement applied. Axis-aligned rectangles snap to whole pixels by
// the rounding rule of Graphics::FillRect, so a group of bars draws the same
// pixels as FillRect; `antiAlias` false draws every other edge hard as well.
// With `ground` (the picture's, whose rows the painter paints into), a text
// drawn by stamps marks the boxes it changes, and anything else drawn makes
// the ground unknown.
void renderObject(QPainter& painter, const Object2D& obj, bool antiAlias, Picture::Impl::Ground* ground = nullptr);
// The pixels drawing obj at (x, y) can reach before smoothing: a text's ink
// with its strokes rather than its line box; a bar with its border. Empty (and
// no place) when it draws nothing.
Rect2D reachOf(const Object2D& obj, double x = 0, double y = 0);

// The bounding rectangle of the pixels FillRect paints for a rectangle in device
// coordinates (empty when it paints none).
QRect snappedRect(double x, double y, double width, double height);

// Every pixel of the w x h rectangle at (x, y) of img (inside it) is opaque:
// an opaque colour may then be painted through an RGB32 view of its memory,
// on the calling thread, with the bytes an ARGB32 painter gives.
bool opaqueSpan(const QImage& img, int x, int y, int w, int h);
// The rows 0 to y1 of img as RGB32, sharing its pixels (img stays its owner).
inline QImage opaqueView(QImage& img, int y1) {
    y1 = std::clamp(y1, 0, img.height());
    return QImage(img.bits(), img.width(), y1, img.bytesPerLine(), QImage::Format_RGB32);
}

// Every pixel of r (inside img) is `colour`.
bool allOf(const QImage& img, const QRect& r, QRgb colour);
// The pixel ring just outside `inner` (both inside img) is all `colour`.
bool ringOf(const QImage& img, const QRect& inner, QRgb colour);

}  // namespace fw
