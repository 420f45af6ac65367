// One cell of the board: its kind, coordinates, world position, drawing order, the item lying on
// it, the castle shooter seated on it, and links to its four neighbours. Cells live as long as
// their board; only their items change.
// Rule: `Item` changes only through HoldItem, ReleaseItem and SimulateHoldItem, so a cell bound to
// a MergeCodeGrid keeps its merge code in step with it.
#pragma once

#include <array>
#include <cstdint>

#include "board/tile_range.h"
#include "board/tile_type.h"
#include "platform/vec2.h"

namespace nightwall {
class TileOtherItem;
}

namespace nightwall::VESK {

class MergeCodeGrid;
class TileGroundItem;

class TilePoint {
public:
    TilePoint(TileType type, TileRange range, platform::Vec2 position, int order)
        : Type(type), Range(range), Position(position), Order(order) {}

    TileType Type;
    TileRange Range;
    platform::Vec2 Position;
    TileGroundItem* Item = nullptr;
    TileOtherItem* OtherItem = nullptr;
    /// [0] Left, [1] Up (Y+1: one row lower on screen), [2] Right (X+1), [3] Down (Y-1).
    std::array<TilePoint*, 4> RangePoints{};
    /// Drawing-order base: X * 10 + Y * 80.
    int Order;

    bool HasItem() const { return Item != nullptr; }
    bool HasOtherItem() const { return OtherItem != nullptr; }
    TilePoint* Left() const { return RangePoints[0]; }
    TilePoint* Up() const { return RangePoints[1]; }
    TilePoint* Right() const { return RangePoints[2]; }
    TilePoint* Down() const { return RangePoints[3]; }

    /// Puts the item on the cell; unless ignoreSort, it draws at Order + 200.
    void HoldItem(TileGroundItem* item, bool ignoreSort = false);
    TileGroundItem* ReleaseItem();
    /// Sets Item only, without touching the item (the hint's shadow cells).
    void SimulateHoldItem(TileGroundItem* item);
    /// Exchanges the two cells' items as SimulateHoldItem would (the hint's trial swaps); the merge
    /// codes of cells of one grid are exchanged without reading the items.
    void SimulateSwapItem(TilePoint* other);
    void HoldOtherItem(TileOtherItem* item) { OtherItem = item; }
    TileOtherItem* ReleaseOtherItem();
    /// Both hold items of level 3 or less with the same MergeId.
    bool CanMerge(const TilePoint* other) const;
    /// Both hold items with the same MergeId, whatever their level.
    bool IsSameItemMerrgeId(const TilePoint* other) const;
    void SetType(TileType type) { Type = type; }
    void SetRangePoints(const std::array<TilePoint*, 4>& points) { RangePoints = points; }

    /// The grid keeping this cell's merge code, or null; the cell's index in it.
    MergeCodeGrid* CodeGrid() const { return code_grid_; }
    int CodeIndex() const { return code_index_; }

private:
    friend class MergeCodeGrid;
    void bindCode(MergeCodeGrid* grid, int index);
    void writeCode();

    MergeCodeGrid* code_grid_ = nullptr;
    int code_index_ = -1;
};

}  // namespace nightwall::VESK
