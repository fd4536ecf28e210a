// The QR symbol maker, interactive and batch: one body, told by its run whether
// it may touch the code window. It draws the symbol the pre-encoder built as
// PostScript lines, as a vector group of shaped modules and as pictures.

#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <vector>

#include "framework/core.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "render/Pass.h"
#include "render/SymbolPostScript.h"
#include "render/HRCModule.h"
#include "state/Families.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "render/makers/MatrixOutput.h"
#include "render/makers/QRMaker.h"
#include "symbols/matrix/QRModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "state/Families.h"
#include "state/BatchWindowSnapshot.h"
#include "symbols/gs1/DatabarModule.h"

namespace qrModuleTKD {

namespace {

int64_t trunc64(double v) { return int64_t(std::trunc(v)); }

// " " and the number's decimal digits (a "-" before a negative one), as
// fw::Str writes them, without a string of their own.
void appendNumber(std::string& text, int64_t v) {
    char digits[24];
    digits[0] = ' ';
    const auto end = std::to_chars(digits + 1, digits + sizeof digits, v).ptr;
    text.append(digits, size_t(end - digits));
}

// The module figures of the last drawing, with everything they were made
// from. A redraw of the same modules (a scroll, an unchanged data) takes them
// from here instead of placing tens of thousands of modules anew. The copies
// are never changed while another holds them, so the new grid may share them
// with the old one.
struct ModuleShapes {
    std::vector<uint8_t> cells;
    int64_t n = -1;
    double offX = 0, offY = 0, P = 0, tx = 0, ty = 0, vectorScale = 0;
    std::vector<double> w;
    fw::Color bar;
    std::shared_ptr<fw::FigureCopies> modules;  // each dark module, its outline's figure at its place

