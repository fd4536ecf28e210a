#pragma once
// Vector shapes: the symbol as rectangles, figures and texts in groups.
//
// Shapes are shared objects (std::shared_ptr): one shape may sit in several groups
// at once, and a change of its properties shows in all of them.
//
// Placement: a shape's own coordinates are multiplied by its Scale, turned by its
// Rotation (radians, clockwise on the page since y grows downwards) about its own
// origin, then moved to (X, Y) in its parent's coordinates. A group does the same
// to everything it holds. The origin of a RectShape is its centre; of a FigureShape
// the (0, 0) of its points; of a StringShape the baseline, at the text's horizontal
// centre by default.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "color.h"

namespace fw {

class Object2D;
using Object2DPtr = std::shared_ptr<Object2D>;

struct Rect2D {
    double left = 0, top = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

class Object2D {
public:
    enum class Kind { Group, Rect, Figure, String, Copies };
    virtual ~Object2D() = default;
    virtual Kind kind() const = 0;

    double X = 0;
    double Y = 0;
    double Rotation = 0;  // radians
    double Scale = 1;
    double Fill = 100;  // fill opacity, 0 (none) to 100 (opaque)
    Color FillColor = colors::Black;
    double Border = 100;  // border opacity, 0 to 100
    Color BorderColor = colors::Black;
    double BorderWidth = 0;  // 0: no border; the border is centred on the outline

    // The area the shape covers in its parent's coordinates (including a border);
    // empty for an empty group or text.
    Rect2D Bounds() const;

protected:
    Object2D() = default;
};

class Group2D : public Object2D {
public:
    Kind kind() const override { return Kind::Group; }
    static std::shared_ptr<Group2D> create() { return std::make_shared<Group2D>(); }

    void Append(Object2DPtr obj);  // a null pointer is ignored
    void Insert(int64_t index, Object2DPtr obj);
    void Remove(int64_t index);           // out of range: std::out_of_range
    void Remove(const Object2DPtr& obj);  // every place it sits in this group; absent: nothing
    void Clear();
    int64_t Count() const { return int64_t(items_.size()); }
    Object2DPtr Item(int64_t index) const;  // 0-based; out of range: std::out_of_range
    const std::vector<Object2DPtr>& Items() const { return items_; }

private:
    std::vector<Object2DPtr> items_;
};

class RectShape : public Object2D {
public:
    Kind kind() const override { return Kind::Rect; }
    static std::shared_ptr<RectShape> create() { return std::make_shared<RectShape>(); }
    double Width = 0;
    double Height = 0;
};

struct Point2D {
    float x = 0, y = 0;
};

// A figure of straight lines (and curves). Its outline is the lines in order,
// each starting where the previous one ended (joined to a line's start by a
// straight edge when it does not); it is closed from the last point back to the
// first for filling, with the non-zero winding rule.
class FigureShape : public Object2D {
public:
    Kind kind() const override { return Kind::Figure; }
    static std::shared_ptr<FigureShape> create() { return std::make_shared<FigureShape>(); }

    struct Segment {
        enum class Type { Line, Cubic } type = Type::Line;
        Point2D from, to, c1, c2;  // c1, c2: control points of a cubic
    };
    void AddLine(float x1, float y1, float x2, float y2);
    void AddCubic(float x1, float y1, float cx1, float cy1, float cx2, float cy2, float x2, float y2);
    void Clear() { segments_.clear(); }
    // Room for n lines without growing (a figure whose size is known).
    void Reserve(size_t n) { segments_.reserve(n); }
    int64_t Count() const { return int64_t(segments_.size()); }
    const std::vector<Segment>& Segments() const { return segments_; }
    // The corner points of the outline in order (start of the first line, then the
    // end of each line).
    std::vector<Point2D> Points() const;

private:
    std::vector<Segment> segments_;
};

// Figures drawn at many places: the modules of a 2-D symbol, tens of
// thousands of copies of a few dozen figures. Each copy draws as a group at
// the copy's X and Y (scale 1, unturned) holding its figure would, in the
// order the copies were added; the object's own place, scale and turn apply to
// them all as a group's do. A copy costs its place and its figure's number,
// not a group of its own.
class FigureCopies : public Object2D {
public:
    Kind kind() const override { return Kind::Copies; }
    static std::shared_ptr<FigureCopies> create() { return std::make_shared<FigureCopies>(); }

    struct Copy {
        double X = 0, Y = 0;
        uint32_t figure = 0;  // the number AddFigure gave the copy's figure
    };
    // The figure's number for Add: the figures are numbered from 0 as they are added.
    uint32_t AddFigure(std::shared_ptr<FigureShape> figure);
    // A copy of figure number `figure` at (x, y); a number no figure has is
    // refused (std::out_of_range).
    void Add(uint32_t figure, double x, double y);
    // No figures, no copies; the room stays for the next ones.
    void Clear();
    void Reserve(size_t copies) { copies_.reserve(copies); }
    int64_t Count() const { return int64_t(copies_.size()); }
    const std::vector<std::shared_ptr<FigureShape>>& Figures() const { return figures_; }
    const std::vector<Copy>& Copies() const { return copies_; }

private:
    std::vector<std::shared_ptr<FigureShape>> figures_;
    std::vector<Copy> copies_;
};

class StringShape : public Object2D {
public:
    Kind kind() const override { return Kind::String; }
    static std::shared_ptr<StringShape> create() { return std::make_shared<StringShape>(); }

    enum class Align { Left, Center, Right };
    std::string Text;
    std::string TextFont = "Helvetica";  // program face name, resolved through the face map
    double TextSize = 12;                // points (units of the shape's coordinates)
    bool Bold = false;
    bool Italic = false;
    bool Underline = false;
    Align HorizontalAlignment = Align::Center;  // where X sits on the text; Y is the baseline
};

// The bounds of a shape or group as drawn at (x, y) (the group's own X, Y, Scale
// and Rotation apply as well).
Rect2D boundsOf(const Object2D& obj, double x = 0, double y = 0);
inline Rect2D boundsOf(const Object2DPtr& obj, double x = 0, double y = 0) {
    return obj ? boundsOf(*obj, x, y) : Rect2D{};
}

// The ink of a text alone, its glyphs' outlines without the line box, in the
// shape's own coordinates (X, Y, Scale and Rotation not applied); empty when
// nothing is inked.
Rect2D inkOf(const StringShape& text);

}  // namespace fw
