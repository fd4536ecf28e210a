// Pictures and their graphics: exact pixels for bars, pictures drawn from source
// rectangles, text measured from the mapped faces.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/qt_access.h"
#include "framework/shapes.h"
#include "support/decode_check.h"

namespace {

using fw::Color;
using fw::FigureShape;
using fw::Object2DPtr;
using fw::Picture;
using fw::StringShape;

const Color kRed{255, 0, 0};
const Color kBlue{0, 0, 255};
const Color kWhite{255, 255, 255};

struct Box {
    int64_t left = -1, top = -1, right = -1, bottom = -1;  // inclusive; -1: nothing
    int64_t count = 0;
    bool operator==(const Box&) const = default;
};

// The pixels of a picture that are not `ground`.
Box inkBox(const Picture& p, Color ground = kWhite) {
    Box b;
    for (int64_t y = 0; y < p.Height(); ++y)
        for (int64_t x = 0; x < p.Width(); ++x) {
            if (p.Pixel(x, y) == ground) continue;
            if (b.count++ == 0) b = {x, y, x, y, 1};
            b.left = std::min(b.left, x);
            b.top = std::min(b.top, y);
            b.right = std::max(b.right, x);
            b.bottom = std::max(b.bottom, y);
        }
    return b;
}

bool sameImage(const Picture& a, const Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int64_t y = 0; y < a.Height(); ++y)
        for (int64_t x = 0; x < a.Width(); ++x)
            if (!(a.Pixel(x, y) == b.Pixel(x, y))) return false;
    return true;
}

TEST(Picture, StartsWhiteWithDepthAndTransparentWithout) {
    Picture blank(3, 2, 32);
    EXPECT_EQ(blank.Width(), 3);
    EXPECT_EQ(blank.Height(), 2);
    EXPECT_EQ(blank.Pixel(2, 1), kWhite);
    Picture clear(3, 2);
    EXPECT_EQ(clear.Pixel(0, 0).a, 0);
    // Outside the picture: nothing read, nothing written, no crash.
    blank.SetPixel(5, 5, kRed);
    EXPECT_EQ(blank.Pixel(-1, 0).a, 0);
    Picture none(0, 10, 32);
    EXPECT_TRUE(none.isNull());
    none.graphics().FillRect(0, 0, 5, 5);  // harmless
}

TEST(Picture, MovedPictureDrawsIntoItsOwnPixels) {
    Picture a(4, 4, 32);
    a.graphics().ForeColor = kRed;
    Picture b = std::move(a);
    b.graphics().FillRect(0, 0, 1, 1);
    EXPECT_EQ(b.Pixel(0, 0), kRed);  // the colour set before the move is kept too
    auto c = b.Clone();
    c->graphics().FillRect(1, 1, 1, 1);
    EXPECT_EQ(b.Pixel(1, 1), kWhite);  // a clone is a copy, not the same pixels
}

// A clone shares its original's pixels until one of them is drawn on: what
// is drawn on either, by any path, stays its own.
TEST(Picture, ACloneAndItsOriginalKeepTheirOwnPixels) {
    auto figure = FigureShape::create();
    figure->AddLine(0, 0, 3, 0);
    figure->AddLine(3, 0, 3, 3);
    figure->AddLine(3, 3, 0, 3);
    figure->Border = 0;
    figure->FillColor = kRed;
    // By a fill, one pixel, and a figure filled straight into the rows.
    const auto draw = [&](Picture& p, int how) {
        p.graphics().ForeColor = kRed;
        if (how == 0) p.graphics().FillRect(1, 1, 2, 2);
        if (how == 1) p.SetPixel(1, 1, kRed);
        if (how == 2) p.graphics().DrawObject(Object2DPtr(figure), 0, 0);
    };
    for (int how = 0; how < 3; ++how)
        for (const bool onClone : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "drawing " << how << (onClone ? " on the clone" : " on the original"));
            Picture original(6, 6, 32);
            original.SetPixel(5, 5, kRed);
            const auto clone = original.Clone();
            Picture& drawn = onClone ? *clone : original;
            const Picture& kept = onClone ? original : *clone;
            draw(drawn, how);
            EXPECT_EQ(drawn.Pixel(1, 1), kRed);
            EXPECT_EQ(kept.Pixel(1, 1), kWhite);
            EXPECT_EQ(kept.Pixel(5, 5), kRed);
        }
}

// The preview reads whole pictures at once: every pixel as Pixel gives it, a
// half-transparent one included, rows from the top, rows that repeat the one
// above and rows that come back after another among them.
TEST(Picture, RGBBytesAreThePixelsRowByRow) {
    for (const bool opaque : {true, false}) {
        SCOPED_TRACE(opaque);
        Picture p = opaque ? Picture(5, 6, 32) : Picture(5, 6);
        for (const int64_t y : {0, 1, 2, 4}) p.SetPixel(4, y, kRed);
        p.SetPixel(0, 5, Color(10, 200, 30, 128));
        const std::vector<uint8_t> bytes = p.RGBBytes();
        ASSERT_EQ(bytes.size(), 5u * 6u * 3u);
        for (int64_t y = 0; y < 6; ++y)
            for (int64_t x = 0; x < 5; ++x) {
                const Color c = p.Pixel(x, y);
                const size_t i = size_t(3 * (y * 5 + x));
                EXPECT_EQ(bytes[i], c.r) << x << "," << y;
                EXPECT_EQ(bytes[i + 1], c.g) << x << "," << y;
                EXPECT_EQ(bytes[i + 2], c.b) << x << "," << y;
            }
    }
    EXPECT_TRUE(Picture(0, 4, 32).RGBBytes().empty());
}

// Pixels are taken four or eight at a time where they can be: every width, its last
// few pixels among them, gives each pixel's own bytes.
TEST(Picture, RGBBytesOfEveryWidthAreEachPixelsOwn) {
    for (int64_t w = 1; w <= 40; ++w) {
        SCOPED_TRACE(w);
        Picture p(w, 2, 32);
        for (int64_t y = 0; y < 2; ++y)
            for (int64_t x = 0; x < w; ++x)
                p.SetPixel(x, y, Color(uint8_t(17 * x + 1), uint8_t(50 * y + x), uint8_t(250 - 9 * x), 255));
        const std::string text = p.RGBText(w, 2);
        ASSERT_EQ(text.size(), size_t(6 * w));
        for (int64_t y = 0; y < 2; ++y)
            for (int64_t x = 0; x < w; ++x) {
                const size_t i = size_t(3 * (y * w + x));
                EXPECT_EQ(uint8_t(text[i]), uint8_t(17 * x + 1)) << x << "," << y;
                EXPECT_EQ(uint8_t(text[i + 1]), uint8_t(50 * y + x)) << x << "," << y;
                EXPECT_EQ(uint8_t(text[i + 2]), uint8_t(250 - 9 * x)) << x << "," << y;
            }
    }
}

TEST(Graphics, FractionalRectanglesLandOnExactPixels) {
    struct Case {
        double x, y, w, h;
        Box expect;
    };
    const Case cases[] = {
        {0, 0, 1, 1, {0, 0, 0, 0, 1}},
        {2.4, 1, 1.2, 1, {2, 1, 3, 1, 2}},      // edges 2.4 -> 2, 3.6 -> 4
        {2.5, 1, 1, 1, {3, 1, 3, 1, 1}},        // a half goes up on both edges
        {1.49, 0, 0.02, 2, {1, 0, 1, 1, 2}},    // 1.49 -> 1, 1.51 -> 2: one column
        {2.2, 0, 0.2, 3, {}},                   // narrower than half a pixel, inside one: nothing
        {3, 3, -2, 2, {}},                      // negative width: nothing
        {-3.2, -3.2, 5, 5, {0, 0, 1, 1, 4}},    // clipped at the picture's corner
        {8.6, 8.6, 5, 5, {9, 9, 9, 9, 1}},      // clipped at the far corner
        {0.5, 0.5, 0.5, 0.5, {1, 1, 0, 0, 0}},  // 0.5 -> 1, 1.0 -> 1: empty
    };
    for (const auto& c : cases) {
        Picture p(10, 10, 32);
        p.graphics().ForeColor = kRed;
        p.graphics().FillRect(c.x, c.y, c.w, c.h);
        Box want = c.expect.count ? c.expect : Box{};
        EXPECT_EQ(inkBox(p), want) << "rect " << c.x << "," << c.y << " " << c.w << "x" << c.h;
    }
}

