// What a still screen costs to draw with SDL's software renderer, at 540 x 960 and 1080 x 1920:
// the main menu at rest and a day waiting for the player's swipe (its tip open), each stepped and
// drawn as the window does it (a game frame, then DrawIfChanged) for 600 frames.
// Reported: "full_draw_ms" (the median of a whole redraw, as when the window was uncovered),
// "idle_frame_pct" (the median game frame plus drawing, as a share of a 16.7 ms frame; the window's
// idle processor time follows it), "draw_pct" (the drawing alone, the same way), "drawn_frames"
// (frames that drew anything) and
// "allocs_per_frame" (ours and SDL's, after warm-up).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include "alloc_counter.h"
#include "driver/game_view.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "platform/offscreen_target.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60.0;
constexpr int kFrames = 600;

double Median(std::vector<double> v) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void IdleScreen(benchmark::State& state, bool day) {
    const int width = static_cast<int>(state.range(0)), height = width * 16 / 9;
    platform::GlobalRandom::Seed(1);
    platform::MemoryPrefsStore store;
    for (const char* lesson : {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                               "VESK_Pref_Tutorial_First_Night", "VESK_Pref_Tutorial_First_Day"})
        store.SetInt(lesson, 1);
    nightwall::HeadlessGame game(store, nightwall::GameContent::DefaultAssetsDir(), width, height);
    game.Boot();
    const platform::TextureAtlas atlas = nightwall::LoadArt(std::cerr);
    platform::OffscreenTarget target(width, height);
    nightwall::GameView view(target.renderer(), atlas, platform::FontFiles::Default());
    if (day) game.manager().GameStart();
    for (int i = 0; i < 120; ++i) {  // the screen's entrance, then warm-up
        game.Frame();
        view.Draw(game);
    }
    std::vector<double> full, frames, draws;
    full.reserve(kFrames);
    frames.reserve(kFrames);
    draws.reserve(kFrames);
    int drawn = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        for (int i = 0; i < 30; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            view.Draw(game);
            target.Flush();
            full.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - t0).count());
        }
        for (int i = 0; i < kFrames; ++i) {
            const std::uint64_t before = nightwall::bench::AllocationCount();
            const auto t0 = std::chrono::steady_clock::now();
            game.Frame();
            const auto t1 = std::chrono::steady_clock::now();
            if (view.DrawIfChanged(game)) ++drawn;
            target.Flush();
            const auto t2 = std::chrono::steady_clock::now();
            frames.push_back(std::chrono::duration<double, std::nano>(t2 - t0).count());
            draws.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
            allocations += nightwall::bench::AllocationCount() - before;
        }
    }
    state.counters["full_draw_ms"] = Median(full) / 1e6;
    state.counters["idle_frame_pct"] = 100.0 * Median(frames) / kFrameBudgetNs;
    state.counters["draw_pct"] = 100.0 * Median(draws) / kFrameBudgetNs;
    state.counters["drawn_frames"] = drawn;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / kFrames;
}

void BM_IdleMenuSoftware(benchmark::State& state) { IdleScreen(state, false); }
void BM_IdleDaySoftware(benchmark::State& state) { IdleScreen(state, true); }
BENCHMARK(BM_IdleMenuSoftware)->Arg(540)->Arg(1080)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_IdleDaySoftware)->Arg(540)->Arg(1080)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
