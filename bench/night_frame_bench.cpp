// Night frames against a board full of level-4 towers, catapults and cannons and both castle
// towers at level 4, played by the real game from a saved run with no moves left (the night falls
// at once): waves 1, 10, 40, 50 and 60 (172 two-headed dragons; on 40 and 50 dragons reach the
// wall, so the castle's holes and the repair path run too), with the sound on, and wave 60 with it
// off. A first night warms the pools; the second is measured frame by frame for as long as it
// lasts. Arguments: the wave, then 1 for sound on.
// Reported: "median_frame_pct" and "worst_frame_pct" (one whole frame step, as a share of a
// 16.7 ms frame; the goal is under 2 %), "allocs_per_frame" over the measured frames (the goal is
// 0), and the night's peaks of dragons and projectiles in flight. The "_silent" run has the sound
// switch off; the sound facade builds its log text either way, so both count those allocations.
// The "_audio" run plays with the audio device open: every sound is rendered by our synthesiser
// into the mixer at 48 kHz, and each frame mixes and queues 1/60 s of sound, inside the timing.
// The frame that closes the night (it saves the run) is left out: it is the end of a night, not a
// night frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "worst_night.h"
#include "core/player_hp.h"
#include "data/application_model.h"
#include "night/wave_controller.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "services/audio_player.h"
#include "services/audio_system.h"

namespace {

using nightwall::GameState;

constexpr double kFrameBudgetNs = 1e9 / 60.0;
constexpr int kMaxNightFrames = 60 * 120;

// A device that plays its queue at once: the mixer tops up a full frame of sound every frame.
class DrainingAudioOut : public platform::AudioOut {
public:
    bool IsOpen() const override { return true; }
    int SampleRate() const override { return 48000; }
    int QueuedFrames() const override { return 0; }
    void Queue(const float* interleaved, int frames) override {
        for (int i = 0; i < 2 * frames; ++i) peak = std::max(peak, std::abs(interleaved[i]));
    }
    float peak = 0.0f;
};

class BenchHost : public platform::Host {
public:
    double Now() const override { return 0.0; }
    platform::PixelSize ScreenSize() const override { return {1080, 1920}; }
    platform::SafeAreaInsets SafeArea() const override { return {}; }
    bool HasFocus() const override { return true; }
    platform::AudioOut& Audio() override { return audio; }
    void Vibrate(platform::HapticPattern) override {}
    bool OpenUrl(std::string_view) override { return false; }
    std::vector<std::string> PreferredLanguages() const override { return {"en"}; }
    bool IsNetworkReachable() const override { return false; }
    std::string DeviceId() const override { return {}; }
    DrainingAudioOut audio;
};

class Night {
public:
    Night() {
        platform::GlobalRandom::Seed(60);
        store_.SetInt("VESK_Pref_Tutorial_First", 1);  // read when the game loads the progress
        game_ = std::make_unique<nightwall::HeadlessGame>(store_, nightwall::GameContent::DefaultAssetsDir());
        game_->Boot();  // the game sizes its pools and delayed calls as it loads
        times_.reserve(kMaxNightFrames);
    }

    /// Starts the night from the saved board and steps through the show to the first flying frame.
    void Fall(int wave, int level = 4) {
        nightwall::ApplicationModel::SetLocalData(nightwall::bench::FullBoardRecord(wave, level));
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
        hp_lost_ = 0;
        const int hp_before = game_->manager().HP() ? game_->manager().HP()->Hp() : 0;
        for (int i = 0; i < kMaxNightFrames && game_->manager().State == GameState::wave; ++i) {
            const std::uint64_t before = nightwall::bench::AllocationCount();
            const auto start = std::chrono::steady_clock::now();
            game_->Frame();
            nightwall::AudioPlayer::Pump(1.0 / 60.0);
            const auto end = std::chrono::steady_clock::now();
            const std::uint64_t made = nightwall::bench::AllocationCount() - before;
            if (game_->manager().State != GameState::wave) break;  // the closing frame
            times_.push_back(std::chrono::duration<double, std::nano>(end - start).count());
            allocations_ += made;
            const nightwall::WaveController* w = game_->manager().GetWaveController();
            dragons_peak_ = std::max(dragons_peak_, w->EnemyCount());
            projectiles_peak_ = std::max(projectiles_peak_, w->ProjectileCount());
            const nightwall::PlayerHp* hp = game_->manager().HP();
            if (hp) hp_lost_ = std::max(hp_lost_, hp_before - hp->Hp());
        }
    }

