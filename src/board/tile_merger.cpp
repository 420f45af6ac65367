// Merge detection (the recursive examination of lines) and the merge animation's frames.
#include "board/tile_merger.h"

#include <algorithm>

#include "board/i_board_driver.h"
#include "board/tile_ground_item.h"
#include "board/tile_merge_group.h"
#include "board/tile_point.h"
#include "data/application_model.h"
#include "platform/vec2.h"

namespace nightwall::VESK {
namespace {
constexpr int kLeft = 0;
constexpr int kUp = 1;
constexpr int kRight = 2;
constexpr int kDown = 3;
}  // namespace

TileMerger::TileMerger(int x_range, int y_range, platform::SceneObject* parent)
    : xRange(x_range), yRange(y_range), parent_(parent) {
    const auto cells = static_cast<std::size_t>(std::max(0, xRange * yRange));
    check_array.reserve(cells);
    merge_hor_dirt_array.assign(cells, 0);
    merge_ver_dirt_array.assign(cells, 0);
    merge_group_lst.reserve(cells / 3 + 1);
    // Every cell joins at most one horizontal and one vertical line per check, so the collected
    // list and the line stack never outgrow twice the board (plus the centre).
    collect_.reserve(2 * cells + 1);
    line_stack_.reserve(2 * cells);
    seen_stamp_.assign(cells, 0);
    unique_.reserve(cells);
}

TileMerger::~TileMerger() = default;

int TileMerger::index(const TilePoint* p) const {
    const int x = p->Range.X;
    const int y = p->Range.Y;
    if (x < 0 || x >= xRange || y < 0 || y >= yRange) return -1;
    return x * yRange + y;
}

bool TileMerger::IsHorDirty(int x, int y) const {
    if (x < 0 || x >= xRange || y < 0 || y >= yRange) return false;
    return merge_hor_dirt_array[static_cast<std::size_t>(x * yRange + y)] != 0;
}

bool TileMerger::IsVerDirty(int x, int y) const {
    if (x < 0 || x >= xRange || y < 0 || y >= yRange) return false;
    return merge_ver_dirt_array[static_cast<std::size_t>(x * yRange + y)] != 0;
}

// --- detection -----------------------------------------------------------------------------

bool TileMerger::CheckMerge(std::span<TilePoint* const> cells) {
    ResetMerge();
    check_array.assign(cells.begin(), cells.end());
    resetAnimation();
    return canMergeCheckPointLst();
}

bool TileMerger::CheckMerge(std::initializer_list<TilePoint*> cells) {
    return CheckMerge(std::span<TilePoint* const>(cells.begin(), cells.size()));
}

void TileMerger::ResetMerge() {
    for (std::size_t i = 0; i < groups_in_use_; ++i) group_pool_[i]->Clear();
    groups_in_use_ = 0;
    merge_group_lst.clear();
    std::fill(merge_hor_dirt_array.begin(), merge_hor_dirt_array.end(), 0);
    std::fill(merge_ver_dirt_array.begin(), merge_ver_dirt_array.end(), 0);
    check_array.clear();
}

bool TileMerger::canMergeCheckPointLst() {
    for (TilePoint* p : check_array) {
        if (!p) continue;
        collect_.clear();
        line_stack_.clear();
        examine(p, true);
        if (collect_.size() > 2) addGroup(p);
    }
    return !merge_group_lst.empty();
}

namespace {
// The merge test of a line, inlined: a cell joins while it holds an item of the same merge id
// (the line's first cell has level 3 or less, so an equal id means an equal level).
inline bool SameLine(const TilePoint* next, int merge_id) {
    return next && next->Item && next->Item->MergeId() == merge_id;
}
}  // namespace

void TileMerger::walk(TilePoint* from, int dir, std::vector<std::uint8_t>& dirty) {
    const int merge_id = from->Item->MergeId();
    TilePoint* next = from->RangePoints[static_cast<std::size_t>(dir)];
    while (SameLine(next, merge_id)) {
        const int i = index(next);
        if (i < 0) break;
        line_stack_.push_back(next);
        dirty[static_cast<std::size_t>(i)] = 1;
        next = next->RangePoints[static_cast<std::size_t>(dir)];
    }
}

// The cells walked from `begin` on form one line with the examined cell: when they make a line of
// three, they join the group and each of them is examined across. Returns the line's count or 0.
int TileMerger::examineLine(std::size_t begin) {
    const std::size_t end = line_stack_.size();
    int n = 0;
    if (end - begin >= 2) {
        collect_.insert(collect_.end(), line_stack_.begin() + static_cast<std::ptrdiff_t>(begin),
                        line_stack_.begin() + static_cast<std::ptrdiff_t>(end));
        // Recursion pushes its own lines above `end` and pops them again; indices stay valid.
        for (std::size_t k = begin; k < end; ++k) examine(line_stack_[k], false);
        n = static_cast<int>(end - begin);
    }
    line_stack_.resize(begin);
    return n;
}

void TileMerger::examine(TilePoint* p, bool include) {
    if (!p->Item || p->Item->Level() >= kItemMaxLevel) return;
    const int i = index(p);
    if (i < 0) return;
    const auto cell = static_cast<std::size_t>(i);
    int n = 0;
    if (!merge_hor_dirt_array[cell]) {
        merge_hor_dirt_array[cell] = 1;
        const std::size_t begin = line_stack_.size();
        walk(p, kLeft, merge_hor_dirt_array);
        walk(p, kRight, merge_hor_dirt_array);
        n += examineLine(begin);
    }
    if (!merge_ver_dirt_array[cell]) {
        merge_ver_dirt_array[cell] = 1;
        const std::size_t begin = line_stack_.size();
        walk(p, kUp, merge_ver_dirt_array);
        walk(p, kDown, merge_ver_dirt_array);
        n += examineLine(begin);
    }
    if (n > 1 && include) collect_.push_back(p);
}

void TileMerger::addGroup(TilePoint* centre) {
    if (++stamp_ == 0) {
        std::fill(seen_stamp_.begin(), seen_stamp_.end(), 0u);
        stamp_ = 1;
    }
    unique_.clear();
    for (TilePoint* c : collect_) {
        auto& seen = seen_stamp_[static_cast<std::size_t>(index(c))];
        if (seen == stamp_) continue;
        seen = stamp_;
        unique_.push_back(c);
    }
    if (unique_.size() <= 2) return;
    TileMergeGroup* group = takeGroup();
    group->Set(centre, unique_, centre->Item->Type(), centre->Item->Level());
    merge_group_lst.push_back(group);
}

TileMergeGroup* TileMerger::takeGroup() {
    if (groups_in_use_ == group_pool_.size()) group_pool_.push_back(std::make_unique<TileMergeGroup>());
    return group_pool_[groups_in_use_++].get();
}

// --- animation -----------------------------------------------------------------------------

void TileMerger::resetAnimation() {
    update_spend = 0.0f;
    first_update = true;
    merge_level_up_show = false;
    merge_items_dispear = false;
}

void TileMerger::MergeUpdate(float dt) {
    if (merge_group_lst.empty()) {
        update_spend = merge_duration;
        return;
    }
    if (first_update) {
        first_update = false;
        update_spend = 0.0f;
        return;
    }
    update_spend += dt;
    if (update_spend < merge_anim_spend) {
        if (!merge_level_up_show) mergeLevelUpShow();
        const float f = platform::math::Clamp01(update_spend / merge_anim_spend);
        for (TileMergeGroup* group : merge_group_lst) group->Lerp(f);
        return;
    }
    // The new items always appear a frame before the moves are paid, however long the frame.
    if (!merge_level_up_show) {
        mergeLevelUpShow();
        return;
    }
    if (!merge_items_dispear) mergeItemsDispear();
}

bool TileMerger::MergeFinished() const {
    // Finished only once the moves are paid: a single frame longer than the whole merge must not
    // end it between the show and the rewards.
    return update_spend >= merge_duration && (merge_group_lst.empty() || merge_items_dispear);
}

void TileMerger::mergeLevelUpShow() {
    merge_level_up_show = true;
    for (TileMergeGroup* group : merge_group_lst) group->MergeItemShow();
}

void TileMerger::mergeItemsDispear() {
    merge_items_dispear = true;
    IBoardDriver* gm = IBoardDriver::Get();
    if (!gm) return;
    for (TileMergeGroup* group : merge_group_lst) {
        gm->AddStepByOneMergeCount(group->Count(), group->level, group->Point->Position);
        group->EffectDispear();
        if (group->Count() > 4) ApplicationModel::MarkTipsFinish(ApplicationModel::Pref_Tutorial_Tips_Multi_Merge);
    }
}

}  // namespace nightwall::VESK
