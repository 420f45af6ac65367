// A merge group's animation: the new item, the particles' flight and their return.
#include "board/tile_merge_group.h"

#include <algorithm>

#include "board/i_board_driver.h"
#include "board/i_board_tutorial.h"
#include "board/tile_ground_item.h"
#include "board/tile_point.h"
#include "board/tile_type.h"
#include "data/application_model.h"
#include "platform/particle_system.h"
#include "platform/scene_object.h"
#include "services/audio_player.h"

namespace nightwall::VESK {
namespace {
constexpr int kBoardCells = kBoardColumns * kBoardRows;
}

TileMergeGroup::TileMergeGroup() {
    // A group lists each cell at most once, so the board's cell count is the largest size either
    // list can reach, and filling them later never reallocates.
    merge_lst.reserve(kBoardCells);
    eff_lst.reserve(kBoardCells);
}

bool TileMergeGroup::Contains(const TilePoint* point) const {
    return std::find(merge_lst.begin(), merge_lst.end(), point) != merge_lst.end();
}

void TileMergeGroup::Set(TilePoint* centre, std::span<TilePoint* const> cells, int item_type, int item_level) {
    // Clearing first hands back particles left from the last use and sets Spend to 0, so
    // IsFinished is false again. The cells must not view this group's own merge_lst, which is
    // emptied here before it is read.
    Clear();
    Point = centre;
    merge_lst.assign(cells.begin(), cells.end());
    type = item_type;
    level = item_level;
}

void TileMergeGroup::Clear() {
    if (!eff_lst.empty()) {
        // Only a merge cut short (a run recycled mid-merge) leaves particles here.
        if (IBoardDriver* gm = IBoardDriver::Get())
            for (platform::ParticleSystem* eff : eff_lst)
                if (eff) gm->ReturnEffect(eff);
        eff_lst.clear();
    }
    Point = nullptr;
    merge_lst.clear();
    type = 0;
    level = 0;
    Spend = 0.0f;
    // Only the pointer is dropped: the merged item itself stays on the centre cell, which has held
    // it since MergeItemShow.
    mergedItem = nullptr;
}

void TileMergeGroup::MergeItemShow() {
    IBoardDriver* gm = IBoardDriver::Get();
    if (!gm) return;  // no run: nothing to merge into
    const int new_level = level + 1;
    mergedItem = gm->RequestTileGroundItem(type, new_level);
    if (mergedItem) {
        mergedItem->Init();
        mergedItem->SetPosition(Point->Position);
        mergedItem->DoMerge();
    }
    // The centre is in merge_lst too, so the old items must go before the centre takes the new
    // one; the other way round, the new item would be released and pooled with them.
    ItemsDispear();
    Point->HoldItem(mergedItem, false);
    if (IBoardTutorial* tutorial = IBoardTutorial::Get(); mergedItem && tutorial) {
        if (type == static_cast<int>(TileGroundItemType::Wall) && !ApplicationModel::IsTutorialWallFinished())
            tutorial->InitWall(mergedItem);
        else if (type == static_cast<int>(TileGroundItemType::Tower) && !ApplicationModel::IsTutorialTowerFinished())
            tutorial->InitTower(mergedItem);
    }
    AudioPlayer::PlayMerge(Count());
    AudioPlayer::PlayVibrate(0);
    // The tip counts as done from level 3 up: level 2 chests merge into level 3 and mark it, level
    // 1 chests make level 2 and don't.
    if (new_level > 2 && type == static_cast<int>(TileGroundItemType::Chest))
        ApplicationModel::MarkTipsFinish(ApplicationModel::Pref_Tutorial_Tips_High_Level_Chest);
}

void TileMergeGroup::ItemsDispear() {
    IBoardDriver* gm = IBoardDriver::Get();
    if (!gm) return;
    for (TilePoint* cell : merge_lst) {
        TileGroundItem* old = cell->ReleaseItem();
        // The position is read before the item goes back to the pool, as it may not be used after
        // that.
        const platform::Vec2 where = old ? old->Position() : cell->Position;
        if (old) gm->ReturnTileGroundItem(old);
        platform::ParticleSystem* eff = gm->RequestMergeEffect();
        if (eff) eff->object().SetPosition(where);
        // A missing effect is stored as null too, so that index i keeps meaning the same cell in
        // both lists for Lerp.
        eff_lst.push_back(eff);
    }
}

void TileMergeGroup::Lerp(float f) {
    Spend = f;
    const std::size_t n = std::min(eff_lst.size(), merge_lst.size());
    // Each position is worked out from the cell, not from the particle's last place, so frame
    // lengths add no drift. With the merger's 0.2 s flight, 0.05 s gives f = 0.25, a quarter of
    // the way to the centre.
    for (std::size_t i = 0; i < n; ++i)
        if (eff_lst[i]) eff_lst[i]->object().SetPosition(platform::Vec2::Lerp(merge_lst[i]->Position, Point->Position, f));
}

void TileMergeGroup::EffectDispear() {
    IBoardDriver* gm = IBoardDriver::Get();
    if (!gm) return;
    for (platform::ParticleSystem* eff : eff_lst)
        if (eff) gm->ReturnEffect(eff);
    // Emptied so that a later Clear doesn't return the same particles a second time.
    eff_lst.clear();
    gm->PlayMergeEndEffect(Point->Position);
}

}  // namespace nightwall::VESK
