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
#include "symbols/linear/EANNeighbours.h"

namespace {

void setUpEAN13() {
    SettingsModule::thePointFac = 72.0 / 25.4;
    SettingsModule::theScale = 2;
    HRCModule::thePictScale = 2;
    Module1::theCR = "\r";
    Module1::theSep = "\t";
    Module1::mag = 100;
    Module1::myheight = 22.85;
    Module1::BarHeightSelected = true;
    Module1::LMI = 1;
    HRCModule::theLMISize = 20;
    BarPatternModule::theLMIorigin = 1;
    Module1::myBarColor = fw::colors::Black;
    Module1::MyBGColor = fw::colors::White;
    Module1::CodeTypeNumber = 1;
    Module1::SubTypeNumber = 1;
    Module1::CodeTypeName = "EAN-13";
    BarPatternModule::theBarCodeString = "4006381333931";
    BarPatternModule::graphicsUvSB() = true;
    HRCModule::theValidChars = "0123456789";
}

void BM_LayoutEAN13(benchmark::State& state) {
    setUpEAN13();
    for (auto _ : state) benchmark::DoNotOptimize(BarPatternModule::myWidthCalc(1, 1));
}
BENCHMARK(BM_LayoutEAN13);

void BM_MakeEAN13(benchmark::State& state) {
    setUpEAN13();
    auto display = fw::Picture::create(600, 400, 32);
    const int64_t w = BarPatternModule::myWidthCalc(1, 1);
    GraphicsModule::theOSpict =
        fw::Picture::create(w, static_cast<int64_t>(std::trunc(BarPatternModule::CodeBoxHeight * 2)) + 4, 32);
    for (auto _ : state) {
        BarPatternModule::theBarCodeString = "4006381333931";
        benchmark::DoNotOptimize(BarPatternModule::makeEAN(display->graphics(), 1, 1));
    }
    state.counters["bars"] = double(VectorModule::barcount_v);
}
BENCHMARK(BM_MakeEAN13)->Unit(benchmark::kMicrosecond);

// The whole drawing pass of one symbol: layout, working bitmap, maker.
void BM_LayoutAndMakeEAN13(benchmark::State& state) {
    setUpEAN13();
    auto display = fw::Picture::create(600, 400, 32);
    for (auto _ : state) {
        BarPatternModule::theBarCodeString = "4006381333931";
        const int64_t w = BarPatternModule::myWidthCalc(1, 1);
        GraphicsModule::theOSpict =
            fw::Picture::create(w, static_cast<int64_t>(std::trunc(BarPatternModule::CodeBoxHeight * 2)) + 4, 32);
        benchmark::DoNotOptimize(BarPatternModule::makeEAN(display->graphics(), 1, 1));
    }
}
BENCHMARK(BM_LayoutAndMakeEAN13)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
