// Module figures drawn through the framework: a version 40 QR Code's worth of
// dark modules (about 15,600 of 177 x 177), each a twelve-point figure in a
// group of its own as the 2-D makers build them, drawn into a picture at twice
// the size (the preview) and into the one-to-one picture, as every drawing of
// such a symbol does. The figure traversal and fill alone, without encoding.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/shapes.h"

namespace {

std::shared_ptr<fw::Group2D> moduleGrid(int n, double module) {
    auto grid = fw::Group2D::create();
    std::mt19937 rng(40);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            if (rng() % 2) continue;
            auto f = fw::FigureShape::create();
            f->Reserve(12);
            // A plain square's twelve points, as a module without notches has them.
            const float p[12][2] = {{1, 0}, {1, 0}, {1, 1}, {1, 1}, {1, 1}, {0, 1},
                                    {0, 1}, {0, 1}, {0, 0}, {0, 0}, {0, 0}, {1, 0}};
            for (int k = 0; k < 12; ++k) f->AddLine(p[k][0], p[k][1], p[(k + 1) % 12][0], p[(k + 1) % 12][1]);
            f->Border = 0;
            f->Scale = module;
            f->X = (x - n / 2.0) * module;
            f->Y = (y - n / 2.0) * module;
            auto g = fw::Group2D::create();
            g->Append(f);
            grid->Append(g);
        }
    return grid;
}

void BM_ModuleFiguresDrawnTwice(benchmark::State& state) {
    const int n = 177;
    const double module = 2.8346457;
    auto grid = moduleGrid(n, module);
    const int side = int((n + 8) * module);
    fw::Picture large(2 * side, 2 * side, 32), one(side, side, 32);
    for (auto _ : state) {
        grid->Scale = 2;
        large.graphics().DrawObject(grid, side, side);
        grid->Scale = 1;
        one.graphics().DrawObject(grid, side / 2.0, side / 2.0);
    }
    state.SetItemsProcessed(state.iterations() * grid->Count() * 2);
}
BENCHMARK(BM_ModuleFiguresDrawnTwice)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
