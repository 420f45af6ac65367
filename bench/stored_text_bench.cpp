// Cost of reading a stored text of the worst shapes at start: the goal is that any stored text,
// whatever its shape, is accepted or refused in under 10 ms. Each case is a text just within
// the length cap (or past it): a long array of empty objects (the shape that once took seconds),
// deep nesting at the cap, and a long string full of brackets.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "data/json_text.h"
#include "platform/log.h"

namespace {

using nightwall::kJsonMaxDepth;
using nightwall::kJsonMaxTextBytes;

std::string ManyObjects(std::size_t bytes) {
    std::string text = "[{}";
    while (text.size() + 4 <= bytes) text += ",{}";
    return text + "]";
}

std::string DeepThenWide(std::size_t bytes) {
    std::string text = std::string(kJsonMaxDepth - 1, '[') + "[0";
    while (text.size() + 2 * kJsonMaxDepth + 2 <= bytes) text += ",0";
    return text + std::string(kJsonMaxDepth, ']');
}

std::string BracketString(std::size_t bytes) { return "\"" + std::string(bytes - 2, '[') + "\""; }

void Parse(benchmark::State& state, const std::string& text) {
    platform::Log::SetEnabled(false);
    for (auto _ : state) {
        auto value = nightwall::ParseJsonCapped(text);
        benchmark::DoNotOptimize(value);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

void BM_ManyEmptyObjectsAtTheCap(benchmark::State& state) { Parse(state, ManyObjects(kJsonMaxTextBytes)); }
void BM_ManyEmptyObjectsPastTheCap(benchmark::State& state) { Parse(state, ManyObjects(480 * 1024)); }
void BM_DeepNestingAtTheCap(benchmark::State& state) { Parse(state, DeepThenWide(kJsonMaxTextBytes)); }
void BM_BracketsInAStringAtTheCap(benchmark::State& state) { Parse(state, BracketString(kJsonMaxTextBytes)); }

BENCHMARK(BM_ManyEmptyObjectsAtTheCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ManyEmptyObjectsPastTheCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeepNestingAtTheCap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BracketsInAStringAtTheCap)->Unit(benchmark::kMillisecond);

}  // namespace
