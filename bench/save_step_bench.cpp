// Cost of the save at the end of every player cycle: one SaveStepData of a full board (60 ground
// cells, 2 castle towers) through ApplicationModel onto a real SQLite preferences file. The goal
// is a p99 under 1 ms, so each call is timed on its own and the median and p99 are reported as
// counters ("median_us", "p99_us") next to the mean that the library prints.
#include <benchmark/benchmark.h>
#include <stdlib.h>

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

namespace {

namespace fs = std::filesystem;

class ScratchFolder {
public:
    ScratchFolder() {
        std::string pattern = (fs::temp_directory_path() / "nightwall-save-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    fs::path File() const { return path_ / "prefs.sqlite3"; }

private:
    fs::path path_;
};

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
    samples.reserve(200000);
    int cycle = 0;
    for (auto _ : state) {
        ++cycle;
        board[static_cast<std::size_t>(cycle % 60)].Level = cycle % 5;
        castle[static_cast<std::size_t>(cycle % 2)].Level = cycle % 4;
        const auto start = std::chrono::steady_clock::now();
        convert.SaveStepData(cycle % 30, board, castle);
        const auto end = std::chrono::steady_clock::now();
        if (samples.size() < samples.capacity()) {
            samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        }
    }
    state.counters["median_us"] = Percentile(samples, 0.50);
    state.counters["p99_us"] = Percentile(samples, 0.99);
    state.counters["max_us"] = Percentile(samples, 1.0);
    state.counters["json_bytes"] = static_cast<double>(
        store.GetString(nightwall::ApplicationModel::Pref_PlayerLevelData).size());
    nightwall::ApplicationModel::Detach();
    platform::Log::SetEnabled(true);
}

void BM_SaveStepDataFullBoard(benchmark::State& state) {
    ScratchFolder folder;
    auto store = platform::SqlitePrefsStore::Open(folder.File());
    RunSaves(state, *store);
}
BENCHMARK(BM_SaveStepDataFullBoard)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same saves onto the in-memory store: the share of the record's copy and its JSON text.
void BM_SaveStepDataFullBoardInMemory(benchmark::State& state) {
    platform::MemoryPrefsStore store;
    RunSaves(state, store);
}
BENCHMARK(BM_SaveStepDataFullBoardInMemory)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
