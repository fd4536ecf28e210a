// Vector shapes: shared shapes in groups, placement, bounds, and drawing that
// agrees with the bitmap drawing pixel for pixel.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"

namespace {

using namespace fw;

const Color kRed{255, 0, 0};
const Color kWhite{255, 255, 255};
const Color kBlue{0, 0, 255};

int64_t differing(const Picture& a, const Picture& b) {
    int64_t n = 0;
    for (int64_t y = 0; y < a.Height(); ++y)
        for (int64_t x = 0; x < a.Width(); ++x)
            if (!(a.Pixel(x, y) == b.Pixel(x, y))) ++n;
    return n;
}

int64_t inked(const Picture& p) {
    int64_t n = 0;
    for (int64_t y = 0; y < p.Height(); ++y)
        for (int64_t x = 0; x < p.Width(); ++x)
            if (!(p.Pixel(x, y) == kWhite)) ++n;
    return n;
}

TEST(Shapes, GroupOfBarsDrawsTheSamePixelsAsFillRect) {
    // Bars given by left edge and width in picture pixels, drawn once with
    // FillRect and once as rectangle shapes (centre placed) in a group at scale
    // one half whose coordinates are doubled, offset by DrawObject.
    struct Bar {
        double x, w, top, h;
    };
    const Bar bars[] = {{3.3, 1.37, 2.0, 30.0},   {5.9, 2.74, 2.0, 30.0}, {10.1, 0.5, 2.25, 29.5},
                        {12.49, 4.02, 1.5, 31.0}, {20.0, 1.0, 2.0, 30.0}, {22.75, 3.5, 5.5, 10.25},
                        {30.2, 0.3, 2.0, 30.0}};
    const double ox = 0.4, oy = 0.6, scale = 0.5;
    Picture direct(40, 40, 32), vector(40, 40, 32);
    auto group = Group2D::create();
    group->Scale = scale;
    for (const auto& b : bars) {
        direct.graphics().ForeColor = kRed;
        direct.graphics().FillRect(ox + b.x, oy + b.top, b.w, b.h);
        auto r = RectShape::create();
        r->X = (b.x + b.w / 2) / scale;
        r->Y = (b.top + b.h / 2) / scale;
        r->Width = b.w / scale;
        r->Height = b.h / scale;
        r->FillColor = kRed;
        group->Append(r);
    }
    vector.graphics().DrawObject(group, ox, oy);
    EXPECT_GT(inked(direct), 0);
    EXPECT_EQ(differing(direct, vector), 0);
}

TEST(Shapes, QuarterTurnedBarsKeepExactPixels) {
    // A bar turned a quarter turn is still a bar: the same pixels as FillRect.
    for (double turn : {std::numbers::pi / 2, std::numbers::pi, 3 * std::numbers::pi / 2, 1.5707958}) {
        auto r = RectShape::create();
        r->Width = 6.6;
        r->Height = 2.2;
        r->X = 10.3;
        r->Y = 9.9;
        r->Rotation = turn;
        r->FillColor = kRed;
        Picture vector(20, 20, 32), direct(20, 20, 32);
        vector.graphics().DrawObject(r);
        direct.graphics().ForeColor = kRed;
        bool quarter = std::abs(std::sin(turn)) > 0.5;
        double w = quarter ? 2.2 : 6.6, h = quarter ? 6.6 : 2.2;
        direct.graphics().FillRect(10.3 - w / 2, 9.9 - h / 2, w, h);
        if (turn == 1.5707958) {
            // Not quite a quarter turn (the angle the text rotation uses): drawn
            // as a turned shape, within a pixel of the bar.
            EXPECT_LE(differing(direct, vector), 2 * 7 + 2 * 3);
        } else {
            EXPECT_EQ(differing(direct, vector), 0) << turn;
        }
    }
}

// A shape is drawn onto the rows about it alone: onto a picture whose rows
// still wait in their colours it draws what it draws onto the same picture
// with every row made ready first, smoothed or not, whatever reaches beyond
// its outline (a wide border, a turned text, a group's far members).
TEST(Shapes, AShapeDrawsTheSameOnRowsStillWaitingInTheirColours) {
    auto text = [](const char* t, double x, double y, double turn) {
        auto s = StringShape::create();
        s->Text = t;
        s->TextSize = 14;
        s->X = x;
        s->Y = y;
        s->Rotation = turn;
        s->FillColor = kRed;
        return s;
    };
    auto bordered = RectShape::create();
    bordered->X = 30;
    bordered->Y = 40;
    bordered->Width = 10;
    bordered->Height = 4;
    bordered->BorderWidth = 9;
    bordered->BorderColor = kBlue;
    auto figure = FigureShape::create();
    figure->AddLine(0, 0, 20, 6);
    figure->AddLine(20, 6, 4, 14);
    figure->X = 50;
    figure->Y = 20;
    figure->BorderWidth = 7;
    figure->FillColor = kRed;
    auto far = RectShape::create();
    far->X = 70;
    far->Y = 90;
    far->Width = 3;
    far->Height = 6;
    far->FillColor = kRed;
    auto group = Group2D::create();
    group->Append(bordered);
    group->Append(text("12345", 60, 75, 0));
    group->Append(far);
    auto withFigure = Group2D::create();
    withFigure->Append(text("12", 10, 20, 0));
    withFigure->Append(figure);
    // A border's mitred corners on a glyph's points reach out to its width.
    auto borderedText = text("VW", 20, 60, 0);
    borderedText->TextSize = 30;
    borderedText->BorderWidth = 6;
    borderedText->BorderColor = kBlue;
    // Ink far from the line box: a dash in a large size, a scaled underline.
    auto dash = text("-", 10, 75, 0);
    dash->TextSize = 90;
    auto underlined = text("gy", 30, 50, 0);
    underlined->Underline = true;
    underlined->Scale = 2.5;
    // No bold OCR-B: the glyphs are stroked as well as filled.
    auto emboldened = text("W8", 50, 95, 0);
    emboldened->TextFont = "Dellimar";
    emboldened->Bold = true;
    emboldened->TextSize = 40;
    const std::vector<std::pair<const char*, std::shared_ptr<Object2D>>> shapes = {
        {"a group", group},
        {"an emboldened text", emboldened},
        {"a turned text", text("Turn", 40, 45, 1.2)},
        {"a bordered bar", bordered},
        {"a group with a figure", withFigure},
        {"a bordered text", borderedText},
        {"a large dash", dash},
        {"a scaled underlined text", underlined}};
    for (const auto& [what, shape] : shapes)
        for (bool smooth : {false, true}) {
            SCOPED_TRACE(std::string(what) + (smooth ? ", smoothed" : ""));
            Picture waiting(100, 100, 32), ready(100, 100, 32);
            for (Picture* p : {&waiting, &ready}) {
                p->graphics().ForeColor = Color(200, 220, 240);
                p->graphics().FillRect(0, 30, 100, 40);
                p->graphics().AntiAlias = smooth;
            }
            for (int64_t y = 0; y < ready.Height(); ++y) ready.Pixel(0, y);  // reading a row makes it ready
            waiting.graphics().DrawObject(shape, 3.5, 2.25);
            ready.graphics().DrawObject(shape, 3.5, 2.25);
            EXPECT_EQ(differing(waiting, ready), 0);
        }
}

TEST(Shapes, OneShapeInTwoGroupsShowsItsChangesInBoth) {
    auto a = Group2D::create(), b = Group2D::create();
    auto r = RectShape::create();
    r->Width = 4;
    r->Height = 4;
    a->Append(r);
    b->Append(r);
    r->X = 10;
    EXPECT_DOUBLE_EQ(a->Item(0)->X, 10);
    EXPECT_DOUBLE_EQ(b->Item(0)->X, 10);
    EXPECT_DOUBLE_EQ(boundsOf(a).left, 8);
    EXPECT_DOUBLE_EQ(boundsOf(b).left, 8);
    a->Remove(r);
    EXPECT_EQ(a->Count(), 0);
    EXPECT_EQ(b->Count(), 1);
    EXPECT_THROW(a->Item(0), std::out_of_range);
    EXPECT_THROW(b->Remove(1), std::out_of_range);
    a->Append(nullptr);
    EXPECT_EQ(a->Count(), 0);
}

TEST(Shapes, PlacementScaleRotationAndBounds) {
    struct Case {
        const char* what;
        std::shared_ptr<Object2D> obj;
        Rect2D expect;
    };
    auto rect = RectShape::create();
    rect->Width = 10;
    rect->Height = 2;
    rect->X = 5;
    rect->Y = 5;
    auto turned = RectShape::create();
    turned->Width = 10;
    turned->Height = 2;
    turned->Rotation = std::numbers::pi / 2;
    auto bordered = RectShape::create();
    bordered->Width = 4;
    bordered->Height = 4;
    bordered->BorderWidth = 2;
    auto fig = FigureShape::create();
    fig->AddLine(0, 0, 1, 0);
    fig->AddLine(1, 0, 1, 1);
    fig->AddLine(1, 1, 0, 1);
    fig->X = 3;
    fig->Y = 4;
    fig->Scale = 2;
    auto grp = Group2D::create();
    auto inner = RectShape::create();
    inner->Width = 2;
    inner->Height = 2;
    inner->X = 4;
    grp->Append(inner);
    grp->Scale = 0.5;
    grp->X = 1;
    const Case cases[] = {
        {"rectangle by its centre", rect, {0, 4, 10, 2}},
        {"quarter turn", turned, {-1, -5, 2, 10}},
        {"border centred on the outline", bordered, {-3, -3, 6, 6}},
        {"figure scaled and placed", fig, {3, 4, 2, 2}},
        {"group scale applies to its items", grp, {2.5, -0.5, 1, 1}},
    };
    for (const auto& c : cases) {
        Rect2D b = boundsOf(c.obj);
        EXPECT_NEAR(b.left, c.expect.left, 1e-9) << c.what;
        EXPECT_NEAR(b.top, c.expect.top, 1e-9) << c.what;
        EXPECT_NEAR(b.width, c.expect.width, 1e-9) << c.what;
        EXPECT_NEAR(b.height, c.expect.height, 1e-9) << c.what;
    }
    EXPECT_TRUE(boundsOf(Group2D::create()).empty());
}

TEST(Shapes, FigureFillsItsClosedOutline) {
    // A 4 x 4 square of lines drawn at scale 2 from (2, 2): 8 x 8 pixels. With fill
    // 0 it is transparent; the module outline of the 2-D symbols is built this way.
    auto fig = FigureShape::create();
    fig->AddLine(0, 0, 4, 0);
    fig->AddLine(4, 0, 4, 4);
    fig->AddLine(4, 4, 0, 4);  // left open: filling closes it
    fig->Scale = 2;
    fig->X = 2;
    fig->Y = 2;
    fig->FillColor = kRed;
    Picture p(16, 16, 32);
    p.graphics().DrawObject(fig);
    EXPECT_EQ(inked(p), 64);
    EXPECT_EQ(p.Pixel(2, 2), kRed);
    EXPECT_EQ(p.Pixel(9, 9), kRed);
    EXPECT_EQ(p.Pixel(10, 10), kWhite);
    ASSERT_EQ(fig->Points().size(), 4u);

    fig->Fill = 0;
    Picture q(16, 16, 32);
    q.graphics().DrawObject(fig);
    EXPECT_EQ(inked(q), 0);
}

TEST(Shapes, StringShapeDrawsLikeDrawString) {
    // Left-aligned at the same baseline the text shape and DrawString paint the
    // same glyph outlines, so preview and bitmap texts agree.
    for (const char* face : {"Helvetica", "Dellimar", "Trevanor"}) {
        Picture a(120, 40, 32), b(120, 40, 32);
        a.graphics().TextFont = face;
        a.graphics().TextSize = 20;
        a.graphics().DrawString("5012345", 4, 30);
        auto s = StringShape::create();
        s->Text = "5012345";
        s->TextFont = face;
        s->TextSize = 20;
        s->HorizontalAlignment = StringShape::Align::Left;
        s->X = 4;
        s->Y = 30;
        b.graphics().DrawObject(s);
        EXPECT_GT(inked(a), 50) << face;
        EXPECT_EQ(differing(a, b), 0) << face;
    }
}

TEST(Shapes, StringShapeIsCentredOnXWithItsBaselineOnY) {
    auto s = StringShape::create();
    s->Text = "HH";
    s->TextFont = "Helvetica";
    s->TextSize = 20;
    s->X = 50;
    s->Y = 30;
    Picture p(100, 40, 32);
    double w = p.graphics().StringWidth("HH");
    p.graphics().TextSize = 20;
    w = p.graphics().StringWidth("HH");
    Rect2D b = boundsOf(s);
    EXPECT_NEAR(b.left + b.width / 2, 50, 0.5);
    EXPECT_NEAR(b.width, w, 0.5);
    EXPECT_LT(b.top, 30);
    EXPECT_GT(b.bottom(), 30);
    s->Fill = 0;  // hidden text shapes still have their place
    EXPECT_FALSE(boundsOf(s).empty());
    p.graphics().DrawObject(s);
    EXPECT_EQ(inked(p), 0);
}

// The ink alone: inside the line box for a parenthesis, whose glyph is
// narrower than its advance, and past it for an italic's last stroke; nothing
// for a blank.
TEST(Shapes, AStringsInkIsItsGlyphsWithoutTheLineBox) {
    StringShape s;
    s.TextFont = "Helvetica";
    s.TextSize = 40;
    s.HorizontalAlignment = StringShape::Align::Left;
    s.Text = "(";
    const Rect2D box = boundsOf(s), paren = inkOf(s);
    EXPECT_GT(paren.left, box.left + 1);
    EXPECT_LT(paren.right(), box.right() - 1);
    EXPECT_GT(paren.bottom(), 0) << "a parenthesis reaches below the baseline (y downward)";
    s.Text = "fff";
    s.Italic = true;
    Picture p(10, 10, 32);
    p.graphics().TextFont = "Helvetica";
    p.graphics().TextSize = 40;
    p.graphics().Italic = true;
    EXPECT_GT(inkOf(s).right(), p.graphics().StringWidth("fff"));
    s.Text = " ";
    EXPECT_TRUE(inkOf(s).empty());
}

TEST(Shapes, TranslucentFillAndBorder) {
    auto r = RectShape::create();
    r->Width = 10;
    r->Height = 10;
    r->X = 10;
    r->Y = 10;
    r->Fill = 0;
    r->BorderWidth = 2;
    r->BorderColor = kRed;
    Picture p(20, 20, 32);
    p.graphics().DrawObject(r);
    EXPECT_EQ(p.Pixel(10, 10), kWhite);  // inside stays clear
    EXPECT_EQ(p.Pixel(5, 10), kRed);     // on the outline
    r->Border = 0;
    Picture q(20, 20, 32);
    q.graphics().DrawObject(r);
    EXPECT_EQ(inked(q), 0);
}

TEST(Shapes, AGroupThatHoldsItselfStillDraws) {
    auto g = Group2D::create();
    auto r = RectShape::create();
    r->Width = 2;
    r->Height = 2;
    r->X = 2;
    r->Y = 2;
    g->Append(r);
    g->Append(g);  // a loop made by mistake must not hang or crash
    Picture p(8, 8, 32);
    p.graphics().DrawObject(g);
    EXPECT_GT(inked(p), 0);
    EXPECT_FALSE(boundsOf(g).empty());
    g->Clear();  // break the loop so the group can be freed
}

// ---- figures filled straight into the picture's rows ----

// A figure's corner points as one closed path, non-zero winding: Qt's own
// reference for a figure of straight lines.
QPainterPath outlinePath(const FigureShape& f) {
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    const auto pts = f.Points();
    path.moveTo(pts[0].x, pts[0].y);
    for (size_t k = 1; k < pts.size(); ++k) path.lineTo(pts[k].x, pts[k].y);
    path.closeSubpath();
    return path;
}

// What Qt's aliased path filling makes of a figure: the path as the framework
// builds it, filled through the same transform (the shape's placement after
// DrawObject's move). The reference the direct fill must match bit for bit.
QImage filledByQt(const FigureShape& f, double dx, double dy, int w, int h, QColor colour) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(QColor(255, 255, 255));
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);
    bool started = false;
    QPointF last;
    for (const auto& s : f.Segments()) {
        const QPointF from(s.from.x, s.from.y), to(s.to.x, s.to.y);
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
    path.closeSubpath();
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, false);
    QTransform parent;
    parent.translate(dx, dy);
    QTransform own;
    own.translate(f.X, f.Y);
    own.rotateRadians(f.Rotation);
    own.scale(f.Scale, f.Scale);
    p.setWorldTransform(own * parent);
    p.fillPath(path, colour);
    return img;
}

