// Slide motion: a straight line from the start point to the cell, at a fixed rate.
#include "board/tile_swapper.h"

#include <algorithm>

#include "board/tile_ground_item.h"
#include "board/tile_point.h"

namespace nightwall::VESK {

using platform::Vec2;
namespace math = platform::math;

namespace {
float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
}  // namespace

TileSwapper::TileSwapper(TilePoint* point, Vec2 dir, float tile_size)
    : Point(point), Dir(dir), SwapBeginPos(point->Position + dir * tile_size) {
    const float offset = point->Item ? dot(point->Item->Position() - point->Position, dir) : 0.0f;
    Rate = tile_size > 0.0f ? math::Clamp01(1.0f - offset / tile_size) : 1.0f;
}

// The rate stops at 1: past it the item would overshoot its cell and a faded item would end
// tilted the other way with a fade above 1 that nothing resets.
void TileSwapper::Update(float dt) {
    Rate = std::min(1.0f, Rate + SlideSpeed * dt);
    place();
    if (Point->Item && Point->Item->FadeRate() != 1.0f) Point->Item->SetFade(Dir, Rate);
}

void TileSwapper::LerpTo(float aim, float dt) {
    Rate = math::MoveTowards(Rate, math::Clamp01(aim), SlideSpeed * dt);
    place();
}

void TileSwapper::place() const {
    if (Point->Item) Point->Item->SetPosition(Vec2::Lerp(SwapBeginPos, Point->Position, math::Clamp01(Rate)));
}

}  // namespace nightwall::VESK
