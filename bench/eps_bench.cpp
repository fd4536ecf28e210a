// Writing one EAN-13 EPS document: the settings block, the assembly with its
// preview and binary header, and the file written beside its target and renamed
// over it, as every File > Save and every batch record does. The symbol is drawn
// once; only the document is written in the loop.
#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <optional>
#include <string>

#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TIFFModule.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "app/GraphicsModule.h"
#include "update/UpdateModule.h"
#include "symbols/linear/FullASCIIModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "render/HRCModule.h"
#include "symbols/linear/ISBNModule.h"
#include "state/SettingsModule.h"
#include "render/VectorModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "symbol_setup.h"

namespace {

const std::string kData = "4006381333931";

bool setUpEAN13() {
    CodeWindow::instance().DataField.setText(kData);
    Module1::Window2().HeightField.setText("22.850");
    return vrxtest::drawSymbol("EAN-13", kData);
}

void BM_WriteEAN13Document(benchmark::State& state) {
    if (!setUpEAN13()) {
        state.SkipWithError("the EAN-13 could not be drawn");
        return;
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "vrx_eps_bench").string();
    std::filesystem::create_directories(dir);
    const fw::FolderItem target(dir + "/ean13.eps");
    fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(target); });
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    for (auto _ : state) {
        Module1::SaveAsSelected = true;
        benchmark::DoNotOptimize(EPSModule::myEPSsave(1));
        if (!EPSModule::theEPSwasSaved) {
            state.SkipWithError("the document was not written");
            break;
        }
    }
    state.counters["bytes"] = double(target.Length());
    fw::setMessageAnswerer(nullptr);
}
BENCHMARK(BM_WriteEAN13Document)->Unit(benchmark::kMicrosecond);

// The settings block alone.
void BM_SettingsBlock(benchmark::State& state) {
    if (!setUpEAN13()) {
        state.SkipWithError("the EAN-13 could not be drawn");
        return;
    }
    for (auto _ : state) {
        Module1::SaveFileData();
        benchmark::DoNotOptimize(Module1::SaveList.size());
    }
}
BENCHMARK(BM_SettingsBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
