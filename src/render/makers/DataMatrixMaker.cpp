// The Data Matrix symbol maker, interactive and batch: one body, told by its run
// whether it may touch the code window. It takes the data to its codeword
// stream, places it into the symbol grid, then draws the grid as PostScript box
// lines, as a vector group of shaped modules and as the preview pictures.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "render/Pass.h"
#include "state/BatchWindowSnapshot.h"
#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"
#include "framework/text.h"
#include "render/Dispatcher.h"
#include "render/SymbolPostScript.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/DataMatrixMaker.h"
#include "symbols/linear/CheckSums.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "render/makers/MatrixOutput.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace BarPatternModule {

namespace {

const char* kLoc = "BarPatternModule";

int64_t trunc64(double v) { return int64_t(std::trunc(v)); }

std::string bits8(int v) {
    std::string s(8, '0');
    for (int k = 0; k < 8; ++k)
        if (v & (0x80 >> k)) s[size_t(k)] = '1';
    return s;
}

// The preparation: codewords, size and placement. The symbol's columns and rows,
// or false with the pass's dataError set when the data makes no symbol.
bool prepare(Drawing::Pass& pass, bool batch, int64_t& columns, int64_t& rows) {
    using namespace datamatrixModule;
    SymbolWork& w = pass.dataMatrix;
    pass.layout.xDimension = 1 * SettingsModule::thePointFac;
    pass.layout.codeData = pass.data;

    std::vector<int64_t> codewords;
    const Planning plan = Drawing::planningOf(pass);
    if (!myEncodeDatamatrix(w, plan, pass.data, codewords)) throw std::runtime_error("the data could not be encoded");
    std::string shape;
    int64_t sizeColumns = 0, sizeRows = 0;
    if (batch)
        BatchShapeSizeMenuOptions(plan, w.capacity, shape, sizeColumns, sizeRows);
    else
        myShapeSizeMenuOptions(plan, w.capacity, shape, sizeColumns, sizeRows, w.sizeMenu);

    // Data that fits no symbol of the chosen shape and size is a data error: it
    // gets the message, never a symbol of no size.
    const ECC200Size* size = w.theSymbol_dm.ok ? w.theSymbol_dm.size : nullptr;
    int64_t dataPerBlock = 0, eccPerBlock = 0, blocks = 0, regionRows = 0, regionCols = 0, regions = 0;
    int64_t attrColumns = 0, attrRows = 0;
    const bool chosen = !shape.empty() && size != nullptr &&
                        myECC200attributes(shape, int64_t(codewords.size()), dataPerBlock, eccPerBlock, blocks,
                                           regionRows, regionCols, regions, attrColumns, attrRows);
    if (!chosen) {
        w.cantFit = true;
        pass.dataError = w.theSymbol_dm.error.empty() ? Drawing::kCantFitMessage : w.theSymbol_dm.error;
        return false;
    }
    // The encoder fitted the data's last codewords to the room of its own size;
    // that size is the one drawn (the menus name it, and with "Either" at a
    // shared capacity the size menu's pick decided it).
    w.theRegions = size->regions;
    w.bitString_s.clear();
    for (uint8_t c : w.theSymbol_dm.codewords) w.bitString_s.push_back(bits8(c));
    if (!myMain(w, size->mappingRows(), size->mappingCols(), size->square ? "Square" : "Rectangle"))
        throw std::runtime_error("the codewords could not be placed");
    columns = size->cols;
    rows = size->rows;
    return true;
}

bool make(fw::Graphics& g, Drawing::Pass& pass, bool batch) {
    const state::Design& design = pass.given();
    using namespace datamatrixModule;
    SymbolWork& w = pass.dataMatrix;
    const double S = SettingsModule::theScale;
    const double pointFac = SettingsModule::thePointFac;

    int64_t C = 0, R = 0;
    if (!prepare(pass, batch, C, R)) return false;

    // The grid with five records per module, edge and corner codes.
    myExpandArrayDM(w, 5);
    myCheckAdjoiningDM(w, C, 5 * R, 5);
    myCheckCornersDM(w, C, R, 5);

    const double X = design.size.mag / 100 * pointFac;
    const double s = pass.layout.vectorScale * S;
    const double qL = pass.layout.qzLeft / s, qR = pass.layout.qzRight / s, qT = pass.layout.qzTop / s,
                 qB = pass.layout.qzBottom / s;
    const double tx = double(C) / 2 + qL, ty = double(R) / 2 + qB;
    auto half = [](double q) { return q > 0 ? q / 2 : 0.0; };
    const double dx = half(qL) - half(qR), dy = half(qT) - half(qB);

    pass.layout.codeBoxWidth = double(pass.layout.codeWidth) / S;
    pass.layout.barBoxWidth = (double(pass.layout.codeWidth) - pass.layout.qzLeft - pass.layout.qzRight -
                               pass.layout.bbLeft - pass.layout.bbRight) /
                              S;

    // The PostScript lines go straight into one text, whose memory the
    // symbol before lends.
    std::string ps = std::move(pass.postScript.bars);
    ps.clear();
    const std::vector<std::string> opening = myMatrixEPSBegin(X, tx, ty);
    for (size_t i = 0; i < opening.size(); ++i) {
        if (i) ps += '\r';
        ps += opening[i];
    }

    // The background covers the code box: its size in modules of the current
    // magnification, so it never reaches beyond the box at other sizes.
    const double vs = pass.layout.vectorScale;
    w.lmiGrid_dm =
        myDrawBaseDM(pass.layout.codeBoxWidth / vs, pass.layout.codeBoxHeight / vs, vs, design.colours.MyBGColor);
    if (!w.lmiGrid_dm) throw std::runtime_error("no vector group");

    const double r = double(design.adjust.BarWidAdj + design.adjust.DevComp) / 1000;
    const double m = pass.layout.xDimension * design.size.mag / 100 / pointFac;
    const std::vector<double> factors = {0.0, 1 + r / m, 1 + r / (2 * m), -r / (2 * m)};

    if (!myDMLoop(w, vs, 0, 5 * R, 0, 0, C, R, C, R, dx, dy, 0, factors, ps, 0, 0, design.colours.myBarColor))
        throw std::runtime_error("the modules could not be drawn");

    myMatrixEPSEndText(pass, std::move(ps), X, tx, ty);

    // The preview: the group drawn at twice the size, shown at half size with
    // smoothing, centred on the canvas and moved by the scroll offsets.
    const double Wd = double(g.Width()), Hd = double(g.Height());
    // The place the preview is drawn at is the one the pass began with; the
    // fitted one is the pass's from here on.
    Drawing::ScrollBars* fitted = nullptr;
    if (!batch) {
        fitted = &Drawing::fitScrollBars(pass);
        myFitScroll(fitted->h, pass.layout.codeBoxWidth, Wd - 120, Wd);
        myFitScroll(fitted->v, pass.layout.codeBoxHeight, Hd - 60, Hd);
    }
    w.lmiGrid_dm->Scale = double(qrModuleTKD::blur_qr);
    pass.postScript.text.clear();  // no human-readable text; none of an earlier symbol either
    const int64_t bw = trunc64(double(qrModuleTKD::blur_qr) * pass.layout.codeBoxWidth);
    const int64_t bh = trunc64(double(qrModuleTKD::blur_qr) * pass.layout.codeBoxHeight);
    if (bw > 0 && bh > 0 && BarPatternModule::drawsPreview(g, pass.asker.g, pass.batchRecord)) {
        auto large = fw::Picture::create(bw, bh, 32);
        fw::Graphics& lg = large->graphics();
        lg.ForeColor = design.colours.MyBGColor;
        lg.FillRect(0, 0, double(bw), double(bh));
        lg.DrawObject(w.lmiGrid_dm, double(bw) / 2, double(bh) / 2);
        const double x = (Wd - pass.layout.codeBoxWidth) / 2 - double(pass.view.h);
        const double y = (Hd - pass.layout.codeBoxHeight) / 2 - double(pass.view.v);
        const bool smooth = g.AntiAlias;
        g.AntiAlias = true;
        g.DrawPicture(*large, x, y, double(bw) / 2, double(bh) / 2);
        g.AntiAlias = smooth;
    }
    if (fitted != nullptr) pass.view.h = fitted->h.Value;
    w.lmiGrid_dm->Scale = 1;

    // The one-to-one pictures of the code box: the code window's painting and
    // the document's TIFF preview.
    myMatrixPictures(pass, w.lmiGrid_dm);
    return true;
}

}  // namespace

