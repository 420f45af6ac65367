// The cannon's facing, its shot, and its authored fields.
#include "night/cannon_shooter.h"

#include "board/item_animator.h"
#include "board/object_path.h"
#include "night/enemy_base.h"
#include "night/projectile_base.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"
#include "services/audio_player.h"

namespace nightwall {
namespace {
// Turns the cannon towards its target, launches the ball and starts the shot's animation, effect
// and sound. Configure only stores the facing; Awake applies it to the sprite, and from then on
// changes go through SetShootDir, so the scale and shootDir agree.
constexpr float kBallPush = 0.02f;
}

void CannonShooter::Configure(const CannonShooterConfig& config) {
    config_ = config;
    shootDir = config.shoot_dir;
    ConfigureBase(config_.timing, TemplateRef(config_.projectile));
}

void CannonShooter::Awake() { SetShootDir(shootDir); }

// A saved facing comes from the player's file; a stray value must not stretch or hide the sprite.
void CannonShooter::SetShootDir(int dir) {
    if (dir == 0) return;
    shootDir = dir > 0 ? 1 : -1;
    object().SetLocalScale({static_cast<float>(shootDir), 1.0f});
}

// Looked up on first use and kept; while none is found, each call looks again.
ItemAnimator* CannonShooter::Animator() {
    if (!animator) animator = object().GetComponent<ItemAnimator>();
    return animator;
}

// The facing changes first: the muzzle is a child of the flipped root, so it moves with it.
void CannonShooter::InitShoot(EnemyBase* enemy, ProjectileBase* projectile) {
    ShooterBase::InitShoot(enemy, projectile);
    if (!CanLaunch(enemy, projectile)) return;
    // A dragon exactly in line with the cannon counts as left.
    const bool right = enemy->Position().x > Position().x;
    SetShootDir(right ? 1 : -1);
    const platform::Vec2 push{right ? kBallPush : -kBallPush, 0.0f};
    // With no path, or no object at that path, the ball leaves from the cannon's own position.
    platform::SceneObject* muzzle = config_.shoot_eff.empty() ? nullptr : FindObjectByPath(object(), config_.shoot_eff);
    projectile->StartShoot(enemy, muzzle ? muzzle->position() : Position(), push);
}

void CannonShooter::OnShootStateStart(ShootState state, float normalized_spend) {
    // Only the shot itself is handled here; the other states keep the base behaviour.
    if (state != ShootState::Shoot) {
        ShooterBase::OnShootStateStart(state, normalized_spend);
        return;
    }
    if (ItemAnimator* a = Animator()) a->PlayShoot(0, normalized_spend);
    PlayEffectAt(config_.shoot_eff);
    AudioPlayer::PlaySfx("cannon_shoot");
}

void CannonShooter::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CannonShooter", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            CannonShooterConfig c;
            c.shoot_dir = r.Int("shoot_dir", 1);
            // Configure copies this value without going through SetShootDir. A 0 would stay 0:
            // Awake would ignore it, and a tap, which negates it, could never turn the cannon.
            if (c.shoot_dir != 1 && c.shoot_dir != -1) r.Fail("shoot_dir", "must be 1 or -1");
            c.timing = ReadTiming(r, r.Has("shoot_duration"));
            c.projectile = ReadTemplate(r, "projectile", false).Name();
            c.shoot_eff = r.String("shoot_eff", "");
            return std::make_unique<platform::ConfiguredSpec<CannonShooter, CannonShooterConfig>>(c);
        });
}

}  // namespace nightwall
