#pragma once
// The Qt side of pictures, text faces and vector shapes, for the framework's own
// use (views, export, the renderer). Code outside src/framework never includes it.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <string>

#include "fonts.h"
#include "picture.h"
#include "shapes.h"

namespace fw {

struct Picture::Impl {
    QImage image;             // always Format_ARGB32
    int depth = 32;
    std::unique_ptr<Graphics> graphics;
};

inline QImage& qimage(Picture& p) { return p.impl()->image; }
inline const QImage& qimage(const Picture& p) { return p.impl()->image; }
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
