// The base of the four shooters (castle tower, tower, cannon, catapult): the authored timing,
// the projectile it fires, its current target and projectile, and the timed cycle that drives
// its animations. The night driver picks the target and hands over a fresh projectile; the
// shooter launches it at once and runs its cycle on its own frame update, in every game state.
// Rule: a shooter is idle (`Init`) exactly when it may take a new target; the end of a cycle, or
// a reset, forgets the target and the projectile. Per frame it allocates nothing.
#pragma once

#include <optional>
#include <string>

#include "core/template_ref.h"
#include "night/shoot_state.h"
#include "night/shoot_timer.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class FieldReader;
class ParticleSystem;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

class EnemyBase;
class ProjectileBase;

/// The authored timing every shooter reads.
struct ShooterTiming {
    float shoot_duration = 1.0f;     // seconds of one whole cycle: the rate of fire
    float shoot_anim_spend = 0.0f;   // length of the shoot animation
    float reload_anim_spend = 0.0f;  // length of the reload animation
};

class ShooterBase : public platform::Component {
public:
    /// The shooter's world position.
    platform::Vec2 Position() const;
    /// The cycle's phase; `Init` (idle) before the first cycle too.
    ShootState State() const { return shootTimer ? shootTimer->State() : ShootState::Init; }

    /// A new idle timer with this shooter's timing, calling back into the phase handlers; any
    /// target of an abandoned cycle is forgotten.
    virtual void Init();
    /// A phase began, `normalized_spend` of it already elapsed. The base plays nothing.
    virtual void OnShootStateStart(ShootState state, float normalized_spend);
    /// A phase ended; the end of the cycle (`Init`) finishes the shot.
    virtual void OnShootStateFinish(ShootState state);
    /// Takes the target and the projectile (making the timer first when there is none). The
    /// kinds launch the projectile here.
    virtual void InitShoot(EnemyBase* enemy, ProjectileBase* projectile);
    /// InitShoot, then the cycle begins.
    virtual void StartShoot(EnemyBase* enemy, ProjectileBase* projectile);
    /// Forgets target and projectile; the timer goes idle with every counter at 0.
    virtual void FinishShoot();
    /// The same as FinishShoot, also when there is no timer yet.
    virtual void ResetStatus();

    /// The template of the projectile this shooter fires now (none when the name is not found).
    virtual const platform::ObjectTemplate* ProjectileTemplate() const { return projectile_.Get(); }
    /// The name of that template.
    virtual const std::string& ProjectileName() const { return projectile_.Name(); }

    EnemyBase* MarkedEnemy() const { return marked_enemy; }
    ProjectileBase* ShootedProjectile() const { return shooted_projectile; }
    const ShootTimer* Timer() const { return shootTimer ? &*shootTimer : nullptr; }
    const ShooterTiming& Timing() const { return timing_; }
    float ShootDuration() const { return timing_.shoot_duration; }

    /// Reads shoot_duration (> 0; only when `with_duration`), shoot_anim_spend and
    /// reload_anim_spend (>= 0).
    static ShooterTiming ReadTiming(const platform::FieldReader& r, bool with_duration);
    /// A template name read from `key` (required when `required`).
    static TemplateRef ReadTemplate(const platform::FieldReader& r, const std::string& key, bool required);

protected:
    void Update() override;

    void ConfigureBase(const ShooterTiming& timing, TemplateRef projectile) {
        timing_ = timing;
        projectile_ = std::move(projectile);
    }
    /// True when there is both a target and a projectile to launch at it. A projectile handed
    /// over without a target is given back at once instead of idling until the night's end.
    static bool CanLaunch(EnemyBase* enemy, ProjectileBase* projectile);
    /// Plays the particle effect at `path` below this object, when there is one.
    platform::ParticleSystem* PlayEffectAt(const std::string& path);

    ShooterTiming timing_;  // shoot_duration, shoot_anim_spend, reload_anim_spend
    TemplateRef projectile_;
    std::optional<ShootTimer> shootTimer;
    EnemyBase* marked_enemy = nullptr;
    ProjectileBase* shooted_projectile = nullptr;
};

}  // namespace nightwall
