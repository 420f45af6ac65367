// Drawing the busiest nights at 1080 x 1920 with SDL's software renderer (no graphics card): the
// worst night's scene (waves 60, 100 and 200 against a full board of level-4 shooters, projectiles
// in flight), stepped into the thick of it, then drawn once per game frame for 300 frames:
// building the batches from the scene and rasterising them.
// Reported: "median_draw_pct" and "worst_draw_pct" (one whole drawing, as a share of a 16.7 ms
// frame; the goal is under 25 %), "build_median_pct" (the batches alone), "allocs_per_build"
// (ours: the goal is 0 after warm-up), "allocs_per_draw" (with SDL's rasterising), and the
// frame's sprites and draw calls.
// BM_DrawLightFadeSoftware: the same scene drawn as the light fades from night to day (0.8 s, over
// and over), when every sprite not lit changes colour: "median_draw_pct" and "worst_draw_pct".
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <vector>

#include "alloc_counter.h"
#include "data/application_model.h"
#include "driver/game_view.h"
#include "night/wave_controller.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "platform/offscreen_target.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "worst_night.h"

namespace {

constexpr double kFrameBudgetNs = 1e9 / 60.0;
constexpr int kDrawnFrames = 300;

double Pct(std::vector<double> v, bool worst) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return 100.0 * (worst ? v.back() : v[v.size() / 2]) / kFrameBudgetNs;
}

// Starts the worst night and steps into the thick of it: the first dragons are within reach and
// the shooters fire (a later wave's swarm reaches the wall sooner and ends the night sooner, so it
// is stepped less far). Then draws a few frames as warm-up (text textures, batch storage).
void StepIntoTheNight(nightwall::HeadlessGame& game, nightwall::GameView& view, int wave = 60) {
    nightwall::ApplicationModel::SetLocalData(nightwall::bench::FullBoardRecord(wave));
    game.manager().GameStart();
    for (int i = 0; i < 60 * 30 && game.manager().State != nightwall::GameState::wave; ++i) game.Frame();
    const int seconds = wave <= 60 ? 8 : 2;
    for (int i = 0; i < 60 * seconds && game.manager().State == nightwall::GameState::wave; ++i) game.Frame();
    for (int i = 0; i < 30; ++i) view.Draw(game);
}

void BM_DrawNightSoftware(benchmark::State& state) {
    const int wave = static_cast<int>(state.range(0));
    platform::GlobalRandom::Seed(60);
    platform::MemoryPrefsStore store;
    store.SetInt("VESK_Pref_Tutorial_First", 1);
    nightwall::HeadlessGame game(store, nightwall::GameContent::DefaultAssetsDir());
    game.Boot();  // the game sizes its pools as it loads
    const platform::TextureAtlas atlas = nightwall::LoadArt(std::cerr);
    platform::OffscreenTarget target(1080, 1920);
    nightwall::GameView view(target.renderer(), atlas, platform::FontFiles::Default());

    StepIntoTheNight(game, view, wave);

    std::vector<double> draws, builds;
    draws.reserve(kDrawnFrames);
    builds.reserve(kDrawnFrames);
    std::uint64_t allocations = 0, build_allocations = 0;
    int projectiles_peak = 0;
    for (auto _ : state) {
        for (int i = 0; i < kDrawnFrames && game.manager().State == nightwall::GameState::wave; ++i) {
            game.Frame();
            projectiles_peak = std::max(projectiles_peak, game.manager().GetWaveController()->ProjectileCount());
            const std::uint64_t before = nightwall::bench::AllocationCount();
            auto t0 = std::chrono::steady_clock::now();
            view.Build(game);
            auto t1 = std::chrono::steady_clock::now();
            build_allocations += nightwall::bench::AllocationCount() - before;
            view.Draw(game);
            target.Flush();
            auto t2 = std::chrono::steady_clock::now();
            allocations += nightwall::bench::AllocationCount() - before;
            builds.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
            draws.push_back(std::chrono::duration<double, std::nano>(t2 - t1).count());
        }
    }
    const platform::RenderStats& st = view.renderer().stats();
    state.counters["median_draw_pct"] = Pct(draws, false);
    state.counters["worst_draw_pct"] = Pct(draws, true);
    state.counters["build_median_pct"] = Pct(builds, false);
    state.counters["allocs_per_draw"] = static_cast<double>(allocations) / std::max<std::size_t>(1, draws.size());
    state.counters["allocs_per_build"] =
        static_cast<double>(build_allocations) / std::max<std::size_t>(1, draws.size());
    state.counters["sprites"] = st.sprites;
    state.counters["draw_calls"] = st.batches;
    state.counters["projectiles_peak"] = projectiles_peak;
    state.counters["frames"] = static_cast<double>(draws.size());
}
BENCHMARK(BM_DrawNightSoftware)->Arg(60)->Arg(100)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_DrawLightFadeSoftware(benchmark::State& state) {
    platform::GlobalRandom::Seed(60);
    platform::MemoryPrefsStore store;
    store.SetInt("VESK_Pref_Tutorial_First", 1);
    nightwall::HeadlessGame game(store, nightwall::GameContent::DefaultAssetsDir());
    game.Boot();
    const platform::TextureAtlas atlas = nightwall::LoadArt(std::cerr);
    platform::OffscreenTarget target(1080, 1920);
    nightwall::GameView view(target.renderer(), atlas, platform::FontFiles::Default());
    StepIntoTheNight(game, view);
    constexpr int kFadeFrames = 48;  // 0.8 s
    const platform::Color n = nightwall::GameView::NightTint();
    std::vector<double> draws;
    draws.reserve(kDrawnFrames);
    platform::SceneRenderer& renderer = view.renderer();
    for (auto _ : state) {
        for (int i = 0; i < kDrawnFrames; ++i) {
            const float night = 1.0f - static_cast<float>(i % kFadeFrames + 1) / kFadeFrames;
            renderer.SetWorldTint({1.0f + (n.r - 1.0f) * night, 1.0f + (n.g - 1.0f) * night,
                                   1.0f + (n.b - 1.0f) * night, 1.0f});
            auto t0 = std::chrono::steady_clock::now();
            renderer.Draw(game.scene());
            target.Flush();
            auto t1 = std::chrono::steady_clock::now();
            draws.push_back(std::chrono::duration<double, std::nano>(t1 - t0).count());
        }
    }
    state.counters["median_draw_pct"] = Pct(draws, false);
    state.counters["worst_draw_pct"] = Pct(draws, true);
}
BENCHMARK(BM_DrawLightFadeSoftware)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
