// The idle hint: after three idle seconds it searches, a slice of cells per frame, for the one
// swap that makes the largest merge, outlines that group and makes the item to move hop towards
// its target. The cycle is one routine of the board's (hintCycle) that reads top to bottom; it
// runs on the board's input frames only, each handed to it by CheckUpdate, so time the board
// spends elsewhere never counts as idle and the hint acts at the same point of the frame as the
// board's input.
// Rule: the search works on a shadow grid built once with the hint (it only copies item
// references into it), so the live board never changes and a search allocates nothing.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/jump_animation.h"
#include "board/merge_code_grid.h"
#include "board/tile_merge_group.h"
#include "board/tile_merger.h"
#include "board/tile_point.h"
#include "board/tile_side_position.h"
#include "platform/routine.h"

namespace platform {
class Component;
}

namespace nightwall {
class TileSideGenerator;
}

namespace nightwall::VESK {

class MergeCheckHelper {
public:
    /// The live cell at (x, y), 0..7 x 0..9; every cell must exist.
    using CellAt = std::function<TilePoint*(int x, int y)>;

    static constexpr float jump_duration = 0.27f;
    static constexpr float jump_reduce = 0.8f;
    static constexpr float jump_start_rate = 0.12f;
    static constexpr float jump_aim_rate = 0.27f;
    static constexpr float show_glide_out = 0.1f;
    static constexpr float show_glide_back = 0.15f;
    static constexpr float show_rest_end = 1.0f;

    /// Built with the board, whose routine the cycle is (`owner`): the shadow grid is made here,
    /// once. `break_count` slices the 80 cells into equal runs searched one per frame.
    MergeCheckHelper(platform::Component& owner, const CellAt& map_array, TileSideGenerator* sideGenerator,
                     float check_delay_need = 3.0f, int break_count = 4);
    ~MergeCheckHelper();
    MergeCheckHelper(const MergeCheckHelper&) = delete;
    MergeCheckHelper& operator=(const MergeCheckHelper&) = delete;

    /// Restarts the idle wait and plays; a search in progress and a found hint are kept.
    void StartCheck();
    /// Stops playing and hides the outline.
    void StopCheck();
    /// Forgets the search and the hint: the next idle period copies the board anew.
    void ResetCheck();
    /// One of the board's input frames: the cycle goes on by `dt` (only while playing).
    void CheckUpdate(float dt);

    bool IsPlaying() const { return isPlaying; }
    /// The shadow cell whose item should be moved, or null.
    TilePoint* max_merge_point() const { return max_merge_point_; }
    /// The live cell at the same place as max_merge_point, or null.
    TilePoint* max_merge_map_point() const;
    /// The best group found (its centre is the shadow cell the item should move to), or null.
    const TileMergeGroup* max_merge_group() const { return has_best_ ? &best_group_ : nullptr; }

    // --- read by the board and tests -----------------------------------------------------------
    /// 0 = copy the board next, 1 = searching, 2 = search done (with or without a hint).
    int check_step() const { return check_step_; }
    int current_break_index() const { return current_break_index_; }
    const std::vector<int>& check_break_lst() const { return check_break_lst_; }
    float wait_spend() const { return wait_spend_; }
    float show_spend() const { return show_spend_; }
    float check_delay_need() const { return check_delay_need_; }
    const JumpAnimation& jumpAnimation() const { return jumpAnimation_; }
    TilePoint* SimulatePoint(int x, int y) const;
    TilePoint* MapPoint(int x, int y) const;

private:
    platform::Routine hintCycle();
    /// Sleeps until CheckUpdate hands the cycle its next frame (its time in frame_dt_).
    static platform::WaitWoken boardFrame() { return {}; }
    void restartCycle();
    void buildShadowGrid(const CellAt& map_array);
    void copyMapItems();
    void searchSlice(int begin, int end);
    void searchPoint(TilePoint* c);
    void finishSearch();
    void showOutline();
    void restartShow();
    float advanceShow();
    void placeHinted(platform::Vec2 position);
    static int cellIndex(int x, int y) { return x * kBoardRows + y; }

    MergeCodeGrid simulate_codes_;                // the shadow cells' merge codes
    std::vector<TilePoint*> map_array_;           // live cells, [x * 10 + y]
    std::vector<TilePoint> simulate_array_;       // shadow cells, same indexing
    TileMerger check_merger_;
    int array_num_ = kBoardColumns * kBoardRows;
    std::vector<int> check_break_lst_;
    int current_break_index_ = 0;
    float check_delay_need_;
    float wait_spend_ = 0.0f;
    int check_step_ = 0;
    float show_spend_ = 0.0f;
    TilePoint* max_merge_point_ = nullptr;
    TileMergeGroup best_group_;
    bool has_best_ = false;
    JumpAnimation jumpAnimation_;
    TileSideGenerator* sideGenerator_;
    bool isPlaying = false;
    float tile_size_ = 1.0f;
    std::vector<TileSidePosition> side_lst_;
    platform::Component& owner_;
    platform::RoutineHandle cycle_;
    float frame_dt_ = 0.0f;
};

}  // namespace nightwall::VESK