int64_t differingFromQt(const Picture& pic, const QImage& ref) {
    int64_t n = 0;
    for (int y = 0; y < ref.height(); ++y)
        for (int x = 0; x < ref.width(); ++x) {
            const QColor q = ref.pixelColor(x, y);
            const Color c = pic.Pixel(x, y);
            if (c.r != q.red() || c.g != q.green() || c.b != q.blue() || c.a != q.alpha()) ++n;
        }
    return n;
}

// The twelve-point outline of a 2-D symbol's module (the shape the makers
// build), its sides moved to h and l where edge and corner say they meet light.
std::shared_ptr<FigureShape> moduleFigure(int edge, int corner, float h, float l) {
    const bool eL = edge & 1, eR = edge & 2, eT = edge & 4, eB = edge & 8;
    const bool cTL = corner & 1, cTR = corner & 2, cBR = corner & 4, cBL = corner & 8;
    auto hi = [&](bool on) { return on ? h : 1.0f; };
    auto lo = [&](bool on) { return on ? l : 0.0f; };
    const float pts[12][2] = {{hi(cTR), hi(cTR)}, {hi(eR), hi(cTR)},  {hi(eR), lo(cBR)},  {hi(cBR), lo(cBR)},
                              {hi(cBR), lo(eB)},  {lo(cBL), lo(eB)},  {lo(cBL), lo(cBL)}, {lo(eL), lo(cBL)},
                              {lo(eL), hi(cTL)},  {lo(cTL), hi(cTL)}, {lo(cTL), hi(eT)},  {hi(cTR), hi(eT)}};
    auto f = FigureShape::create();
    for (int k = 0; k < 12; ++k) f->AddLine(pts[k][0], 1 - pts[k][1], pts[(k + 1) % 12][0], 1 - pts[(k + 1) % 12][1]);
    return f;
}

