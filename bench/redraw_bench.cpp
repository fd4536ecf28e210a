// Every code-table row's redraw as a user sees it: the program started with its
// windows (offscreen), the row's design made as a script makes it (new, the code
// type, the first datum of its family that draws and is written, an add-on when
// the row takes one: the choice of the tests that make one document per row),
// then, timed, a data change to the painted preview: the data set through the
// scripting event (the code window's field, the drawing dispatcher's whole
// pass) and the events that follow it run, the code window's canvas painted
// among them. Wall time, the way the user waits for it.
//
// After the benchmark's own table a plain one follows: row, name, datum, ms,
// and the rows over 16 ms (one frame at 60 Hz).
//
//   bench_redraw_bench [--benchmark_filter=REGEX] [--benchmark_min_time=S]
#include <benchmark/benchmark.h>

#include <QApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <unistd.h>
#include <vector>

#include "app/APP.h"
#include "app/FileTypes.h"
#include "framework/dialogs.h"
#include "framework/timer.h"
#include "framework/views.h"
#include "framework/window.h"
#include "render/Dispatcher.h"
#include "render/Pass.h"
#include "row_data.h"
#include "scripting/AEModule.h"
#include "state/Module1.h"
#include "symbols/matrix/DataMatrixModule.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/WindowTwo.h"
#include "ui/CodeWindow.h"
#include "ui/CodeWindow_Verify.h"
#include "update/UpdateModule.h"

namespace {

namespace fs = std::filesystem;

fs::path gHome;

// A home, preferences and documents folder of the run's own; the update check
// stays off.
void isolate() {
    gHome = fs::temp_directory_path() / ("vrx-redraw-bench-" + std::to_string(getpid()));
    std::error_code ec;
    fs::remove_all(gHome, ec);
    fs::create_directories(gHome / "config" / "VRX", ec);
    fs::create_directories(gHome / "Documents", ec);
    fs::create_directories(gHome / "runtime", ec);
    fs::permissions(gHome / "runtime", fs::perms::owner_all, ec);
    setenv("HOME", gHome.c_str(), 1);
    setenv("XDG_CONFIG_HOME", (gHome / "config").c_str(), 1);
    setenv("XDG_DOCUMENTS_DIR", (gHome / "Documents").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (gHome / "runtime").c_str(), 1);
    UpdateModule::theUpdateCheckOn = false;
    std::ofstream(gHome / "config" / "VRX" / "VRX Update Settings") << "Check: Off\n";
}

struct Reply {
    bool ok = false;
    std::string text;
};

// One scripting event, served as the script server serves it.
Reply script(const std::string& line) {
    std::string why;
    const auto event = AEModule::myEventFromWords(AEModule::mySplitLine(line), gHome.string(), &why);
    if (!event) return {false, why};
    const fw::LocalReply r = AEModule::myServeMessage(AEModule::myWriteMessage(*event));
    return {r.ok, r.text};
}

std::string quoted(const std::string& s) {
    std::string q = "\"";
    for (char c : s) {
        if (c == '"' || c == '\\') q += '\\';
        q += c;
    }
    return q + "\"";
}

// The row's design, made as the document tests make it; the datum chosen, or
// nothing when the row takes none.
std::optional<std::string> makeRow(const vrxtest::TableRow& row) {
    script("new");
    if (!script("set pTNm " + quoted(row.name)).ok) return std::nullopt;
    const std::string probe = (gHome / "probe.eps").string();
    for (const std::string& c : vrxtest::rowCandidates(row.family)) {
        if (!script("set pCdt " + quoted(c)).ok) continue;
        if (row.name != "Code 128 Subset A")
            for (const std::string& addon : vrxtest::rowAddonCandidates())
                if (script("set pAdt " + quoted(addon)).ok) break;
        if (script("save " + quoted(probe)).ok) return c;
    }
    return std::nullopt;
}

struct Result {
    std::string name, datum;
    double ms = 0, cpu = 0;
};
std::map<int, Result> gResults;

// CPU time of the whole process (Qt's pooled threads included), in ms.
double cpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// One timed data change: the event and the events that follow it, the
// canvas painted among them. Kept out of line, so that an instruction count
// (valgrind --tool=callgrind --toggle-collect='*dataChange*') counts exactly
// what is timed.
[[gnu::noinline]] Reply dataChange(const std::string& event) {
    const Reply r = script(event);
    fw::processEvents();
    return r;
}

// Times the data change to `datum` to the painted preview, again and again.
// With `other`, the data alternates between the two, so that every change is
// one (a symbol whose modules are those drawn before may reuse their shapes).
void timeDataChange(benchmark::State& state, int index, const std::string& name, const std::string& datum,
                    const std::string& other = {}) {
    const std::string events[2] = {"set pCdt " + quoted(datum), "set pCdt " + quoted(other.empty() ? datum : other)};
    fw::processEvents();
    double total = 0, cpu = 0;
    int64_t n = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = cpuMs();
        const Reply r = dataChange(events[n % 2]);
        cpu += cpuMs() - c0;
        const auto t1 = std::chrono::steady_clock::now();
        if (!r.ok) {
            state.SkipWithError(("the data change was refused: " + r.text).c_str());
            return;
        }
        total += std::chrono::duration<double, std::milli>(t1 - t0).count();
        ++n;
    }
    if (Drawing::theLastOutcome != Drawing::Outcome::Drawn) {
        state.SkipWithError("the data did not draw");
        return;
    }
    state.counters["cpu_ms"] = n ? cpu / double(n) : 0;
    gResults[index] = {name, datum, n ? total / double(n) : 0, n ? cpu / double(n) : 0};
}

