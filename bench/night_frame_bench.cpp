// The worst night frame: wave 60 (172 two-headed dragons) against a board full of level-4
// towers, catapults and cannons and both castle towers at level 4, played by the real game from a
// saved run with no moves left (the night falls at once). A first night warms the pools; the
// second is measured frame by frame for as long as it lasts.
// Reported: "median_frame_pct" and "worst_frame_pct" (one whole frame step, as a share of a
// 16.7 ms frame; the goal is under 2 %), "allocs_per_frame" over the measured frames (the goal is
// 0), and the night's peaks of dragons and projectiles in flight. The "_silent" run has the sound
// switch off; the sound facade builds its log text either way, so both count those allocations.
// The frame that closes the night (it saves the run) is left out: it is the end of a night, not a
// night frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "data/application_model.h"
#include "night/wave_controller.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "night/projectile_pool.h"
#include "run/effect_particle_pool.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "run/player_hp.h"

namespace {

using nightwall::GameState;

constexpr double kFrameBudgetNs = 1e9 / 60.0;
constexpr int kWave = 60;
constexpr int kMaxNightFrames = 60 * 120;

// Rows 1 to 6 of columns 1 to 6 hold level-4 towers, catapults and cannons in turn (a diagonal
// pattern, so every row and column has all three); the castle towers at (1, 0) and (6, 0).
nightwall::PlayerData FullBoardRecord() {
    nightwall::PlayerData d;
    d.step = 0;
    d.hp = nightwall::PlayerHp::MaxHp;
    d.hp_back = nightwall::PlayerHp::MaxHp;
    d.wave_count = kWave;
    d.ground_item_datas.emplace();
    d.castle_shooter_datas.emplace();
    d.hit_hole_lst.emplace();
    for (int x = 1; x <= 6; ++x) {
        d.hit_hole_lst->push_back({x, 0});
        for (int y = 1; y <= 6; ++y) {
            const int type = (x + y) % 3;
            const int status = type == 2 ? (x < 4 ? 1 : -1) : 0;  // cannons face the middle
            d.ground_item_datas->push_back({x * 1000 + y, type, 4, status});
        }
    }
    d.castle_shooter_datas->push_back({1000, {0, 0}, 4, 0});
    d.castle_shooter_datas->push_back({6000, {0, 0}, 4, 1});
    d.next_dragon_mother_line = 1;
    return d;
}

class Night {
public:
    Night() {
        platform::GlobalRandom::Seed(60);
        store_.SetInt("VESK_Pref_Tutorial_First", 1);  // read when the game loads the progress
        game_ = std::make_unique<nightwall::HeadlessGame>(store_, nightwall::GameContent::DefaultAssetsDir());
        game_->Boot();
        game_->content().effect_particle_pool->Prewarm(64);
        game_->content().projectile_pool->Prewarm(48);
        times_.reserve(kMaxNightFrames);
    }

    /// Starts the night from the saved board and steps through the show to the first flying frame.
    void Fall() {
        nightwall::ApplicationModel::SetLocalData(FullBoardRecord());
        game_->manager().GameStart();
        for (int i = 0; i < 60 * 30 && game_->manager().State != GameState::wave; ++i) game_->Frame();
    }
    /// Back to the menu, so the next Fall starts a new run on the same (warm) pools.
    void Leave() {
        game_->manager().GameQuit();
        game_->Frame();
    }

    /// Steps the night to its end, timing each frame that starts and ends in the night.
    void Measure() {
        times_.clear();
        allocations_ = 0;
        dragons_peak_ = projectiles_peak_ = 0;
        for (int i = 0; i < kMaxNightFrames && game_->manager().State == GameState::wave; ++i) {
            const std::uint64_t before = nightwall::bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            game_->Frame();
            const auto end = std::chrono::steady_clock::now();
            const std::uint64_t made = nightwall::bench::AllocationCount() - before;
            if (game_->manager().State != GameState::wave) break;  // the closing frame
            times_.push_back(std::chrono::duration<double, std::nano>(end - start).count());
            allocations_ += made;
            const nightwall::WaveController* w = game_->manager().GetWaveController();
            dragons_peak_ = std::max(dragons_peak_, w->EnemyCount());
            projectiles_peak_ = std::max(projectiles_peak_, w->ProjectileCount());
        }
    }

    void Report(benchmark::State& state) {
        std::vector<double> sorted = times_;
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
        const double worst = sorted.empty() ? 0.0 : sorted.back();
        const double frames = static_cast<double>(std::max<std::size_t>(1, times_.size()));
        state.counters["median_frame_pct"] = 100.0 * median / kFrameBudgetNs;
        state.counters["worst_frame_pct"] = 100.0 * worst / kFrameBudgetNs;
        state.counters["allocs_per_frame"] = static_cast<double>(allocations_) / frames;
        state.counters["night_frames"] = static_cast<double>(times_.size());
        state.counters["dragons_peak"] = dragons_peak_;
        state.counters["projectiles_peak"] = projectiles_peak_;
    }

private:
    platform::MemoryPrefsStore store_;
    std::unique_ptr<nightwall::HeadlessGame> game_;
    std::vector<double> times_;
    std::uint64_t allocations_ = 0;
    int dragons_peak_ = 0;
    int projectiles_peak_ = 0;
};

void Run(benchmark::State& state, bool sound) {
    Night night;
    if (nightwall::ApplicationModel::IsSFXOn() != sound) nightwall::ApplicationModel::ChangeSFX();
    night.Fall();  // the warm-up night: pools, lists and effects grow to their size here
    night.Measure();
    night.Leave();
    for (auto _ : state) {
        night.Fall();
        night.Measure();
        state.PauseTiming();
        night.Leave();
        state.ResumeTiming();
    }
    night.Report(state);
}

void BM_NightFrameWave60(benchmark::State& state) { Run(state, true); }
void BM_NightFrameWave60_silent(benchmark::State& state) { Run(state, false); }
BENCHMARK(BM_NightFrameWave60)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightFrameWave60_silent)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