TEST(Shapes, AxisAlignedFiguresFillTheSamePixelsAsQtsPathFilling) {
    // Seeded, so a failure repeats. Scales and offsets include exact halves and
    // 1/128 steps, where the rounding to 1/64 pixel and the pixel-centre rule
    // decide; figures reach over every side of the picture.
    std::mt19937 rng(52);
    auto uniform = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rng); };
    auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    auto coordinate = [&](double a, double b) {
        switch (pick(3)) {
            case 0:
                return std::round(uniform(a, b) * 2) / 2;
            case 1:
                return std::round(uniform(a, b) * 128) / 128;
            default:
                return uniform(a, b);
        }
    };
    const QColor opaque(20, 40, 200), translucent(20, 40, 200, 128);
    int64_t mismatched = 0, cases = 0;
    for (int i = 0; i < 4000; ++i) {
        std::shared_ptr<FigureShape> f;
        const int kind = pick(10);
        if (kind < 6) {
            // Module outlines, shrunk (bar width reduction) or grown.
            const float a = float(coordinate(-0.4, 0.4));
            f = moduleFigure(pick(16), pick(16), 1 + a / 2, -a / 2);
        } else if (kind < 8) {
            // An outline that crosses itself: two overlapping squares as one
            // figure, the overlap counted twice (non-zero winding).
            f = FigureShape::create();
            f->AddLine(0, 0, 2, 0);
            f->AddLine(2, 0, 2, 2);
            f->AddLine(2, 2, 1, 2);
            f->AddLine(1, 2, 1, -1);
            f->AddLine(1, -1, 3, -1);
            f->AddLine(3, -1, 3, 1);
            f->AddLine(3, 1, 0, 1);
        } else if (kind == 8) {
            // Lines that do not join, and a slanted one (filled by Qt as before).
            f = FigureShape::create();
            f->AddLine(0, 0, 2, 0);
            f->AddLine(2, 1, 2, 2);
            f->AddLine(2, 2, 0, float(pick(2) ? 2.0 : 2.5));
        } else {
            f = FigureShape::create();
            f->AddLine(0, 0, 3, 0);
            f->AddCubic(3, 0, 4, 1, 4, 2, 3, 3);
            f->AddLine(3, 3, 0, 3);
        }
        f->Scale = pick(4) == 0 ? coordinate(0.5, 3) : coordinate(1, 12);
        f->X = coordinate(-10, 40);
        f->Y = coordinate(-10, 30);
        const QColor colour = pick(8) == 0 ? translucent : opaque;
        f->FillColor =
            Color{uint8_t(colour.red()), uint8_t(colour.green()), uint8_t(colour.blue()), uint8_t(colour.alpha())};
        f->Border = 0;
        const double dx = coordinate(0, 8), dy = coordinate(0, 8);
        Picture pic(41, 33, 32);
        pic.graphics().DrawObject(*f, dx, dy);
        const int64_t n = differingFromQt(pic, filledByQt(*f, dx, dy, 41, 33, colour));
        if (n != 0 && mismatched++ < 5)
            ADD_FAILURE() << "case " << i << " (kind " << kind << ", scale " << f->Scale << ", at " << f->X << ", "
                          << f->Y << " + " << dx << ", " << dy << "): " << n << " pixels differ";
        ++cases;
    }
    EXPECT_EQ(mismatched, 0) << "of " << cases << " figures";
}

