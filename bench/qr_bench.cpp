// QR Code: a 300-character symbol at level M typed into the code window, drawn
// through the dispatcher (encoding, layout, maker) and written as an EPS
// document, as one interactive save or one batch record does.
#include <benchmark/benchmark.h>

#include <string>

#include "matrix_bench_support.h"
#include "state/Module1.h"
#include "symbols/matrix/QREncoder.h"
#include "symbols/matrix/qrModuleTKD.h"
#include "ui/WindowTwo.h"

namespace {

std::string data300() {
    std::string s;
    const std::string part = "https://example.org/track?lot=4711-B&exp=2027-03&ref=0042-77&qty=120 ";
    while (s.size() < 300) s += part;
    return s.substr(0, 300);
}

void BM_QRDrawAndWrite300LevelM(benchmark::State& state) {
    vrxbench::MatrixRoad road("QR Code", "qr300");
    const bool saved = Module1::DetectChange;
    Module1::DetectChange = false;
    Module1::Window2().QtySizeMenu.setListIndex(1);  // level M
    Module1::DetectChange = saved;
    if (!road.draw(data300())) {
        state.SkipWithError("the QR Code could not be drawn");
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
BENCHMARK(BM_QRDrawAndWrite300LevelM)->Unit(benchmark::kMillisecond);

// The drawing alone, for telling the drawing's share from the document's.
void BM_QRDraw300LevelM(benchmark::State& state) {
    vrxbench::MatrixRoad road("QR Code", "qr300");
    const bool saved = Module1::DetectChange;
    Module1::DetectChange = false;
    Module1::Window2().QtySizeMenu.setListIndex(1);
    Module1::DetectChange = saved;
    for (auto _ : state) {
        if (!road.draw(data300())) {
            state.SkipWithError("the QR Code could not be drawn");
            break;
        }
    }
}
BENCHMARK(BM_QRDraw300LevelM)->Unit(benchmark::kMillisecond);

std::string data2300() {
    std::string data;
    while (data.size() < 2300) data += "https://example.org/track?lot=4711-b&exp=2027-03&ref=0042-77&qty=120 ";
    data.resize(2300);
    return data;
}

// The encoder alone on the largest symbol: segments, codewords, the matrix, the
// eight masks and their penalties.
void BM_QREncodeVersion40LevelM(benchmark::State& state) {
    qr::Request r;
    r.data = data2300();
    r.level = qr::Level::M;
    int version = 0;
    for (auto _ : state) {
        const qr::Symbol s = qr::encode(r);
        version = s.version;
        benchmark::DoNotOptimize(s.modules.cells.data());
    }
    if (version != 40) state.SkipWithError("the data did not take version 40");
}
BENCHMARK(BM_QREncodeVersion40LevelM)->Unit(benchmark::kMillisecond);

// The largest symbol: a data change that takes a version 40 symbol at level M
// (2,300 characters of text in byte mode), from the typed data to the preview.
void BM_QRDrawVersion40LevelM(benchmark::State& state) {
    vrxbench::MatrixRoad road("QR Code", "qr40");
    const bool saved = Module1::DetectChange;
    Module1::DetectChange = false;
    Module1::Window2().QtySizeMenu.setListIndex(1);
    Module1::DetectChange = saved;
    const std::string data = data2300();
    // Two texts in turn, so that every iteration is a data change.
    const std::string texts[2] = {data, data.substr(0, 2299) + "x"};
    size_t k = 0;
    for (auto _ : state) {
        if (!road.draw(texts[k++ % 2])) {
            state.SkipWithError("the QR Code could not be drawn");
            break;
        }
    }
    if (qrModuleTKD::version_qr != 40) state.SkipWithError("the data did not take version 40");
}
BENCHMARK(BM_QRDrawVersion40LevelM)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
