// DataBar module drawing: the element table expanded to one column per module,
// the edge and corner codes of every dark module, and each module's shaped
// outline as a vector figure and as the operands of the PostScript procedure
// qrBoxBWB. The outline is the one QR Code and Data Matrix draw with, its lower
// points lowered to the height of the module's row.

#include <cmath>
#include <map>
#include <tuple>

#include "framework/core.h"
#include "symbols/gs1/DatabarModule.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"

namespace DatabarModule {

namespace {

const char* kLoc = "DatabarModule";

// The module outline with its six lower points lowered to the row's lower side.
// The adjustments move a module's left and right sides only, as they move the
// bars of a linear symbol: moved up and down too, the first and last rows
// reached out of the symbol's box by the device compensation, and a narrowing
// opened hairlines between the rows of a stacked symbol.
std::array<std::array<double, 2>, 12> rowOutline(int64_t edge, int64_t corner, const std::vector<double>& adjust,
                                                 double h) {
    auto p = datamatrixModule::modulePoints(int(edge), int(corner), adjust.at(2), adjust.at(3));
    const auto upright = datamatrixModule::modulePoints(int(edge), int(corner), 1.0, 0.0);
    for (size_t k = 0; k < p.size(); ++k) p[k][1] = upright[k][1];
    for (size_t k = 2; k <= 7; ++k) p[k][1] -= h - 1;
    return p;
}

}  // namespace

state::Array2D<float> moduleGrid(const state::Array2D<float>& elements) {
    return fw::guard(kLoc, "myExpandArray", [&] {
        const int64_t W = int64_t(elements.at(1, 0));
        const int64_t L = elements.Ubound2();
        const int64_t K = elements.Ubound1();
        state::Array2D<float> grid(std::max<int64_t>(W, 2), L);
        grid.at(1, 0) = elements.at(1, 0);
        grid.at(2, 0) = elements.at(2, 0);
        for (int64_t b = 1; b + 4 <= L; b += 5) {
            int64_t j = 1;
            for (int64_t k = 1; k <= K; ++k) {
                const int64_t n = int64_t(elements.at(k, b));
                for (int64_t i = 0; i < n && j <= W; ++i, ++j) {
                    grid.at(j, b) = 1;
                    for (int64_t line = 1; line <= 4; ++line) grid.at(j, b + line) = elements.at(k, b + line);
                }
            }
        }
        return grid;
    }, state::Array2D<float>{0, 0});
}

// Every column 1..W is a module of its own, also as a neighbour: only column
// 0, the columns past W and the rows outside the symbol count as light, so
// that a narrowing adjustment leaves no hairline between the last two columns.
void writeOutlineCodes(state::Array2D<float>& grid) {
    fw::guard(kLoc, "myCheckAdjoiningRSS", [&] {
        const int64_t W = grid.Ubound1(), rows = grid.Ubound2() / 5;
        if (W < 1 || rows < 1) return;
        std::vector<uint8_t> dark(size_t(W * rows), 0);
        for (int64_t r = 0; r < rows; ++r)
            for (int64_t x = 1; x <= W; ++x) dark[size_t(r * W + x - 1)] = grid.at(x, 5 * r + 3) == 1.0f;
        const auto codes = datamatrixModule::outlineCodes(dark, int(W), int(rows));
        for (int64_t r = 0; r < rows; ++r)
            for (int64_t x = 1; x <= W; ++x) {
                const auto& c = codes[size_t(r * W + x - 1)];
                grid.at(x, 5 * r + 4) = float(c.edge);
                grid.at(x, 5 * r + 5) = float(c.corner);
            }
    });
}

// The background, the module figure and its operands are Data Matrix's; DataBar
// keeps its own failure names and takes its scale from the 2-D vector scale.
std::shared_ptr<fw::Group2D> symbolBackground(double width, double height, double scale, fw::Color background) {
    return fw::guard(
        kLoc, "myDrawBaseRSS", [&] { return datamatrixModule::moduleBackground(width, height, scale, background); },
        std::shared_ptr<fw::Group2D>());
}

void addModule(fw::FigureCopies& modules, ModuleFigures& figures, double s, int64_t W, float H, double x, double y,
               double h, const std::vector<double>& adjust, int64_t edge, int64_t corner, fw::Color bar) {
    fw::guard(kLoc, "myDrawBlobRSS", [&] {
        // A copy's move of scale 1 and then the figure's scale place the
        // outline as the figure's own move and scale would.
        auto [known, fresh] = figures.try_emplace({h, edge, corner}, 0);
        if (fresh) {
            auto f = datamatrixModule::moduleFigure(rowOutline(edge, corner, adjust, h), bar);
            f->Scale = s;
            known->second = modules.AddFigure(f);
        }
        modules.Add(known->second, (x - 1 - double(W) / 2) * s, (y - h - double(H) / 2) * s);
    });
}

std::string moduleOutlineOperands(double h, const std::vector<double>& adjust, int64_t edge, int64_t corner) {
    return fw::guard(kLoc, "myRSSbwr",
                     [&] { return datamatrixModule::moduleOperands(rowOutline(edge, corner, adjust, h)); },
                     std::string());
}

std::string keptOutlineOperands(double h, const std::vector<double>& adjust, int64_t edge, int64_t corner) {
    // A design's symbols share their rows' heights and their adjustment, and
    // so their outlines: the operands are kept by everything they are made of.
    using Key = std::tuple<double, std::vector<double>, int64_t, int64_t>;
    static std::map<Key, std::string> kept;
    Key key{h, adjust, edge, corner};
    if (const auto it = kept.find(key); it != kept.end()) return it->second;
    std::string text = moduleOutlineOperands(h, adjust, edge, corner);
    if (text.empty()) return text;  // failed: made again next time
    if (kept.size() >= 4096) kept.clear();
    kept.emplace(std::move(key), text);
    return text;
}

}  // namespace DatabarModule
