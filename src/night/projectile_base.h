// A projectile: carries one shooter's damage to one dragon. Launched by its shooter, advanced by
// the night driver every frame until it hits (damage, push, hit effect) or gives up, and given
// back through the recycle action the night driver set. Rule: the target's health is marked down
// at launch, so the shooters can tell enough damage is on its way; a projectile is given back
// exactly once per flight, and one without a way back destroys itself instead of lingering.
#pragma once

#include <string>

#include "platform/component.h"
#include "platform/inplace_function.h"
#include "platform/vec2.h"

namespace platform {
class FieldReader;
}

namespace nightwall {

class EnemyBase;

/// The authored values of every kind of projectile.
struct ProjectileConfig {
    int attack = 1;
    float velocity = 1.0f;   // world units per second
    std::string hit_eff;     // effect template name; "" = none
    float x_max_move = 0.1f; // catapult stones only: largest sideways drift, world units per second
};

class ProjectileBase : public platform::Component {
public:
    /// Held in place: a recycle action is given on every shot and must not allocate.
    using Action = platform::InplaceFunction<void(), 48>;

    void SetRecycleAction(Action action) { recycle_action = std::move(action); }
    /// Launches at `enemy` from `start_pos`; `hit_move` is the push a hit gives the dragon. With
    /// no enemy the projectile is given back at once.
    virtual void StartShoot(EnemyBase* enemy, platform::Vec2 start_pos, platform::Vec2 hit_move);
    /// One frame of flight while in flight.
    void CheckUpdate(float dt);
    /// Damages and pushes the target, plays the hit effect, and is given back.
    virtual void ShootedEnemy();
    /// Out of flight; runs the recycle action once (or destroys itself without one).
    virtual void Recycle();

    EnemyBase* MarkedEnemy() const { return marked_enemy; }
    bool IsShooting() const { return isShooting; }
    float FlySpend() const { return fly_spend; }
    int Attack() const { return config_.attack; }
    float Velocity() const { return config_.velocity; }
    platform::Vec2 EnemyHitMove() const { return enemy_hit_move; }
    bool HasRecycleAction() const { return static_cast<bool>(recycle_action); }
    platform::Vec2 Position() const;
    const ProjectileConfig& Config() const { return config_; }

    void Configure(const ProjectileConfig& config) { config_ = config; }
    /// The fields every kind reads: attack (>= 1), velocity (> 0), hit_eff.
    static ProjectileConfig ReadConfig(const platform::FieldReader& r);

protected:
    /// The launch shared by every kind; false when there was no enemy and it was given back.
    bool Launch(EnemyBase* enemy, platform::Vec2 hit_move);
    /// Base step: a target that died, or left the night, is dropped.
    virtual void MoveUpdate(float deltaTime);
    void PlayHitEffect() const;
    /// Turns the projectile so that its up axis points along `dir`.
    void FaceAlong(platform::Vec2 dir);

    EnemyBase* marked_enemy = nullptr;
    ProjectileConfig config_;  // attack, velocity, hit_eff from the template
    platform::Vec2 enemy_hit_move{};
    float fly_spend = 0.0f;
    bool isShooting = false;
    Action recycle_action;
};

}  // namespace nightwall