TEST(Shapes, ModuleGridDrawnInAGroupMatchesQtAtEveryScale) {
    // A whole symbol's worth of module figures in one group over a background
    // rectangle, at the preview's doubled scale and at fractional ones: the
    // neighbours' shared edges must meet exactly as Qt's fills met.
    std::mt19937 rng(7);
    for (double scale : {1.0, 1.4173228, 2.8346457, 3.0, 0.75, 5.5}) {
        for (double a : {0.0, -0.16, 0.12}) {
            SCOPED_TRACE(::testing::Message() << "scale " << scale << ", adjustment " << a);
            auto grid = Group2D::create();
            auto back = RectShape::create();
            back->Width = 30 * scale;
            back->Height = 30 * scale;
            back->FillColor = kWhite;
            grid->Append(back);
            QImage ref(int(32 * scale) + 3, int(32 * scale) + 3, QImage::Format_ARGB32);
            ref.fill(QColor(255, 255, 255));
            std::vector<std::shared_ptr<FigureShape>> figures;
            for (int y = 0; y < 25; ++y)
                for (int x = 0; x < 25; ++x) {
                    if (rng() % 2) continue;
                    auto f = moduleFigure(int(rng() % 16), int(rng() % 16), float(1 + a / 2), float(-a / 2));
                    f->Scale = scale;
                    f->X = (x - 12.5) * scale;
                    f->Y = (y - 12.5) * scale;
                    f->FillColor = Color{0, 0, 0};
                    f->Border = 0;
                    auto g = Group2D::create();
                    g->Append(f);
                    grid->Append(g);
                    figures.push_back(f);
                }
            const double c = double(ref.width()) / 2;
            Picture pic(ref.width(), ref.height(), 32);
            pic.graphics().DrawObject(grid, c, c);
            // Qt's way: each figure's path on its own.
            for (const auto& f : figures) {
                const QImage one = filledByQt(*f, c, c, ref.width(), ref.height(), QColor(0, 0, 0));
                for (int y = 0; y < ref.height(); ++y)
                    for (int x = 0; x < ref.width(); ++x)
                        if (one.pixel(x, y) != qRgb(255, 255, 255)) ref.setPixel(x, y, one.pixel(x, y));
            }
            EXPECT_EQ(differingFromQt(pic, ref), 0);
        }
    }
}