    std::uint64_t allocations() const { return allocations_; }
    double frames() const { return static_cast<double>(times_.size()); }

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
        state.counters["wall_hits"] = hp_lost_;
    }

private:
    platform::MemoryPrefsStore store_;
    std::unique_ptr<nightwall::HeadlessGame> game_;
    std::vector<double> times_;
    std::uint64_t allocations_ = 0;
    int dragons_peak_ = 0;
    int projectiles_peak_ = 0;
    int hp_lost_ = 0;
};

void Run(benchmark::State& state, int wave, bool sound, bool device = false) {
    BenchHost host;
    std::unique_ptr<nightwall::AudioSystem> audio;
    if (device)
        audio = std::make_unique<nightwall::AudioSystem>(host, nightwall::GameContent::DefaultAssetsDir() / "audio");
    Night night;
    if (nightwall::ApplicationModel::IsSFXOn() != sound) nightwall::ApplicationModel::ChangeSFX();
    night.Fall(wave);  // the warm-up night: pools, lists and effects grow to their size here
    night.Measure();
    night.Leave();
    for (auto _ : state) {
        night.Fall(wave);
        night.Measure();
        state.PauseTiming();
        night.Leave();
        state.ResumeTiming();
    }
    night.Report(state);
    if (audio) {
        state.counters["peak_sample"] = host.audio.peak;
        state.counters["voices_at_end"] = audio->mixer()->ActiveVoices();
    }
}

void BM_NightFrame(benchmark::State& state) {
    Run(state, static_cast<int>(state.range(0)), state.range(1) != 0);
}
void BM_NightFrameWave60_audio(benchmark::State& state) { Run(state, 60, true, true); }
BENCHMARK(BM_NightFrame)
    ->ArgNames({"wave", "sound"})
    ->Args({1, 1})
    ->Args({10, 1})
    ->Args({40, 1})
    ->Args({50, 1})
    ->Args({60, 1})
    ->Args({60, 0})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NightFrameWave60_audio)->Iterations(1)->Unit(benchmark::kMillisecond);

// Every night from wave 1 to 100 in turn, as a long run meets them, then all of them again; on a
// board of shooters at level 4, 2 or 1 (the weaker ones let dragons reach the wall). Reported:
// "allocs_first_pass" and "allocs" (the second pass), over every night frame of the pass (the
// goal is 0 for both), the first wave that made any ("first_wave_allocating..."; 0 when none),
// and the second pass's night frames.
void BM_NightAllocationsWaves1To100(benchmark::State& state) {
    Night night;
    if (!nightwall::ApplicationModel::IsSFXOn()) nightwall::ApplicationModel::ChangeSFX();
    double allocations[2] = {}, frames = 0, first_wave[2] = {};
    for (auto _ : state) {
        for (int pass = 0; pass < 2; ++pass) {
            for (int wave = 1; wave <= 100; ++wave) {
                night.Fall(wave, static_cast<int>(state.range(0)));
                night.Measure();
                night.Leave();
                allocations[pass] += static_cast<double>(night.allocations());
                if (pass == 1) frames += night.frames();
                if (night.allocations() > 0 && first_wave[pass] == 0) first_wave[pass] = wave;
            }
        }
    }
    state.counters["allocs"] = allocations[1];
    state.counters["night_frames"] = frames;
    state.counters["first_wave_allocating"] = first_wave[1];
    state.counters["allocs_first_pass"] = allocations[0];
    state.counters["first_wave_allocating_first_pass"] = first_wave[0];
}
BENCHMARK(BM_NightAllocationsWaves1To100)->ArgName("level")->Arg(4)->Arg(2)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
