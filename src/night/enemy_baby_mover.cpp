// The hatching flight of one baby dragon.
#include "night/enemy_baby_mover.h"

#include "platform/scene_object.h"

namespace nightwall {

void EnemyBabyMover::Update(float dt, float freeze_rate) {
    spend += dt;
    if (spend > duration) return;
    const float keep = 1.0f - freeze_rate;
    const float drift = keep * (1.0f - spend / duration) * up_speed * dt;
    const platform::Vec2 next = enemy->Position() + spawn_speed * dt * keep + platform::Vec2{0.0f, drift};
    // Past half the flight a baby that has scattered beyond its line turns back once, so that it
    // lands near the line it will fly up.
    if (!back_spawn && spend / duration > 0.5f) {
        if (next.x > x_range.second + kBounceMargin) {
            if (spawn_speed.x > 0.0f) spawn_speed.x *= -kBounceKeep;
            back_spawn = true;
        } else if (next.x < x_range.first - kBounceMargin) {
            if (spawn_speed.x < 0.0f) spawn_speed.x *= -kBounceKeep;
            back_spawn = true;
        }
    }
    enemy->CheckFreezeStatus(freeze_rate);
    enemy->object().SetPosition(next);
}

}  // namespace nightwall
