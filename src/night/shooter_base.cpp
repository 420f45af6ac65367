// The shooter's cycle: taking a target, running the timer, and forgetting the target at the end.
#include "night/shooter_base.h"

#include "board/object_path.h"
#include "night/projectile_base.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/particle_system.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace nightwall {

// Holds a shooter's target and projectile for one timed cycle. StartShoot takes both and starts
// the timer, Update advances it, and the timer calls back into the two phase handlers, the last of
// which clears everything through FinishShoot. The timer is made on first use, so code that may
// run earlier has to check for it. The static readers turn authored fields into timing and
// template names.
platform::Vec2 ShooterBase::Position() const { return object().position(); }

// A new timer is idle, so the shooter forgets any target of a cycle it abandons.
void ShooterBase::Init() {
    marked_enemy = nullptr;
    shooted_projectile = nullptr;
    // The callbacks hold this shooter's address and reach the overrides of the derived kinds.
    // Emplacing destroys the previous timer, so Init must not be called from inside one of its
    // callbacks.
    shootTimer.emplace(
        timing_.shoot_duration, timing_.shoot_anim_spend, timing_.reload_anim_spend,
        [this](ShootState state, float t) { OnShootStateStart(state, t); },
        [this](ShootState state) { OnShootStateFinish(state); });
}

void ShooterBase::OnShootStateStart(ShootState state, float /*normalized_spend*/) {
    switch (state) {
        case ShootState::Shoot:
        case ShootState::Wait:
        case ShootState::Reload:
            return;
        case ShootState::Init:
            // The timer begins only the other three phases; idleness reaches the shooter as a
            // finish instead.
            platform::Log::Error(" start init is error to update");
            return;
    }
    platform::Log::Error(" add new ShootState but does not set in this func");
}

void ShooterBase::OnShootStateFinish(ShootState state) {
    if (state == ShootState::Init) FinishShoot();
}

void ShooterBase::InitShoot(EnemyBase* enemy, ProjectileBase* projectile) {
    if (!shootTimer) Init();
    marked_enemy = enemy;
    shooted_projectile = projectile;
}

void ShooterBase::StartShoot(EnemyBase* enemy, ProjectileBase* projectile) {
    // Must come first: it makes the timer that the next line dereferences, so an override has to
    // call the base version. A kind that launches in InitShoot does so before the shoot phase
    // begins.
    InitShoot(enemy, projectile);
    shootTimer->StartShoot();
}

void ShooterBase::FinishShoot() {
    marked_enemy = nullptr;
    shooted_projectile = nullptr;
    // When this runs inside a phase's finish callback, the timer finds itself idle afterwards and
    // starts no further phase.
    if (shootTimer) shootTimer->InitStatus();
}

void ShooterBase::ResetStatus() { FinishShoot(); }

void ShooterBase::Update() {
    if (shootTimer && !shootTimer->IsIdle()) shootTimer->Update(time().deltaTime());
}

bool ShooterBase::CanLaunch(EnemyBase* enemy, ProjectileBase* projectile) {
    if (!projectile) return false;
    if (enemy) return true;
    // There is a projectile but no target, so it goes back now rather than staying out of its
    // pool.
    projectile->Recycle();
    return false;
}

platform::ParticleSystem* ShooterBase::PlayEffectAt(const std::string& path) {
    if (path.empty()) return nullptr;
    auto* eff = FindComponentByPath<platform::ParticleSystem>(object(), path);
    if (eff) eff->Play();
    return eff;
}

ShooterTiming ShooterBase::ReadTiming(const platform::FieldReader& r, bool with_duration) {
    ShooterTiming t;
    if (with_duration) {
        t.shoot_duration = r.Float("shoot_duration");
        // Written as a negated comparison so that NaN is refused too; a test for <= 0 would let it
        // through.
        if (!(t.shoot_duration > 0.0f)) r.Fail("shoot_duration", "must be above 0");
    }
    t.shoot_anim_spend = r.Float("shoot_anim_spend", 0.0f);
    if (t.shoot_anim_spend < 0.0f) r.Fail("shoot_anim_spend", "must not be negative");
    t.reload_anim_spend = r.Float("reload_anim_spend", 0.0f);
    if (t.reload_anim_spend < 0.0f) r.Fail("reload_anim_spend", "must not be negative");
    return t;
}

TemplateRef ShooterBase::ReadTemplate(const platform::FieldReader& r, const std::string& key, bool required) {
    // A missing optional key becomes an empty name, for which the reference yields no template.
    std::string name = required ? r.String(key) : r.String(key, "");
    if (required && name.empty()) r.Fail(key, "must name a template");
    return TemplateRef(std::move(name));
}

}  // namespace nightwall