bool myDMLoop(datamatrixModule::SymbolWork& w, double vs, int64_t row, int64_t lastSubRow, int64_t corner,
              int64_t column, int64_t columns, int64_t rows, int64_t width, int64_t height, double dx, double dy,
              int64_t rowHeight, const std::vector<double>& factors, std::string& ps, float outlineWidth,
              float outlineHeight, fw::Color bar) {
    (void)row;
    (void)corner;
    (void)column;
    (void)outlineWidth;
    (void)outlineHeight;
    return fw::guard(
        kLoc, "myDMLoop",
        [&] {
        const auto& DMarrayThree = w.DMarrayThree;
        auto& group = w.lmiGrid_dm;
        if (!group) throw std::runtime_error("no vector group");
        // A module's figure and outline text depend on its two codes alone
        // (the factors are the same for every module): each pair's figure is
        // made once, unplaced, and every module of that outline is a copy of
        // it at the place its own figure would carry (a 144 x 144 symbol has
        // some ten thousand dark modules and a few dozen outlines). Each
        // pair's text is written once too, with the CR before it.
        auto modules = fw::FigureCopies::create();
        std::array<int64_t, 256> figureOf;
        figureOf.fill(-1);
        std::array<std::string, 256> outlines;
        // " " and the column's place from the symbol's centre, for each column.
        std::vector<std::string> places(size_t(std::max<int64_t>(columns, 0)) + 1);
        for (int64_t c = 1; c <= columns; ++c) places[size_t(c)] = " " + fw::Str(double(c) - double(columns) / 2 - 1);
        static constexpr std::string_view kWord = " qrBoxBWB";
        // The outline's pair of every dark module (-1 for a light one), read
        // column by column as DMarrayThree keeps its records, row by row after.
        const int64_t subRows = lastSubRow >= 1 ? (lastSubRow - 1) / 5 + 1 : 0;
        const size_t across = size_t(std::max<int64_t>(columns, 0));
        std::vector<int16_t> pairs(across * size_t(subRows), -1);
        if (subRows > 0 && (DMarrayThree.Ubound1() < columns || DMarrayThree.Ubound2() < 5 * (subRows - 1) + 5))
            throw std::out_of_range("the outline records are smaller than the symbol");
        for (int64_t c = 1; c <= columns; ++c) {
            const int64_t* records = DMarrayThree.cellsOf(c);
            for (int64_t r = 0; r < subRows; ++r) {
                const int64_t b = 5 * r + 1;
                if (records[b + 2] != 1) continue;
                const int64_t e = records[b + 3], k = records[b + 4];
                pairs[size_t(r) * across + size_t(c - 1)] = int16_t((e & 15) * 16 + (k & 15));
            }
        }
        for (int64_t b = 1; b <= lastSubRow; b += 5) {
            const float j = float(b - 1) / 5;
            const std::string y = " " + fw::Str(double(rows) / 2 - 1 - double(j));
            const int16_t* rowPairs = pairs.data() + size_t((b - 1) / 5) * across;
            for (int64_t c = 1; c <= columns; ++c) {
                if (rowPairs[c - 1] < 0) continue;
                const size_t pair = size_t(rowPairs[c - 1]);
                const int64_t e = int64_t(pair / 16), k = int64_t(pair % 16);
                int64_t& figure = figureOf[pair];
                if (figure == -1) {
                    std::shared_ptr<fw::FigureShape> shape =
                        datamatrixModule::myBlobFigureDM(width, float(height), 0, 0, 0, factors, e, k, vs, bar);
                    if (shape) {
                        shape->X = shape->Y = 0;
                        figure = modules->AddFigure(std::move(shape));
                    } else {
                        figure = -2;
                    }
                    outlines[pair] = "\r" + datamatrixModule::myDMbwr(factors, e, k);
                }
                if (figure >= 0) {
                    const double x = double(c - 1) + dx, yPlace = double(j) + dy;
                    modules->Add(uint32_t(figure), (x - double(width) / 2) * vs,
                                 (yPlace - double(float(height)) / 2 - double(rowHeight)) * vs);
                }
                ps += outlines[pair];
                ps += places[size_t(c)];
                ps += y;
                ps += kWord;
            }
        }
        group->Append(modules);
        return true;
    }, false);
}

bool makeDatamatrix(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard(kLoc, "makeDatamatrix", [&] { return make(g, pass, false); }, false);
}

bool BatchmakeDatamatrix(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard(kLoc, "BatchmakeDatamatrix", [&] { return make(g, pass, true); }, false);
}

}  // namespace BarPatternModule
