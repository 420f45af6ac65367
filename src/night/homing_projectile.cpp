// The homing launch and flight.
#include "night/homing_projectile.h"

#include "night/enemy_base.h"
#include "platform/scene_object.h"

namespace nightwall {

// Launch has already recycled the projectile when there is no dragon, so StartShoot must stop
// before reading a position; otherwise MoveUpdate steers the shot each frame until it hits.
void HomingProjectile::StartShoot(EnemyBase* enemy, platform::Vec2 start_pos, platform::Vec2 hit_move) {
    if (!Launch(enemy, hit_move)) return;
    const platform::Vec2 dir = (enemy->Position() - start_pos).Normalized();
    object().SetPosition(start_pos + dir * start_offset_);
    FaceAlong(dir);
}

void HomingProjectile::MoveUpdate(float deltaTime) {
    ProjectileBase::MoveUpdate(deltaTime);
    if (!marked_enemy) {
        Recycle();
        return;
    }
    const platform::Vec2 target = marked_enemy->Position();
    const platform::Vec2 d = target - Position();
    FaceAlong(d);
    const float step = config_.velocity * deltaTime;
    // At velocity 10 and 0.02 s the step is 0.2, so a dragon 0.15 away is hit now instead of being
    // overshot.
    if (d.Length() > step) {
        object().SetPosition(Position() + d.Normalized() * step);
        return;
    }
    object().SetPosition(target);
    ShootedEnemy();
}

}  // namespace nightwall
