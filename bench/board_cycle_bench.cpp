// Cost of one whole player cycle on the real board, frame by frame: a swipe that swaps two items,
// the merge it makes, the refill, a second merge that the falling items make on their own, the
// last refill and the end of the cycle. The goal is every frame under 1 % of a 60 Hz frame
// (167 us) and no heap allocation in any frame once the pools are warm. Counters:
//   frames, cycle_us        frames of one cycle (on average) and their summed time
//   min_merges              merge groups of the least busy cycle (the random refill may add more)
//   frame_p50_us, frame_p99_us, worst_frame_us   single frames over all measured cycles
//   allocs_per_cycle        heap allocations during one cycle, all frames
//   alloc_frames            frames of one cycle that allocated at all
//   allocs_end_frame        allocations of the frame that ends the cycle (it saves the run)
//   allocs_other_frames     allocations of all the other frames of a cycle, on average
//   worst_other_frame_us    the slowest frame that is not the end-of-cycle frame
// "/0" keeps the preferences in memory, "/1" in a real SQLite file (the save at the end of the
// cycle writes through to it); there the WAL is checkpointed every fifth cycle, untimed, where
// the game's nightfall would do it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_point.h"
#include "core/player_step.h"
#include "data/application_model.h"
#include "data/player_data.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/memory_prefs_store.h"
#include "platform/sqlite_prefs_store.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "scratch_folder.h"

namespace {

using nightwall::GameState;
using nightwall::GroundItemData;
using nightwall::PlayerData;

struct Put {
    int x, y, type;
};

// The shipped map's ground (columns and rows 1 to 6) with no two equal neighbours, and the cells
// that make the cycle: swiping (3,5) up onto (3,4) lines up three catapults in row 4; their two
// emptied cells let columns 1 and 2 fall one row, which lines up three ice walls in row 3.
PlayerData CycleRecord() {
    const Put puts[] = {{1, 4, 1}, {2, 4, 1}, {3, 4, 3}, {3, 5, 1}, {1, 2, 3}, {2, 2, 3}, {3, 3, 3}, {2, 3, 0}};
    PlayerData d;
    d.step = 20;
    d.hp = 5;
    d.hp_back = 5;
    d.wave_count = 1;
    d.map_data_id = 1;
    d.init_seed = 7;
    d.next_dragon_mother_line = 1;
    d.ground_item_datas.emplace();
    d.hit_hole_lst.emplace();
    for (int x = 1; x <= 6; ++x) {
        d.hit_hole_lst->push_back({x, 0});
        for (int y = 1; y <= 6; ++y) {
            GroundItemData g{x * 1000 + y, (x + 2 * y) % 5, 0, 0};
            for (const Put& p : puts)
                if (p.x == x && p.y == y) g.Type = p.type;
            d.ground_item_datas->push_back(g);
        }
    }
    d.castle_shooter_datas = std::vector<nightwall::CastleShooterData>{{1000, {}, 0, 0}, {6000, {}, 0, 1}};
    return d;
}

struct CycleFigures {
    int frames = 0;
    int merges = 0;
    double cycle_us = 0.0;
    double worst_us = 0.0;
    double worst_other_us = 0.0;
    std::uint64_t allocs = 0;
    int alloc_frames = 0;
    std::uint64_t allocs_end_frame = 0;
    std::uint64_t allocs_other = 0;
    std::vector<double> frame_us;
};

class BoardCycle {
public:
    explicit BoardCycle(platform::PrefsStore& store) : store_(store) {
        // A player past the first run and every lesson: no lesson steps into the cycle.
        for (const char* key : {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                                "VESK_Pref_Tutorial_First_Night", "VESK_Pref_Tutorial_First_Day"})
            store_.SetInt(key, 1);
        game_ = std::make_unique<nightwall::HeadlessGame>(store_, nightwall::GameContent::DefaultAssetsDir());
        game_->Boot();
    }
    ~BoardCycle() {
        game_.reset();
        nightwall::ApplicationModel::Detach();
    }
    BoardCycle(const BoardCycle&) = delete;
    BoardCycle& operator=(const BoardCycle&) = delete;

    /// Starts the run once; the board then lives for every cycle, as it does in play.
    void Start() {
        platform::GlobalRandom::Seed(1);
        nightwall::ApplicationModel::SetLocalData(CycleRecord());
        game_->manager().GameStart();
        game_->Frame();
    }

    /// Lays the cycle's board out again on the same live board (untimed): the items go back to
    /// the pool and come out again as the record has them, and the move spent is given back.
    void Restore() {
        nightwall::GameManager& gm = game_->manager();
        nightwall::VESK::TileMap& board = *gm.GetTileMap();
        const PlayerData record = CycleRecord();
        for (const GroundItemData& g : *record.ground_item_datas) {
            nightwall::VESK::TilePoint* p = board.GetTilePoint(g.RangeId / 1000, g.RangeId % 1000);
            if (nightwall::VESK::TileGroundItem* old = p->ReleaseItem()) gm.ReturnTileGroundItem(old);
            nightwall::VESK::TileGroundItem* item = gm.RequestTileGroundItem(g.Type, g.Level);
            item->SetPosition(p->Position);
            p->HoldItem(item);
        }
        board.resetMergeCheck();
        gm.Step()->AddStep(1);
    }