    bool sameAs(const ModuleShapes& o) const {
        return n == o.n && offX == o.offX && offY == o.offY && P == o.P && tx == o.tx && ty == o.ty &&
               vectorScale == o.vectorScale && w == o.w && bar == o.bar && cells == o.cells;
    }
};
ModuleShapes& lastShapes() {
    static ModuleShapes s;
    return s;
}

// A dark module of the symbol and the key of its outline ((edge & 15) x 16 +
// (corner & 15): which sides and corners meet light).
struct DarkModule {
    int32_t x, y;
    uint32_t outline;
};

// The symbol's dark modules in reading order, row by row from the top. The
// module figures, their copies and the PostScript lines all go over this list:
// a version 40 symbol has 31,329 modules, about half of them dark in no order
// a branch can guess, and each walk over the whole matrix paid for that again.
std::vector<DarkModule> darkModules(const qr::Symbol& symbol) {
    const int n = symbol.size;
    if (n <= 0) return {};
    const std::vector<uint8_t> keys = datamatrixModule::outlineKeys(symbol.modules.cells, n, n);
    std::vector<DarkModule> dark(size_t(n) * size_t(n));
    size_t k = 0;
    for (int y = 0; y < n; ++y) {
        const uint8_t* row = symbol.modules.row(y);
        const uint8_t* key = keys.data() + size_t(y) * size_t(n);
        for (int x = 0; x < n; ++x) {
            // Written whatever the module, kept only when it is dark.
            dark[k] = {x, y, key[x]};
            k += row[x] != 0;
        }
    }
    dark.resize(k);
    return dark;
}

// The PostScript lines of the modules: the opening lines, then for each dark
// module after a CR its outline's text, its column and row from the symbol's
// middle and the drawing word, as the lines' join would put them; then the
// closing lines. Written into `ps`, whose memory the text before lends: the
// megabytes of a version 40 symbol, touched fresh, cost more than the writing.
void writeModuleLines(Drawing::Pass& pass, std::string& ps, const qr::Symbol& symbol, const std::vector<double>& w,
                      const std::vector<DarkModule>& dark, double P, double tx, double ty) {
    const int64_t n = symbol.size;
    const int64_t middle = trunc64(double(n - 1) / 2);
    ps.clear();
    const std::vector<std::string> opening = BarPatternModule::myMatrixEPSBegin(P, tx, ty);
    for (size_t i = 0; i < opening.size(); ++i) {
        if (i) ps += '\r';
        ps += opening[i];
    }
    // " " and the number for every place from the middle, and each outline's
    // text with its CR before it: a module's line is four copies. The outline
    // texts depend on the adjustment alone and are kept for the next drawing.
    std::vector<std::string> places(size_t(2 * n + 1));
    for (int64_t v = -n; v <= n; ++v) appendNumber(places[size_t(v + n)], v);
    static std::vector<double> outlinesOf;
    static std::array<std::string, 256> outlines;
    if (outlinesOf != w) {
        for (auto& o : outlines) o.clear();
        outlinesOf = w;
    }
    static constexpr std::string_view kWord = " qrBoxBWB";
    // The text's length first, then the module lines appended into room made
    // for them at once (not filled first: the text is written over anyway).
    size_t total = ps.size();
    for (const DarkModule& d : dark) {
        std::string& outline = outlines.at(d.outline);
        if (outline.empty()) outline = "\r" + myQRbwr(w, int64_t(d.outline / 16), int64_t(d.outline % 16));
        total += outline.size() + places.at(size_t(d.x - middle + n)).size() +
                 places.at(size_t(middle - d.y + n)).size() + kWord.size();
    }
    ps.reserve(total);
    for (const DarkModule& d : dark) {
        ps += outlines[d.outline];
        ps += places[size_t(d.x - middle + n)];
        ps += places[size_t(middle - d.y + n)];
        ps += kWord;
    }
    BarPatternModule::myMatrixEPSEndText(pass, std::move(ps), P, tx, ty);
}

bool make(fw::Graphics& g, Drawing::Pass& pass, bool batch) {
    const state::Design& design = pass.given();
    using namespace BarPatternModule;
    const double S = SettingsModule::theScale;
    const double pointFac = SettingsModule::thePointFac;
    // The symbol the pre-encoder built: masked, with the format information of
    // the level it was encoded with.
    const qr::Symbol& symbol = pass.qr.theSymbol;
    if (!symbol.fits) return false;
    const int64_t n = symbol.size;

    const double P = design.size.mag / 100 * pointFac;
    const double s = pass.layout.vectorScale * S;
    const double qL = pass.layout.qzLeft / s, qR = pass.layout.qzRight / s, qT = pass.layout.qzTop / s,
                 qB = pass.layout.qzBottom / s;
    const double c = double(n - 1) / 2;
    const double tx = c + qL, ty = c + qB;
    auto extra = [](double q) { return q - 4 > 0 ? (q - 4) / 2 : 0.0; };
    const double offX = extra(qL) - extra(qR), offY = extra(qT) - extra(qB);

    pass.layout.codeBoxWidth = double(pass.layout.codeWidth) / S;
    pass.layout.barBoxWidth = (double(pass.layout.codeWidth) - pass.layout.qzLeft - pass.layout.qzRight -
                               pass.layout.bbLeft - pass.layout.bbRight) /
                              S;

    pass.qr.lmiGrid_qr =
        myDrawBase(pass.layout.codeBoxWidth / pointFac, pass.layout.vectorScale, design.colours.MyBGColor);
    if (!pass.qr.lmiGrid_qr) return false;

    const double a = double(design.adjust.BarWidAdj + design.adjust.DevComp) / 1000 / P * pointFac;
    const std::vector<double> w = myAdjustment(a);

    ModuleShapes now;
    now.n = n;
    now.offX = offX;
    now.offY = offY;
    now.P = P;
    now.tx = tx;
    now.ty = ty;
    now.vectorScale = pass.layout.vectorScale;
    now.w = w;
    now.bar = design.colours.myBarColor;
    now.cells = symbol.modules.cells;
    ModuleShapes& last = lastShapes();
    // Which sides and corners of each dark module meet light.
    const std::vector<DarkModule> dark = darkModules(symbol);
    if (now.sameAs(last)) {
        pass.qr.lmiGrid_qr->Append(last.modules);
    } else {
        // The copies of the drawing before take the new modules when nobody
        // else holds them any more (their room is kept).
        std::shared_ptr<fw::FigureCopies> modules = std::move(last.modules);
        last = ModuleShapes();
        if (!modules || modules.use_count() != 1) modules = fw::FigureCopies::create();
        modules->Clear();
        // A module's figure depends on its two codes alone: each pair's figure
        // is made once, unplaced, and every module of that outline is a copy
        // of it at its own place (a version 40 symbol has about 15,000 modules
        // and a few dozen outlines). A copy fills the pixels the figure fills
        // when it carries the place itself.
        std::array<int64_t, 256> figureOf;
        figureOf.fill(-1);
        const double vs = pass.layout.vectorScale;
        for (const DarkModule& d : dark) {
            int64_t& figure = figureOf.at(d.outline);
            if (figure == -1) {
                std::shared_ptr<fw::FigureShape> shape =
                    datamatrixModule::myBlobFigureDM(n, double(n), 0, 0, 0, w, int64_t(d.outline / 16),
                                                     int64_t(d.outline % 16), vs, design.colours.myBarColor);
                if (!shape) {
                    figure = -2;
                    continue;
                }
                shape->X = shape->Y = 0;
                figure = modules->AddFigure(std::move(shape));
            }
            if (figure < 0) continue;
            // The place the module's own figure would carry: columns and
            // rows from 1 with the quiet zones' shift, back to 0, from the
            // symbol's middle, times the vector scale.
            const double column = (double(d.x) + 1 + offX) - 1, row = (double(d.y) + 1 + offY) - 1;
            modules->Add(uint32_t(figure), (column - double(n) / 2) * vs, (row - double(n) / 2 - 0) * vs);
        }
        pass.qr.lmiGrid_qr->Append(modules);
        now.modules = std::move(modules);
        last = std::move(now);
    }
    std::string ps = std::move(pass.postScript.bars);
    writeModuleLines(pass, ps, symbol, w, dark, P, tx, ty);

    const double Wd = double(g.Width()), Hd = double(g.Height());
    if (!batch) {
        Drawing::ScrollBars& bars = Drawing::fitScrollBars(pass);
        myScrollAxis2D(bars.h, pass.layout.codeBoxWidth, Wd - 120, pass.view.h);
        myScrollAxis2D(bars.v, pass.layout.codeBoxHeight, Hd - 60, pass.view.v);
    }

    // The human-readable text: its picture goes into the preview, its shapes
    // (invisible until the preview is drawn) into the vector group.
    pass.qr.lmiGrid_qr->Scale = double(blur_qr);
    // The text picture goes only into the preview.
    pass.text.theTextPictureUnseen = batch || !BarPatternModule::drawsPreview(g, pass.asker.g, pass.batchRecord);
    fw::PicturePtr textPic =
        HRCModule::myHRCplotter(pass, "Main", pass.data, design.colours.myBarColor, float(2 * pass.layout.codeBoxWidth),
                                float(2 * pass.layout.codeBoxHeight));
    pass.text.theTextPictureUnseen = false;
    // The canvas shows the one-to-one picture over the display picture.
    BarPatternModule::myMatrixPreview(pass, g, pass.qr.lmiGrid_qr, textPic, batch, true);

    BarPatternModule::myMatrixPictures(pass, pass.qr.lmiGrid_qr);
    return true;
}

}  // namespace

int64_t myVersionMatrixConversion(int64_t n, const std::string& kind) {
    if (fw::eq(kind, "Matrix")) return 4 * n + 17;
    if (fw::eq(kind, "Version")) return (n - 17) / 4;
    return 0;
}

bool makeQR(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard("qrModuleTKD", "makeQR", [&] { return make(g, pass, false); }, false);
}

bool BatchmakeQR(fw::Graphics& g, Drawing::Pass& pass) {
    return fw::guard("qrModuleTKD", "BatchmakeQR", [&] { return make(g, pass, true); }, false);
}

}  // namespace qrModuleTKD
