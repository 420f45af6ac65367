// Fall motion: d = v0 s + a s^2 / 2 in tiles, normalised so that the item lands at Duration.
#include "board/tile_dropper.h"

#include <algorithm>
#include <cmath>

#include "board/tile_ground_item.h"
#include "board/tile_point.h"
#include "core/game_sorting_layer.h"

namespace nightwall::VESK {

using platform::Vec2;

TileDropper::TileDropper(TilePoint* target, TilePoint* source, float tile_size, float delay)
    : Point(target), Item(source->ReleaseItem()), Start(source->Position), Spend(-delay), Duration(0.0f),
      tileSize(tile_size) {
    const float tiles = Vec2::Distance(target->Position, Start) / tile_size;
    Duration = std::sqrt(2.0f * tiles / acc);
    setMotion(tiles);
}

TileDropper::TileDropper(TilePoint* target, TileGroundItem* item, Vec2 start, float tile_size, float delay,
                         int generate_index)
    : Point(target), Item(item), Start(start), Spend(0.0f), Duration(0.0f), tileSize(tile_size) {
    const float g = static_cast<float>(generate_index);
    const float head = std::sqrt(2.0f * g / acc);  // the time a fall from rest needs for g tiles
    StartVel = acc * head;
    const float tiles = Vec2::Distance(target->Position, start) / tile_size;
    Duration = std::sqrt(2.0f * (tiles + g) / acc) - head;
    Spend = -delay - head;
    setMotion(tiles);
}

// A zero-length fall (never made by the board) lands at once instead of dividing by zero.
void TileDropper::setMotion(float tiles) {
    if (tiles <= 0.0f) {
        Duration = 0.0f;
        a_multi = 0.0f;
        v_multi = 0.0f;
        return;
    }
    a_multi = acc * 0.5f / tiles;
    v_multi = StartVel / tiles;
}

void TileDropper::Update(float dt) {
    Spend += dt;
    if (Spend <= 0.0f) return;
    Spend = std::min(Spend, Duration);
    const int order = Point->Order + GameSortingLayer::TileShowOrder;
    if (!isDropAnimPlay && !isDropSet && Spend >= drop_set_Delay) {
        Item->SetDrop(order);
        isDropSet = true;
    }
    if (!isDropAnimPlay && Duration - Spend < land_lead) {
        Item->DoDrop(dt);
        isDropAnimPlay = true;
    }
    // At its end the fall stands exactly on its cell, whatever the rounding of the motion.
    const float f = Spend >= Duration ? 1.0f : platform::math::Clamp01(Progress(Spend));
    Item->SetPosition(f >= 1.0f ? Point->Position : Vec2::Lerp(Start, Point->Position, f));
}

void TileDropper::EndDrop() { Point->HoldItem(Item); }

}  // namespace nightwall::VESK
