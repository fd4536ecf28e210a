// The PostScript frame and the one-to-one pictures that the 2-D makers share.

#include "symbols/matrix/MatrixOutput.h"

#include <algorithm>
#include <cmath>

#include "app/GraphicsModule.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Module1.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"

namespace BarPatternModule {

namespace {

// What a vector group draws, item by item: every property a shape is drawn
// with. A figure is known by itself (held here, so that no other figure can
// take its place in memory): the makers never change a figure once made, and
// the QR Code maker hands the same figures to the repeat pass of a drawing.
struct ItemKey {
    fw::Object2DPtr figure;
    int kind = 0, depth = 0, flags = 0;
    double x = 0, y = 0, rotation = 0, scale = 0, fill = 0, border = 0, borderWidth = 0, a = 0, b = 0;
    fw::Color fillColor, borderColor;
    std::string text, font;
    bool operator==(const ItemKey& o) const {
        return figure == o.figure && kind == o.kind && depth == o.depth && flags == o.flags && x == o.x &&
               y == o.y && rotation == o.rotation && scale == o.scale && fill == o.fill && border == o.border &&
               borderWidth == o.borderWidth && a == o.a && b == o.b && fillColor == o.fillColor &&
               borderColor == o.borderColor && text == o.text && font == o.font;
    }
};

void describe(const fw::Object2DPtr& item, int depth, std::vector<ItemKey>& out) {
    if (!item || depth > 64) return;
    ItemKey k;
    k.kind = int(item->kind());
    k.depth = depth;
    k.x = item->X;
    k.y = item->Y;
    k.rotation = item->Rotation;
    k.scale = item->Scale;
    k.fill = item->Fill;
    k.border = item->Border;
    k.borderWidth = item->BorderWidth;
    k.fillColor = item->FillColor;
    k.borderColor = item->BorderColor;
    switch (item->kind()) {
        case fw::Object2D::Kind::Group:
            out.push_back(k);
            for (const auto& child : static_cast<const fw::Group2D&>(*item).Items()) describe(child, depth + 1, out);
            return;
        case fw::Object2D::Kind::Rect: {
            const auto& r = static_cast<const fw::RectShape&>(*item);
            k.a = r.Width;
            k.b = r.Height;
            break;
        }
        case fw::Object2D::Kind::Figure: k.figure = item; break;
        case fw::Object2D::Kind::String: {
            const auto& s = static_cast<const fw::StringShape&>(*item);
            k.text = s.Text;
            k.font = s.TextFont;
            k.a = s.TextSize;
            k.flags = int(s.Bold) | int(s.Italic) << 1 | int(s.Underline) << 2 | int(s.HorizontalAlignment) << 3;
            break;
        }
    }
    out.push_back(std::move(k));
}

// A picture of a vector group drawn over a background colour (and, for the
// preview, the text picture), with what it was drawn from: the repeat pass of
// a QR Code drawing draws the same again, and takes the pixels from here.
struct Drawn {
    int64_t width = -1, height = -1;
    fw::Color background;
    std::vector<ItemKey> grid;
    fw::PicturePtr text;     // a copy of the text picture drawn under the group, or null
    fw::PicturePtr pixels;   // the picture drawn
    bool holds(int64_t w, int64_t h, fw::Color bg, const std::vector<ItemKey>& g, const fw::PicturePtr& t) const {
        if (!pixels || w != width || h != height || !(bg == background) || !(g == grid)) return false;
        if (!t || !text) return !t && !text;
        return t->SamePixels(*text);
    }
};

std::vector<ItemKey> describeGroup(const std::shared_ptr<fw::Group2D>& grid) {
    std::vector<ItemKey> keys;
    keys.reserve(grid->Items().size() + 1);
    describe(grid, 0, keys);
    return keys;
}

}  // namespace

int64_t myMatrixLayoutFinish(double sideExtra, const std::string& text) {
    theQZLeft += sideExtra;
    theQZRight += sideExtra;
    theBBTop = theBBBottom = theBBLeft = theBBRight = 0;
    theMargins.at(1) = theQZLeft;
    theMargins.at(2) = theQZRight;
    if (GraphicsModule::theAddonState != 0) theMargins.at(3) = theQZRight;
    VectorModule::theVQZLeft = theQZLeft;
    VectorModule::theVQZRight = theQZRight;
    HRCModule::myHRCsize(double(theBarWidth), theQZLeft, theQZRight, theQZTop, theQZBottom, Module1::myheight, text);
    theCodeWidth = float(double(theBarWidth) + theQZLeft + theQZRight + theBBLeft + theBBRight);
    return int64_t(std::trunc(double(theCodeWidth)));
}

std::string myMatrixNumber(double v) { return CheckSums::myNumbersOnly(fw::Format(v, "-#.00000"), "."); }

std::vector<std::string> myMatrixEPSBegin(double scale, double tx, double ty, size_t modules) {
    std::vector<std::string> lines;
    lines.reserve(modules + 4);
    lines.push_back(myMatrixNumber(scale) + " " + myMatrixNumber(scale) + " scale");
    lines.push_back(myMatrixNumber(tx) + " " + myMatrixNumber(ty) + " translate");
    return lines;
}

void myMatrixEPSEnd(std::vector<std::string>& lines, double scale, double tx, double ty) {
    lines.push_back("-" + myMatrixNumber(tx) + " -" + myMatrixNumber(ty) + " translate");
    lines.push_back(myMatrixNumber(1 / scale) + " " + myMatrixNumber(1 / scale) + " scale");
    std::string ps;
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 1;
    ps.reserve(total);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) ps += '\r';
        ps += lines[i];
    }
    EPSModule::theEPSbars = std::move(ps);
    EPSModule::theEPSextras.clear();
}

