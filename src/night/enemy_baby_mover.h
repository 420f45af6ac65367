// One baby dragon in its hatching flight after its mother fell: a short scatter away from where
// she died or struck, with an upward drift that fades over the flight, bouncing back once towards
// the line it will fly on. While it hatches it belongs to no line and cannot be targeted.
// Rule: the flight's length is fixed when the baby is made; once it has been flown the baby moves
// no more and is handed to its line by the night driver.
#pragma once

#include "board/tile_range.h"
#include "night/enemy_base.h"
#include "platform/vec2.h"

namespace nightwall {

class EnemyBabyMover {
public:
    /// How far past its line's ends a baby may scatter before it bounces back, world units.
    static constexpr float kBounceMargin = 0.05f;
    /// The share of the scatter speed kept when it bounces back.
    static constexpr float kBounceKeep = 0.8f;

    /// One frame of the hatching flight, slowed by `freeze_rate` when over an ice wall.
    void Update(float dt, float freeze_rate);
    bool IsFinished() const { return duration <= spend; }

    EnemyBase* enemy = nullptr;
    float duration = 0.0f;            // length of the hatching flight, seconds
    float up_speed = 0.0f;            // its later flying speed, and the start of the upward drift
    platform::Vec2 spawn_speed{};     // velocity of the scatter
    EnemyBase::XRange x_range{};      // world x of the ends of the line it will fly on
    float y_range = 0.0f;             // world height at which it will strike the castle
    int x_number = 0;                 // the line it will fly on
    float spend = 0.0f;               // seconds flown
    bool back_spawn = false;          // the bounce back towards the line has been decided
    VESK::TileRange Range;            // the cell it is over
};

}  // namespace nightwall
