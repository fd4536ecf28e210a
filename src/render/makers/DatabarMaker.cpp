// The GS1 DataBar maker, interactive and batch: the element table of the
// variant, its module grid with edge and corner codes, every dark module as a
// shaped figure in the vector group and as one qrBoxBWB line of PostScript,
// and the pictures of the preview and the exports.

#include <cmath>
#include <map>
#include <tuple>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "render/HRCModule.h"
#include "render/Pass.h"
#include "render/makers/CouponText.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/gs1/DataBarEncoder.h"
#include "render/makers/DatabarMaker.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "render/makers/MatrixOutput.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "state/CodeVariants.h"

namespace BarPatternModule {

namespace {

int64_t trunc64(double v) { return int64_t(std::trunc(v)); }

DatabarGrid failed(Drawing::Pass& pass, const std::string& why) {
    pass.dataError = why;
    return DatabarGrid{};
}

std::string widthList(const databar::Row& row) { return databar::joinWidths(row.widths); }

// The element table of the encoder's rows, in the heights of the bar height
// chosen. Heights are counted in the modules the symbol is drawn with: 0.33 mm
// at the magnification, whatever the code type's nominal narrow bar.
DatabarGrid gridOf(Drawing::Pass& pass, const databar::Symbol& symbol, databar::Form form) {
    const state::Design& design = pass.given();
    const double pointFac = SettingsModule::thePointFac;
    const double X = 0.33 * design.size.mag / 100;
    const std::vector<databar::Row>& rows = symbol.rows;
    switch (form) {
        case databar::Form::Stacked:
            return myDatabarStackedGrid(widthList(rows.at(0)), widthList(rows.at(1)), widthList(rows.at(2)),
                                        pass.layout.barBoxHeight, pointFac, X);
        case databar::Form::StackedOmnidirectional:
            return myDatabarStackedOmniGrid(widthList(rows.at(0)), widthList(rows.at(1)), widthList(rows.at(2)),
                                            widthList(rows.at(3)), widthList(rows.at(4)), pass.layout.barBoxHeight,
                                            pointFac, X);
        case databar::Form::ExpandedStacked: {
            std::string dec, bin;
            for (const databar::Row& r : rows) {
                dec += widthList(r) + "\r";
                bin += r.moduleString() + "\r";
            }
            dec += std::to_string(rows.at(0).modules());
            return myDatabarExpandedStackedGrid(dec, bin, pass.layout.barBoxHeight, pointFac, X);
        }
        default:
            return myDatabarRows(
                {{widthList(rows.at(0)), false, myDatabarSingleRowHeight(pass.layout.barBoxHeight, pointFac, X)}});
    }
}

// The symbol of the current data in the variant, encoded from the program's
// values as they stand, and its element table.
DatabarGrid gridFor(Drawing::Pass& pass, int64_t subType, databar::Symbol* encoded) {
    if (subType < 1 || subType > 7) return DatabarGrid{};
    databar::Request request;
    request.data = pass.data;
    request.form = databar::Form(subType);
    request.segmentsPerRow = DatabarModule::SegmentsPerRow(pass.rows, pass.inputs().batch);
    const databar::Symbol symbol = databar::encode(request);
    if (encoded) *encoded = symbol;
    // The rows drawn are the encoder's, of this data: never those of an earlier symbol.
    if (!symbol.ok()) return failed(pass, symbol.error);
    return gridOf(pass, symbol, request.form);
}

bool make(fw::Graphics& g, Drawing::Pass& pass, int64_t subType, bool batch) {
    const state::Design& design = pass.given();
    const double S = SettingsModule::theScale;
    const double pointFac = SettingsModule::thePointFac;
    pass.layout.xDimension = 0.33 * pointFac;
    pass.layout.codeData = pass.data;
    pass.dataError.clear();
    // The coupon's text from the data being drawn: in a batch run the record's.
    // The symbol is made from the data: the coupon editor is to be put away.
    if (pass.variant() == state::Variant::DataBarCoupon) {
        pass.layout.couponText = APP::SmallCouponReader(pass.data);
        pass.windowChanges.couponEditorAway = true;
    }

    databar::Symbol symbol;
    const DatabarGrid grid = gridFor(pass, subType, &symbol);
    if (!pass.dataError.empty()) return false;
    const int64_t W = trunc64(grid.width);
    const float H = grid.height;
    const int64_t lines = grid.tableRows;

    // The module grid with its edge and corner codes.
    state::Array2D<float> cg = DatabarModule::moduleGrid(grid.table);
    DatabarModule::writeOutlineCodes(cg);

    const double s = pass.layout.vectorScale;
    const double X = design.size.mag / 100 * pass.layout.xDimension;
    auto q = [&](double zone) { return s > 0 ? zone / (s * S) : 0.0; };
    const double tx = q(pass.layout.qzLeft), ty = q(pass.layout.qzBottom);
    auto half = [](double v) { return v > 0 ? v / 2 : 0.0; };
    const double dx = half(q(pass.layout.qzLeft)) - half(q(pass.layout.qzRight));
    const double dy = half(q(pass.layout.qzTop)) - half(q(pass.layout.qzBottom));
    pass.layout.codeBoxWidth = double(pass.layout.codeWidth) / S;
    pass.layout.barBoxWidth = (double(pass.layout.codeWidth) - pass.layout.qzLeft - pass.layout.qzRight -
                               pass.layout.bbLeft - pass.layout.bbRight) /
                              S;

    std::vector<std::string> out = myMatrixEPSBegin(X, tx, ty);

    // The background is the symbol: W modules by its height H.
    pass.dataBar.lmiGrid_rss =
        DatabarModule::symbolBackground(double(W), double(H), pass.layout.vectorScale, design.colours.MyBGColor);
    if (!pass.dataBar.lmiGrid_rss) return false;
    // The ground lies under the modules, which stand (dx, dy) off the box's
    // centre between unequal margins; at the centre it covered the text below.
    if (auto ground = pass.dataBar.lmiGrid_rss->Item(0)) {
        ground->X = dx * s;
        ground->Y = dy * s;
    }

    const double r = myDatabarWidening(design);
    const double m = pass.layout.xDimension * design.size.mag / 100 / pointFac;
    const std::vector<double> adjust{0, 1 + r / m, 1 + r / (2 * m), -r / (2 * m)};

    // A symbol's modules come in a few outlines only (a row's height, an edge
    // and a corner code): each one's operands are written out once.
    std::map<std::tuple<float, int64_t, int64_t>, std::string> operands;
    DatabarModule::ModuleFigures figures;
    auto modules = fw::FigureCopies::create();
    pass.dataBar.lmiGrid_rss->Append(modules);
    float total = 0;
    for (int64_t b = 1; b + 4 <= lines; b += 5) {
        const float h = cg.at(1, b + 1);
        total += h;
        const float top = total - h;
        // The row's place, the same for each of its modules.
        const std::string rowPlace = " " + fw::StrPrecise(double(H) - 1 - double(top)) + " qrBoxBWB";
        for (int64_t c = 1; c <= W; ++c) {
            if (trunc64(cg.at(c, b + 2)) != 1) continue;
            const int64_t e = trunc64(cg.at(c, b + 3)), k = trunc64(cg.at(c, b + 4));
            DatabarModule::addModule(*modules, figures, pass.layout.vectorScale, W, H, double(c) + dx,
                                     dy + double(total), double(h), adjust, e, k, design.colours.myBarColor);
            auto [outline, fresh] = operands.try_emplace({h, e, k});
            if (fresh) outline->second = DatabarModule::keptOutlineOperands(double(h), adjust, e, k);
            std::string line;
            const std::string column = fw::Str(c - 1);
            line.reserve(outline->second.size() + 1 + column.size() + rowPlace.size());
            line += outline->second;
            line += ' ';
            line += column;
            line += rowPlace;
            out.push_back(std::move(line));
        }
        fw::YieldWhenDue();
    }
    myMatrixEPSEnd(pass, out, X, tx, ty);

    // The pictures: the human-readable text with the symbol drawn over it at
    // twice the size, the preview at half of that, and the export picture.
    const double Wd = double(g.Width()), Hd = double(g.Height());
    if (!batch) {
        Drawing::ScrollBars& bars = Drawing::fitScrollBars(pass);
        myScrollAxis2D(bars.h, pass.layout.codeBoxWidth, Wd - 120, pass.view.h);
        myScrollAxis2D(bars.v, pass.layout.codeBoxHeight, Hd - 60, pass.view.v);
    }
    std::string text = subType >= 1 && subType <= 7 ? symbol.text : pass.data;
    if (subType == 7 && pass.variant() == state::Variant::DataBarCoupon) text = pass.layout.couponText;
    // The text picture goes only into the preview.
    pass.text.theTextPictureUnseen = batch || !BarPatternModule::drawsPreview(g, pass.asker.g, pass.batchRecord);
    fw::PicturePtr textPic =
        HRCModule::myHRCplotter(pass, "Main", text, design.colours.myBarColor, float(2 * pass.layout.codeBoxWidth),
                                float(2 * pass.layout.codeBoxHeight));
    pass.text.theTextPictureUnseen = false;
    myMatrixPreview(pass, g, pass.dataBar.lmiGrid_rss, textPic, batch);

    myMatrixPictures(pass, pass.dataBar.lmiGrid_rss);
    return true;
}

}  // namespace

DatabarGrid myDatabarGrid(Drawing::Pass& pass, int64_t subType) { return gridFor(pass, subType, nullptr); }

double myDatabarWidening(const state::Design& design) {
    return double(design.adjust.BarWidAdj + design.adjust.DevComp) / 1000;
}

DatabarDarkEdges myDatabarDarkEdges(Drawing::Pass& pass, int64_t subType) {
    return fw::guard("BarPatternModule", "myDatabarDarkEdges", [&] {
        // Asked before the symbol is drawn: data it cannot draw is the
        // maker's to report.
        const std::string error = pass.dataError;
        const DatabarGrid grid = gridFor(pass, subType, nullptr);
        pass.dataError = error;
        DatabarDarkEdges edges;
        const int64_t W = trunc64(grid.width);
        if (W < 1) return edges;
        const state::Array2D<float> cg = DatabarModule::moduleGrid(grid.table);
        for (int64_t b = 1; b + 4 <= grid.tableRows; b += 5) {
            edges.left = edges.left || trunc64(cg.at(1, b + 2)) == 1;
            edges.right = edges.right || trunc64(cg.at(W, b + 2)) == 1;
        }
        return edges;
        },
        DatabarDarkEdges{});
}

bool makeDatabar(fw::Graphics& g, Drawing::Pass& pass, int64_t /*family*/, int64_t subType) {
    return fw::guard(
        "BarPatternModule", "makeDatabar", [&] { return make(g, pass, subType, false); }, false);
}

bool BatchmakeDatabar(fw::Graphics& g, Drawing::Pass& pass, int64_t /*family*/, int64_t subType) {
    return fw::guard(
        "BarPatternModule", "BatchmakeDatabar", [&] { return make(g, pass, subType, true); }, false);
}

}  // namespace BarPatternModule
