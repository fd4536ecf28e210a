// A batch of 2,000 EAN-13 EPS documents: through the batch window (import, Run,
// the window's progress poll) and straight through the record loop with the same
// run. Records per second are the measure; the window must cost next to nothing
// over the loop itself (its progress is polled five times a second, not per file).
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "render/Pass.h"
#include "batch/BatchProduction.h"
#include "document/DocumentModule.h"
#include "framework/dialogs.h"
#include "framework/files.h"
#include "framework/picture.h"
#include "framework/text.h"
#include "framework/timer.h"
#include "output/EPSModule.h"
#include "resources/ResourceText.h"
#include "state/CodeParams.h"
#include "state/Fonts.h"
#include "state/Module1.h"
#include "state/SettingsModule.h"
#include "symbols/linear/BarPatternModule.h"
#include "symbols/linear/CheckSums.h"
#include "ui/BatchWindow.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "ui/WindowTwo.h"
#include "symbol_setup.h"

namespace {

constexpr int64_t kRecords = 2000;

std::string records() {
    std::string csv;
    for (int64_t n = 1; n <= kRecords; ++n) {
        const std::string body = "400638" + fw::Format(double(n), "000000");
        csv += body + CheckSums::Mod10_1(body) + "\r";
    }
    return csv;
}

// A folder of this process's own, emptied.
std::string freshFolder(const char* name) {
    const auto dir = std::filesystem::temp_directory_path() / (std::string(name) + "_" + std::to_string(::getpid()));
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
    std::filesystem::create_directories(dir, ec);
    return dir.string();
}

bool setUp() {
    vrxtest::plainState();
    Module1::DataPark = res::_x_CodeDat::CodeDat();
    Module1::myParseCodeTable();
    Module1::HRCDataVar = res::_x_theHRCData::theHRCData();
    // The installed faces listed as the program lists them at its start: a
    // document names each face by its PostScript name, as a user's run does
    // (unlisted, a face is named as the menus spell it, and Ghostscript
    // searches its whole font path for that name in every PDF).
    EPSModule::myFontParser();
    Module1::myMakeFontListFrom(state::InstalledFamilyNames());
    ui::installHosts();
    CodeWindow::instance();
    Drawing::miniPict = fw::Picture::create(600, 400, 32);
    BarPatternModule::g_g = &Drawing::miniPict->graphics();
    Module1::myInfoSource = "EAN-13";
    if (!Module1::SetCodeParams()) return false;
    Module1::DetectChange = true;
    Module1::VerifyMenuSelection = 0;
    Module1::Window2().DataKindPopup.setListIndex(0);
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    return true;
}

void BM_BatchWindowEAN13(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("EAN-13 could not be loaded");
        return;
    }
    const std::string csv = records();
    for (auto _ : state) {
        const std::string dir = freshFolder("vrx_batch_bench_window");
        fw::setFileChooser(
            [dir](const fw::FileDialogRequest&) { return std::optional<fw::FolderItem>(fw::FolderItem(dir)); });
        BatchWindow::ShowFromMenu();
        BatchWindow& w = BatchWindow::instance();
        w.filetypemenu.setListIndex(batch::CommaDelimited);
        w.importBytes(csv);
        w.RunButton.Push();
        while (w.runActive()) {
            fw::processEvents(1);
            if (w.runActive() && !w.run.BatchProcessing) w.Timer1.fire();
        }
        if (w.run.mProgressValue != kRecords) state.SkipWithError("the run did not write every record");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
    std::error_code ec;
    std::filesystem::remove_all(freshFolder("vrx_batch_bench_window"), ec);
}
BENCHMARK(BM_BatchWindowEAN13)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BatchLoopEAN13(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("EAN-13 could not be loaded");
        return;
    }
    const std::string list = batch::prepareRecords(records(), batch::CommaDelimited).records;
    for (auto _ : state) {
        batch::BatchRun run;
        run.GlobalIncRB = false;
        run.GlobalFTmenuListIndex = batch::CommaDelimited;
        run.GlobalHeightFieldText = "22.850";
        run.MyGlobalPath = freshFolder("vrx_batch_bench_loop") + "/";
        batch::BatchThreadRun(run, list);
        if (run.mProgressValue != kRecords) state.SkipWithError("the run did not write every record");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kRecords);
    std::error_code ec;
    std::filesystem::remove_all(freshFolder("vrx_batch_bench_loop"), ec);
}
BENCHMARK(BM_BatchLoopEAN13)->Unit(benchmark::kMillisecond)->Iterations(1);