TEST(Graphics, AbuttingBarsNeitherOverlapNorLeaveGaps) {
    // Bars 1.37 wide, alternately red and blue, from x = 0.3: every pixel column
    // from the first bar's start to the last one's end is painted once, and each
    // bar is 1 or 2 pixels wide as its rounded edges say.
    Picture p(60, 4, 32);
    auto& g = p.graphics();
    double x = 0.3, w = 1.37;
    for (int i = 0; i < 40; ++i) {
        g.ForeColor = (i % 2) ? kBlue : kRed;
        g.FillRect(x + i * w, 0, w, 4);
    }
    int64_t first = int64_t(std::floor(x + 0.5)), last = int64_t(std::floor(x + 40 * w + 0.5)) - 1;
    for (int64_t c = 0; c < 60; ++c) {
        bool inside = c >= first && c <= last;
        EXPECT_EQ(p.Pixel(c, 2) == kWhite, !inside) << "column " << c;
    }
    for (int i = 0; i < 40; ++i) {
        int64_t l = int64_t(std::floor(x + i * w + 0.5)), r = int64_t(std::floor(x + (i + 1) * w + 0.5));
        for (int64_t c = l; c < r; ++c) EXPECT_EQ(p.Pixel(c, 0), (i % 2) ? kBlue : kRed) << "bar " << i;
    }
}

TEST(Graphics, LinesAndFramesUseThePenSize) {
    Picture p(20, 20, 32);
    auto& g = p.graphics();
    g.ForeColor = kRed;
    g.PenWidth = 2;
    g.PenHeight = 3;
    g.DrawLine(2, 3, 8, 3);  // horizontal: the pen swept from x 2 to 8
    EXPECT_EQ(inkBox(p), (Box{2, 3, 9, 5, 8 * 3}));

    Picture q(20, 20, 32);
    q.graphics().ForeColor = kBlue;
    q.graphics().DrawRect(2, 2, 10, 6);  // 1-pixel frame inside the rectangle
    EXPECT_EQ(inkBox(q), (Box{2, 2, 11, 7, 10 * 2 + 4 * 2}));
    EXPECT_EQ(q.Pixel(5, 5), kWhite);

    Picture d(20, 20, 32);
    d.graphics().DrawLine(0, 0, 10, 10);  // slanted: covers both ends
    EXPECT_NE(d.Pixel(0, 0), kWhite);
    EXPECT_NE(d.Pixel(10, 10), kWhite);
    EXPECT_EQ(d.Pixel(10, 0), kWhite);
}

TEST(Graphics, DrawPictureScalesSourceOntoDestination) {
    Picture src(2, 2, 32);
    src.SetPixel(0, 0, kRed);
    src.SetPixel(1, 1, kBlue);
    Picture dst(8, 8, 32);
    dst.graphics().DrawPicture(src, 2, 2, 4, 4, 0, 0, 2, 2);
    for (int64_t y = 0; y < 8; ++y)
        for (int64_t x = 0; x < 8; ++x) {
            Color want = kWhite;
            if (x >= 2 && x < 4 && y >= 2 && y < 4) want = kRed;
            if (x >= 4 && x < 6 && y >= 4 && y < 6) want = kBlue;
            EXPECT_EQ(dst.Pixel(x, y), want) << x << "," << y;
        }
}

// A display halves a picture drawn at twice its scale: each bar one pixel wide
// shows, in its own colour, whichever column of a pair it stands in, and the
// spaces between stay as they were.
TEST(Graphics, APictureHalvedWithDarkestWinsKeepsEveryThinBar) {
    Picture src(20, 8, 32);
    src.graphics().ForeColor = kRed;
    for (int x : {3, 8, 13, 18}) src.graphics().FillRect(x, 0, 1, 8);
    Picture dst(10, 4, 32);
    fw::Graphics& g = dst.graphics();
    g.AntiAlias = true;
    g.DarkestWins = true;
    g.DrawPicture(src, 0, 0, 10, 4, 0, 0, 20, 8);
    for (int64_t y = 0; y < 4; ++y)
        for (int64_t x = 0; x < 10; ++x) {
            const bool bar = x == 1 || x == 4 || x == 6 || x == 9;
            EXPECT_EQ(dst.Pixel(x, y), bar ? kRed : kWhite) << x << "," << y;
        }
}

// Most rows of a display's working picture repeat (the bars of a linear
// symbol). Halved with DarkestWins, each comes out as Qt's own smoothed copy
// makes it: over a ground whose rows differ and repeat in turn, at a place
// between pixels, see-through and half-covered pixels among them. The columns
// go in equal pairs, so the darkest of each pair is the pair's colour.
TEST(Graphics, AHalvedPictureOfRepeatedRowsIsQtsSmoothedCopyOfIt) {
    std::mt19937 rng(11);
    const int W = 96, H = 150;
    auto colour = [&] {
        const int alpha[] = {255, 255, 255, 0, 128};
        return qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256), alpha[rng() % 5]);
    };
    Picture src(W, H, 32);
    QImage& s = src.impl()->img();
    std::vector<QRgb> row(static_cast<size_t>(W));
    for (int y = 0; y < H; ++y) {
        // Runs of a repeated row, with single rows between them.
        if (y % 37 == 0 || y % 37 == 20 || y % 11 == 5)
            for (int x = 0; x < W; x += 2) row[size_t(x)] = row[size_t(x + 1)] = colour();
        std::copy(row.begin(), row.end(), reinterpret_cast<QRgb*>(s.scanLine(y)));
    }
    QImage half(W / 2, H, QImage::Format_ARGB32);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W / 2; ++x) half.setPixel(x, y, s.pixel(2 * x, y));
    for (const QPointF at : {QPointF(4, 3), QPointF(3.5, 2.25), QPointF(0, 0)}) {
        SCOPED_TRACE(std::to_string(at.x()) + "," + std::to_string(at.y()));
        Picture dst(W / 2 + 10, H / 2 + 10, 32);
        QImage& d = dst.impl()->img();
        for (int y = 0; y < d.height(); ++y) {
            const QRgb ground = y < 30 ? qRgb(255, 255, 255) : (y / 9) % 2 ? qRgb(200, 10, 10) : qRgb(10, 10, 200);
            std::fill_n(reinterpret_cast<QRgb*>(d.scanLine(y)), d.width(), ground);
        }
        QImage want = d.copy();
        {
            QPainter p(&want);
            p.setRenderHint(QPainter::Antialiasing, true);
            p.setRenderHint(QPainter::SmoothPixmapTransform, true);
            p.drawImage(QRectF(at.x(), at.y(), W / 2, H / 2), half, QRectF(0, 0, W / 2, H));
        }
        fw::Graphics& g = dst.graphics();
        g.AntiAlias = true;
        g.DarkestWins = true;
        g.DrawPicture(src, at.x(), at.y(), W / 2, H / 2, 0, 0, W, H);
        const QImage& got = dst.impl()->img();
        int differ = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) differ += got.pixel(x, y) != want.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}