TEST(Shapes, SmoothedFiguresAreLeftToQtsFilling) {
    // The direct fill is for hard edges only: a picture drawn smoothed keeps
    // Qt's soft module edges, however the groups around the figure are placed.
    auto f = moduleFigure(5, 9, 1.1f, -0.1f);
    f->Scale = 7.3;
    f->X = 3.3;
    f->Y = 2.6;
    f->FillColor = Color{0, 0, 0};
    f->Border = 0;
    auto g = Group2D::create();
    g->Scale = 2;
    g->X = 0.4;
    g->Append(f);
    Picture pic(41, 33, 32);
    pic.graphics().AntiAlias = true;
    pic.graphics().DrawObject(g, 2.5, 1.5);

    QImage ref(41, 33, QImage::Format_ARGB32);
    ref.fill(QColor(255, 255, 255));
    QPainter p(&ref);
    p.setRenderHint(QPainter::Antialiasing, true);
    const QPainterPath path = outlinePath(*f);
    QTransform own, group;
    own.translate(f->X, f->Y);
    own.scale(f->Scale, f->Scale);
    group.translate(g->X, g->Y);
    group.scale(g->Scale, g->Scale);
    p.setWorldTransform(own * group * QTransform::fromTranslate(2.5, 1.5));
    p.fillPath(path, QColor(0, 0, 0));
    p.end();
    EXPECT_EQ(differingFromQt(pic, ref), 0);
    int64_t grey = 0;
    for (int y = 0; y < 33; ++y)
        for (int x = 0; x < 41; ++x) {
            const Color c = pic.Pixel(x, y);
            if (c.r != 0 && c.r != 255) ++grey;
        }
    EXPECT_GT(grey, 10);
}

