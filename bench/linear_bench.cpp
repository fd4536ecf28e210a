// One symbol per iteration, drawn through the dispatcher and written as an EPS
// document, as a batch record does: a Code 128 of 20 characters (code set B and
// a code set C run) and an ITF-14.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <string>

#include "state/Design.h"
#include "document/DocumentModule.h"
#include "document/SaveDocument.h"
#include "framework/app.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "output/EPSModule.h"
#include "render/Dispatcher.h"
#include "state/Module1.h"
#include "app/APP.h"
#include "render/Pass.h"
#include "output/TIFFModule.h"
#include "render/HRCModule.h"
#include "state/Module1.h"
#include "batch/BatchState.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "ui/CodeWindow.h"
#include "ui/WindowTwo.h"
#include "symbol_setup.h"
#include "verify/Verify.h"

namespace {

void drawAndWrite(benchmark::State& state, const std::string& codeType, const std::string& data, double mag,
                  double ratio) {
    if (!fw::ensureGuiApplication()) {
        state.SkipWithError("no GUI application for the fonts");
        return;
    }
    vrxtest::plainState();
    SettingsModule::myLaunchBoolean = false;
    Module1::MinImizeLength = 1;
    Module1::Microns = true;
    Module1::RecHeight = true;
    Drawing::miniPict = fw::Picture::create(600, 400, 32);
    BarPatternModule::g_g = &Drawing::miniPict->graphics();
    CodeWindow::instance().DataField.setText(data);
    Module1::Window2().HeightField.setText("22.850");
    if (!vrxtest::setSymbol(codeType, data)) {
        state.SkipWithError("unknown code type");
        return;
    }
    Module1::mag = mag;
    Module1::ratio = ratio;
    Drawing::PreviewHost& host = Drawing::setHost(nullptr);
    state::theDesign.shown.DataField_prf = data;

    const std::string dir = (std::filesystem::temp_directory_path() / "vrx_linear_bench").string();
    std::filesystem::create_directories(dir);
    const fw::FolderItem target(dir + "/symbol.eps");
    fw::setFileChooser([&](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(target); });
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    for (auto _ : state) {
        Drawing::BarcodePaint(host, verify::passStartNow());
        if (Drawing::theLastOutcome != Drawing::Outcome::Drawn) {
            state.SkipWithError(Drawing::theLastMessage.c_str());
            break;
        }
        Module1::SaveAsSelected = true;
        benchmark::DoNotOptimize(EPSModule::myEPSsave(1));
        if (!EPSModule::theEPSwasSaved) {
            state.SkipWithError("the document was not written");
            break;
        }
    }
    fw::setMessageAnswerer(nullptr);
}

void BM_DrawAndWriteCode128(benchmark::State& state) { drawAndWrite(state, "Code 128", "VRX-4.8 Lot 20261217", 50, 3); }
BENCHMARK(BM_DrawAndWriteCode128)->Unit(benchmark::kMicrosecond);

void BM_DrawAndWriteITF14(benchmark::State& state) { drawAndWrite(state, "ITF-14", "15400141288763", 50, 2.5); }
BENCHMARK(BM_DrawAndWriteITF14)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