    /// The swipe and every frame until the board waits for the player again.
    CycleFigures Play() {
        CycleFigures f;
        f.frame_us.reserve(1024);
        nightwall::GameManager& gm = game_->manager();
        const platform::Vec2 start{3.0f, 5.0f};
        game_->PointerDown(start);
        frame(f);
        for (int i = 1; i <= 4; ++i) {
            game_->PointerMove(start + platform::Vec2{0.0f, -0.7f * static_cast<float>(i) / 4.0f});
            frame(f);
        }
        game_->PointerUp();
        frame(f);
        while (gm.State != GameState::user_input && f.frames < 600) frame(f);
        f.merges = gm.GetTileMap() ? gm.GetTileMap()->GetLastLoopMergeTimes() : 0;
        return f;
    }

private:
    void frame(CycleFigures& f) {
        const GameState before = game_->manager().State;
        nightwall::bench::AllocationScope allocs;
        const auto t0 = std::chrono::steady_clock::now();
        game_->Frame();
        const auto t1 = std::chrono::steady_clock::now();
        const std::uint64_t n = allocs.Count();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        const bool ends_cycle = before != GameState::user_input && game_->manager().State == GameState::user_input;
        ++f.frames;
        f.frame_us.push_back(us);
        f.cycle_us += us;
        f.worst_us = std::max(f.worst_us, us);
        f.allocs += n;
        if (n > 0) ++f.alloc_frames;
        if (ends_cycle) {
            f.allocs_end_frame = n;
        } else {
            f.worst_other_us = std::max(f.worst_other_us, us);
            f.allocs_other += n;
        }
    }

    platform::PrefsStore& store_;
    std::unique_ptr<nightwall::HeadlessGame> game_;
};

double Percentile(std::vector<double> samples, double p) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    const auto rank = static_cast<std::size_t>(p * static_cast<double>(samples.size() - 1) + 0.5);
    return samples[std::min(rank, samples.size() - 1)];
}

constexpr int kCyclesPerNight = 5;

void BM_BoardPlayerCycle(benchmark::State& state) {
    platform::Log::SetEnabled(false);  // the game runs with its log off
    nightwall::bench::ScratchFolder folder;
    platform::MemoryPrefsStore memory;
    std::unique_ptr<platform::SqlitePrefsStore> file;
    if (state.range(0) != 0) file = platform::SqlitePrefsStore::Open(folder.File());
    platform::PrefsStore& store = file ? static_cast<platform::PrefsStore&>(*file) : memory;
    BoardCycle cycle(store);
    cycle.Start();
    // Warm-up: the pools, the merge groups, the tween and routine free lists and the containers
    // reach their working size.
    for (int i = 0; i < 50; ++i) {
        cycle.Restore();
        cycle.Play();
    }
    std::vector<double> frame_us;
    frame_us.reserve(1 << 16);
    double cycle_us = 0.0;
    double worst_other = 0.0;
    long frames = 0;
    int cycles = 0;
    int min_merges = 1 << 30;
    std::uint64_t worst_allocs = 0;
    int worst_alloc_frames = 0;
    std::uint64_t worst_end_allocs = 0;
    std::uint64_t other_allocs = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (cycles % kCyclesPerNight == 0) store.Checkpoint();
        cycle.Restore();
        state.ResumeTiming();
        const CycleFigures f = cycle.Play();
        ++cycles;
        frames += f.frames;
        cycle_us += f.cycle_us;
        min_merges = std::min(min_merges, f.merges);
        worst_other = std::max(worst_other, f.worst_other_us);
        worst_allocs = std::max(worst_allocs, f.allocs);
        worst_alloc_frames = std::max(worst_alloc_frames, f.alloc_frames);
        worst_end_allocs = std::max(worst_end_allocs, f.allocs_end_frame);
        other_allocs += f.allocs_other;
        state.PauseTiming();
        for (double us : f.frame_us)
            if (frame_us.size() < frame_us.capacity()) frame_us.push_back(us);
        state.ResumeTiming();
    }
    state.counters["frames"] = cycles ? static_cast<double>(frames) / cycles : 0.0;
    state.counters["min_merges"] = min_merges;
    state.counters["cycle_us"] = cycles ? cycle_us / cycles : 0.0;
    state.counters["frame_p50_us"] = Percentile(frame_us, 0.50);
    state.counters["frame_p99_us"] = Percentile(frame_us, 0.99);
    state.counters["worst_frame_us"] = Percentile(frame_us, 1.0);
    state.counters["worst_other_frame_us"] = worst_other;
    state.counters["allocs_per_cycle"] = static_cast<double>(worst_allocs);
    state.counters["alloc_frames"] = worst_alloc_frames;
    state.counters["allocs_end_frame"] = static_cast<double>(worst_end_allocs);
    state.counters["allocs_other_frames"] = cycles ? static_cast<double>(other_allocs) / cycles : 0.0;
    platform::Log::SetEnabled(true);
}
BENCHMARK(BM_BoardPlayerCycle)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->Iterations(200);

}  // namespace
