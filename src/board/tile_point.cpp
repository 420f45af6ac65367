// Cell operations: holding items and the merge tests between neighbours.
#include "board/tile_point.h"

#include "board/tile_ground_item.h"
#include "core/game_sorting_layer.h"

namespace nightwall::VESK {

void TilePoint::HoldItem(TileGroundItem* item, bool ignoreSort) {
    Item = item;
    if (item && !ignoreSort) item->SetSortingOrder(Order + GameSortingLayer::TileShowOrder);
}

TileGroundItem* TilePoint::ReleaseItem() {
    TileGroundItem* item = Item;
    Item = nullptr;
    return item;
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

bool TilePoint::IsSameItemMerrgeId(const TilePoint* other) const {
    return other && Item && other->Item && Item->MergeId() == other->Item->MergeId();
}

}  // namespace nightwall::VESK