TEST(Shapes, FiguresInPlacedGroupsMatchQtsPlacementAndFilling) {
    // The groups' placements are carried down to the figures without Qt's
    // matrices where they only scale and move; the figures must land where
    // Qt's own product of the placements puts them, to the pixel, and a turned
    // group must still be drawn through Qt. Each case is a chain of groups,
    // outermost first, around a grid of module figures of mixed colours.
    struct Place {
        double x, y, scale, rotation;
    };
    const double pi = std::numbers::pi;
    const std::vector<std::vector<Place>> chains = {
        {{0.5, -3.25, 1, 0}},                                      // a move only
        {{1.3, 2.7, 2, 0}},                                        // the preview's doubling, moved
        {{0.25, 0, 2, 0}, {-1.5, 0.75, 1.4173228, 0}},             // nested scales and moves
        {{0, 0, 1, 0}, {3, -2, 1, 0}},                             // no placement, then a move
        {{0, 0, 0.5, 0}, {0.1, 0.2, 3, 0}, {0, 0, 1 + 1e-13, 0}},  // a scale within Qt's tolerance of none
        {{0, 0, 1 + 1e-13, 0}, {1e-13, 0, 1, 0}},                  // a move within it too
        {{2, 1, 1.5, pi / 2}},                                     // a quarter turn
        {{0, 0, 2, 0}, {0.5, 0.5, 1, 2 * pi}},                     // a whole turn, nested
        {{0, 0, 1, -0.0}, {1, 1, 2, 0}},                           // a turn of -0
        {{0, 0, 1.5, 0.3}},                                        // a slanting turn
    };
    const Color colours[] = {Color{0, 0, 0}, Color{20, 40, 200}, Color{200, 0, 0, 128}};
    std::mt19937 rng(12);
    for (size_t ci = 0; ci < chains.size(); ++ci) {
        SCOPED_TRACE(::testing::Message() << "chain " << ci);
        const int size = 97;
        const double c = 48.5, module = 2.8346457;
        std::vector<std::shared_ptr<Group2D>> groups;
        for (const Place& pl : chains[ci]) {
            auto g = Group2D::create();
            g->X = pl.x;
            g->Y = pl.y;
            g->Scale = pl.scale;
            g->Rotation = pl.rotation;
            if (!groups.empty()) groups.back()->Append(g);
            groups.push_back(g);
        }
        std::vector<std::shared_ptr<FigureShape>> figures;
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x) {
                if (rng() % 3 == 0) continue;
                auto f = moduleFigure(int(rng() % 16), int(rng() % 16), 1.06f, -0.06f);
                f->Scale = module;
                f->X = (x - 4.5) * module;
                f->Y = (y - 4.5) * module;
                f->FillColor = colours[rng() % 3];
                f->Border = 0;
                auto holder = Group2D::create();
                holder->Append(f);
                groups.back()->Append(holder);
                figures.push_back(f);
            }
        Picture pic(size, size, 32);
        pic.graphics().DrawObject(groups.front(), c, c);

        // Qt's way: the placements multiplied out by QTransform, each figure's
        // path filled through it, in drawing order.
        auto own = [](const Object2D& o) {
            QTransform t;
            t.translate(o.X, o.Y);
            t.rotateRadians(o.Rotation);
            t.scale(o.Scale, o.Scale);
            return t;
        };
        QTransform outer = QTransform::fromTranslate(c, c);
        for (const auto& g : groups) outer = own(*g) * outer;
        QImage ref(size, size, QImage::Format_ARGB32);
        ref.fill(QColor(255, 255, 255));
        QPainter p(&ref);
        p.setRenderHint(QPainter::Antialiasing, false);
        for (const auto& f : figures) {
            const QPainterPath path = outlinePath(*f);
            p.setWorldTransform(own(*f) * outer);
            p.fillPath(path, QColor(f->FillColor.r, f->FillColor.g, f->FillColor.b, f->FillColor.a));
        }
        p.end();
        EXPECT_EQ(differingFromQt(pic, ref), 0);
        EXPECT_GT(inked(pic), 200);
    }
}

