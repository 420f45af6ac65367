// Cost of the board's merge searches, and proof that they allocate nothing once warm: a full-board
// check (the board runs one after every drop) on an 8 x 10 board of random items with no line and
// with lines, and the idle hint's search, one slice of 20 cells (80 swaps and checks) per frame.
// Allocations are counted with the binary's shared counter (alloc_counter.h) over the timed
// stretch: "allocs_per_check", "allocs_per_slice" and "allocs_per_show" (the search's finishing
// frame: outline drawn from pooled pieces, hop set up); the goal for all is 0.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "board/sprite_tile_side_line.h"
#include "board/sprite_tile_side_point.h"
#include "board/tile_side_generator.h"
#include "board/merge_check_helper.h"
#include "board/merge_code_grid.h"
#include "board/tile_ground_item.h"
#include "board/tile_merger.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "platform/component.h"
#include "platform/global_random.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace {

using nightwall::TilePositionCalculator;
using namespace nightwall::VESK;

// A full 8 x 10 board of ground cells with level-0 items of random types.
class BenchBoard {
public:
    /// With `allow_lines` false, a type that would complete a line of three is drawn again.
    explicit BenchBoard(bool allow_lines, std::uint64_t seed = 7) {
        platform::GlobalRandom::Seed(seed);
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y)
                cells_[Index(x, y)] = std::make_unique<TilePoint>(
                    TileType::Ground, TileRange(x, y), TilePositionCalculator::ConverRangeToPosition(x, y, 1.0f),
                    x * 10 + y * 80);
        for (const auto& cell : cells_) codes_.Bind(cell.get());
        for (int x = 0; x < kBoardColumns; ++x)
            for (int y = 0; y < kBoardRows; ++y) at(x, y)->SetRangePoints({at(x - 1, y), at(x, y + 1), at(x + 1, y), at(x, y - 1)});
        for (int y = 0; y < kBoardRows; ++y)
            for (int x = 0; x < kBoardColumns; ++x) {
                int type = platform::GlobalRandom::Range(0, kItemTypeCount);
                while (!allow_lines && CompletesLine(x, y, type)) type = platform::GlobalRandom::Range(0, kItemTypeCount);
                auto* item = scene_.CreateObject("item")->AddComponent<TileGroundItem>();
                item->Configure({type, 0});
                at(x, y)->HoldItem(item);
            }
        for (int y = 0; y < kBoardRows; ++y)
            for (int x = 0; x < kBoardColumns; ++x) reading_order_.push_back(at(x, y));
    }

    TilePoint* at(int x, int y) const {
        if (x < 0 || x >= kBoardColumns || y < 0 || y >= kBoardRows) return nullptr;
        return cells_[Index(x, y)].get();
    }
    const std::vector<TilePoint*>& ReadingOrder() const { return reading_order_; }
    /// An object of the board's to own the hint's routine.
    platform::Component& MakeOwner() { return *scene_.CreateObject("board")->AddComponent<platform::Component>(); }

private:
    static std::size_t Index(int x, int y) { return static_cast<std::size_t>(x * kBoardRows + y); }
    int TypeAt(int x, int y) const {
        const TilePoint* p = at(x, y);
        return p && p->Item ? p->Item->Type() : -1;
    }
    // Filled in reading order, so only the cells to the left and above are known.
    bool CompletesLine(int x, int y, int type) const {
        return (TypeAt(x - 1, y) == type && TypeAt(x - 2, y) == type) ||
               (TypeAt(x, y - 1) == type && TypeAt(x, y - 2) == type);
    }

    platform::Scene scene_;
    MergeCodeGrid codes_;
    std::array<std::unique_ptr<TilePoint>, kBoardColumns * kBoardRows> cells_;
    std::vector<TilePoint*> reading_order_;
};

