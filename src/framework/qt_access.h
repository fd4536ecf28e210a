#pragma once
// The Qt side of pictures, text faces and vector shapes, for the framework's own
// use (views, export, the renderer). Code outside src/framework never includes it.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <string>
#include <vector>

#include "fonts.h"
#include "picture.h"
#include "shapes.h"

namespace fw {

struct Picture::Impl {
    int depth = 32;
    std::unique_ptr<Graphics> graphics;

    // The pixels are filled with the picture's starting colour a row at a time,
    // when a row is first drawn on or read. The program makes display- and
    // screen-sized pictures whose symbol covers a band of rows, and wipes them
    // whole before each drawing; filling (and so touching) every byte of them
    // up front is most of what a start costs. The size is known at once.

    // Every pixel, all rows filled.
    QImage& img() const { return rows(0, height()); }
    // The picture with at least rows y0 to y1 - 1 filled (clamped to the picture).
    QImage& rows(int y0, int y1) const {
        if (pendingRows == 0) return image;
        if (image.isNull()) {
            image = QImage(width_, height_, QImage::Format_ARGB32);
            if (image.isNull()) {   // no memory for it: a null picture, as before
                pendingRows = 0;
                rowDone.clear();
                return image;
            }
            image.setDotsPerMeterX(dotsPerMeter);
            image.setDotsPerMeterY(dotsPerMeter);
        }
        y0 = std::max(y0, 0);
        y1 = std::min(y1, height_);
        const QRgb v = fill.rgba();
        for (int y = y0; y < y1; ++y) {
            if (rowDone[size_t(y)]) continue;
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            std::fill(line, line + width_, v);
            rowDone[size_t(y)] = 1;
            --pendingRows;
        }
        if (pendingRows == 0) rowDone.clear();
        return image;
    }
    // A picture of this size whose pixels all start as `start`.
    void defer(int width, int height, const QColor& start, int dotsPerMeterValue) {
        image = QImage();
        width_ = width;
        height_ = height;
        dotsPerMeter = dotsPerMeterValue;
        startAgain(start);
    }
    // Every pixel becomes `colour` (opaque), filled as the rows are used again.
    void startAgain(const QColor& colour) {
        fill = colour;
        rowDone.assign(size_t(height_), 0);
        pendingRows = height_;
    }
    // The picture becomes a copy of these pixels.
    void set(const QImage& pixels) {
        image = pixels;
        width_ = image.width();
        height_ = image.height();
        rowDone.clear();
        pendingRows = 0;
    }
    int width() const { return pendingRows ? width_ : image.width(); }
    int height() const { return pendingRows ? height_ : image.height(); }
    bool isNull() const { return pendingRows == 0 && image.isNull(); }

private:
    mutable QImage image;     // always Format_ARGB32
    mutable std::vector<uint8_t> rowDone;   // per row: filled yet (empty once all are)
    mutable int pendingRows = 0;
    int width_ = 0, height_ = 0, dotsPerMeter = 0;
    QColor fill;
};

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
void renderObject(QPainter& painter, const Object2D& obj, bool antiAlias);

// The bounding rectangle of the pixels FillRect paints for a rectangle in device
// coordinates (empty when it paints none).
QRect snappedRect(double x, double y, double width, double height);

}  // namespace fw
