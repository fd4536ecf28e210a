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
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "output/EPSModule.h"
#include "output/TiffPreview.h"
#include "state/Module1.h"
#include "state/Neighbours.h"
#include "state/SettingsModule.h"
#include "state/Windows.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/EANNeighbours.h"

namespace {

const std::string kData = "4006381333931";

bool setUpEAN13() {
    SettingsModule::thePointFac = 72.0 / 25.4;
    SettingsModule::theScale = 2;
    SettingsModule::theSP = "|";
    HRCModule::thePictScale = 2;
    Module1::theCR = "\r";
    Module1::theSep = "\t";
    Module1::mag = 100;
    Module1::myheight = 22.85;
    Module1::BarHeightSelected = true;
    Module1::myBarColor = fw::colors::Black;
    Module1::MyBGColor = fw::colors::White;
    auto& a = Module1::CMYKArray;
    a.Redim(5, 8);
    const char* rows[6][6] = {{"0", "0", "0", "0", "1", "Black"},   {"0", "0", "0", "0", "0", "White"},
                              {"0", "0", "0", "0", "0", "None"},    {"0", "1", "0", "0", "0", "Cyan"},
                              {"0", "0", "1", "0", "0", "Magenta"}, {"0", "0", "0", "1", "0", "Yellow"}};
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c) a.at(r, c) = rows[r][c];
    Module1::CurrentBarColorRow = 0;
    Module1::CurrentBGColorRow = 1;
    Module1::CodeTypeNumber = 1;
    Module1::SubTypeNumber = 1;
    Module1::CodeTypeName = "EAN-13";
    GraphicsModule::theAddonState = 0;
    BarPatternModule::theBarCodeString = kData;
    BarPatternModule::graphicsUvSB() = true;
    HRCModule::theValidChars = "0123456789";
    state::Windows().CodeWindow.DataFieldText = kData;
    state::Windows().Window2.HeightField = "22.850";
    const int64_t w = BarPatternModule::myWidthCalc(1, 1);
    if (w <= 0) return false;
    GraphicsModule::theOSpict =
        fw::Picture::create(w, int64_t(std::trunc(BarPatternModule::CodeBoxHeight * 2)) + 4, 32);
    auto display = fw::Picture::create(600, 400, 32);
    if (!BarPatternModule::makeEAN(display->graphics(), 1, 1)) return false;
    TIFFModule::theTIFFscreenW = GraphicsModule::theOSpict->Width();
    TIFFModule::theTIFFscreenH = GraphicsModule::theOSpict->Height();
    return true;
}

void BM_WriteEAN13Document(benchmark::State& state) {
    if (!setUpEAN13()) {
        state.SkipWithError("the EAN-13 could not be drawn");
        return;
    }
    const std::string dir = (std::filesystem::temp_directory_path() / "vrx_eps_bench").string();
    std::filesystem::create_directories(dir);
    const fw::FolderItem target(dir + "/ean13.eps");
    document::resetHooks();
    document::hooks().saveDialog = [&](const std::string&, const std::string&) {
        return std::optional<fw::FolderItem>(target);
    };
    document::hooks().previewPicture = [] { return GraphicsModule::theOSpict; };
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
    document::resetHooks();
    for (auto _ : state) {
        Module1::SaveFileData();
        benchmark::DoNotOptimize(Module1::SaveList.size());
    }
}
BENCHMARK(BM_SettingsBlock)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
