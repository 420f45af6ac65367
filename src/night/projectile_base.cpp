// The launch, the per-frame step, the hit and the give-back shared by every projectile.
#include "night/projectile_base.h"

#include <cmath>
#include <utility>

#include "night/enemy_base.h"
#include "night/i_night_driver.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {

platform::Vec2 ProjectileBase::Position() const { return object().position(); }

void ProjectileBase::StartShoot(EnemyBase* enemy, platform::Vec2 /*start_pos*/, platform::Vec2 hit_move) {
    Launch(enemy, hit_move);
}

bool ProjectileBase::Launch(EnemyBase* enemy, platform::Vec2 hit_move) {
    if (!enemy) {
        Recycle();
        return false;
    }
    marked_enemy = enemy;
    enemy_hit_move = hit_move;
    enemy->MarkHit(config_.attack);
    isShooting = true;
    fly_spend = 0.0f;
    return true;
}

void ProjectileBase::CheckUpdate(float dt) {
    if (!isShooting) return;
    fly_spend += dt;
    MoveUpdate(dt);
}

// A dragon that struck the castle went back to its pool alive: it is out of the night as surely
// as a dead one, and must not be chased to wherever its pool keeps it (nor hit in its next life).
void ProjectileBase::MoveUpdate(float /*deltaTime*/) {
    if (!marked_enemy) return;
    if (marked_enemy->IsDead() || !marked_enemy->object().activeInHierarchy()) marked_enemy = nullptr;
}

void ProjectileBase::ShootedEnemy() {
    isShooting = false;
    if (marked_enemy) {
        marked_enemy->OnHit(config_.attack);
        marked_enemy->HitMove(enemy_hit_move);
    }
    PlayHitEffect();
    Recycle();
}

void ProjectileBase::PlayHitEffect() const {
    if (config_.hit_eff.empty()) return;
    if (INightDriver* gm = INightDriver::Get()) gm->PlayEffect(config_.hit_eff, Position());
}

// The action is taken out before it runs, so it is run once even if it hands the projectile
// straight to a new shot that sets the next one.
void ProjectileBase::Recycle() {
    isShooting = false;
    marked_enemy = nullptr;
    if (!recycle_action) {
        platform::Log::Error(object().name() + " Recycle But No Return Action ");
        object().scene().Destroy(&object());
        return;
    }
    Action action = std::move(recycle_action);
    action();
}

void ProjectileBase::FaceAlong(platform::Vec2 dir) {
    if (dir == platform::Vec2{}) return;
    object().SetRotation(std::atan2(-dir.x, dir.y) * platform::math::kRad2Deg);
}

ProjectileConfig ProjectileBase::ReadConfig(const platform::FieldReader& r) {
    ProjectileConfig c;
    c.attack = r.Int("attack");
    if (c.attack < 1) r.Fail("attack", "must be at least 1");
    c.velocity = r.Float("velocity");
    if (!(c.velocity > 0.0f)) r.Fail("velocity", "must be above 0");
    c.hit_eff = r.String("hit_eff", "");
    return c;
}

}  // namespace nightwall
