// Cell operations: holding items and the merge tests between neighbours.
#include "board/tile_point.h"

#include <utility>

#include "board/merge_code_grid.h"
#include "board/tile_ground_item.h"
#include "core/game_sorting_layer.h"

namespace nightwall::VESK {

// The previous pointer is overwritten, not pooled, so an item still wanted must be taken with
// ReleaseItem first. Null empties the cell.
void TilePoint::HoldItem(TileGroundItem* item, bool ignoreSort) {
    Item = item;
    writeCode();
    if (item && !ignoreSort) item->SetSortingOrder(Order + GameSortingLayer::TileShowOrder);
}

TileGroundItem* TilePoint::ReleaseItem() {
    TileGroundItem* item = Item;
    Item = nullptr;
    writeCode();
    return item;
}

// Leaves the sorting order alone, so a trial placement is undone by calling this again with the
// former item.
void TilePoint::SimulateHoldItem(TileGroundItem* item) {
    Item = item;
    writeCode();
}

void TilePoint::SimulateSwapItem(TilePoint* other) {
    std::swap(Item, other->Item);
    // Within one grid the two stored codes are just exchanged, without reading the items; this
    // relies on every change of Item having written its code. Swapping the same pair twice
    // restores both cells.
    if (code_grid_ && code_grid_ == other->code_grid_) {
        const std::uint8_t mine = code_grid_->Code(code_index_);
        code_grid_->SetCode(code_index_, code_grid_->Code(other->code_index_));
        code_grid_->SetCode(other->code_index_, mine);
        return;
    }
    writeCode();
    other->writeCode();
}

// Writes at once, so an item already held shows up in the grid.
void TilePoint::bindCode(MergeCodeGrid* grid, int index) {
    code_grid_ = grid;
    code_index_ = index;
    writeCode();
}

void TilePoint::writeCode() {
    if (code_grid_) code_grid_->SetCode(code_index_, MergeCodeOf(Item));
}

TileOtherItem* TilePoint::ReleaseOtherItem() {
    TileOtherItem* item = OtherItem;
    OtherItem = nullptr;
    return item;
}

bool TilePoint::CanMerge(const TilePoint* other) const {
    if (!other || !Item || !other->Item) return false;
    return Item->Level() <= 3 && other->Item->Level() <= 3 && Item->MergeId() == other->Item->MergeId();
}

// Unlike CanMerge there is no level limit: two level 4 items with equal ids match here but can't
// merge there.
bool TilePoint::IsSameItemMerrgeId(const TilePoint* other) const {
    return other && Item && other->Item && Item->MergeId() == other->Item->MergeId();
}

}  // namespace nightwall::VESK
