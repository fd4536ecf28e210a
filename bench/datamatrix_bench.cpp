// Data Matrix: a 300-character symbol taken from its data to the module grid
// with its outline codes and PostScript module lines, as a drawing pass needs;
// and the whole road of one symbol: typed into the code window, drawn through
// the dispatcher (planning, layout, maker) and written as an EPS document.

#include <benchmark/benchmark.h>

#include <string>

#include "matrix_bench_support.h"
#include "symbols/matrix/DataMatrixModule.h"

namespace {

std::string data300() {
    std::string s;
    const std::string part = "Lot 4711/B, expiry 2027-03 REF 0042-77 qty 120 ";
    while (s.size() < 300) s += part;
    return s.substr(0, 300);
}

void BM_DataMatrixEncode300(benchmark::State& state) {
    const std::string data = data300();
    for (auto _ : state) {
        datamatrixModule::DMSymbol s = datamatrixModule::encodeECC200(data, {});
        benchmark::DoNotOptimize(s.modules.data());
    }
}
BENCHMARK(BM_DataMatrixEncode300);

void BM_DataMatrixOutline300(benchmark::State& state) {
    const datamatrixModule::DMSymbol s = datamatrixModule::encodeECC200(data300(), {});
    const std::vector<double> offsets = {0, 0.9, 0.95, 0.05};
    for (auto _ : state) {
        auto codes = datamatrixModule::outlineCodes(s.modules, s.width, s.height);
        size_t chars = 0;
        for (size_t k = 0; k < codes.size(); ++k)
            if (s.modules[k]) chars += datamatrixModule::myDMbwr(offsets, codes[k].edge, codes[k].corner).size();
        benchmark::DoNotOptimize(chars);
    }
}
BENCHMARK(BM_DataMatrixOutline300);

void BM_DataMatrixDrawAndWrite300(benchmark::State& state) {
    vrxbench::MatrixRoad road("Data Matrix", "dm300");
    if (!road.draw(data300())) {
        state.SkipWithError("the Data Matrix could not be drawn");
        return;
    }
    for (auto _ : state) {
        if (!road.draw(data300()) || !road.write()) {
            state.SkipWithError("the symbol was not drawn or not written");
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_DataMatrixDrawAndWrite300)->Unit(benchmark::kMillisecond);

// The drawing alone, for telling the drawing's share from the document's.
void BM_DataMatrixDraw300(benchmark::State& state) {
    vrxbench::MatrixRoad road("Data Matrix", "dm300");
    for (auto _ : state) {
        if (!road.draw(data300())) {
            state.SkipWithError("the Data Matrix could not be drawn");
            break;
        }
    }
}
BENCHMARK(BM_DataMatrixDraw300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
