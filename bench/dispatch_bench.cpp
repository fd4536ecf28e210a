// The drawing dispatcher's share of a redraw: the whole main pass of an EAN-13
// (layout, maker with its text, dimension marks), an add-on pass (pictures, the
// maker table and the add-on maker), the copy of the design a pass is handed
// and the display's composition of the pictures a drawing leaves. The text is measured with the program's fonts; the
// framework makes an off-screen GUI application for that, as for any program
// that runs without the program's start.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include "state/Design.h"
#include "framework/app.h"
#include "framework/graphics.h"
#include "framework/picture.h"
#include "render/Dispatcher.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "update/UpdateModule.h"
#include "output/TIFFModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "output/EPSModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "render/makers/EANMaker.h"
#include "render/layouts/LayoutDispatcher.h"
#include "render/VectorModule.h"
#include "symbol_setup.h"
#include "verify/Verify.h"

namespace {

void setUp() {
    vrxtest::plainState();
    SettingsModule::myLaunchBoolean = false;
    Module1::Microns = true;
    Module1::RecHeight = true;
    Drawing::miniPict = fw::Picture::create(600, 400, 32);
    BarPatternModule::g_g = &Drawing::miniPict->graphics();
    Drawing::setHost(nullptr);
    state::theDesign.shown.DataField_prf = "4006381333931";
    state::theDesign.shown.AddonField_prf = "52495";
}

void BM_AddonPassEAN5(benchmark::State& state) {
    setUp();
    vrxtest::selectCodeType("EAN-Addon 5");
    Drawing::thePass.theAddonState = 1;
    for (auto _ : state) Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
    if (!Drawing::drawnPass().windowChanges.addonDrawn) state.SkipWithError("the add-on was not drawn");
}
BENCHMARK(BM_AddonPassEAN5)->Unit(benchmark::kMicrosecond);

void BM_MainPassEAN13(benchmark::State& state) {
    setUp();
    if (!fw::ensureGuiApplication()) state.SkipWithError("no GUI application for the fonts");
    vrxtest::selectCodeType("EAN-13");
    Drawing::thePass.theAddonState = 0;
    for (auto _ : state) Drawing::BarcodePaint(Drawing::host(), verify::passStartNow());
    if (Drawing::theLastOutcome != Drawing::Outcome::Drawn) state.SkipWithError(Drawing::theLastMessage.c_str());
}
BENCHMARK(BM_MainPassEAN13)->Unit(benchmark::kMicrosecond);

// What a drawing copies as it begins (its work, twice) and at each pass
// (once): the design and what the session holds beside it for the pass.
void BM_PassStartCopy(benchmark::State& state) {
    setUp();
    vrxtest::selectCodeType("EAN-13");
    for (auto _ : state) benchmark::DoNotOptimize(verify::passStartNow());
}
BENCHMARK(BM_PassStartCopy)->Unit(benchmark::kMicrosecond);

void BM_ComposeDisplayEAN13(benchmark::State& state) {
    setUp();
    vrxtest::setSymbol("EAN-13", "4006381333931");
    const int64_t w = BarPatternModule::myWidthCalc(Drawing::thePass, 1, 1);
    Drawing::thePass.theOSpict = fw::Picture::create(w, 800, 32);
    BarPatternModule::makeEAN(*BarPatternModule::g_g, Drawing::thePass, 1, 1);
    Drawing::theLastOutcome = Drawing::Outcome::Drawn;
    fw::Picture display(600, 400, 32);
    for (auto _ : state) Drawing::CodeDisplay_Paint(Drawing::host(), display.graphics(), {}, true);
}
BENCHMARK(BM_ComposeDisplayEAN13)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
