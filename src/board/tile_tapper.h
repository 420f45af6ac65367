// The board's one running tap action: a chest opening (0.4 s) or a cannon turning (0.01 s). The
// board advances it in the tap state and ends it when its time is up.
#pragma once

#include "board/i_tile_point_tool.h"

namespace nightwall::VESK {

class TileGroundItem;
class TilePoint;

class TileTapper : public ITilePointTool {
public:
    /// What the action does with its item when it ends (an opened chest goes back to the pool).
    using Finish = void (*)(TileGroundItem*);

    static constexpr float ChestDuration = 0.4f;
    static constexpr float CannonDuration = 0.01f;

    TileTapper(TilePoint* point, TileGroundItem* item, float duration, Finish finish)
        : Point(point), Item(item), Duration(duration), FinishAction(finish) {}

    TilePoint* Point;
    TileGroundItem* Item;
    float Duration;
    float Spend = 0.0f;
    /// None for a cannon: it stays on its cell.
    Finish FinishAction;

    void RunFinish() const {
        if (FinishAction) FinishAction(Item);
    }

    TilePoint* GetPoint() const override { return Point; }
    bool IsFinished() const override { return Duration <= Spend; }
};

}  // namespace nightwall::VESK
