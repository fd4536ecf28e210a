// VectorModule: the vector groups of a symbol and the marks drawn into them.

#include "render/VectorModule.h"

#include <cmath>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/text.h"
#include "render/HRCModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "render/layouts/LinearLayouts.h"

namespace VectorModule {

void VectorDefaults(Groups& v) {
    fw::guard("VectorModule", "VectorDefaults", [&] {
        v.back_v = fw::RectShape::create();
        v.grp_v = fw::Group2D::create();
        v.mask_v = fw::Group2D::create();
        v.Agrp_v = fw::Group2D::create();
        v.Amask_v = fw::Group2D::create();
        v.barcount_v = 0;
        if (v.bars_v.size() < 700) v.bars_v.resize(700);
        if (v.lbars_v.size() < 700) v.lbars_v.resize(700);
    });
}

void ensureGroups(Groups& v) {
    if (!v.back_v) v.back_v = fw::RectShape::create();
    if (!v.grp_v) v.grp_v = fw::Group2D::create();
    if (!v.mask_v) v.mask_v = fw::Group2D::create();
    if (!v.Agrp_v) v.Agrp_v = fw::Group2D::create();
    if (!v.Amask_v) v.Amask_v = fw::Group2D::create();
}

void startSymbolGroups(Drawing::Pass& pass, bool addonGroups, double width, double height) {
    Groups& v = pass.vector;
    ensureGroups(v);
    auto empty = [](const std::shared_ptr<fw::Group2D>& grp) {
        while (grp->Count() > 0) grp->Remove(int64_t{0});
        grp->Scale = 1;
    };
    empty(v.grp_v);
    empty(v.mask_v);
    if (addonGroups) {
        empty(v.Agrp_v);
        empty(v.Amask_v);
    }
    auto back = fw::RectShape::create();
    back->BorderWidth = 0;
    back->X = 0;
    back->Y = 0;
    back->Width = width;
    back->Height = height;
    back->FillColor = pass.given().colours.MyBGColor;
    v.back_v = back;
    v.grp_v->Append(back);
    auto mask = fw::RectShape::create();
    mask->BorderWidth = 0;
    mask->X = 0;
    mask->Y = 0;
    mask->Width = width;
    mask->Height = height;
    mask->FillColor = fw::Color(0, 0, 0);
    v.mask_v->Append(mask);
}

namespace {
fw::Color fillFor(const state::Design& design, const std::string& mode) {
    return fw::eq(mode, "Picture") ? design.colours.myBarColor : fw::Color(0, 0, 0);
}
void addPath(fw::FigureShape& fig, const std::vector<std::pair<double, double>>& pts) {
    for (size_t i = 0; i + 1 < pts.size(); ++i)
        fig.AddLine(float(pts.at(i).first), float(pts.at(i).second), float(pts.at(i + 1).first),
                    float(pts.at(i + 1).second));
}
}  // namespace

std::shared_ptr<fw::FigureShape> myVectorLMI(const Drawing::Pass& pass, const std::string& side,
                                             const std::string& mode, double x, double y) {
    const BarPatternModule::Layout& layout = pass.layout;
    const state::Design& design = pass.given();
    return fw::guard<std::shared_ptr<fw::FigureShape>>("VectorModule", "myVectorlmi", [&] {
        auto fig = fw::FigureShape::create();
        fig->FillColor = fillFor(design, mode);
        const double u = double(layout.lmiSize) / 16.0;
        const bool left = fw::eq(side, "Left");
        const double h0 = 0, h1 = 0.919 * u, h2 = 3.898 * u, h3 = 6.877 * u, h4 = 7.796 * u;
        const double w0 = 0, w1 = (left ? 1.471 : 4.765) * u, w2 = 6.236 * u;
        if (left)
            addPath(*fig, {{w2, h0}, {w0, h2}, {w2, h4}, {w2, h3}, {w1, h2}, {w2, h1}, {w2, h0}});
        else
            addPath(*fig, {{w0, h0}, {w0, h1}, {w1, h2}, {w0, h3}, {w0, h4}, {w2, h2}, {w0, h0}});
        fig->X = left ? x : x - w2;
        fig->Y = y + layout.xDimension * design.size.mag / 100.0;
        return fig;
        },
        std::shared_ptr<fw::FigureShape>());
}

std::shared_ptr<fw::FigureShape> myVectorGauge(const Drawing::Pass& pass, int64_t n, const std::string& side,
                                               const std::string& mode, double x, double y) {
    const state::Design& design = pass.given();
    return fw::guard<std::shared_ptr<fw::FigureShape>>(
        "VectorModule", "myVectorGauge",
        [&] {
        const double k = SettingsModule::thePointFac * SettingsModule::theScale;
        const double d = 0.8 * k, g = (double(n) * 0.1) * k, e = d + g, f = e + d;
        const double h = 7 * k, c3 = 3 * k, c4 = 4 * k;
        auto fig = fw::FigureShape::create();
        fig->FillColor = fillFor(design, mode);
        addPath(*fig,
                {{0, 0}, {0, h}, {d, h}, {d, c4}, {e, c4}, {e, h}, {f, h}, {f, 0}, {e, 0}, {e, c3}, {d, c3}, {d, 0}});
        fig->X = fw::eq(side, "Left") ? x : x - f;
        fig->Y = y + h / 2;
        return fig;
        },
        std::shared_ptr<fw::FigureShape>());
}

std::vector<BearerRect> myBearerTable(const BarPatternModule::Layout& layout, int64_t kind, int64_t W) {
    const double S = SettingsModule::theScale;
    const int64_t q = int64_t(std::ceil(layout.qzTop)), t = int64_t(std::ceil(layout.bbTop)),
                  b = int64_t(std::ceil(layout.bbBottom));
    const int64_t l = int64_t(std::ceil(layout.bbLeft)), r = int64_t(std::ceil(layout.bbRight));
    const int64_t hbox = int64_t(std::floor(layout.barBoxHeight * S + layout.bbTop + layout.bbBottom));
    const int64_t henc = int64_t(std::ceil(layout.codeBoxHeight * S));
    const int64_t ylow = int64_t(std::floor(layout.barBoxHeight * S + layout.qzTop + layout.bbTop));
    switch (kind) {
        case 1:
            return {{0, q, W, t}, {0, q, l, hbox}, {W - r, q, r, hbox}, {0, q + hbox - t, W, b}};
        case 2:
            return {{0, 0, W, t}, {0, 0, l, henc}, {W - r, 0, r, henc}, {0, henc - b, W, b}};
        case 3:
            return {{0, q, W, t}, {0, ylow - 1, W, b + 1}};
        default:
            return {};
    }
}

void myBearerBitmaps(const Drawing::Pass& pass, fw::Graphics& g, int64_t kind) {
    fw::guard("VectorModule", "myBearerBitmaps", [&] {
        if (!pass.theHRCpict) throw std::runtime_error("no text picture");
        for (const BearerRect& r : myBearerTable(pass.layout, kind, pass.theHRCpict->Width()))
            g.FillRect(double(r.x), double(r.y), double(r.width), double(r.height));
    });
}

AddonPlace myAddonPlace(const Drawing::Pass& pass) {
    const BarPatternModule::Layout& layout = pass.layout;
    AddonPlace p;
    const double barsLeft = layout.addonOffset + layout.qzLeft + layout.bbLeft;
    p.x = (barsLeft - layout.qzRight - layout.bbRight + 2 * (BarPatternModule::myAddonLeftMargin(pass) - barsLeft)) / 2;
    p.y = (layout.qzTop - layout.qzBottom + pass.vAddonOffsetY) / 2;
    return p;
}

void myDrawAddon(const Drawing::Pass& pass, fw::Graphics& g, double scale, double centreX, double centreY,
                 double offset) {
    const Groups& v = pass.vector;
    if (!v.Agrp_v) return;
    // The add-on group holds drawing units like the main group of the linear
    // families, so it takes the same factor.
    v.Agrp_v->Scale = scale / SettingsModule::theScale;
    g.DrawObject(v.Agrp_v, centreX + offset, centreY + myAddonPlace(pass).y / SettingsModule::theScale * scale);
}

DocumentBearers myDocumentBearers(const BarPatternModule::Layout& layout, int64_t kind) {
    const double pf = SettingsModule::thePointFac, sc = SettingsModule::theScale;
    DocumentBearers d;
    d.side = kind == 3 ? 0.0 : layout.bbLeft / (pf * sc);
    d.rule = layout.bbTop / (pf * sc);
    d.wholeBox = kind == 2;
    d.y = kind == 2 ? 0.0 : layout.qzBottom / (pf * sc);
    d.height = kind == 2 ? layout.codeBoxHeight / pf : (2 * layout.bbTop / sc + layout.barBoxHeight) / pf;
    d.width = layout.codeBoxWidth / pf;
    return d;
}

void myBearerVectors(Drawing::Pass& pass, int64_t kind) {
    const state::Design& design = pass.given();
    fw::guard("VectorModule", "myBearerVectors", [&] {
        if (kind < 1 || kind > 3) return;
        Groups& v = pass.vector;
        const BarPatternModule::Layout& layout = pass.layout;
        const DocumentBearers d = myDocumentBearers(layout, kind);
        const double pf = SettingsModule::thePointFac, S = SettingsModule::theScale;
        const double CBW = layout.codeBoxWidth, CBH = layout.codeBoxHeight;
        struct Geo {
            double w, h, cx, cy;
        };
        // A rectangle of the document (millimetres, from the lower left, y up)
        // in drawing units from the code box's centre, y down.
        auto geo = [&](double x, double y, double w, double h) {
            return Geo{w * pf * S, h * pf * S, ((x + w / 2) * pf - CBW / 2) * S, (CBH / 2 - (y + h / 2) * pf) * S};
        };
        std::vector<Geo> bars = {geo(0, d.y, d.width, d.rule), geo(0, d.y + d.height - d.rule, d.width, d.rule)};
        if (d.side > 0) {
            bars.push_back(geo(0, d.y, d.side, d.height));
            bars.push_back(geo(d.width - d.side, d.y, d.side, d.height));
        }
        ensureGroups(v);
        for (int layer = 0; layer < 2; ++layer) {
            for (const Geo& b : bars) {
                // A bar without area draws nothing; the 2-D symbols' groups are not
                // emptied between passes, so such shapes would only pile up there.
                if (!(b.w > 0) || !(b.h > 0)) continue;
                auto s = fw::RectShape::create();
                s->Width = b.w;
                s->Height = b.h;
                s->X = b.cx;
                s->Y = b.cy;
                s->BorderWidth = 0;
                s->FillColor = layer == 0 ? design.colours.myBarColor : fw::Color(0, 0, 0);
                (layer == 0 ? v.grp_v : v.mask_v)->Append(s);
            }
        }
    });
}

}  // namespace VectorModule
