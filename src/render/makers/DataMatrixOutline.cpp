// The shaped-module outline of 2-D symbols: which sides and corners of each
// dark module face light, the twelve-point module figure moved by the bar width
// adjustment, as vector shapes and as PostScript operands.

#include <stdexcept>

#include "framework/core.h"
#include "render/PostScriptFragments.h"
#include "state/Families.h"
#include "symbols/matrix/DataMatrixModule.h"

namespace datamatrixModule {

namespace {
const char* kLoc = "datamatrixModule";
}

namespace {

// Light (1) or dark (0) with a light border a module wide around the symbol:
// every module's eight neighbours are read without a bounds check.
std::vector<uint8_t> litWithBorder(const std::vector<uint8_t>& grid, int width, int height) {
    const size_t pw = size_t(width) + 2;
    std::vector<uint8_t> lit(pw * (size_t(height) + 2), 1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            lit[(size_t(y) + 1) * pw + size_t(x) + 1] = grid[size_t(y) * size_t(width) + size_t(x)] == 0;
    return lit;
}

// The outline of the module at p in such a picture of rows pw apart.
OutlineCode outlineAt(const uint8_t* p, size_t pw) {
    const int l = p[-1], r = p[1], t = p[-ptrdiff_t(pw)], b = p[pw];
    OutlineCode c;
    c.edge = l | r << 1 | t << 2 | b << 3;
    // A corner is exposed when any of the three cells touching it is light.
    c.corner = (l | t | p[-ptrdiff_t(pw) - 1]) | (r | t | p[-ptrdiff_t(pw) + 1]) << 1 | (r | b | p[pw + 1]) << 2 |
               (l | b | p[pw - 1]) << 3;
    return c;
}

}  // namespace

std::vector<OutlineCode> outlineCodes(const std::vector<uint8_t>& grid, int width, int height) {
    std::vector<OutlineCode> out(grid.size());
    if (width <= 0 || height <= 0) return out;
    const size_t pw = size_t(width) + 2;
    const std::vector<uint8_t> lit = litWithBorder(grid, width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = lit.data() + (size_t(y) + 1) * pw + 1;
        for (int x = 0; x < width; ++x)
            if (!row[x]) out[size_t(y) * size_t(width) + size_t(x)] = outlineAt(row + x, pw);
    }
    return out;
}

std::vector<uint8_t> outlineKeys(const std::vector<uint8_t>& grid, int width, int height) {
    std::vector<uint8_t> out(grid.size());
    if (width <= 0 || height <= 0) return out;
    const size_t pw = size_t(width) + 2;
    const std::vector<uint8_t> lit = litWithBorder(grid, width, height);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = lit.data() + (size_t(y) + 1) * pw + 1;
        uint8_t* keys = out.data() + size_t(y) * size_t(width);
        // Worked out for every module and kept for the dark ones: light and
        // dark modules follow in no order a branch could guess.
        for (int x = 0; x < width; ++x) {
            const OutlineCode c = outlineAt(row + x, pw);
            keys[x] = uint8_t(((c.edge & 15) * 16 + (c.corner & 15)) & -int(row[x] == 0));
        }
    }
    return out;
}

std::array<std::array<double, 2>, 12> modulePoints(int edge, int corner, double h, double l) {
    const bool eL = edge & 1, eR = edge & 2, eT = edge & 4, eB = edge & 8;
    const bool cTL = corner & 1, cTR = corner & 2, cBR = corner & 4, cBL = corner & 8;
    auto hi = [&](bool f) { return f ? h : 1.0; };
    auto lo = [&](bool f) { return f ? l : 0.0; };
    return {{
        {hi(cTR), hi(cTR)},  // P1 top-right corner
        {hi(eR), hi(cTR)},   // P2 right side, upper end
        {hi(eR), lo(cBR)},   // P3 right side, lower end
        {hi(cBR), lo(cBR)},  // P4 bottom-right corner
        {hi(cBR), lo(eB)},   // P5 bottom side, right end
        {lo(cBL), lo(eB)},   // P6 bottom side, left end
        {lo(cBL), lo(cBL)},  // P7 bottom-left corner
        {lo(eL), lo(cBL)},   // P8 left side, lower end
        {lo(eL), hi(cTL)},   // P9 left side, upper end
        {lo(cTL), hi(cTL)},  // P10 top-left corner
        {lo(cTL), hi(eT)},   // P11 top side, left end
        {hi(cTR), hi(eT)},   // P12 top side, right end
    }};
}

bool myExpandArrayDM(SymbolWork& w, int64_t n) {
    (void)n;  // the records are five rows whatever is asked
    return fw::guard(
        kLoc, "myExpandArrayDM",
        [&] {
        const int64_t W = w.DMarrayTwo.Ubound1() + 1, H = w.DMarrayTwo.Ubound2() + 1;
        w.DMarrayThree.Redim(W + 1, 5 * H + 5);
        // Column by column: the arrays keep a column's records together.
        for (int64_t x = 0; x < W; ++x) {
            const int64_t* from = w.DMarrayTwo.cellsOf(x);
            int64_t* records = w.DMarrayThree.cellsOf(x + 1);
            for (int64_t y = 0; y < H; ++y) {
                records[5 * y + 1] = 1;
                records[5 * y + 2] = 1;
                records[5 * y + 3] = from[y] == 1 ? 1 : 0;
            }
        }
        return true;
    }, false);
}

namespace {
// The codes of the records of DMarrayThree for a grid of w x h modules.
void writeCodes(state::Array2D<int64_t>& DMarrayThree, int64_t w, int64_t h, bool edges, bool corners) {
    if (w <= 0 || h <= 0) return;
    // The records of each column, checked to lie within the array once.
    if (DMarrayThree.Ubound1() < w || DMarrayThree.Ubound2() < 5 * h)
        throw std::out_of_range("the outline records are smaller than the symbol");
    std::vector<uint8_t> grid(size_t(w * h));
    // Column by column, as DMarrayThree keeps its records.
    for (int64_t x = 0; x < w; ++x) {
        const int64_t* records = DMarrayThree.cellsOf(x + 1);
        for (int64_t y = 0; y < h; ++y) grid[size_t(y * w + x)] = records[5 * y + 3] == 1;
    }
    std::vector<OutlineCode> codes = outlineCodes(grid, int(w), int(h));
    for (int64_t x = 0; x < w; ++x) {
        int64_t* records = DMarrayThree.cellsOf(x + 1);
        for (int64_t y = 0; y < h; ++y) {
            const OutlineCode& c = codes[size_t(y * w + x)];
            if (edges) records[5 * y + 4] = c.edge;
            if (corners) records[5 * y + 5] = c.corner;
        }
    }
}
}  // namespace

void myCheckAdjoiningDM(SymbolWork& work, int64_t w, int64_t rowLimit, int64_t n) {
    fw::guard(kLoc, "myCheckAdjoiningDM", [&] { writeCodes(work.DMarrayThree, w, rowLimit / (n > 0 ? n : 5), true, false); });
}

bool myCheckCornersDM(SymbolWork& work, int64_t w, int64_t h, int64_t n) {
    (void)n;
    return fw::guard(kLoc, "myCheckCornersDM", [&] {
        writeCodes(work.DMarrayThree, w, h, false, true);
        return true;
    }, false);
}

std::shared_ptr<fw::Group2D> moduleBackground(double width, double height, double scale, fw::Color background) {
    auto g = fw::Group2D::create();
    auto r = fw::RectShape::create();
    r->Width = width * scale;
    r->Height = height * scale;
    r->Fill = 100;
    r->FillColor = background;
    g->Append(r);
    return g;
}

std::shared_ptr<fw::FigureShape> moduleFigure(const std::array<std::array<double, 2>, 12>& p, fw::Color bar) {
    auto f = fw::FigureShape::create();
    f->FillColor = bar;
    f->Border = 0;
    f->Reserve(12);
    for (size_t k = 0; k < 12; ++k) {
        const auto& a = p[k];
        const auto& b = p[(k + 1) % 12];
        f->AddLine(float(a[0]), float(1 - a[1]), float(b[0]), float(1 - b[1]));
    }
    return f;
}

std::string moduleOperands(const std::array<std::array<double, 2>, 12>& p) {
    auto pair = [](double x, double y) { return EPSModule::myPSnum3(x) + " " + EPSModule::myPSnum3(y); };
    // The steps in reverse outline order, then the start point: read as
    // operands, the start point is on top, followed by the step P1 -> P2.
    std::string text = pair(p[0][0] - p[11][0], p[0][1] - p[11][1]);
    for (int k = 11; k >= 1; --k) text += "   " + pair(p[k][0] - p[k - 1][0], p[k][1] - p[k - 1][1]);
    text += "   " + pair(p[0][0], p[0][1]);
    return EPSModule::myEF(text);
}

std::shared_ptr<fw::Group2D> myDrawBaseDM(double width, double height, double scale, fw::Color background) {
    return fw::guard(
        kLoc, "myDrawBaseDM", [&] { return moduleBackground(width, height, scale, background); },
        std::shared_ptr<fw::Group2D>());
}

std::shared_ptr<fw::FigureShape> myBlobFigureDM(int64_t W, double H, double column, double row, double rowShift,
                                                const std::vector<double>& offsets, int64_t edgeCode,
                                                int64_t cornerCode, double scale, fw::Color bar) {
    return fw::guard(
        kLoc, "myDrawBlobDM",
        [&] {
        auto f = moduleFigure(modulePoints(int(edgeCode), int(cornerCode), offsets.at(2), offsets.at(3)), bar);
        f->X = (column - double(W) / 2) * scale;
        f->Y = (row - H / 2 - rowShift) * scale;
        f->Scale = scale;
        return f;
        },
        std::shared_ptr<fw::FigureShape>());
}

std::shared_ptr<fw::Group2D> myDrawBlobDM(int64_t W, double H, double column, double row, double rowShift,
                                          const std::vector<double>& offsets, int64_t edgeCode, int64_t cornerCode,
                                          double scale, fw::Color bar) {
    auto f = myBlobFigureDM(W, H, column, row, rowShift, offsets, edgeCode, cornerCode, scale, bar);
    if (!f) return nullptr;
    auto g = fw::Group2D::create();
    g->Append(f);
    return g;
}

std::string myDMbwr(const std::vector<double>& offsets, int64_t edgeCode, int64_t cornerCode) {
    return fw::guard(kLoc, "myDMbwr", [&] {
        return moduleOperands(modulePoints(int(edgeCode), int(cornerCode), offsets.at(2), offsets.at(3)));
    }, std::string());
}

}  // namespace datamatrixModule
