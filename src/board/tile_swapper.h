// One slide of an item onto its cell: the held item going home, a neighbour moving out of the
// way and back, or the two items of a swap settling. A slide lasts at most 0.1 s and starts from
// wherever the item already is, so a slide that takes over from a drag never jumps.
#pragma once

#include "board/i_tile_point_tool.h"
#include "platform/vec2.h"

namespace nightwall::VESK {

class TilePoint;

class TileSwapper : public ITilePointTool {
public:
    /// Rate gained per second: a whole slide takes 0.1 s.
    static constexpr float SlideSpeed = 10.0f;

    /// A slide of the cell's item arriving from the side `dir` points to; its rate is read off the
    /// item's present offset from the cell.
    TileSwapper(TilePoint* point, platform::Vec2 dir, float tile_size);

    /// The cell whose item slides.
    TilePoint* Point;
    /// Unit direction from the cell towards where the slide starts.
    platform::Vec2 Dir;
    /// Where the slide starts: Point.Position + Dir * tile size.
    platform::Vec2 SwapBeginPos;
    /// 0 at SwapBeginPos, 1 on the cell.
    float Rate = 0.0f;

    /// One frame towards the cell; an item faded over water recovers as it comes home.
    void Update(float dt);
    /// Moves the rate towards `aim` (clamped to [0, 1]) by at most one frame's slide.
    void LerpTo(float aim, float dt);

    TilePoint* GetPoint() const override { return Point; }
    bool IsFinished() const override { return Rate >= 1.0f; }

private:
    void place() const;
};

}  // namespace nightwall::VESK