// Scaled without smoothing (the makers halve their working pictures into the
// display and the surface), a picture whose rows repeat comes out as Qt's own
// copy makes it: at scales that halve, shrink by an odd ratio or enlarge, from
// a part starting between pixels, over rows still waiting in one colour and
// rows already drawn, see-through and half-covered pixels among them.
// Rows see-through in part go to Qt's own copy; wholly opaque ones are taken
// pixel by pixel, a row like the one taken before copied from it.
class UnsmoothedScaledCopy : public ::testing::TestWithParam<bool> {};

TEST_P(UnsmoothedScaledCopy, OfRepeatedRowsIsQtsCopyOfIt) {
    std::mt19937 rng(5);
    const int W = 96, H = 150;
    const bool opaque = GetParam();
    auto colour = [&] {
        const int alpha[] = {255, 255, 255, 0, 128};
        return qRgba(int(rng() % 256), int(rng() % 256), int(rng() % 256), opaque ? 255 : alpha[rng() % 5]);
    };
    Picture src(W, H, 32);
    QImage& s = src.impl()->img();
    std::vector<QRgb> row(static_cast<size_t>(W));
    for (int y = 0; y < H; ++y) {
        if (y % 37 == 0 || y % 37 == 20 || y % 11 == 5 || y == 1)
            for (QRgb& c : row) c = colour();
        std::copy(row.begin(), row.end(), reinterpret_cast<QRgb*>(s.scanLine(y)));
    }
    // The ground: bands of rows left in one colour, and rows drawn on in part.
    auto ground = [](Picture& pic) {
        fw::Graphics& g = pic.graphics();
        for (int y = 0; y < pic.Height(); y += 9) {
            g.ForeColor = (y / 9) % 2 ? Color(200, 10, 10) : Color(10, 10, 200);
            g.FillRect(0, y, double(pic.Width()), 9);
        }
        g.ForeColor = Color(0, 160, 0);
        g.FillRect(7, 20, 30, 11);
        g.FillRect(0, 100, 3, 40);
    };
    struct Case {
        QRect to;
        QRectF from;
    };
    const Case cases[] = {
        {QRect(5, 3, 48, 75), QRectF(0, 0, 96, 150)},        // halved
        {QRect(2, 1, 47, 61), QRectF(0, 0, 95, 123)},        // an odd ratio
        {QRect(0, 0, 96, 200), QRectF(0, 0, 96, 150)},       // enlarged
        {QRect(3, 4, 60, 70), QRectF(10.5, 7.25, 60, 140)},  // from between pixels
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.to.height()) + " rows from " + std::to_string(c.from.height()));
        Picture want(110, 210, 32), dst(110, 210, 32);
        ground(want);
        ground(dst);
        QImage& w = want.impl()->img();
        {
            QPainter p(&w);
            p.setRenderHint(QPainter::SmoothPixmapTransform, false);
            p.drawImage(QRectF(c.to), s, c.from);
        }
        dst.graphics().DrawPicture(src, c.to.x(), c.to.y(), c.to.width(), c.to.height(), c.from.x(), c.from.y(),
                                   c.from.width(), c.from.height());
        const QImage& got = dst.impl()->img();
        int differ = 0;
        for (int y = 0; y < got.height(); ++y)
            for (int x = 0; x < got.width(); ++x) differ += got.pixel(x, y) != w.pixel(x, y);
        EXPECT_EQ(differ, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Graphics, UnsmoothedScaledCopy, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Opaque" : "SeeThroughInPart"; });

TEST(Graphics, SourceBeyondThePictureDrawsNothingThere) {
    // A source square twice the picture's size, at a scale of one half: the
    // picture lands at its own place in the destination, the rest stays as it was.
    Picture src(10, 10, 32);
    src.graphics().ForeColor = kRed;
    src.graphics().FillRect(0, 0, 10, 10);
    Picture dst(20, 20, 32);
    dst.graphics().ForeColor = kBlue;
    dst.graphics().FillRect(0, 0, 20, 20);
    dst.graphics().DrawPicture(src, 0, 0, 10, 10, 0, 0, 20, 20);
    EXPECT_EQ(inkBox(dst, kBlue), (Box{0, 0, 4, 4, 25}));
    // Source starting left of and above the picture.
    Picture dst2(20, 20, 32);
    dst2.graphics().DrawPicture(src, 0, 0, 20, 20, -5, -5, 20, 20);
    EXPECT_EQ(inkBox(dst2), (Box{5, 5, 14, 14, 100}));
    // A source entirely outside draws nothing.
    Picture dst3(20, 20, 32);
    dst3.graphics().DrawPicture(src, 0, 0, 20, 20, 30, 30, 5, 5);
    EXPECT_EQ(inkBox(dst3).count, 0);
}

TEST(Graphics, TransparentPicturesKeepWhatIsBelow) {
    Picture overlay(4, 4);
    overlay.SetPixel(1, 1, kRed);
    Picture dst(4, 4, 32);
    dst.graphics().DrawPicture(overlay, 0, 0);
    EXPECT_EQ(inkBox(dst), (Box{1, 1, 1, 1, 1}));
}

TEST(Graphics, DrawingAPictureIntoItselfReadsTheOldPixels) {
    Picture p(4, 2, 32);
    p.SetPixel(0, 0, kRed);
    p.graphics().DrawPicture(p, 1, 0, 3, 2, 0, 0, 3, 2);
    EXPECT_EQ(p.Pixel(1, 0), kRed);
    EXPECT_EQ(p.Pixel(2, 0), kWhite);  // from the old (1,0), not the new one
}

// Rows filled across the whole width are kept as a colour until used; copies
// take such rows as fills. None of it may show: every pixel is what drawing
// each one at once would give, where the copy lands at an offset, partly off
// the destination, and across the whole width.
TEST(Graphics, RowsFilledWhenUsedGiveTheSamePixels) {
    Picture src(6, 6, 32);
    src.graphics().ForeColor = kRed;
    src.graphics().FillRect(0, 0, 6, 2);  // whole rows 0 and 1
    src.graphics().ForeColor = kBlue;
    src.graphics().FillRect(2, 3, 2, 1);  // part of row 3
    auto srcAt = [](int64_t x, int64_t y) {
        if (y < 2) return kRed;
        if (y == 3 && (x == 2 || x == 3)) return kBlue;
        return kWhite;
    };

    Picture dst(8, 8, 32);
    dst.graphics().ForeColor = kBlue;
    dst.graphics().FillRect(-2, 0, 12, 8);  // wider than the picture
    dst.graphics().DrawPicture(src, 1, 3);
    for (int64_t y = 0; y < 8; ++y)
        for (int64_t x = 0; x < 8; ++x) {
            const bool inside = x >= 1 && x < 7 && y >= 3;
            EXPECT_EQ(dst.Pixel(x, y), inside ? srcAt(x - 1, y - 3) : kBlue) << x << "," << y;
        }

    Picture whole(6, 6);  // transparent: a copy across it takes every pixel
    whole.graphics().DrawPicture(src, 0, 0);
    const std::vector<uint8_t> bytes = whole.RGBBytes();
    for (int64_t y = 0; y < 6; ++y)
        for (int64_t x = 0; x < 6; ++x) {
            EXPECT_EQ(whole.Pixel(x, y), srcAt(x, y)) << x << "," << y;
            EXPECT_EQ(bytes.at(size_t(3 * (y * 6 + x))), srcAt(x, y).r);
        }
    // A fill after pixels were drawn replaces them, whole rows or not.
    whole.graphics().ForeColor = kWhite;
    whole.graphics().FillRect(0, 3, 6, 1);
    EXPECT_EQ(whole.Pixel(2, 3), kWhite);
    EXPECT_EQ(inkBox(whole).count, 12);  // rows 0 and 1 stay red
}

// Rows wait in their colours wherever whole-width fills leave them (the top,
// the bottom, between filled rows, again after being filled) and are filled
// when drawn on or read: seeded runs of such fills, bars across them and
// reads give the pixels of the same drawing with every row filled at once.
TEST(Graphics, RowsWaitingAnywhereAreFilledWhenUsed) {
    std::mt19937 rng(23);
    const Color colours[] = {kRed, kBlue, kWhite, Color(10, 200, 30)};
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        Picture waiting(9, 40, 32), ready(9, 40, 32);
        for (int step = 0; step < 12; ++step) {
            const int kind = int(rng() % 3);
            const int top = int(rng() % 44) - 2, rows = int(rng() % 12) + 1;
            const Color c = colours[rng() % 4];
            const int64_t at = int64_t(rng() % 40);
            for (Picture* p : {&waiting, &ready}) {
                auto& g = p->graphics();
                g.ForeColor = c;
                if (kind == 0) g.FillRect(-1, top, 11, rows);  // whole rows: they wait
                if (kind == 1) g.FillRect(3, top, 2, rows);    // a bar: its rows are filled
                if (kind == 2) p->Pixel(4, at);                // a read fills the row
            }
            for (int64_t y = 0; y < ready.Height(); ++y) ready.Pixel(0, y);
        }
        // What reads the rows without filling them (the preview's bytes, a
        // copy of the picture scaled) reads what the filled rows hold.
        EXPECT_EQ(waiting.RGBBytes(), ready.RGBBytes());
        Picture halvedWaiting(20, 30, 32), halvedReady(20, 30, 32);
        const double w = double(4 + rng() % 5), h = double(10 + rng() % 20);
        halvedWaiting.graphics().DrawPicture(waiting, 1, 2, w, h, 0, 0, 9, 40);
        halvedReady.graphics().DrawPicture(ready, 1, 2, w, h, 0, 0, 9, 40);
        EXPECT_TRUE(fw::qimage(halvedWaiting) == fw::qimage(halvedReady));
        EXPECT_TRUE(fw::qimage(waiting) == fw::qimage(ready));
    }
}

