// The cannon ball's arc and its authored fields.
#include "night/cannon_projectile.h"

#include <cmath>

#include "night/enemy_base.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall {

// Flies a ball along a parabola fixed at launch and adds the dragon's movement since then to each
// point. StartShoot solves the curve once; MoveUpdate samples it until the flight time is spent,
// then lands. At velocity 8, a dragon 4 units away at equal height gives 0.5 s, speed_y 2 and
// acc_y -8, so the ball peaks at 0.25 and is level again at 0.5 s.
void CannonProjectile::StartShoot(EnemyBase* enemy, platform::Vec2 start_pos_, platform::Vec2 hit_move) {
    if (!Launch(enemy, hit_move)) return;
    start_pos = start_pos_;
    enemy_start_pos = enemy->Position();
    enemy_delta = {};
    duration = std::fabs((enemy_start_pos.x - start_pos.x) / config_.velocity);
    speed_y = 0.25f * config_.velocity;
    // No flight time, no arc: the ball lands on its first update, so its curve is never used.
    acc_y = duration > 0.0f
                ? 2.0f * (enemy_start_pos.y - start_pos.y - speed_y * duration) / (duration * duration)
                : 0.0f;
    object().SetPosition(start_pos);
}

void CannonProjectile::MoveUpdate(float deltaTime) {
    ProjectileBase::MoveUpdate(deltaTime);
    // Once the dragon is gone the last shift stays, which keeps the landing point where it was.
    if (marked_enemy) enemy_delta = marked_enemy->Position() - enemy_start_pos;
    if (fly_spend < duration) {
        const float s = fly_spend;
        const float x = platform::math::Lerp(start_pos.x, enemy_start_pos.x, s / duration) + enemy_delta.x;
        const float y = start_pos.y + speed_y * s + 0.5f * acc_y * s * s + enemy_delta.y;
        object().SetPosition({x, y});
        return;
    }
    object().SetPosition(enemy_start_pos + enemy_delta);
    // Only a ball that still has its dragon reports a hit.
    if (marked_enemy) {
        ShootedEnemy();
        return;
    }
    PlayHitEffect();
    Recycle();
}

void CannonProjectile::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CannonProjectile", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            return std::make_unique<platform::ConfiguredSpec<CannonProjectile, ProjectileConfig>>(ReadConfig(r));
        });
}

}  // namespace nightwall
