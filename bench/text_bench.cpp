// Text functions on the sizes the program meets: batch data files of thousands of
// TAB-separated fields and the number formatting of every PostScript coordinate.
#include <benchmark/benchmark.h>

#include <string>

#include "framework/text.h"

namespace {

std::string tabText(int fields) {
    std::string s;
    for (int i = 1; i <= fields; ++i) {
        if (i > 1) s += '\t';
        s += "field" + std::to_string(i);
    }
    return s;
}

void BM_CountFields10k(benchmark::State& state) {
    const std::string s = tabText(10000);
    for (auto _ : state) benchmark::DoNotOptimize(fw::CountFields(s, "\t"));
}
BENCHMARK(BM_CountFields10k);

// One field near the end: the walk over the separators in front of it.
void BM_NthFieldLate10k(benchmark::State& state) {
    const std::string s = tabText(10000);
    for (auto _ : state) benchmark::DoNotOptimize(fw::NthField(s, "\t", 9999));
}
BENCHMARK(BM_NthFieldLate10k);

// The usual reader loop: every field in turn by number (quadratic by nature).
void BM_NthFieldLoop(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const std::string s = tabText(n);
    for (auto _ : state) {
        size_t total = 0;
        for (int i = 1; i <= n; ++i) total += fw::NthField(s, "\t", i).size();
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_NthFieldLoop)->Arg(1000)->Arg(10000);

void BM_SplitB10k(benchmark::State& state) {
    const std::string s = tabText(10000);
    for (auto _ : state) benchmark::DoNotOptimize(fw::SplitB(s, "\t"));
}
BENCHMARK(BM_SplitB10k);

// A separator with letters takes the case-ignoring search.
void BM_NthFieldLetterSeparator(benchmark::State& state) {
    std::string s;
    for (int i = 0; i < 10000; ++i) s += "abcSEPdef";
    for (auto _ : state) benchmark::DoNotOptimize(fw::NthField(s, "sep", 5000));
}
BENCHMARK(BM_NthFieldLetterSeparator);

void BM_FormatCoordinate(benchmark::State& state) {
    double v = -31.95;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Format(v, "-#.000"));
        v += 0.001;
    }
}
BENCHMARK(BM_FormatCoordinate);

void BM_FormatHeight(benchmark::State& state) {
    double v = 18.28;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Format(v, "#.000"));
        v += 0.0001;
    }
}
BENCHMARK(BM_FormatHeight);

void BM_Str(benchmark::State& state) {
    double v = 2.834645669291339;
    for (auto _ : state) {
        benchmark::DoNotOptimize(fw::Str(v));
        v += 0.01;
    }
}
BENCHMARK(BM_Str);

void BM_InStrIgnoringCase(benchmark::State& state) {
    const std::string s = tabText(2000) + "NEEDLE";
    for (auto _ : state) benchmark::DoNotOptimize(fw::InStr(s, "needle"));
}
BENCHMARK(BM_InStrIgnoringCase);

}  // namespace

BENCHMARK_MAIN();