// A text's stamp is laid without a look at the pixels under it only where
// nothing but stamps has drawn since the picture became one colour: whatever
// else drew into its box first, the text is Qt's fill over what it drew.
TEST(Graphics, AStampIsLaidBlindOnlyWhereNothingButStampsDrew) {
    struct Op {
        const char* what;
        void (*draw)(Picture&);
    };
    const Op ops[] =
        {
            {"nothing", [](Picture&) {}},
            {"a bar", [](Picture& p) { p.graphics().FillRect(33, 28, 3, 14); }},
            {"a line", [](Picture& p) { p.graphics().DrawLine(31, 20, 31, 50); }},
            {"a pixel", [](Picture& p) { p.SetPixel(35, 35, kRed); }},
            {"a picture",
             [](Picture& p) {
        Picture patch(4, 6, 32);
        patch.graphics().ForeColor = kBlue;
        patch.graphics().FillRect(0, 0, 4, 6);
        p.graphics().DrawPicture(patch, 32, 30);
             }},
            {"a picture scaled",
             [](Picture& p) {
        Picture patch(4, 6, 32);
        patch.graphics().ForeColor = kBlue;
        patch.graphics().FillRect(0, 0, 4, 6);
        p.graphics().DrawPicture(patch, 32, 30, 8, 12);
             }},
             {"a rectangle shape",
              [](Picture& p) {
        auto r = fw::RectShape::create();
        r->Width = 3;
        r->Height = 12;
        r->FillColor = kRed;
        p.graphics().DrawObject(*r, 34, 36);
              }},
        {"another text",
         [](Picture& p) {
        p.graphics().ForeColor = kBlue;
        p.graphics().DrawString("W", 36.2, 40.5);
         }},
        };
    auto shape = StringShape::create();
    shape->Text = "7";
    shape->TextFont = "Helvetica";
    shape->TextSize = 27;
    shape->FillColor = fw::colors::Black;
    const double x = 30.37, y = 40.5;
    for (bool asShape : {false, true})
        for (const Op& op : ops) {
            SCOPED_TRACE(std::string(op.what) + (asShape ? ", a text shape" : ", a string"));
            auto fresh = [&] {
                Picture p(120, 60, 32);
                p.graphics().ForeColor = kWhite;
                p.graphics().FillRect(0, 0, 120, 60);
                p.graphics().ForeColor = kRed;
                return p;
            };
            auto text = [&](Picture& p) {
                auto& g = p.graphics();
                g.TextFont = "Helvetica";
                g.TextSize = 27;
                g.AntiAlias = true;
                g.ForeColor = fw::colors::Black;
                if (asShape)
                    g.DrawObject(*shape, x, y);
                else
                    g.DrawString("7", x, y);
            };
            Picture first = fresh();
            text(first);  // keeps its stamp
            Picture pic = fresh(), ground = fresh();
            op.draw(pic);
            op.draw(ground);  // what is under the text, read without reading pic
            QImage expected = fw::qimage(ground).copy();
            {
                QPainter p(&expected);
                p.setRenderHint(QPainter::Antialiasing, true);
                p.setClipRect(expected.rect());  // Qt's own fill, no stamp
                p.translate(x, y);
                if (asShape)
                    fw::renderObject(p, *shape, true);
                else
                    fw::text::paint(p, fw::text::outline(fw::fonts::resolve("Helvetica", false, false), 27, "7"),
                                    fw::toQColor(fw::colors::Black));
            }
            text(pic);
            EXPECT_TRUE(fw::qimage(pic) == expected);
        }
}

// A picture copied at its own size is taken row by row as it is where every
// pixel of it is known to be opaque: whatever drew on it before, the copy over
// another ground is Qt's, so a see-through pixel is never taken for opaque.
TEST(Graphics, ACopyOfAPictureIsQtsCopyWhateverDrewOnItBefore) {
    static const auto patch = [](bool opaque) {
        Picture p = opaque ? Picture(4, 6, 32) : Picture(4, 6);
        p.graphics().ForeColor = kBlue;
        p.graphics().FillRect(1, 1, 2, 4);
        return p;
    };
    struct Op {
        const char* what;
        void (*draw)(Picture&);
    };
    const Op ops[] =
        {
            {"nothing", [](Picture&) {}},
            {"an opaque bar", [](Picture& p) { p.graphics().FillRect(5, 5, 10, 20); }},
            {"opaque rows", [](Picture& p) { p.graphics().FillRect(0, 10, 40, 3); }},
            {"a translucent bar",
             [](Picture& p) {
        p.graphics().ForeColor = Color(0, 0, 255, 128);
        p.graphics().FillRect(5, 5, 10, 20);
             }},
            {"a see-through pixel", [](Picture& p) { p.SetPixel(3, 3, Color(0, 0, 0, 0)); }},
            {"an opaque picture scaled", [](Picture& p) { p.graphics().DrawPicture(patch(true), 10, 5, 8, 12); }},
            {"a see-through picture scaled", [](Picture& p) { p.graphics().DrawPicture(patch(false), 10, 5, 8, 12); }},
            {"an opaque picture copied", [](Picture& p) { p.graphics().DrawPicture(patch(true), 10, 5); }},
            {"a see-through picture copied", [](Picture& p) { p.graphics().DrawPicture(patch(false), 10, 5); }},
    };
    for (const bool opaqueGround : {true, false})
        for (const Op& first : ops)
            for (const Op& then : {ops[0], ops[1], ops[5], ops[7]}) {
                SCOPED_TRACE(std::string(opaqueGround ? "opaque" : "see-through") + " ground, " + first.what +
                             ", then " + then.what);
                auto drawn = [&] {
                    Picture p = opaqueGround ? Picture(40, 30, 32) : Picture(40, 30);
                    p.graphics().ForeColor = kRed;
                    first.draw(p);
                    p.graphics().ForeColor = kRed;
                    then.draw(p);
                    return p;
                };
                // Its twin is read for what Qt makes of it, leaving it unread.
                Picture src = drawn(), twin = drawn();
                Picture dst(60, 50, 32);
                dst.graphics().ForeColor = Color(0, 160, 0);
                dst.graphics().FillRect(0, 0, 60, 50);
                QImage expected = fw::qimage(dst).copy();
                {
                    QPainter p(&expected);
                    p.drawImage(QPoint(7, 9), fw::qimage(twin));
                }
                dst.graphics().DrawPicture(src, 7, 9);
                EXPECT_TRUE(fw::qimage(dst) == expected);
            }
}