// A thousand EAN-13 records as PDF beside the same thousand as EPS, straight
// through the record loop: what a PDF costs a record over its document (its
// conversion by Ghostscript) is the measure, as `pdf_to_eps` (seconds of the
// PDF run over seconds of the EPS run).
void BM_BatchLoopEAN13PDF(benchmark::State& state) {
    if (!setUp()) {
        state.SkipWithError("EAN-13 could not be loaded");
        return;
    }
    constexpr int64_t kPdfRecords = 1000;
    std::string csv;
    for (int64_t n = 1; n <= kPdfRecords; ++n) {
        const std::string body = "400638" + fw::Format(double(n), "000000");
        csv += body + CheckSums::Mod10_1(body) + "\r";
    }
    const std::string list = batch::prepareRecords(csv, batch::CommaDelimited).records;
    auto runAs = [&](int64_t fileType) {
        batch::BatchRun run;
        run.GlobalIncRB = false;
        run.GlobalFTmenuListIndex = batch::CommaDelimited;
        run.GlobalFileTypeMenuListIndex = fileType;
        run.GlobalHeightFieldText = "22.850";
        run.MyGlobalPath = freshFolder("vrx_batch_bench_pdf") + "/";
        const auto start = std::chrono::steady_clock::now();
        batch::BatchThreadRun(run, list);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (run.mProgressValue != kPdfRecords || !run.BatchMessage.empty())
            state.SkipWithError(("the run did not write every record: " + run.BatchMessage).c_str());
        return seconds;
    };
    double eps = 0, pdf = 0;
    for (auto _ : state) {
        eps = runAs(0);
        pdf = runAs(3);
    }
    state.counters["eps_s"] = eps;
    state.counters["pdf_s"] = pdf;
    state.counters["pdf_to_eps"] = eps > 0 ? pdf / eps : 0;
    std::error_code ec;
    std::filesystem::remove_all(freshFolder("vrx_batch_bench_pdf"), ec);
}
BENCHMARK(BM_BatchLoopEAN13PDF)->Unit(benchmark::kSecond)->Iterations(1);

// A multi-column data file (TAB between columns, CR LF between records) of
// about `bytes` bytes: data, file name and two texts, some of them Latin-1.
std::string multiColumnFile(int64_t bytes) {
    std::string text;
    for (int64_t n = 1; int64_t(text.size()) < bytes; ++n) {
        const std::string body = "400638" + fw::Format(double(n % 1000000), "000000");
        text += body + CheckSums::Mod10_1(body) + "\tlabel-" + fw::StrInteger(n) + "\tCaf\xE9 no. " +
                fw::StrInteger(n) + "\t \r\n";
    }
    return text;
}

// Import (decoding, line ends, type detection and checks, the record list) and
// the fetch of every record's columns as the record loop takes them. Linear:
// each tenfold file should take about ten times as long.
void BM_ImportAndFetchMultiColumn(benchmark::State& state) {
    const std::string file = multiColumnFile(state.range(0));
    int64_t records = 0;
    for (auto _ : state) {
        const std::string text = batch::decodeDataFile(file);
        const batch::ImportResult r = batch::prepareRecords(text, batch::AutoDetect);
        if (r.type != batch::MultiTab || !r.message.empty()) state.SkipWithError("not read as a multi-column file");
        records = 0;
        size_t columns = 0;
        for (std::string_view record : batch::recordViews(r.records)) {
            columns += fw::SplitB(record, "\t").size();
            ++records;
        }
        benchmark::DoNotOptimize(columns);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
    state.counters["records"] = double(records);
}
BENCHMARK(BM_ImportAndFetchMultiColumn)->Arg(100 << 10)->Arg(1 << 20)->Arg(10 << 20)->Unit(benchmark::kMillisecond);

// The fetch the record loop used to do, kept as the reference for the one
// above: record n looked up again from the start of the list with
// fw::NthFieldB (quadratic: 10 MB took the better part of a minute).
void BM_FetchByNthField(benchmark::State& state) {
    const std::string file = multiColumnFile(state.range(0));
    const batch::ImportResult r = batch::prepareRecords(batch::decodeDataFile(file), batch::AutoDetect);
    const int64_t records = fw::CountFieldsB(r.records, "\r");
    for (auto _ : state) {
        size_t columns = 0;
        for (int64_t n = 1; n <= records; ++n) columns += fw::SplitB(fw::NthFieldB(r.records, "\r", n), "\t").size();
        benchmark::DoNotOptimize(columns);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(file.size()));
}
BENCHMARK(BM_FetchByNthField)->Arg(100 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