TEST(Shapes, CopiesDrawAsTheGroupsTheyStandFor) {
    // A 2-D symbol's modules as copies of a few shared figures must draw what
    // the same figures draw in a group each at the copy's place: smoothed or
    // not, on an opaque or a transparent picture, placed by scales and moves
    // or turned; and take the same bounds.
    struct Place {
        double x, y, scale, rotation;
    };
    const std::vector<Place> outers = {
        {0, 0, 1, 0}, {1.3, 2.7, 2, 0}, {-0.4, 0.25, 0.75, 0}, {2, 1, 1.5, std::numbers::pi / 2}, {0, 0, 1.5, 0.3}};
    const double module = 2.8346457;
    std::mt19937 rng(21);
    std::vector<std::shared_ptr<FigureShape>> shared;
    const Color colours[] = {Color{0, 0, 0}, Color{20, 40, 200}, Color{200, 0, 0, 128}};
    for (int i = 0; i < 6; ++i) {
        auto f = moduleFigure(int(rng() % 16), int(rng() % 16), 1.06f, -0.06f);
        f->Scale = module;
        f->FillColor = colours[i % 3];
        f->Border = 0;
        shared.push_back(f);
    }
    // One curved figure: Qt fills it, copy or not.
    auto curved = FigureShape::create();
    curved->AddLine(0, 0, 1, 0);
    curved->AddCubic(1, 0, 1.2, 0.5, 0.8, 0.9, 0, 1);
    curved->Scale = module;
    curved->Border = 0;
    shared.push_back(curved);
    struct At {
        double x, y;
        size_t figure;
    };
    std::vector<At> places;
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            if (rng() % 3) places.push_back({(x - 5.5) * module, (y - 5.5) * module, size_t(rng() % shared.size())});

    for (size_t oi = 0; oi < outers.size(); ++oi)
        for (bool smooth : {false, true})
            for (bool transparent : {false, true}) {
                SCOPED_TRACE(::testing::Message() << "placement " << oi << (smooth ? ", smoothed" : "")
                                                  << (transparent ? ", transparent" : ""));
                auto asGroups = Group2D::create();
                auto asCopies = FigureCopies::create();
                // The same again with a figure of its own at every place: a
                // figure met once is mapped point by point, a shared one from
                // its outline read once; both must fill the same pixels.
                auto asOwn = Group2D::create();
                for (auto* g : {static_cast<Object2D*>(asGroups.get()), static_cast<Object2D*>(asCopies.get()),
                                static_cast<Object2D*>(asOwn.get())}) {
                    g->X = outers[oi].x;
                    g->Y = outers[oi].y;
                    g->Scale = outers[oi].scale;
                    g->Rotation = outers[oi].rotation;
                }
                for (const auto& f : shared) asCopies->AddFigure(f);
                for (const At& a : places) {
                    auto holder = Group2D::create();
                    holder->X = a.x;
                    holder->Y = a.y;
                    holder->Append(shared[a.figure]);
                    asGroups->Append(holder);
                    asCopies->Add(uint32_t(a.figure), a.x, a.y);
                    auto own = std::make_shared<FigureShape>(*shared[a.figure]);
                    auto ownHolder = Group2D::create();
                    ownHolder->X = a.x;
                    ownHolder->Y = a.y;
                    ownHolder->Append(own);
                    asOwn->Append(ownHolder);
                }
                auto draw = [&](const Object2DPtr& o) {
                    auto pic = transparent ? std::make_unique<Picture>(90, 90) : std::make_unique<Picture>(90, 90, 32);
                    pic->graphics().AntiAlias = smooth;
                    pic->graphics().DrawObject(o, 44.5, 45.25);
                    return pic;
                };
                const auto groupsDrawn = draw(asGroups), copiesDrawn = draw(asCopies), ownDrawn = draw(asOwn);
                EXPECT_EQ(differing(*groupsDrawn, *copiesDrawn), 0);
                EXPECT_EQ(differing(*ownDrawn, *copiesDrawn), 0) << "figures of their own";
                EXPECT_GT(inked(*copiesDrawn), 300);
                const Rect2D a = boundsOf(asGroups, 3, 4), b = boundsOf(asCopies, 3, 4);
                EXPECT_EQ(a.left, b.left);
                EXPECT_EQ(a.top, b.top);
                EXPECT_EQ(a.width, b.width);
                EXPECT_EQ(a.height, b.height);
            }
    auto copies = FigureCopies::create();
    EXPECT_THROW(copies->Add(0, 1, 1), std::out_of_range);
}