// A picture for a screen of twice the pixels: drawings see its coordinates,
// the device's pixels hold twice as much, rows filled whole wait as their
// colour, and a copy onto another such picture keeps every device pixel.
TEST(Graphics, APictureForAScaledScreenDrawsAtItsDevicePixels) {
    auto from = fw::Picture::create(40, 30, 16, 2.0);
    ASSERT_EQ(from->Width(), 40);
    ASSERT_EQ(from->Height(), 30);
    EXPECT_EQ(from->PixelRatio(), 2.0);
    fw::Graphics& g = from->graphics();
    EXPECT_EQ(g.Width(), 40);
    g.ForeColor = fw::colors::White;
    g.FillRect(0, 0, 40, 30);  // waits as white rows
    g.ForeColor = fw::colors::Black;
    g.FillRect(11, 12, 3, 2);
    const QImage& pixels = fw::qimage(*from);
    ASSERT_EQ(pixels.size(), QSize(80, 60));
    EXPECT_EQ(pixels.pixel(22, 24), qRgb(0, 0, 0));
    EXPECT_EQ(pixels.pixel(27, 27), qRgb(0, 0, 0));
    EXPECT_EQ(pixels.pixel(21, 24), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(28, 24), qRgb(255, 255, 255));
    EXPECT_EQ(pixels.pixel(5, 55), qRgb(255, 255, 255)) << "a waiting row, once read";
    EXPECT_EQ(from->Pixel(11, 12), fw::colors::Black);

    for (bool smooth : {false, true}) {
        SCOPED_TRACE(smooth ? "smoothed" : "not smoothed");
        auto to = fw::Picture::create(40, 30, 0, 2.0);
        fw::Graphics& t = to->graphics();
        t.AntiAlias = smooth;
        // The lower part, rows that still wait included: a source rectangle
        // counts coordinates too.
        t.DrawPicture(*from, 0, 10, 40, 20, 0, 10, 40, 20);
        const QImage& copied = fw::qimage(*to);
        ASSERT_EQ(copied.size(), pixels.size());
        int differ = 0;
        for (int y = 20; y < copied.height(); ++y)
            for (int x = 0; x < copied.width(); ++x) differ += copied.pixel(x, y) != pixels.pixel(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(qAlpha(copied.pixel(5, 19)), 0) << "above the part, nothing";
    }

    // A picture drawn at twice the coordinates' scale (the working pictures)
    // reaches such a picture one to one, not halved.
    fw::Picture working(80, 60, 32);
    working.graphics().ForeColor = fw::colors::Black;
    working.graphics().FillRect(21, 0, 1, 60);  // one working pixel wide
    auto shown = fw::Picture::create(40, 30, 16, 2.0);
    fw::Graphics& s = shown->graphics();
    s.AntiAlias = true;
    s.DarkestWins = true;
    s.DrawPicture(working, 0, 0, 40, 30, 0, 0, 80, 60);
    const QImage& one = fw::qimage(*shown);
    EXPECT_EQ(one.pixel(21, 30), qRgb(0, 0, 0));
    EXPECT_EQ(one.pixel(20, 30), qRgb(255, 255, 255));
    EXPECT_EQ(one.pixel(22, 30), qRgb(255, 255, 255));
}

TEST(Graphics, SettingsPersistBetweenUses) {
    Picture p(10, 10, 32);
    p.graphics().TextFont = "Dellimar";
    p.graphics().TextSize = 9.5f;
    p.graphics().Bold = true;
    p.graphics().ForeColor = kBlue;
    auto& g = p.graphics();
    EXPECT_EQ(g.TextFont, "Dellimar");
    EXPECT_FLOAT_EQ(g.TextSize, 9.5f);
    EXPECT_TRUE(g.Bold);
    EXPECT_EQ(g.ForeColor, kBlue);
}

TEST(Graphics, TextMetricsArePositiveStableAndProportional) {
    const char* const faces[] = {"Helvetica",        "Arial", "Dellimar", "Trevanor", "Wenlow-Bold",
                                 "Wenlow-Condensed", "Times", "Courier",  "System",   "VRX3Symbols"};
    std::map<std::string, std::pair<double, double>> at12;
    for (const char* face : faces) {
        Picture p(10, 10, 32);
        auto& g = p.graphics();
        g.TextFont = face;
        g.TextSize = 12;
        double w = g.StringWidth("0123456789"), a = g.TextAscent(), h = g.TextHeight();
        at12[face] = {a, h};
        EXPECT_GT(w, 0) << face;
        EXPECT_GT(a, 0) << face;
        EXPECT_GT(h, a) << face;
        EXPECT_LT(a, 24) << face;
        EXPECT_DOUBLE_EQ(g.StringWidth("0123456789"), w) << face;
        // No kerning: a text is as wide as its characters, as the EPS sets it.
        EXPECT_NEAR(g.StringWidth("AV"), g.StringWidth("A") + g.StringWidth("V"), 1e-9) << face;
        g.TextSize = 24;
        EXPECT_NEAR(g.StringWidth("0123456789"), 2 * w, 1e-9) << face;
        EXPECT_NEAR(g.TextAscent(), 2 * a, 1e-9) << face;
        EXPECT_EQ(g.StringWidth(""), 0);
    }
    // Asked face after face at one size, each face answers with its own.
    for (int round = 0; round < 2; ++round)
        for (const char* face : faces) {
            Picture p(10, 10, 32);
            auto& g = p.graphics();
            g.TextFont = face;
            g.TextSize = 12;
            EXPECT_EQ(g.TextAscent(), at12[face].first) << face;
            EXPECT_EQ(g.TextHeight(), at12[face].second) << face;
        }
    // The OCR faces are monospaced; the narrow face is narrower than the regular one.
    Picture p(10, 10, 32);
    auto& g = p.graphics();
    g.TextFont = "Dellimar";
    EXPECT_NEAR(g.StringWidth("1"), g.StringWidth("W"), 1e-9);
    g.TextFont = "Helvetica";
    double regular = g.StringWidth("12345");
    g.TextFont = "Wenlow-Condensed";
    EXPECT_LT(g.StringWidth("12345"), regular);
}

TEST(Graphics, DrawStringSitsOnTheBaseline) {
    Picture p(200, 60, 32);
    auto& g = p.graphics();
    g.TextFont = "Helvetica";
    g.TextSize = 30;
    g.DrawString("HELL", 10, 40);
    Box b = inkBox(p);
    ASSERT_GT(b.count, 0);
    EXPECT_EQ(b.bottom, 39);  // capitals stand on the baseline
    EXPECT_GE(b.left, 10);
    EXPECT_LE(b.right, int64_t(10 + g.StringWidth("HELL")));
    EXPECT_GE(b.top, int64_t(40 - g.TextAscent()) - 1);
    // Hard edges: only the fore colour and the ground.
    for (int64_t y = 0; y < p.Height(); ++y)
        for (int64_t x = 0; x < p.Width(); ++x) {
            Color c = p.Pixel(x, y);
            ASSERT_TRUE(c == kWhite || c == fw::colors::Black) << x << "," << y;
        }
}

// Large text over opaque rows is filled on the drawing thread (Qt would hand
// each glyph's spans to its pooled threads), and its pixels are those of the
// same text over rows that hold a see-through pixel, which Qt paints its own
// way: hard and smoothed edges, a synthesised bold, translucent grounds kept.
TEST(Graphics, LargeTextWakesNoThreadAndPaintsTheSamePixels) {
    auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator{});
    };
    struct Case {
        const char* face;
        float size;
        bool antiAlias, bold;
        Color ink, ground;
    };
    const Case cases[] = {
        {"Helvetica", 90, false, false, fw::colors::Black, kWhite},
        {"Helvetica", 90, true, false, Color(120, 20, 40), kWhite},
        {"OCR-B", 60, true, true, fw::colors::Black, Color(250, 240, 200)},
        {"Helvetica", 14, true, false, kBlue, kWhite},
    };
    // First, while no picture has gone Qt's way (its pooled threads, once
    // started, stay a while): a glyph fill over opaque rows starts none.
    {
        Picture big(900, 200, 32);
        auto& g = big.graphics();
        const auto before = threads();
        g.TextSize = 120;
        g.AntiAlias = true;
        g.DrawString("WAKE 0123", 4, 150);
        EXPECT_GT(inkBox(big).count, 1000);
        EXPECT_EQ(threads(), before) << "a glyph fill started a thread";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.face) + " " + std::to_string(c.size));
        Picture opaque(420, 160, 32), marked(420, 160, 32);
        for (Picture* p : {&opaque, &marked}) {
            auto& g = p->graphics();
            g.ForeColor = c.ground;
            g.FillRect(0, 0, 420, 160);
        }
        // One see-through pixel in the text's rows, far from the glyphs.
        const Color seeThrough(10, 200, 10, 100);
        marked.SetPixel(419, 100, seeThrough);
        for (Picture* p : {&opaque, &marked}) {
            auto& g = p->graphics();
            g.TextFont = c.face;
            g.TextSize = c.size;
            g.AntiAlias = c.antiAlias;
            g.Bold = c.bold;
            g.ForeColor = c.ink;
            g.DrawString("Q8&g", 6, 110);
        }
        EXPECT_GT(inkBox(opaque, c.ground).count, 100);
        EXPECT_EQ(marked.Pixel(419, 100), seeThrough);
        marked.SetPixel(419, 100, c.ground);
        EXPECT_TRUE(sameImage(opaque, marked));
    }
}

