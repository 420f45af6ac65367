// The held item of a scripted swipe in the first run: it follows the finger as the board's held
// item does, but only the one cell the script aims at is pulled towards it, and it never fades
// over water. Rule: like every hitter, it never changes which item lies on which cell.
#pragma once

#include "board/tile_hitter.h"

namespace nightwall {

class TutorialHitter : public VESK::TileHitter {
public:
    TutorialHitter(VESK::TilePoint* point, platform::Vec2 origin, VESK::TilePoint* aim_point, float tile_size,
                   platform::SpriteRenderer* tile_select);

    /// The only cell the swipe may end on.
    VESK::TilePoint* AimPoint;

    void Update(platform::Vec2 current, float dt, const SwapperRequest& request, const SwapperReturn& ret) override;
};

}  // namespace nightwall
