// One fall of an item into a cell: an item of the board sliding down its column, or a new item
// pouring in from above the board. The fall is a pure function of its time: the item accelerates
// at 48 tiles per second squared from its start speed and lands exactly at the fall's end.
#pragma once

#include "board/i_tile_point_tool.h"
#include "platform/vec2.h"

namespace nightwall::VESK {

class TileGroundItem;
class TilePoint;

class TileDropper : public ITilePointTool {
public:
    /// Tiles per second squared.
    static constexpr float acc = 48.0f;
    /// Time into the fall at which the item takes its drop pose.
    static constexpr float drop_set_Delay = 0.03f;
    /// The landing animation starts this long before the fall ends.
    static constexpr float land_lead = 0.1f;

    /// An item of the board falls from `source` to `target`; it leaves `source` at once.
    TileDropper(TilePoint* target, TilePoint* source, float tile_size, float delay);
    /// A new item falls from `start` to `target`, entering at the speed it would have after
    /// falling `generate_index` tiles.
    TileDropper(TilePoint* target, TileGroundItem* item, platform::Vec2 start, float tile_size, float delay,
                int generate_index);

    TilePoint* Point;
    TileGroundItem* Item;
    platform::Vec2 Start;
    /// Negative while the fall waits for its delay.
    float Spend;
    float Duration;
    /// Tiles per second at the start.
    float StartVel = 0.0f;
    float a_multi = 0.0f;
    float v_multi = 0.0f;
    float tileSize;
    bool isDropSet = false;
    bool isDropAnimPlay = false;

    void Update(float dt);
    /// The target cell holds the item.
    void EndDrop();
    /// Fraction of the way from Start to the target at fall time `s`.
    float Progress(float s) const { return v_multi * s + a_multi * s * s; }

    TilePoint* GetPoint() const override { return Point; }
    bool IsFinished() const override { return Spend >= Duration; }

private:
    void setMotion(float tiles);
};

}  // namespace nightwall::VESK