void myMatrixPreview(fw::Graphics& g, const std::shared_ptr<fw::Group2D>& grid,
                     const std::shared_ptr<fw::Picture>& textPic, bool batch) {
    const auto whole = [](double v) { return int64_t(std::trunc(v)); };
    grid->Scale = 2;
    const int64_t bw = whole(2 * CodeBoxWidth), bh = whole(2 * CodeBoxHeight);
    if (!batch && bw > 0 && bh > 0) {
        const double Wd = double(g.Width()), Hd = double(g.Height());
        static Drawn last;
        const fw::PicturePtr text = textPic && !textPic->isNull() ? textPic : nullptr;
        std::vector<ItemKey> keys = describeGroup(grid);
        fw::PicturePtr large;
        if (last.holds(bw, bh, Module1::MyBGColor, keys, text)) {
            large = last.pixels;
        } else {
            last = Drawn();
            large = fw::Picture::create(bw, bh, 32);
            fw::Graphics& lg = large->graphics();
            lg.ForeColor = Module1::MyBGColor;
            lg.FillRect(0, 0, double(bw), double(bh));
            if (text) lg.DrawPicture(*text, 0, 0);
            lg.DrawObject(grid, double(bw) / 2, double(bh) / 2);
            last.width = bw;
            last.height = bh;
            last.background = Module1::MyBGColor;
            last.grid = std::move(keys);
            last.text = text ? text->Clone() : nullptr;
            last.pixels = large;
        }
        // Drawn at half size, smoothed: the preview's module edges stay soft.
        const double left = std::ceil((Wd - double(whole(CodeBoxWidth))) / 2) - double(BarPatternModule::h);
        const double top = std::ceil((Hd - double(whole(CodeBoxHeight))) / 2) - double(BarPatternModule::v);
        const bool smooth = g.AntiAlias;
        g.AntiAlias = true;
        g.DrawPicture(*large, left, top, double(bw) / 2, double(bh) / 2);
        g.AntiAlias = smooth;
    }
    for (const auto& item : grid->Items())
        if (item && item->kind() == fw::Object2D::Kind::String) item->Fill = 100;
    grid->Scale = 1;
}

void myMatrixPictures(const std::shared_ptr<fw::Group2D>& grid) {
    const auto whole = [](double v) { return int64_t(std::trunc(v)); };
    const int64_t pw = std::max<int64_t>(1, whole(CodeBoxWidth)), ph = std::max<int64_t>(1, whole(CodeBoxHeight));
    // The pictures are handed on (others may draw on them): a copy each time.
    static Drawn last;
    std::vector<ItemKey> keys = describeGroup(grid);
    if (last.holds(pw, ph, Module1::MyBGColor, keys, nullptr)) {
        GraphicsModule::theOSpict = last.pixels->Clone();
    } else {
        last = Drawn();
        GraphicsModule::theOSpict = fw::Picture::create(pw, ph, 32);
        fw::Graphics& og = GraphicsModule::theOSpict->graphics();
        og.ForeColor = Module1::MyBGColor;
        og.FillRect(0, 0, double(pw), double(ph));
        og.DrawObject(grid, double(pw) / 2, double(ph) / 2);
        last.width = pw;
        last.height = ph;
        last.background = Module1::MyBGColor;
        last.grid = std::move(keys);
        last.pixels = GraphicsModule::theOSpict->Clone();
    }
    TIFFModule::theTIFFscreenW = whole(CodeBoxWidth);
    TIFFModule::theTIFFscreenH = whole(CodeBoxHeight);
    theSurfacePic = fw::Picture::create(pw, ph, 32);
    theSurfacePic->graphics().DrawPicture(*GraphicsModule::theOSpict, 0, 0);
}

}  // namespace BarPatternModule
