// The idle hint: the shadow grid, the cycle (wait, sliced search, show) and its pieces.
#include "board/merge_check_helper.h"

#include "board/tile_ground_item.h"
#include "board/tile_side_generator.h"
#include "core/game_sorting_layer.h"
#include "platform/component.h"

namespace nightwall::VESK {

MergeCheckHelper::MergeCheckHelper(platform::Component& owner, const CellAt& map_array, TileSideGenerator* sideGenerator,
                                   float check_delay_need, int break_count)
    : check_merger_(kBoardColumns, kBoardRows),
      check_delay_need_(check_delay_need),
      sideGenerator_(sideGenerator),
      owner_(owner) {
    buildShadowGrid(map_array);
    if (break_count < 1) break_count = 1;
    const int each = array_num_ / break_count;
    check_break_lst_.reserve(static_cast<std::size_t>(break_count) + 1);
    for (int i = 0; i < break_count; ++i) check_break_lst_.push_back(i * each);
    check_break_lst_.push_back(array_num_);
    side_lst_.reserve(static_cast<std::size_t>(array_num_));
}

MergeCheckHelper::~MergeCheckHelper() { cycle_.Stop(); }

void MergeCheckHelper::buildShadowGrid(const CellAt& map_array) {
    map_array_.assign(static_cast<std::size_t>(array_num_), nullptr);
    simulate_array_.reserve(static_cast<std::size_t>(array_num_));
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y) {
            TilePoint* live = map_array(x, y);
            map_array_[static_cast<std::size_t>(cellIndex(x, y))] = live;
            simulate_array_.emplace_back(live->Type, live->Range, live->Position, live->Order);
        }
    for (TilePoint& shadow : simulate_array_) simulate_codes_.Bind(&shadow);
    for (int x = 0; x < kBoardColumns; ++x)
        for (int y = 0; y < kBoardRows; ++y)
            SimulatePoint(x, y)->SetRangePoints(
                {SimulatePoint(x - 1, y), SimulatePoint(x, y + 1), SimulatePoint(x + 1, y), SimulatePoint(x, y - 1)});
    // The board's cells are laid out from the tile size, so the grid itself tells it.
    tile_size_ = MapPoint(1, 0)->Position.x - MapPoint(0, 0)->Position.x;
}

TilePoint* MergeCheckHelper::SimulatePoint(int x, int y) const {
    if (x < 0 || x >= kBoardColumns || y < 0 || y >= kBoardRows) return nullptr;
    return const_cast<TilePoint*>(&simulate_array_[static_cast<std::size_t>(cellIndex(x, y))]);
}

TilePoint* MergeCheckHelper::MapPoint(int x, int y) const {
    if (x < 0 || x >= kBoardColumns || y < 0 || y >= kBoardRows) return nullptr;
    return map_array_[static_cast<std::size_t>(cellIndex(x, y))];
}

TilePoint* MergeCheckHelper::max_merge_map_point() const {
    return max_merge_point_ ? MapPoint(max_merge_point_->Range.X, max_merge_point_->Range.Y) : nullptr;
}

// --- control -------------------------------------------------------------------------------

void MergeCheckHelper::StartCheck() {
    wait_spend_ = 0.0f;
    show_spend_ = 0.0f;
    isPlaying = true;
    restartCycle();
}

void MergeCheckHelper::StopCheck() {
    isPlaying = false;
    owner_.StopRoutine(cycle_);
    if (sideGenerator_) sideGenerator_->HideSide();
}

void MergeCheckHelper::ResetCheck() {
    check_step_ = 0;
    current_break_index_ = 0;
    wait_spend_ = 0.0f;
    show_spend_ = 0.0f;
    max_merge_point_ = nullptr;
    has_best_ = false;
    best_group_.Clear();
    check_merger_.ResetMerge();
    if (sideGenerator_) sideGenerator_->HideSide();
    if (isPlaying) {
        restartCycle();
    } else {
        owner_.StopRoutine(cycle_);
    }
}

void MergeCheckHelper::CheckUpdate(float dt) {
    if (!isPlaying) return;
    frame_dt_ = dt;
    cycle_.Wake();
}

void MergeCheckHelper::restartCycle() {
    owner_.StopRoutine(cycle_);
    cycle_ = owner_.StartRoutine(hintCycle());
}

