// Rich-text scanning of hostile outside text: 320 KB of "<" or of "<color=" with no ">", against a
// baseline of 320 KB of plain letters.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/render/RichText.h"

namespace {

void Scan(benchmark::State& state, const std::string& text) {
    for (auto _ : state) benchmark::DoNotOptimize(engine::text::Tokenize(text));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

std::string Repeat(const std::string& piece, size_t bytes) {
    std::string s;
    while (s.size() < bytes) s += piece;
    return s;
}

void BM_Tokenize_Baseline_Letters(benchmark::State& state) {
    Scan(state, Repeat("a", 320 << 10));
}
void BM_Tokenize_UnclosedLt(benchmark::State& state) {
    Scan(state, Repeat("<", 320 << 10));
}
void BM_Tokenize_UnclosedColorTags(benchmark::State& state) {
    Scan(state, Repeat("<color=", 320 << 10));
}

BENCHMARK(BM_Tokenize_Baseline_Letters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenize_UnclosedLt)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Tokenize_UnclosedColorTags)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