// A text drawn again at the same place may be given the pixels its first fill
// gave; under it must be what was under that fill. Each case draws its text on
// a picture the fill could not be kept from first (the reference), then on a
// plain one (kept), then again the way of the reference: the pixels are Qt's.
TEST(Graphics, TextDrawnAgainAtItsPlaceIsWhatItsFillGives) {
    struct Under {
        const char* what;
        int width;            // of the picture
        Color ground, patch;  // the patch lies under part of the text
    };
    const Under unders[] = {
        {"the same ground", 200, kWhite, kWhite},
        {"another ground", 200, Color(250, 240, 200), Color(250, 240, 200)},
        {"a patch under an edge", 200, kWhite, Color(30, 30, 30)},
        {"a picture that cuts the text", 40, kWhite, kWhite},
    };
    struct Ink {
        const char* face;
        float size;
        bool antiAlias, bold;
        Color colour;
    };
    const Ink inks[] = {
        {"OCR-B", 11, true, false, fw::colors::Black},
        {"Helvetica", 27, false, true, Color(120, 20, 40)},
    };
    auto draw = [](Picture& p, const Ink& ink, const Under& u) {
        auto& g = p.graphics();
        g.ForeColor = u.ground;
        g.FillRect(0, 0, double(p.Width()), 60);
        g.ForeColor = u.patch;
        g.FillRect(31, 10, 6, 40);
        g.TextFont = ink.face;
        g.TextSize = ink.size;
        g.AntiAlias = ink.antiAlias;
        g.Bold = ink.bold;
        g.ForeColor = ink.colour;
        g.DrawString("7", 30.37, 40.5);
        g.DrawString("W", 36.81, 40.5);  // close enough to reach over the 7's margin
    };
    for (const Ink& ink : inks) {
        for (const Under& u : unders) {
            SCOPED_TRACE(std::string(ink.face) + ", " + u.what);
            if (u.patch == u.ground && u.width == 200) continue;  // its reference would be kept
            Picture reference(u.width, 60, 32), plain(200, 60, 32), again(u.width, 60, 32), plainAgain(200, 60, 32);
            draw(reference, ink, u);
            draw(plain, ink, unders[0]);
            draw(again, ink, u);
            draw(plainAgain, ink, unders[0]);
            EXPECT_GT(inkBox(plain).count, 10);
            EXPECT_TRUE(sameImage(reference, again));
            EXPECT_TRUE(sameImage(plain, plainAgain));
        }
    }
}

// A label laid over the lines it labels (a measuring line through it, a gap
// cut under it) is drawn pass after pass at the same place over the same
// pixels, which are not of one colour. Drawn again over the same ground it is
// what its fill gave there; over any other ground (the line a pixel lower, no
// gap, no line) it is filled anew. Each draw is held to Qt's own fill over its
// ground: the same label drawn first at a place whole pixels away, which no
// kept fill can stand for.
TEST(Graphics, ALabelOverLinesDrawnAgainIsWhatItsFillGivesOverThem) {
    struct Ground {
        const char* what;
        int line;            // the row of a grey line across the picture, or -1
        int gapFrom, gapTo;  // a white gap cut into it
    };
    const Ground grounds[] = {
        {"a line through the label", 30, 0, 0},
        {"the same line with a gap under the label", 30, 20, 44},
        {"the line a pixel lower", 31, 20, 44},
        {"no line", -1, 0, 0},
    };
    // Over the same ground twice running (the second takes the kept fill),
    // then back over another one.
    const int order[] = {0, 0, 1, 1, 2, 1, 0, 3, 3, 2};
    const double x = 21.37, y = 36.5;
    auto draw = [&](Picture& p, const Ground& g, double dx, double dy) {
        auto& gr = p.graphics();
        gr.ForeColor = kWhite;
        gr.FillRect(0, 0, double(p.Width()), double(p.Height()));
        if (g.line >= 0) {
            gr.ForeColor = Color(155, 155, 155);
            gr.FillRect(0, g.line + dy, double(p.Width()), 1);
            gr.ForeColor = kWhite;
            if (g.gapTo > g.gapFrom) gr.FillRect(g.gapFrom + dx, g.line + dy, g.gapTo - g.gapFrom, 1);
        }
        gr.TextFont = "Helvetica";
        gr.TextSize = 10;
        gr.AntiAlias = true;
        gr.ForeColor = Color(155, 155, 155);
        gr.DrawString("52.4mm", x + dx, y + dy);
    };
    int shift = 0;
    for (const int i : order) {
        const Ground& g = grounds[i];
        SCOPED_TRACE(std::to_string(shift) + ": " + g.what);
        Picture drawn(90, 60, 32), reference(90, 60 + 40 * 12, 32);
        draw(drawn, g, 0, 0);
        // Each reference at a place of its own, whole pixels lower.
        ++shift;
        draw(reference, g, 0, 40.0 * shift);
        EXPECT_GT(inkBox(drawn, kWhite).count, 10);
        const QImage expected = qimage(reference).copy(0, 40 * shift, 90, 60);
        EXPECT_EQ(qimage(drawn).convertToFormat(QImage::Format_ARGB32),
                  expected.convertToFormat(QImage::Format_ARGB32));
    }
}

