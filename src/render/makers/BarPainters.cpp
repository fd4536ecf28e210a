// The two bar painters: one pattern line becomes bitmap rectangles and vector
// rectangles at once, so the preview, the bitmap exports and the vector groups
// show the same bars.

#include <algorithm>
#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "state/Families.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/BarPainters.h"
#include "render/Pass.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"

namespace BarPatternModule {

namespace {

constexpr double kPointFac = 72.0 / 25.4;  // SettingsModule.thePointFac
constexpr double kScale = 2.0;             // SettingsModule.theScale

// Where the vector shapes are measured from: the centre of the symbol picture,
// in drawing units from the bitmap's left edge. The picture holds the quiet
// zones, the bearer rooms and the bar box; a quiet zone the text sizing widened
// counts at its widened size (that is the picture the text shapes and the
// background are measured on), one it never reached counts at the layout's
// size. The layouts give both bearer rooms the same width.
struct VectorOrigin {
    double x = 0;
};

VectorOrigin originOf(const PaintState& s) {
    VectorOrigin o;
    o.x = (std::max(s.qzLeft, s.vqzLeft) + s.bbLeft + s.barBoxWidth * kScale + s.bbLeft +
           std::max(s.qzRight, s.vqzRight)) /
          2;
    return o;
}

// One bar: a rectangle in the bitmap, its shape in the symbol group and an opaque
// black twin in the mask group (and in the add-on groups for add-on bars).
void paintBar(fw::Graphics& g, double xb, double xr, double w, double yt, double h, double adj, const std::string& part,
              const PaintState& s, const VectorOrigin& o, PaintTargets& t) {
    g.FillRect(xb, yt, w, h * kScale);

    t.barCount += 1;
    const auto n = static_cast<size_t>(t.barCount);
    if (t.bars.size() <= n) t.bars.resize(n + 1);
    if (t.lbars.size() <= n) t.lbars.resize(n + 1);

    // The shape in drawing units from the picture centre, like every other
    // shape of the groups: the bitmap rectangle moved by half the picture.
    auto shape = fw::RectShape::create();
    shape->BorderWidth = 0;
    shape->X = xr + w / 2 - o.x;
    shape->Y = yt + h * kScale / 2 - s.codeBoxHeight * kScale / 2;
    shape->Width = w + adj * kScale;
    shape->Height = h * kScale;
    shape->FillColor = s.barColor;
    t.bars.at(n) = shape;
    if (t.grp) t.grp->Append(shape);

    auto twin = fw::RectShape::create();
    twin->BorderWidth = 0;
    twin->X = shape->X;
    twin->Y = shape->Y;
    twin->Width = shape->Width;
    twin->Height = shape->Height;
    twin->FillColor = fw::colors::Black;
    twin->Fill = 100;
    t.lbars.at(n) = twin;
    if (t.mask) t.mask->Append(twin);

    if (fw::eq(part, "Addon")) {
        if (t.addonGrp) t.addonGrp->Append(shape);
        if (t.addonMask) t.addonMask->Append(twin);
    }
}

}  // namespace

double drawBars_1(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count,
                  const std::string& part, const PaintState& s, PaintTargets& t) {
    return fw::guard("BarPatternModule", "drawBars_1", [&] {
        if (s.addonState == 1) t.addonOffsetY = s.qzBottom;
        // Every family, the wide ITF add-on too, draws its bitmap bars where its
        // vector shapes stand.
        double xr = x, xb = x;
        const VectorOrigin o = originOf(s);
        const double adj = static_cast<double>(s.barWidAdj + s.devComp) / 1000 * kPointFac;
        // Each field read once, in turn.
        fw::FieldsB fields(pattern, '\t');
        fields.next();
        for (int64_t i = 2; i <= count; ++i) {
            const std::string_view f = fields.next();
            const double n = fw::eq(f, "z") ? s.xDimension * s.ratio : s.xDimension;
            const double w = kScale * (n * s.mag / 100);
            if (i % 2 == 0) paintBar(g, xb, xr, w, y, s.barBoxHeight, adj, part, s, o, t);
            xr += w;
            xb += w;
        }
        return xr;
        },
        0.0);
}

double drawBars_2(fw::Graphics& g, const std::string& pattern, double x, double y, int64_t count, bool startWithBar,
                  double extraHeight, bool lowerTops, double topDrop, const std::string& part, const PaintState& s,
                  PaintTargets& t) {
    return fw::guard(
        "BarPatternModule", "drawBars_2",
        [&] {
        if (s.addonState == 1) t.addonOffsetY = 2 * s.xDimension * s.mag / 100 * kScale + s.qzBottom;
        double yt = y, e = extraHeight;
        if (lowerTops) {
            // The tops move down; the bottoms stay where they are.
            yt = y + topDrop * kScale;
            e = extraHeight - topDrop;
        }
        const VectorOrigin o = originOf(s);
        // The shapes carry the bar width adjustment as the PostScript does, so
        // exports drawn from them print the bars the document prints.
        const double adj = static_cast<double>(s.barWidAdj + s.devComp) / 1000 * kPointFac;
        double xr = x;
        // A count past the line's fields reads the missing ones as 0.
        const std::vector<double>& numbers = fw::KeptNumbersAfterLabel(pattern);
        for (int64_t i = 2; i <= count; ++i) {
            const double v = size_t(i - 2) < numbers.size() ? numbers[size_t(i - 2)] : 0.0;
            const double w = v * s.mag / 100 * kScale * kPointFac;
            const bool bar = startWithBar ? (i % 2 == 0) : (i % 2 == 1);
            if (bar) paintBar(g, xr, xr, w, yt, s.barBoxHeight + e, adj, part, s, o, t);
            xr += w;
        }
        return xr;
    }, 0.0);
}

PaintState myPaintState(const Drawing::Pass& pass) {
    const state::Design& design = pass.given();
    PaintState s;
    s.xDimension = pass.layout.xDimension;
    s.mag = design.size.mag;
    s.ratio = design.size.ratio;
    s.barBoxHeight = pass.layout.barBoxHeight;
    s.barBoxWidth = pass.layout.barBoxWidth;
    s.codeBoxHeight = pass.layout.codeBoxHeight;
    s.qzLeft = pass.layout.qzLeft;
    s.qzRight = pass.layout.qzRight;
    s.qzBottom = pass.layout.qzBottom;
    s.bbLeft = pass.layout.bbLeft;
    s.vqzLeft = pass.vector.theVQZLeft;
    s.vqzRight = pass.vector.theVQZRight;
    s.barWidAdj = design.adjust.BarWidAdj;
    s.devComp = design.adjust.DevComp;
    s.barColor = design.colours.myBarColor;
    s.codeTypeName = design.code.CodeTypeName;
    s.addonState = pass.theAddonState;
    return s;
}

namespace {

// The painters on the module state: the shapes go into VectorModule's groups
// and arrays, the bar count and the add-on offset go back where they live.
template <typename Paint>
double paintOnModules(Drawing::Pass& pass, Paint&& paint) {
    VectorModule::ensureGroups(pass.vector);
    PaintTargets t;
    t.grp = pass.vector.grp_v;
    t.mask = pass.vector.mask_v;
    t.addonGrp = pass.vector.Agrp_v;
    t.addonMask = pass.vector.Amask_v;
    t.bars.swap(pass.vector.bars_v);
    t.lbars.swap(pass.vector.lbars_v);
    t.barCount = pass.vector.barcount_v;
    t.addonOffsetY = pass.vAddonOffsetY;
    const PaintState s = myPaintState(pass);
    const double x = paint(s, t);
    pass.vector.bars_v.swap(t.bars);
    pass.vector.lbars_v.swap(t.lbars);
    pass.vector.barcount_v = t.barCount;
    pass.vAddonOffsetY = t.addonOffsetY;
    return x;
}

}  // namespace

double drawBars_1(fw::Graphics& g, Drawing::Pass& pass, const std::string& pattern, double x, double y, int64_t count,
                  const std::string& part) {
    return paintOnModules(
        pass, [&](const PaintState& s, PaintTargets& t) { return drawBars_1(g, pattern, x, y, count, part, s, t); });
}

double drawBars_2(fw::Graphics& g, Drawing::Pass& pass, const std::string& pattern, double x, double y, int64_t count,
                  bool startWithBar, double extraHeight, bool lowerTops, double topDrop, const std::string& part) {
    return paintOnModules(pass, [&](const PaintState& s, PaintTargets& t) {
        return drawBars_2(g, pattern, x, y, count, startWithBar, extraHeight, lowerTops, topDrop, part, s, t);
    });
}

void keepAddonDefinition(Drawing::Pass& pass, const fw::Picture& os) {
    const state::Design& design = pass.given();
    auto def = fw::Picture::create(os.Width(), os.Height(), 32);
    auto& dg = def->graphics();
    dg.ForeColor = design.colours.MyBGColor;
    dg.FillRect(0, 0, double(def->Width()), double(def->Height()));
    dg.ForeColor = design.colours.myBarColor;
    dg.DrawPicture(os, 0, 0, double(os.Width()), double(os.Height()));
    pass.pictures.addon = def;
}

void myKeepSurface(Drawing::Pass& pass, const fw::Picture& os, double gh, double scale, double at) {
    const double cw = double(pass.layout.codeWidth);
    const double wd = cw / scale;
    const double hd = pass.layout.codeBoxHeight;
    Drawing::PreviewBox& box = pass.previewBox;
    box.w = static_cast<int64_t>(std::trunc(wd));
    box.h = static_cast<int64_t>(std::trunc(hd));

    const int64_t w = std::max<int64_t>(1, box.w);
    const int64_t hh = std::max<int64_t>(1, box.h);
    fw::PicturePtr& surface = pass.design.surface;
    const int64_t sw = surface ? surface->Width() : 0;
    const int64_t sh = surface ? surface->Height() : 0;
    if (sw < w || sh < hh) {
        const int64_t nw = sw < w ? w : std::max(theMainScreenWidth, w);
        const int64_t nh = sh < hh ? hh : std::max(theMainScreenHeight, hh);
        surface = fw::Picture::create(nw, nh, 32);
    }
    surface->graphics().DrawPicture(os, at, at, double(box.w), double(box.h), 0, 0, cw, hd * scale);

    pass.theAddonProps.at(1) = gh / 2 - hd / 2 - double(pass.view.v);
    pass.theAddonProps.at(2) = hd;
}

}  // namespace BarPatternModule
