// The merge finder and animator. Detection: lines of three or more equal items (same MergeId,
// level 3 or less), joined when lines of the same item touch, each group centred on the
// check-array cell it was found from. Animation: the groups' new items appear, the particles fly
// to the centres and the moves are paid, always in that order.
// Speed: a check reads the cells' merge codes from their MergeCodeGrid (80 bytes), never the
// items; a long check array (the whole board) first scans the rows and columns, a row to a word,
// for lines of three and examines only the check cells lying in one, in the same order, which
// finds the same groups because a cell in no such line can start none.
// Rule: after warm-up a check allocates nothing (buffers reserved, groups reused from a pool); the
// board checks the whole board after every drop and the hint runs 320 checks per search.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <span>
#include <vector>

#include "board/tile_range.h"

namespace platform {
class SceneObject;
}

namespace nightwall::VESK {

class MergeCodeGrid;
class TileMergeGroup;
class TilePoint;

class TileMerger {
public:
    static constexpr float merge_duration = 0.3f;
    static constexpr float merge_anim_spend = 0.2f;
    static constexpr float merge_start_delay = 0.0f;
    static constexpr float merge_level_up_show_time = 0.0f;

    TileMerger(int xRange, int yRange, platform::SceneObject* parent = nullptr);
    ~TileMerger();
    TileMerger(const TileMerger&) = delete;
    TileMerger& operator=(const TileMerger&) = delete;

    // --- detection ------------------------------------------------------------------------
    /// Resets, takes the cells to start from (none entries are skipped) and runs the check;
    /// true when at least one group was found.
    bool CheckMerge(std::span<TilePoint* const> check_array);
    bool CheckMerge(std::initializer_list<TilePoint*> check_array);
    /// Forgets the groups, the dirty marks and the check array.
    void ResetMerge();
    /// The groups in the order found.
    const std::vector<TileMergeGroup*>& GetMergeGroups() const { return merge_group_lst; }
    int MergeGroupCount() const { return static_cast<int>(merge_group_lst.size()); }
    /// Whether the cell's horizontal (vertical) line was examined in this check.
    bool IsHorDirty(int x, int y) const;
    bool IsVerDirty(int x, int y) const;

    // --- animation ------------------------------------------------------------------------
    /// One frame of the merge animation.
    void MergeUpdate(float dt);
    /// The animation has run its 0.3 s and the moves have been paid.
    bool MergeFinished() const;
    void MergeEnd() { ResetMerge(); }
    float UpdateSpend() const { return update_spend; }
    bool IsLevelUpShown() const { return merge_level_up_show; }
    bool IsItemsDispeared() const { return merge_items_dispear; }

    platform::SceneObject* parent() const { return parent_; }
    void SetParent(platform::SceneObject* parent) { parent_ = parent; }
    int XRange() const { return xRange; }
    int YRange() const { return yRange; }

private:
    static constexpr int kCells = kBoardColumns * kBoardRows;

    bool canMergeCheckPointLst();
    bool takeCodes();
    bool scanLines();
    bool inLine(int i) const;
    void examine(int i, bool include);
    bool isDirty(const std::array<std::uint32_t, kCells>& dirty, int i) const { return dirty[static_cast<std::size_t>(i)] == dirt_stamp_; }
    int examineLine(std::size_t begin);
    void addGroup(int centre);
    TileMergeGroup* takeGroup();
    void resetAnimation();
    void mergeLevelUpShow();
    void mergeItemsDispear();
    bool runTouchesCheckCell(int i, int step, int vertical) const;

    int xRange;
    int yRange;
    platform::SceneObject* parent_;
    std::vector<TilePoint*> check_array;
    // Both grids in reading order (MergeCodeGrid::IndexOf); a cell is marked when it holds the
    // current check's stamp, so a reset clears them by moving the stamp on.
    std::array<std::uint32_t, kCells> merge_hor_dirt_array{};
    std::array<std::uint32_t, kCells> merge_ver_dirt_array{};
    std::uint32_t dirt_stamp_ = 1;
    std::vector<TileMergeGroup*> merge_group_lst;

    // The check's grid and its codes: read in place by a short check, copied by a scan (so the
    // dirty marks can still be told later); after a scan, the cells lying in a line of three
    // (0x80 in a cell's byte).
    const MergeCodeGrid* grid_ = nullptr;
    const std::uint8_t* codes_ = nullptr;
    alignas(8) std::array<std::uint8_t, kCells> code_copy_{};
    std::array<std::uint64_t, kBoardRows> line_rows_{};
    bool scanned_ = false;

    // Working memory of one examination: the collected cells (L) and a stack of the lines being
    // examined (H and V lists of every recursion level), as cell indices.
    std::vector<std::uint8_t> collect_;
    std::vector<std::uint8_t> line_stack_;
    std::array<std::uint32_t, kCells> seen_stamp_{};
    std::uint32_t stamp_ = 0;
    std::vector<TilePoint*> unique_;
    std::vector<std::unique_ptr<TileMergeGroup>> group_pool_;
    std::size_t groups_in_use_ = 0;

    float update_spend = 0.0f;
    bool first_update = true;
    bool merge_level_up_show = false;
    bool merge_items_dispear = false;
};

}  // namespace nightwall::VESK
