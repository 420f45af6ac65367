// Cost of the save at the end of every player cycle: one SaveStepData of a full board (60 ground
// cells, 2 castle towers) through ApplicationModel onto a real SQLite preferences file. The goals
// are a p99 under 1 ms and no save over 2 ms in 10,000, so each call is timed on its own and the
// median, p99 and worst are reported as counters ("median_us", "p99_us", "max_us"). As in play,
// the store is checkpointed at nightfall, here every fifth save, outside the timed saves; the
// checkpoints' own worst is "checkpoint_max_us" (the game does it where no frame is due).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "data/application_model.h"
#include "data/player_data_convert.h"
#include "platform/log.h"
#include "platform/memory_prefs_store.h"
#include "platform/sqlite_prefs_store.h"
#include "scratch_folder.h"

namespace {

constexpr int kSaves = 10000;
constexpr int kSavesPerNight = 5;

// Ground in columns 0..7 below the castle rows, castle towers left and right, one line per column.
nightwall::PlayerData FullBoardRecord() {
    nightwall::PlayerData d;
    d.step = 5;
    d.hp = 5;
    d.hp_back = 5;
    d.wave_count = 1;
    d.next_dragon_mother_line = 3;
    d.ground_item_datas.emplace();
    d.hit_hole_lst.emplace();
    for (int x = 0; x < 8; ++x) {
        d.hit_hole_lst->push_back({x, 0});
        for (int y = 2; y < 10 && d.ground_item_datas->size() < 60; ++y) {
            d.ground_item_datas->push_back({x * 1000 + y, (x + y) % 5, 0, 0});
        }
    }
    d.castle_shooter_datas = std::vector<nightwall::CastleShooterData>{
        {1000, {-2.1f, 4.4f}, 0, 0}, {6000, {2.1f, 4.4f}, 0, 1}};
    return d;
}

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

void RunSaves(benchmark::State& state, platform::PrefsStore& store) {
    platform::Log::SetEnabled(false);  // the game runs with its log off
    nightwall::ApplicationModel::Load(store);
    nightwall::PlayerDataConvert convert(FullBoardRecord());

    // The board as the run driver reads it off at the end of a cycle; items change every call.
    std::vector<nightwall::GroundItemData> board = *FullBoardRecord().ground_item_datas;
    std::vector<nightwall::CastleShooterData> castle = *FullBoardRecord().castle_shooter_datas;
    std::vector<double> samples;
    samples.reserve(kSaves);
    double checkpoint_max = 0.0;
    int cycle = 0;
    for (auto _ : state) {
        ++cycle;
        board[static_cast<std::size_t>(cycle % 60)].Level = cycle % 5;
        castle[static_cast<std::size_t>(cycle % 2)].Level = cycle % 4;
        const auto start = std::chrono::steady_clock::now();
        convert.SaveStepData(cycle % 30, board, castle);
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        if (cycle % kSavesPerNight == 0) {
            state.PauseTiming();
            const auto night = std::chrono::steady_clock::now();
            store.Checkpoint();
            checkpoint_max = std::max(
                checkpoint_max, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - night).count());
            state.ResumeTiming();
        }
    }
    state.counters["median_us"] = Percentile(samples, 0.50);
    state.counters["p99_us"] = Percentile(samples, 0.99);
    state.counters["max_us"] = Percentile(samples, 1.0);
    state.counters["checkpoint_max_us"] = checkpoint_max;
    state.counters["json_bytes"] = static_cast<double>(
        store.GetString(nightwall::ApplicationModel::Pref_PlayerLevelData).size());
    nightwall::ApplicationModel::Detach();
    platform::Log::SetEnabled(true);
}

void BM_SaveStepDataFullBoard(benchmark::State& state) {
    nightwall::bench::ScratchFolder folder;
    auto store = platform::SqlitePrefsStore::Open(folder.File());
    RunSaves(state, *store);
}
BENCHMARK(BM_SaveStepDataFullBoard)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

// The same saves onto the in-memory store: the share of the record's copy and its JSON text.
void BM_SaveStepDataFullBoardInMemory(benchmark::State& state) {
    platform::MemoryPrefsStore store;
    RunSaves(state, store);
}
BENCHMARK(BM_SaveStepDataFullBoardInMemory)->Unit(benchmark::kMicrosecond)->Iterations(kSaves);

}  // namespace
