// One merge found on the board: its centre (where the merged item appears), every cell of the
// group and the item kind that merged, plus the state of its merge animation. Rule: a group is
// reused by its merger, so its lists keep their capacity and showing one allocates nothing.
#pragma once

#include <span>
#include <vector>

#include "board/i_tile_point_tool.h"

namespace platform {
class ParticleSystem;
}

namespace nightwall::VESK {

class TileGroundItem;
class TilePoint;

class TileMergeGroup : public ITilePointTool {
public:
    TileMergeGroup();

    /// The centre: the cell that receives the merged item.
    TilePoint* Point = nullptr;
    /// Every cell of the group, the centre included, each once.
    std::vector<TilePoint*> merge_lst;
    /// The centre item's type and level when the group was found.
    int type = 0;
    int level = 0;
    /// Progress of the particles' flight to the centre, 0 to 1.
    float Spend = 0.0f;
    /// One merge particle per cell of merge_lst, same order, while they fly.
    std::vector<platform::ParticleSystem*> eff_lst;
    /// The item of the next level made by MergeItemShow.
    TileGroundItem* mergedItem = nullptr;

    TilePoint* GetPoint() const override { return Point; }
    bool IsFinished() const override { return Spend >= 1.0f; }

    int Count() const { return static_cast<int>(merge_lst.size()); }
    bool Contains(const TilePoint* point) const;

    /// Fills the group anew from detection.
    void Set(TilePoint* centre, std::span<TilePoint* const> cells, int item_type, int item_level);
    /// Empties the group for reuse; particles still flying go back to the effects pool.
    void Clear();

    /// Makes the next level's item on the centre, clears the old items, plays the sound and
    /// gives the tutorial and tips their hooks.
    void MergeItemShow();
    /// Takes every old item off its cell into the pool and puts a merge particle in its place.
    void ItemsDispear();
    /// Flight: particle i goes from cell i towards the centre by f.
    void Lerp(float f);
    /// Returns the particles and plays the merge-end effect on the centre.
    void EffectDispear();
};

}  // namespace nightwall::VESK
