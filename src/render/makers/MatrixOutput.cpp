// The PostScript frame and the one-to-one pictures that the 2-D makers share.

#include "render/SymbolPostScript.h"
#include "render/makers/MatrixOutput.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "render/Pass.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"

namespace BarPatternModule {

int64_t myMatrixLayoutFinish(Drawing::Pass& pass, double sideExtra, const std::string& text) {
    pass.layout.qzLeft += sideExtra;
    pass.layout.qzRight += sideExtra;
    pass.layout.bbTop = pass.layout.bbBottom = pass.layout.bbLeft = pass.layout.bbRight = 0;
    pass.layout.margins.at(1) = pass.layout.qzLeft;
    pass.layout.margins.at(2) = pass.layout.qzRight;
    if (pass.theAddonState != 0) pass.layout.margins.at(3) = pass.layout.qzRight;
    pass.vector.theVQZLeft = pass.layout.qzLeft;
    pass.vector.theVQZRight = pass.layout.qzRight;
    HRCModule::myHRCsize(pass, double(pass.layout.barWidth), pass.layout.qzLeft, pass.layout.qzRight, pass.layout.qzTop,
                         pass.layout.qzBottom, heightMM(pass.layout, pass.given()), text);
    pass.layout.codeWidth = float(double(pass.layout.barWidth) + pass.layout.qzLeft + pass.layout.qzRight +
                                  pass.layout.bbLeft + pass.layout.bbRight);
    return int64_t(std::trunc(double(pass.layout.codeWidth)));
}

std::string myMatrixNumber(double v) { return CheckSums::myNumbersOnly(fw::Format(v, "-#.00000"), "."); }

std::vector<std::string> myMatrixEPSBegin(double scale, double tx, double ty, size_t modules) {
    std::vector<std::string> lines;
    lines.reserve(modules + 4);
    lines.push_back(myMatrixNumber(scale) + " " + myMatrixNumber(scale) + " scale");
    lines.push_back(myMatrixNumber(tx) + " " + myMatrixNumber(ty) + " translate");
    return lines;
}

void myMatrixEPSEnd(Drawing::Pass& pass, std::vector<std::string>& lines, double scale, double tx, double ty) {
    std::string ps;
    size_t total = 0;
    for (const auto& l : lines) total += l.size() + 1;
    ps.reserve(total + 64);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i) ps += '\r';
        ps += lines[i];
    }
    myMatrixEPSEndText(pass, std::move(ps), scale, tx, ty);
}

void myMatrixEPSEndText(Drawing::Pass& pass, std::string&& ps, double scale, double tx, double ty) {
    ps += "\r-" + myMatrixNumber(tx) + " -" + myMatrixNumber(ty) + " translate";
    ps += "\r" + myMatrixNumber(1 / scale) + " " + myMatrixNumber(1 / scale) + " scale";
    pass.postScript.bars = std::move(ps);
    pass.postScript.extras.clear();
}

namespace {

// The top left corner of the symbol's code box in a display picture of this
// size: centred, moved by the scroll offsets. The preview stands there, and
// the dimension marks around the same box.
std::pair<double, double> symbolPlace(const Drawing::Pass& pass, double pictureWidth, double pictureHeight) {
    const auto whole = [](double v) { return int64_t(std::trunc(v)); };
    return {std::ceil((pictureWidth - double(whole(pass.layout.codeBoxWidth))) / 2) - double(pass.view.h),
            std::ceil((pictureHeight - double(whole(pass.layout.codeBoxHeight))) / 2) - double(pass.view.v)};
}

}  // namespace

bool qrDisplayPictureHidden(const Drawing::Pass& pass, double pictureWidth, double pictureHeight) {
    const double W = double(pass.view.displayWidth), H = double(pass.view.displayHeight);
    if (!(W > 0) || !(H > 0)) return false;
    const auto whole = [](double v) { return int64_t(std::trunc(v)); };
    const double Sw = double(std::max<int64_t>(1, whole(pass.layout.codeBoxWidth)));
    const double Sh = double(std::max<int64_t>(1, whole(pass.layout.codeBoxHeight)));
    if (Sw < W + 2 || Sh < H + 2) return false;
    // What stands within 200 pixels of the symbol's box.
    const auto [left, top] = symbolPlace(pass, pictureWidth, pictureHeight);
    const double reach = 200;
    return left - reach >= W || top - reach >= H || left + pass.layout.codeBoxWidth + reach <= 0 ||
           top + pass.layout.codeBoxHeight + reach <= 0;
}

void myMatrixPreview(Drawing::Pass& pass, fw::Graphics& g, const std::shared_ptr<fw::Group2D>& grid,
                     const std::shared_ptr<fw::Picture>& textPic, bool batch, bool surfaceOnTop) {
    const state::Design& design = pass.given();
    const auto whole = [](double v) { return int64_t(std::trunc(v)); };
    grid->Scale = 2;
    const int64_t bw = whole(2 * pass.layout.codeBoxWidth), bh = whole(2 * pass.layout.codeBoxHeight);
    const double Wd = double(g.Width()), Hd = double(g.Height());
    const auto [left, top] = symbolPlace(pass, Wd, Hd);
    const bool hidden = surfaceOnTop && qrDisplayPictureHidden(pass, Wd, Hd);
    if (!batch && bw > 0 && bh > 0 && drawsPreview(g, pass.asker.g, pass.batchRecord) && !hidden) {
        auto large = fw::Picture::create(bw, bh, 32);
        fw::Graphics& lg = large->graphics();
        lg.ForeColor = design.colours.MyBGColor;
        lg.FillRect(0, 0, double(bw), double(bh));
        if (textPic && !textPic->isNull()) lg.DrawPicture(*textPic, 0, 0);
        lg.DrawObject(grid, double(bw) / 2, double(bh) / 2);
        // Drawn at half size, smoothed: the preview's module edges stay soft.
        const bool smooth = g.AntiAlias;
        g.AntiAlias = true;
        g.DrawPicture(*large, left, top, double(bw) / 2, double(bh) / 2);
        g.AntiAlias = smooth;
    }
    for (const auto& item : grid->Items())
        if (item && item->kind() == fw::Object2D::Kind::String) item->Fill = 100;
    grid->Scale = 1;
}

void myMatrixPictures(Drawing::Pass& pass, const std::shared_ptr<fw::Group2D>& grid) {
    const state::Design& design = pass.given();
    const auto whole = [](double v) { return int64_t(std::trunc(v)); };
    const int64_t pw = std::max<int64_t>(1, whole(pass.layout.codeBoxWidth)),
                  ph = std::max<int64_t>(1, whole(pass.layout.codeBoxHeight));
    pass.theOSpict = fw::Picture::create(pw, ph, 32);
    fw::Graphics& og = pass.theOSpict->graphics();
    og.ForeColor = design.colours.MyBGColor;
    og.FillRect(0, 0, double(pw), double(ph));
    og.DrawObject(grid, double(pw) / 2, double(ph) / 2);
    pass.previewBox.w = whole(pass.layout.codeBoxWidth);
    pass.previewBox.h = whole(pass.layout.codeBoxHeight);
    // Every pixel of the one-to-one picture is opaque (an opaque start, drawn
    // over): the surface's copy of it is its very pixels.
    pass.design.surface = pass.theOSpict->Clone();
}

}  // namespace BarPatternModule
