// One EAN-13 drawn with its three outputs (bitmap, vector groups, PostScript
// bar lines), as every preview redraw and every batch record does, and the
// layout alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "framework/graphics.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "resources/ResourceText.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/Pass.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "render/VectorModule.h"
#include "symbol_setup.h"

namespace {

// With its light-margin indicator, as the retail variants draw it.
void setUpEAN13() {
    vrxtest::plainState();
    Module1::LMI = 1;
    Drawing::thePass.layout.lmiSize = 20;
    Drawing::thePass.text.theLMIorigin = 1;
    vrxtest::setSymbol("EAN-13", "4006381333931");
}

void BM_LayoutEAN13(benchmark::State& state) {
    setUpEAN13();
    for (auto _ : state) benchmark::DoNotOptimize(BarPatternModule::myWidthCalc(Drawing::thePass, 1, 1));
}
BENCHMARK(BM_LayoutEAN13);

void BM_MakeEAN13(benchmark::State& state) {
    setUpEAN13();
    auto display = fw::Picture::create(600, 400, 32);
    if (vrxtest::layOut() <= 0) state.SkipWithError("the EAN-13 could not be laid out");
    for (auto _ : state) {
        Drawing::thePass.data = "4006381333931";
        benchmark::DoNotOptimize(BarPatternModule::makeEAN(display->graphics(), Drawing::thePass, 1, 1));
    }
    state.counters["bars"] = double(Drawing::thePass.vector.barcount_v);
}
BENCHMARK(BM_MakeEAN13)->Unit(benchmark::kMicrosecond);

// The whole drawing pass of one symbol: layout, working bitmap, maker.
void BM_LayoutAndMakeEAN13(benchmark::State& state) {
    setUpEAN13();
    auto display = fw::Picture::create(600, 400, 32);
    for (auto _ : state) {
        Drawing::thePass.data = "4006381333931";
        vrxtest::layOut();
        benchmark::DoNotOptimize(BarPatternModule::makeEAN(display->graphics(), Drawing::thePass, 1, 1));
    }
}
BENCHMARK(BM_LayoutAndMakeEAN13)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