// A picture scaled into another over more than a hundred rows, without
// smoothing or smoothed from half to the same size: Qt would wake its pooled
// threads for the copy; drawn in bands it wakes none, and the pixels are those
// of Qt's own copy in one piece.
TEST(Graphics, AScaledPictureOfManyRowsWakesNoThreadAndIsQtsCopy) {
    auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator{});
    };
    Picture src(401, 333, 32);
    {
        auto& g = src.graphics();
        for (int i = 0; i < 40; ++i) {
            g.ForeColor = Color(6 * i, 255 - 5 * i, (37 * i) % 256);
            g.FillRect(i * 10.0, 0, 7, 333);
            g.FillRect(0, i * 8.0 + 3, 401, 2);
        }
    }
    struct Case {
        bool antiAlias;
        double x, y, w, h;  // the destination
    };
    const Case cases[] = {{false, 3, 4, 200, 170},         {false, 1.5, 0.25, 280.5, 251.75},
                          {false, -20, 2, 401, 300},       {true, 1.5, 0.25, 200.5, 166.5},
                          {true, 7.3, 3.6, 280.5, 251.75}, {true, -20.4, 2.5, 401, 333}};
    std::vector<Picture> drawn;
    const auto before = threads();
    for (const Case& c : cases) {
        drawn.emplace_back(300, 260, 32);
        auto& g = drawn.back().graphics();
        g.AntiAlias = c.antiAlias;
        g.DrawPicture(src, c.x, c.y, c.w, c.h, 0, 0, 401, 333);
    }
    EXPECT_EQ(threads(), before) << "a scaled copy started a thread";
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(i);
        QImage expected(300, 260, QImage::Format_ARGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setRenderHint(QPainter::Antialiasing, c.antiAlias);
            p.setRenderHint(QPainter::SmoothPixmapTransform, c.antiAlias);
            const QRectF to = c.antiAlias ? QRectF(c.x, c.y, c.w, c.h) : QRectF(fw::snappedRect(c.x, c.y, c.w, c.h));
            p.drawImage(to, fw::qimage(src), QRectF(0, 0, 401, 333));
        }
        EXPECT_TRUE(fw::qimage(drawn.at(i)) == expected);
    }
}

// Smoothed text shapes of many rows (the preview draws a linear symbol's text
// from its shapes): Qt would hand each glyph's spans to its pooled threads;
// filled in bands they stay on this thread, and the pixels are those of Qt's
// fill of the whole glyph.
TEST(Graphics, SmoothedTextShapesWakeNoThreadAndAreQtsFill) {
    auto threads = [] {
        return std::distance(std::filesystem::directory_iterator("/proc/self/task"),
                             std::filesystem::directory_iterator{});
    };
    struct Case {
        const char* text;
        const char* face;
        bool bold;
        double size, rotation, scale, x, y;
    };
    const Case cases[] = {
        {"W", "Helvetica", false, 40, 0, 1, 20.37, 60.5},       {"8", "OCR-B", false, 90, 0, 1, 100.5, 140.25},
        {"g", "Courier", true, 55, 0, 2.3, 60.1, 40.9},         {"Ag", "Helvetica", true, 30, 90, 1, 150.6, 120.2},
        {"%", "Times-Roman", false, 70, 30, 1.5, 170.3, 180.7}, {"Q", "OCR-B", true, 120, 0, 1, 10, 220},
        {"1", "Helvetica", false, 5, 0, 1, 3.5, 8.5},           {"W@", "Times-Roman", false, 150, 45, 1, 60.2, 120.4},
    };
    std::vector<Picture> drawn;
    std::vector<std::shared_ptr<StringShape>> shapes;
    const auto before = threads();
    for (const Case& c : cases) {
        auto s = StringShape::create();
        s->Text = c.text;
        s->TextFont = c.face;
        s->Bold = c.bold;
        s->TextSize = c.size;
        s->Rotation = c.rotation;
        s->Scale = c.scale;
        s->FillColor = Color(30, 20, 120);
        shapes.push_back(s);
        drawn.emplace_back(300, 260, 32);
        auto& g = drawn.back().graphics();
        g.AntiAlias = true;
        g.DrawObject(*s, c.x, c.y);
    }
    EXPECT_EQ(threads(), before) << "a text shape started a thread";
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].text);
        QImage expected(300, 260, QImage::Format_ARGB32);
        expected.fill(Qt::white);
        {
            QPainter p(&expected);
            p.setClipRect(expected.rect());  // in one piece
            p.translate(cases[i].x, cases[i].y);
            fw::renderObject(p, *shapes.at(i), true);
        }
        EXPECT_GT(inkBox(drawn.at(i)).count, 4);
        EXPECT_TRUE(fw::qimage(drawn.at(i)) == expected);
    }
}

// A smoothed text shape drawn again at the same place copies the pixels of
// its first fill, but only over the ground it was filled on: over another
// colour, beside other ink or at a fraction of a pixel elsewhere it is filled
// anew, and so is a glyph cut by the picture's edge or over see-through
// pixels. An aliased one lays its pixels down again over any ground. Each
// drawing, smoothed or not, is Qt's fill of the glyph on the picture as it
// stood.
TEST(Graphics, ATextShapeDrawnAgainIsTheSameFillOverItsGround) {
    auto shape = StringShape::create();
    shape->Text = "R";
    shape->TextFont = "Helvetica";
    shape->TextSize = 28;
    shape->FillColor = Color(10, 90, 30);
    struct Case {
        const char* what;
        Color ground;
        double x, y;
        bool inkBeside;           // a bar reaching into the glyph's box first
        bool seeThrough = false;  // the ground left transparent
    };
    const Case cases[] = {
        {"first fill", kWhite, 40.3, 50.6, false},
        {"again", kWhite, 40.3, 50.6, false},
        {"over blue", kBlue, 40.3, 50.6, false},
        {"again over white", kWhite, 40.3, 50.6, false},
        {"beside a bar", kWhite, 40.3, 50.6, true},
        {"beside a bar, a 64th along", kBlue, 40.3 + 1.0 / 64, 50.6, true},
        {"a 64th along", kWhite, 40.3 + 1.0 / 64, 50.6, false},
        {"cut by the left edge", kWhite, -6.2, 50.6, false},
        {"cut by the bottom", kBlue, 40.3, 86.4, false},
        {"over see-through pixels", kWhite, 40.3, 50.6, false, true},
        {"beside a bar over see-through pixels", kWhite, 40.3, 50.6, true, true},
    };
    for (bool smooth : {true, false})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (smooth ? ", smoothed" : ", aliased"));
            Picture pic = c.seeThrough ? Picture(120, 80) : Picture(120, 80, 32);
            auto& g = pic.graphics();
            g.ForeColor = c.ground;
            if (!c.seeThrough) g.FillRect(0, 0, 120, 80);
            if (c.inkBeside) {
                g.ForeColor = kRed;
                g.FillRect(44, 20, 3, 40);
            }
            QImage expected = fw::qimage(pic).copy();
            {
                QPainter p(&expected);
                p.setClipRect(expected.rect());  // no copy: Qt's own fill
                p.translate(c.x, c.y);
                fw::renderObject(p, *shape, smooth);
            }
            g.AntiAlias = smooth;
            g.DrawObject(*shape, c.x, c.y);
            EXPECT_TRUE(fw::qimage(pic) == expected);
        }
}

// Rectangles filled with an opaque colour without a painter are the pixels
// Qt's fill gives: fractional edges, edges outside the picture, translucent
// colours (still Qt's) and over translucent pixels.
TEST(Graphics, FilledRectanglesAreQtsFill) {
    struct Case {
        double x, y, w, h;
        Color colour;
    };
    const Case cases[] = {
        {3, 4, 10, 7, kRed},       {2.5, 3.49, 10.51, 6.5, kBlue}, {-5, -3, 12, 9, Color(9, 8, 7)},
        {30, 20, 50, 50, kRed},    {0, 0, 40, 30, Color(1, 2, 3)}, {4, 4, 8, 8, Color(200, 10, 10, 128)},
        {39.6, 29.6, 3, 3, kBlue}, {10, 10, 0.4, 5, kRed},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        Picture pic(40, 30, 32);
        pic.SetPixel(5, 5, Color(0, 255, 0, 60));  // a translucent pixel under some of them
        QImage expected = fw::qimage(pic).copy();
        {
            QPainter p(&expected);
            p.fillRect(fw::snappedRect(c.x, c.y, c.w, c.h), fw::toQColor(c.colour));
        }
        pic.graphics().ForeColor = c.colour;
        pic.graphics().FillRect(c.x, c.y, c.w, c.h);
        EXPECT_TRUE(fw::qimage(pic) == expected);
    }
}

