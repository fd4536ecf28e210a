// The program's start-up without a display: both start-up stages (tables,
// palettes, prefs, the code window and its first symbol) and the menu bar. The
// faces are registered as widgets ask for them, as in the program. The first
// run is the cold start a user waits for (tables read and parsed for the first
// time); later runs show what every start repeats.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/APP.h"
#include "framework/app.h"
#include "framework/dialogs.h"
#include "framework/window.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"

namespace {

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    // A preferences folder of its own: a first start with no prefs file.
    const auto config = std::filesystem::temp_directory_path() / "vrx_startup_bench";
    std::filesystem::remove_all(config);
    std::filesystem::create_directories(config);
    setenv("XDG_CONFIG_HOME", config.c_str(), 1);
    // A measure never reaches the network: the update check stays off.
    std::filesystem::create_directories(config / "VRX");
    std::ofstream(config / "VRX" / "VRX Update Settings") << "Check: Off\n";
    fw::ensureGuiApplication();
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
}

void startOnce(benchmark::State& state) {
    APP::buildMenuBar();
    APP::installMenuHandlers();
    ui::installHosts();
    APP::OpenZero();
    if (!CodeWindow::exists()) state.SkipWithError("the program did not start");
    fw::destroyAllWindows();
}

void BM_ColdStart(benchmark::State& state) {
    prepare();
    for (auto _ : state) startOnce(state);
}
BENCHMARK(BM_ColdStart)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_WarmStart(benchmark::State& state) {
    prepare();
    for (auto _ : state) startOnce(state);
}
BENCHMARK(BM_WarmStart)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