TEST(Shapes, CopiesOfTallBarsDrawAsTheGroupsTheyStandFor) {
    // A DataBar symbol's modules: bars many pixels tall, thin or wide,
    // notched at a corner (two bands of rows), in two colours taking turns
    // in runs, a curved figure among them, in two rows of bars of their own
    // heights; drawn over rows that already differ where the bars go (a
    // line across, a dot), on an opaque and a transparent picture, must give
    // the pixels of the same figures in a group each.
    auto bar = [](float w, float h, float notch) {
        auto f = FigureShape::create();
        const float pts[6][2] = {{0, 0}, {w, 0}, {w, h}, {notch, h}, {notch, h - notch}, {0, h - notch}};
        for (int k = 0; k < 6; ++k) f->AddLine(pts[k][0], pts[k][1], pts[(k + 1) % 6][0], pts[(k + 1) % 6][1]);
        f->Border = 0;
        return f;
    };
    std::vector<std::shared_ptr<FigureShape>> shared = {bar(1, 30, 0), bar(2.3f, 30, 0), bar(1.7f, 30, 0.6f),
                                                        bar(1, 30, 0), bar(1.4f, 11, 0)};
    shared[3]->FillColor = Color{20, 40, 200};
    auto curved = FigureShape::create();
    curved->AddLine(0, 0, 1, 0);
    curved->AddCubic(1, 0, 1.2f, 5, 0.8f, 9, 0, 10);
    curved->Border = 0;
    shared.push_back(curved);
    struct Place {
        double x, y, scale;
    };
    for (const Place outer : {Place{0, 0, 1}, Place{0.3, 0.7, 1}, Place{1.5, 2.25, 0.5}, Place{-3.1, 0.4, 1.75}})
        for (bool transparent : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "at " << outer.x << ", " << outer.y << " scale " << outer.scale
                                              << (transparent ? ", transparent" : ""));
            auto asGroups = Group2D::create();
            auto asCopies = FigureCopies::create();
            for (auto* g : {static_cast<Object2D*>(asGroups.get()), static_cast<Object2D*>(asCopies.get())}) {
                g->X = outer.x;
                g->Y = outer.y;
                g->Scale = outer.scale;
            }
            for (const auto& f : shared) asCopies->AddFigure(f);
            auto place = [&](size_t figure, double x, double y) {
                auto holder = Group2D::create();
                holder->X = x;
                holder->Y = y;
                holder->Append(shared[figure]);
                asGroups->Append(holder);
                asCopies->Add(uint32_t(figure), x, y);
            };
            for (int i = 0; i < 70; ++i) {
                const size_t figure = i == 40 ? 5 : (i / 9) % 2 ? 3 : size_t(i % 3);
                place(figure, 2 + i * 1.63, 4.5);
            }
            for (int i = 0; i < 50; ++i) place(4, 3.25 + i * 2.1, 40);
            auto draw = [&](const Object2DPtr& o) {
                auto pic = transparent ? std::make_unique<Picture>(130, 60) : std::make_unique<Picture>(130, 60, 32);
                pic->graphics().ForeColor = kRed;
                pic->graphics().FillRect(0, 12, 130, 1);
                pic->SetPixel(77, 20, kBlue);
                pic->SetPixel(5, 44, kBlue);
                pic->graphics().DrawObject(o, 0, 0);
                return pic;
            };
            const auto groupsDrawn = draw(asGroups), copiesDrawn = draw(asCopies);
            EXPECT_EQ(differing(*groupsDrawn, *copiesDrawn), 0);
            EXPECT_GT(inked(*copiesDrawn), 600);
        }
}

}  // namespace