void BM_FullBoardMergeCheck(benchmark::State& state) {
    const bool with_lines = state.range(0) != 0;
    BenchBoard board(with_lines);
    TileMerger merger(kBoardColumns, kBoardRows);
    for (int i = 0; i < 3; ++i) merger.CheckMerge(board.ReadingOrder());
    // Counted over a fixed stretch of its own, so the timing loop's own bookkeeping is left out.
    constexpr int kCountedChecks = 1000;
    nightwall::bench::AllocationScope allocations;
    for (int i = 0; i < kCountedChecks; ++i) merger.CheckMerge(board.ReadingOrder());
    const double allocs_per_check = static_cast<double>(allocations.Count()) / kCountedChecks;
    for (auto _ : state) benchmark::DoNotOptimize(merger.CheckMerge(board.ReadingOrder()));
    state.counters["groups"] = merger.MergeGroupCount();
    state.counters["allocs_per_check"] = allocs_per_check;
    state.SetLabel(with_lines ? "random board with lines" : "random board without lines");
}
BENCHMARK(BM_FullBoardMergeCheck)->Arg(0)->Arg(1);

// One hint search from the copy frame to the finishing frame; the slices are timed one by one.
void BM_HintSearchSlice(benchmark::State& state) {
    BenchBoard board(false);
    MergeCheckHelper hint(board.MakeOwner(), [&board](int x, int y) { return board.at(x, y); }, nullptr, 3.0f, 4);
    const auto search_to_slices = [&hint] {
        hint.ResetCheck();
        hint.StartCheck();
        hint.CheckUpdate(3.0f);  // the idle wait
        hint.CheckUpdate(0.0f);  // the copy frame
    };
    for (int i = 0; i < 3; ++i) {
        search_to_slices();
        for (int s = 0; s < 5; ++s) hint.CheckUpdate(0.0f);
    }
    std::uint64_t slice_allocations = 0;
    std::int64_t slices = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (hint.check_step() != 1 || hint.current_break_index() >= 4) search_to_slices();
        nightwall::bench::AllocationScope allocations;
        state.ResumeTiming();
        hint.CheckUpdate(0.0f);
        state.PauseTiming();
        slice_allocations += allocations.Count();
        ++slices;
        state.ResumeTiming();
    }
    state.counters["allocs_per_slice"] = static_cast<double>(slice_allocations) / static_cast<double>(slices);
    state.counters["hint_cells"] = hint.max_merge_group() ? hint.max_merge_group()->Count() : 0;
}
BENCHMARK(BM_HintSearchSlice);

// The frame that ends a search: the best group outlined by the authored generator, the hop set up.
void BM_HintFinishAndOutline(benchmark::State& state) {
    platform::SpriteRenderer::RegisterType();
    nightwall::SpriteTileSideLine::RegisterType();
    nightwall::SpriteTileSidePoint::RegisterType();
    nightwall::TileSideGenerator::RegisterType();
    platform::TemplateLibrary library;
    for (const char* name : {"SideLine", "SidePoint", "TileSideGenerator"}) {
        const auto file = std::filesystem::path(NIGHTWALL_ASSETS_DIR) / "templates" / "board" / (std::string(name) + ".json");
        library.Add(platform::ObjectTemplate::FromJson(platform::ReadContentFile(file), file.filename().string()));
    }
    platform::Scene scene;
    auto* generator =
        scene.Instantiate(library.Get("TileSideGenerator"))->GetComponent<nightwall::TileSideGenerator>();
    generator->SetTemplateLibrary(&library);
    BenchBoard board(false);
    MergeCheckHelper hint(board.MakeOwner(), [&board](int x, int y) { return board.at(x, y); }, generator, 3.0f, 4);
    const auto search_to_finish = [&hint] {
        hint.ResetCheck();
        hint.StartCheck();
        hint.CheckUpdate(3.0f);
        for (int s = 0; s < 5; ++s) hint.CheckUpdate(0.0f);
    };
    for (int i = 0; i < 3; ++i) {
        search_to_finish();
        hint.CheckUpdate(0.0f);
    }
    std::uint64_t show_allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        search_to_finish();
        nightwall::bench::AllocationScope allocations;
        state.ResumeTiming();
        hint.CheckUpdate(0.0f);
        state.PauseTiming();
        show_allocations += allocations.Count();
        state.ResumeTiming();
    }
    state.counters["allocs_per_show"] = static_cast<double>(show_allocations) / static_cast<double>(state.iterations());
    state.counters["outline_pieces"] =
        static_cast<double>(generator->line_use_lst().size() + generator->point_use_lst().size());
}
BENCHMARK(BM_HintFinishAndOutline);

}  // namespace