// Every step reads the state it goes on from, so a cycle started anew (a touch that changed
// nothing, a reset) carries on with the search and the hint it finds.
platform::Routine MergeCheckHelper::hintCycle() {
    if (wait_spend_ < check_delay_need_) {
        // Three idle seconds; the frame they are over does nothing else.
        while (wait_spend_ < check_delay_need_) {
            co_await boardFrame();
            wait_spend_ += frame_dt_;
        }
        if (check_step_ == 2 && has_best_) restartShow();  // the hint found before, shown again
    }
    if (check_step_ == 0) {
        co_await boardFrame();
        copyMapItems();
        check_step_ = 1;
        current_break_index_ = 0;
    }
    // One slice a frame, then the frame that finishes the search.
    const int last = static_cast<int>(check_break_lst_.size()) - 1;
    while (check_step_ == 1) {
        co_await boardFrame();
        if (current_break_index_ >= last) {
            finishSearch();
        } else {
            const auto i = static_cast<std::size_t>(current_break_index_);
            searchSlice(check_break_lst_[i], check_break_lst_[i + 1]);
            ++current_break_index_;
        }
    }
    if (!has_best_) co_return;  // no swap makes a merge: nothing until the board changes

    // The show, 1.54 s a cycle until the board is touched: a glide out towards the target, two
    // hops (the second lower), a glide back and a rest on the cell. Each frame places the item by
    // the time into the cycle, so a long frame skips what it passes over.
    const float h = 2.0f * jump_duration;
    for (;;) {
        co_await boardFrame();
        float s = advanceShow();
        const platform::Vec2 p = max_merge_point_->Position;
        while (s < show_glide_out) {
            placeHinted(platform::Vec2::Lerp(p, jumpAnimation_.start(), s / show_glide_out));
            co_await boardFrame();
            s = advanceShow();
        }
        while (s < h + show_glide_out) {
            if (max_merge_point_->Item) jumpAnimation_.Update(frame_dt_);
            placeHinted(jumpAnimation_.current());
            co_await boardFrame();
            s = advanceShow();
        }
        while (s < h + show_glide_out + show_glide_back) {
            placeHinted(platform::Vec2::Lerp(jumpAnimation_.start(), p, (s - h - show_glide_out) / show_glide_back));
            co_await boardFrame();
            s = advanceShow();
        }
        while (s < h + show_rest_end) {
            placeHinted(p);
            co_await boardFrame();
            s = advanceShow();
        }
        // The cycle's last frame leaves the item where it is.
        show_spend_ = 0.0f;
        jumpAnimation_.Restart();
    }
}

// --- search --------------------------------------------------------------------------------

void MergeCheckHelper::copyMapItems() {
    // Just the item references are refreshed; type, range and position stay as they were when the
    // grid was built.
    for (std::size_t i = 0; i < map_array_.size(); ++i) simulate_array_[i].SimulateHoldItem(map_array_[i]->Item);
}

// `b` is not a cellIndex: b = 21 is cell (5, 2), which is stored at 52.
void MergeCheckHelper::searchSlice(int begin, int end) {
    // Index b reads the board row by row from the top: X = b % 8, Y = b / 8.
    for (int b = begin; b < end; ++b) searchPoint(SimulatePoint(b % kBoardColumns, b / kBoardColumns));
}

// A swap is tried only between ground cells holding items of level 3 or less (a merge code) that
// differ; the codes say both without reading the items.
void MergeCheckHelper::searchPoint(TilePoint* c) {
    const std::uint8_t mine_code = simulate_codes_.Code(c->CodeIndex());
    if (c->Type != TileType::Ground || mine_code == 0) return;
    for (TilePoint* n : c->RangePoints) {
        if (!n || n->Type != TileType::Ground) continue;
        const std::uint8_t other_code = simulate_codes_.Code(n->CodeIndex());
        if (other_code == 0 || other_code == mine_code) continue;
        c->SimulateSwapItem(n);
        TilePoint* const check[] = {n};
        check_merger_.CheckMerge(check);
        for (TileMergeGroup* group : check_merger_.GetMergeGroups()) {
            if (group->Point != n) continue;
            if (!has_best_ || group->Count() > best_group_.Count()) {
                best_group_ = *group;  // copies into reserved lists
                has_best_ = true;
                max_merge_point_ = c;
            }
        }
        c->SimulateSwapItem(n);
        check_merger_.ResetMerge();
    }
}

void MergeCheckHelper::finishSearch() {
    // Set even when nothing was found, so a board without a useful swap is not searched again
    // until ResetCheck.
    check_step_ = 2;
    if (!has_best_) return;
    show_spend_ = 0.0f;
    showOutline();
    const platform::Vec2 p = max_merge_point_->Position;
    const platform::Vec2 c = best_group_.Point->Position;
    // The hop covers a short stretch towards the target: with cells 1 apart it starts 0.12 from
    // the item's own cell and aims at 0.27.
    jumpAnimation_ = JumpAnimation(platform::Vec2::Lerp(p, c, jump_start_rate), platform::Vec2::Lerp(p, c, jump_aim_rate),
                                   jump_duration, jump_reduce);
    if (max_merge_point_->Item) max_merge_point_->Item->SetSortingOrder(GameSortingLayer::TileHoldOrder);
}

// --- show ----------------------------------------------------------------------------------

void MergeCheckHelper::showOutline() {
    if (!sideGenerator_) return;
    side_lst_.clear();
    // Row numbers grow downwards from the top, so Y is negated: cell (3, 2) becomes (3, -2),
    // measured from the position of cell (0, 0).
    for (const TilePoint* cell : best_group_.merge_lst) side_lst_.emplace_back(cell->Range.X, -cell->Range.Y);
    sideGenerator_->ShowSide(side_lst_, tile_size_, SimulatePoint(0, 0)->Position);
}

void MergeCheckHelper::restartShow() {
    jumpAnimation_.Restart();
    show_spend_ = 0.0f;
    showOutline();
}

float MergeCheckHelper::advanceShow() {
    show_spend_ += frame_dt_;
    return show_spend_;
}

void MergeCheckHelper::placeHinted(platform::Vec2 position) {
    if (TileGroundItem* item = max_merge_point_->Item) item->SetPosition(position);
}

}  // namespace nightwall::VESK
