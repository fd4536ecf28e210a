#pragma once
// Graphics: the drawing context of a picture, in the program's drawing model.
//
// Coordinates are pixels with the origin at the picture's top-left corner, y down.
// Rectangles may have fractional coordinates. Each edge of a filled rectangle is
// rounded to the nearest pixel boundary (halves go up: floor(v + 0.5)), and the
// pixels between the rounded edges are painted fully, without anti-aliasing. So a
// rectangle covers columns floor(x + 0.5) .. floor(x + w + 0.5) - 1, two rectangles
// that share an edge never overlap or leave a gap, and a bar's width in pixels is
// the same wherever it starts. A rectangle narrower than half a pixel may paint
// nothing; one with a negative width or height paints nothing.

#include <cstdint>
#include <memory>
#include <string>

#include "color.h"
#include "picture.h"

namespace fw {

class Object2D;

class Graphics {
public:
    // Made by Picture::graphics(); it stays with the picture's pixels when the
    // picture object is moved.
    explicit Graphics(Picture& owner);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    // --- settings, kept between uses ---
    Color ForeColor = colors::Black;
    double PenWidth = 1.0;  // DrawLine / DrawRect pen, pixels
    double PenHeight = 1.0;
    std::string TextFont = "Helvetica";  // a program face name, resolved through the face map
    float TextSize = 12.0f;              // points = pixels at 72 dpi; 0 means 12
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    // Off: bars, rectangles, lines, pictures scaled and texts are drawn with hard
    // edges, so widths are exact and colours pure. On: smoothed (screen previews).
    bool AntiAlias = false;
    // With AntiAlias: a picture drawn narrower gives each pixel the darkest of
    // the columns it covers, so an upright line one pixel wide still shows, in
    // its colour, where smoothing alone samples between the pixels and may
    // skip it. Off: sampled (the matrix previews, the text pictures).
    bool DarkestWins = false;

    int64_t Width() const;
    int64_t Height() const;

    // --- shapes in ForeColor ---
    void FillRect(double x, double y, double width, double height);
    // The outline of the rectangle, PenWidth wide on the left and right and
    // PenHeight high on the top and bottom, inside the rectangle.
    void DrawRect(double x, double y, double width, double height);
    void FillOval(double x, double y, double width, double height);
    void DrawOval(double x, double y, double width, double height);
    // A line drawn with a pen of PenWidth x PenHeight whose top-left corner follows
    // the line from (x1, y1) to (x2, y2): a horizontal line from x1 to x2 covers
    // x1 .. x2 + PenWidth and y1 .. y1 + PenHeight.
    void DrawLine(double x1, double y1, double x2, double y2);
    // Makes the area transparent.
    void ClearRect(double x, double y, double width, double height);

    // --- text ---
    // Draws text with its baseline at y, starting at x. wrapWidth <= 0: one line, no
    // wrapping. wrapWidth > 0 and condense false: wrapped at spaces into lines of at
    // most wrapWidth, each TextHeight below the previous. condense true: one line,
    // cut and ended with "…" where it would pass wrapWidth.
    void DrawString(const std::string& text, double x, double y, double wrapWidth = 0, bool condense = false);
    double StringWidth(const std::string& text) const;
    double TextAscent() const;
    double TextDescent() const;
    double TextHeight() const;  // ascent + descent + leading: the line pitch

    // --- pictures ---
    // Draws `pic` with its top-left corner at (x, y), at its own size.
    void DrawPicture(const Picture& pic, double x, double y);
    // Scaled into the destination rectangle.
    void DrawPicture(const Picture& pic, double x, double y, double destWidth, double destHeight);
    // The source rectangle (sx, sy, sw, sh) of `pic` scaled onto the destination
    // rectangle. Parts of the source rectangle beyond the picture draw nothing:
    // the destination keeps its pixels there (the scale stays destWidth / sw).
    void DrawPicture(const Picture& pic, double x, double y, double destWidth, double destHeight, double sx, double sy,
                     double sw, double sh);

    // --- vector shapes ---
    // Draws a shape or group with its origin at (x, y) of this picture.
    void DrawObject(const Object2D& obj, double x = 0, double y = 0);
    void DrawObject(const std::shared_ptr<Object2D>& obj, double x = 0, double y = 0);

private:
    Picture::Impl* d_;
};

}  // namespace fw