TEST(Graphics, WrappedAndCondensedText) {
    Picture one(300, 100, 32), wrapped(300, 100, 32), cut(300, 100, 32);
    for (Picture* p : {&one, &wrapped, &cut}) p->graphics().TextSize = 12;
    double w = one.graphics().StringWidth("alpha beta");
    one.graphics().DrawString("alpha beta gamma", 0, 20);
    wrapped.graphics().DrawString("alpha beta gamma", 0, 20, w + 1);
    cut.graphics().DrawString("alpha beta gamma", 0, 20, w, true);
    EXPECT_EQ(inkBox(one).bottom, inkBox(one).bottom);
    EXPECT_GT(inkBox(wrapped).bottom, inkBox(one).bottom + 5);  // a second line
    EXPECT_LE(inkBox(cut).right, int64_t(w) + 1);
    EXPECT_LT(inkBox(cut).bottom, 25);
}

TEST(Picture, SavesAndOpensWithoutLosingAGoodFile) {
    std::string dir = vrxtest::scratchDir("picture_save");
    std::string path = dir + "/p.png";
    Picture p(5, 4, 32);
    p.SetPixel(2, 1, kRed);
    p.HorizontalResolution = p.VerticalResolution = 300;
    std::string err;
    ASSERT_TRUE(p.Save(path, "PNG", -1, &err)) << err;
    auto back = Picture::Open(path);
    ASSERT_TRUE(back);
    EXPECT_TRUE(sameImage(p, *back));
    EXPECT_NEAR(back->HorizontalResolution, 300, 0.5);
    auto before = std::filesystem::file_size(path);
    EXPECT_FALSE(p.Save(path, "XYZ", -1, &err));
    EXPECT_FALSE(err.empty());
    EXPECT_EQ(std::filesystem::file_size(path), before);
    EXPECT_FALSE(p.Save(dir + "/no/such/folder/p.png", "PNG"));
    EXPECT_EQ(Picture::Open(dir + "/missing.png"), nullptr);
    std::ofstream(dir + "/junk.png") << "not a picture";
    EXPECT_EQ(Picture::Open(dir + "/junk.png"), nullptr);
}

TEST(Picture, TiffWithAndWithoutCompressionAndTransparency) {
    std::string dir = vrxtest::scratchDir("picture_tiff");
    Picture p(200, 100);  // transparent, one red bar
    p.graphics().ForeColor = kRed;
    p.graphics().FillRect(50, 0, 10, 100);
    p.HorizontalResolution = p.VerticalResolution = 600;
    ASSERT_TRUE(p.SaveTIFF(dir + "/lzw.tif", true, true));
    ASSERT_TRUE(p.SaveTIFF(dir + "/raw.tif", false, false));
    EXPECT_LT(std::filesystem::file_size(dir + "/lzw.tif") * 4, std::filesystem::file_size(dir + "/raw.tif"));
    auto lzw = Picture::Open(dir + "/lzw.tif");
    auto raw = Picture::Open(dir + "/raw.tif");
    ASSERT_TRUE(lzw && raw);
    EXPECT_EQ(lzw->Pixel(0, 0).a, 0);     // transparency kept
    EXPECT_EQ(raw->Pixel(0, 0), kWhite);  // flattened onto white
    EXPECT_EQ(lzw->Pixel(55, 50), kRed);
    EXPECT_EQ(raw->Pixel(55, 50), kRed);
    EXPECT_NEAR(raw->HorizontalResolution, 600, 0.5);

    // A mask picture gives the transparency: black keeps, white clears.
    Picture mask(200, 100, 32);
    mask.graphics().FillRect(40, 0, 30, 100);
    Picture solid(200, 100, 32);
    solid.graphics().ForeColor = kRed;
    solid.graphics().FillRect(50, 0, 10, 100);
    ASSERT_TRUE(solid.SaveTIFF(dir + "/masked.tif", true, mask));
    auto masked = Picture::Open(dir + "/masked.tif");
    ASSERT_TRUE(masked);
    EXPECT_EQ(masked->Pixel(10, 10).a, 0);
    EXPECT_EQ(masked->Pixel(45, 10), kWhite);  // inside the mask, the white ground kept
    EXPECT_EQ(masked->Pixel(55, 10), kRed);
    std::string err;
    EXPECT_FALSE(solid.SaveTIFF(dir + "/bad.tif", true, Picture(10, 10, 32), &err));
    EXPECT_FALSE(std::filesystem::exists(dir + "/bad.tif"));
    EXPECT_FALSE(err.empty());
}

// JPEG, BMP and a TIFF without transparency are the picture drawn onto white.
// A picture with a single see-through pixel, wherever it lies, is flattened;
// one with none is written as it is.
TEST(Picture, FlatFormatsShowTranslucentPixelsOverWhite) {
    std::string dir = vrxtest::scratchDir("picture_flatten");
    struct Case {
        const char* name;
        int64_t x, y;
        uint8_t alpha;
    };
    const Case cases[] = {{"opaque", 0, 0, 255}, {"first", 0, 0, 0}, {"last", 6, 4, 128}, {"middle", 3, 2, 64}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Picture p(7, 5, 32);
        p.graphics().ForeColor = kRed;
        p.graphics().FillRect(2, 0, 2, 5);
        p.SetPixel(c.x, c.y, Color(0, 0, 255, c.alpha));
        const std::string tif = dir + "/" + c.name + ".tif", bmp = dir + "/" + c.name + ".bmp";
        ASSERT_TRUE(p.SaveTIFF(tif, true, false));
        ASSERT_TRUE(p.Save(bmp, "BMP"));
        for (const std::string& file : {tif, bmp}) {
            auto back = Picture::Open(file);
            ASSERT_TRUE(back);
            for (int64_t y = 0; y < 5; ++y)
                for (int64_t x = 0; x < 7; ++x) {
                    const Color src = p.Pixel(x, y);
                    const auto over = [&](int v) { return (v * src.a + 255 * (255 - src.a) + 127) / 255; };
                    const Color got = back->Pixel(x, y);
                    EXPECT_EQ(got.a, 255) << file << " " << x << "," << y;
                    EXPECT_NEAR(got.r, over(src.r), 1) << file << " " << x << "," << y;
                    EXPECT_NEAR(got.g, over(src.g), 1) << file << " " << x << "," << y;
                    EXPECT_NEAR(got.b, over(src.b), 1) << file << " " << x << "," << y;
                }
        }
    }
}

// A mask is black where a drawing over a transparent start covers at least
// half of a pixel, white elsewhere, rows never drawn on included.
TEST(Picture, CoverageToMask) {
    Picture p(6, 8);
    p.graphics().ForeColor = kRed;
    p.graphics().FillRect(1, 2, 3, 2);      // rows 2 and 3, columns 1 to 3
    p.SetPixel(5, 2, Color(0, 0, 0, 128));  // half covered: in
    p.SetPixel(0, 3, Color(0, 0, 0, 127));  // less: out
    p.CoverageToMask();
    for (int64_t y = 0; y < 8; ++y)
        for (int64_t x = 0; x < 6; ++x) {
            const bool in = ((y == 2 || y == 3) && x >= 1 && x <= 3) || (x == 5 && y == 2);
            EXPECT_EQ(p.Pixel(x, y), in ? Color(0, 0, 0) : kWhite) << x << "," << y;
        }
}

}  // namespace
