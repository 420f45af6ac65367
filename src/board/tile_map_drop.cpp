// The board's refill: items above a gap fall into it column by column, staggered so a column
// pours rather than jumps, and new level-0 items drop in from above the board to fill it again.
#include <string>

#include "board/i_board_driver.h"
#include "board/i_board_tutorial.h"
#include "board/tile_ground_item.h"
#include "board/tile_map.h"
#include "board/tile_merger.h"
#include "board/tile_position_calculator.h"
#include "data/application_model.h"
#include "platform/log.h"

namespace nightwall::VESK {

using platform::Vec2;

namespace {
// New items wait out of sight this far above the board until their fall starts.
constexpr int kHiddenRow = -10;
}  // namespace

bool TileMap::checkPointDrop(TilePoint* point) {
    if (point && point->Type == TileType::Ground && !point->HasItem()) {
        const int line = line_of_column_[point->Range.X];
        if (line >= 0) checDropLine(drop_line_lst_[line]);
    }
    return dropper_data_.HasValue();
}

bool TileMap::checkMapDrop() {
    for (TileDropLine& line : drop_line_lst_) checDropLine(line);
    return dropper_data_.HasValue();
}

// A column whose falls are already under way is left alone: its targets look empty until the
// falls land, and filling them twice would lose items.
bool TileMap::lineIsFalling(const TileDropLine& line) const {
    for (const TilePoint* p : line.GroundLst)
        if (dropper_data_.ContainsKey(p)) return true;
    return false;
}

// Compaction first: each owned item moves down to the k-th ground cell. The lowest mover starts
// at once (after one step when it comes from just above the lowest cell); a mover resting on the
// previous mover follows one step after it, and one separated from it by a gap starts at once.
void TileMap::checDropLine(TileDropLine& line) {
    if (lineIsFalling(line)) return;
    IBoardDriver* g = IBoardDriver::Get();
    const float t = TileSize();
    const std::vector<int>& owned = line.GetOwnedItemIndexLst();
    const int owned_count = static_cast<int>(owned.size());
    const int ground_count = static_cast<int>(line.GroundLst.size());
    int b = 0;
    float delay = 0.0f;
    for (int k = 0; k < owned_count; ++k) {
        const int idx = owned[k];
        if (idx <= k) continue;
        delay = b < idx - 1 ? 0.0f : delay + TileDropLine::wait_front_delay;
        dropper_data_.Add(line.GroundLst[k], TileDropper(line.GroundLst[k], line.GroundLst[idx], t, delay));
        b = idx;
    }
    float d = b == ground_count - 1 ? delay + TileDropLine::wait_front_delay : delay;
    const Vec2 hidden = TilePositionCalculator::ConverRangeToPosition(line.XNumber, kHiddenRow, t);
    const Vec2 start = TilePositionCalculator::ConverRangeToPosition(line.XNumber, line.GenerateY, t);
    for (int k = owned_count; k < ground_count; ++k) {
        TileGroundItem* item = g ? g->RequestTileGroundItem(getDropRandomType(), 0) : nullptr;
        if (!item) {
            platform::Log::Error("no item to refill column " + std::to_string(line.XNumber));
            continue;
        }
        item->Init();
        item->SetPosition(hidden);
        dropper_data_.Add(line.GroundLst[k], TileDropper(line.GroundLst[k], item, start, t, d, k - owned_count));
        d += TileDropLine::wait_front_delay;
    }
}

void TileMap::dropEnd() {
    if (tileMerger_->CheckMerge(merge_check_map_array_)) {
        changeToMerge();
    } else {
        tileMerger_->ResetMerge();
        changeToEndCycle();
    }
}

// Without its script on screen the first run draws its refills like any other run.
int TileMap::getDropRandomType() const {
    IBoardTutorial* tutorial = IBoardTutorial::Get();
    if (!ApplicationModel::IsTutorialFirstFinished() && tutorial) return tutorial->GetDropItemType();
    const IBoardDriver* g = IBoardDriver::Get();
    return g ? g->GetRandomGroundItemType() : 0;
}

}  // namespace nightwall::VESK