void redraw(benchmark::State& state, vrxtest::TableRow row) {
    const auto datum = makeRow(row);
    if (!datum) {
        state.SkipWithError("the row takes none of its family's data");
        return;
    }
    // QR Code keeps the module shapes of the drawing before for a repeat of the
    // same modules: its data changes in the last character every time.
    std::string other;
    if (row.family == 11) other = datum->substr(0, datum->size() - 1) + (datum->back() == '9' ? "8" : "9");
    timeDataChange(state, row.index, row.name, *datum, other);
}

// The largest QR Code: 2,300 characters of text at level M take version 40
// (177 x 177 modules).
void redrawQRVersion40(benchmark::State& state, int index) {
    makeRow({index, 11, "QR Code"});
    const bool saved = Module1::DetectChange;
    Module1::DetectChange = false;
    Module1::Window2().QtySizeMenu.setListIndex(1);  // level M
    Module1::DetectChange = saved;
    std::string data;
    while (data.size() < 2300) data += "https://example.org/track?lot=4711-b&exp=2027-03&ref=0042-77&qty=120 ";
    data.resize(2300);
    std::string other = data;
    other.back() = other.back() == 'x' ? 'y' : 'x';
    timeDataChange(state, index, "QR Code version 40", data, other);
    if (qrModuleTKD::version_qr != 40) state.SkipWithError("the data did not take version 40");
}

// The largest Data Matrix: 1,500 letters of both cases (and spaces) take the
// 144 x 144 symbol; such text keeps the mode choice's look-ahead longest.
void redrawDataMatrix144(benchmark::State& state, int index) {
    makeRow({index, 13, "Data Matrix"});
    std::string data;
    while (data.size() < 1500) data += "MiXeD CaSe LeTtErS ";
    data.resize(1500);
    std::string other = data;
    other.back() = other.back() == 'x' ? 'y' : 'x';
    timeDataChange(state, index, "Data Matrix 144 x 144", data, other);
    const auto* size = Drawing::thePass.dataMatrix.theSymbol_dm.size;
    if (!size || size->rows != 144) state.SkipWithError("the data did not take the 144 x 144 symbol");
}

void printTable() {
    std::printf("\nrow\tms\tcpu ms\tname\tdatum\n");
    std::vector<int> over;
    for (const auto& [index, r] : gResults) {
        std::printf("%03d\t%.2f\t%.2f\t%s\t%s\n", index, r.ms, r.cpu, r.name.c_str(),
                    r.datum.size() > 60
                        ? (r.datum.substr(0, 40) + "... (" + std::to_string(r.datum.size()) + " characters)").c_str()
                        : r.datum.c_str());
        if (r.ms > 16) over.push_back(index);
    }
    std::printf("%zu rows drawn; over 16 ms:", gResults.size());
    for (int i : over) std::printf(" %03d (%s, %.1f ms)", i, gResults[i].name.c_str(), gResults[i].ms);
    std::printf("%s\n", over.empty() ? " none" : "");
}

}  // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    isolate();
    FileTypes::_Initialize();
    QApplication app(argc, argv);
    // The program as it runs with its windows.
    fw::setViewsEnabled(true);
    Drawing::thePreviewShown = true;
    fw::setMessageAnswerer([](const fw::MessageDialog&) { return fw::MessageDialog::Button::Action; });
    APP::buildMenuBar();
    APP::myInstallDocumentMenuHandlers();
    APP::installMenuHandlers();
    ui::installHosts();
    APP::theLaunchComplete = true;
    APP::myOpenZero();
    APP::OpenZero();
    if (!CodeWindow::exists()) {
        std::fprintf(stderr, "the program did not start\n");
        return 1;
    }
    fw::processEvents(200);
    const auto rows = vrxtest::codeTableRows();
    for (const vrxtest::TableRow& row : rows) {
        char name[160];
        std::snprintf(name, sizeof name, "Redraw/%03d %s", row.index, row.name.c_str());
        benchmark::RegisterBenchmark(name, redraw, row)->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    const int v40 = int(rows.size());
    benchmark::RegisterBenchmark(("Redraw/" + std::to_string(v40) + " QR Code version 40").c_str(), redrawQRVersion40,
                                 v40)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::RegisterBenchmark(("Redraw/" + std::to_string(v40 + 1) + " Data Matrix 144 x 144").c_str(),
                                 redrawDataMatrix144, v40 + 1)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    printTable();
    fw::destroyAllWindows();
    std::error_code ec;
    fs::remove_all(gHome, ec);
    return 0;
}
