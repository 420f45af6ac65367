// The merge code of an item and the binding of cells to their grid.
#include "board/merge_code_grid.h"

#include "board/tile_ground_item.h"
#include "board/tile_point.h"
#include "platform/log.h"

namespace nightwall::VESK {

std::uint8_t MergeCodeOf(const TileGroundItem* item) {
    if (!item || !item->CanMerge()) return 0;
    const int type = item->Type();
    const int level = item->Level();
    // Only the game's five kinds at levels 0 to 3 merge; anything else never lines up.
    if (type < 0 || type >= kItemTypeCount || level < 0) return 0;
    return static_cast<std::uint8_t>(1 + type * kItemMaxLevel + level);
}

void MergeCodeGrid::Bind(TilePoint* cell) {
    const int x = cell->Range.X;
    const int y = cell->Range.Y;
    if (x < 0 || x >= kBoardColumns || y < 0 || y >= kBoardRows) {
        platform::Log::Error("a cell outside the board cannot keep a merge code");
        return;
    }
    const int index = IndexOf(x, y);
    cells_[static_cast<std::size_t>(index)] = cell;
    cell->bindCode(this, index);
}

}  // namespace nightwall::VESK
