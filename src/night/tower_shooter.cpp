// The tower's aim, its shot effect's order, and its authored fields.
#include "night/tower_shooter.h"

#include <cmath>

#include "board/object_path.h"
#include "board/tile_ground_item.h"
#include "night/enemy_base.h"
#include "night/projectile_base.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"
#include "services/audio_player.h"

namespace nightwall {

// Aims a tower's shot, launches it and plays its effect and sound. InitShoot picks one of four
// directions, sorts the listed renderers around the tower's own order, turns the effect's parent
// and launches from the effect's position. The shoot phase begins after that, so OnShootStateStart
// plays an effect that is already turned. Configure also hands timing and projectile to the base,
// which runs the cycle from its own copy.
void TowerShooter::Configure(const TowerShooterConfig& config) {
    config_ = config;
    ConfigureBase(config_.timing, TemplateRef(config_.projectile));
}

// The effect points down at 0 degrees; turning is counter-clockwise.
void TowerShooter::AimAt(platform::Vec2 d, float& angle, int& order_offset) {
    // The longer axis wins: (-3, 1) gives -90. A tie counts as vertical, so (2, 2) gives 180, as
    // does a dragon exactly at the tower's position.
    if (std::fabs(d.x) > std::fabs(d.y)) {
        angle = d.x < 0.0f ? -90.0f : 90.0f;
        order_offset = 1;
    } else if (d.y < 0.0f) {
        angle = 0.0f;
        order_offset = 1;
    } else {
        angle = 180.0f;
        // An upward shot is sorted behind the tower, the other directions in front: a tower of
        // order 5 gives 4 or 6.
        order_offset = -1;
    }
}

int TowerShooter::TowerOrder() const {
    if (const auto* item = object().GetComponent<VESK::TileGroundItem>()) return item->SortingOrder();
    return 0;
}

void TowerShooter::InitShoot(EnemyBase* enemy, ProjectileBase* projectile) {
    ShooterBase::InitShoot(enemy, projectile);
    // Past this check both pointers are set, which the aiming and the launch below rely on.
    if (!CanLaunch(enemy, projectile)) return;
    int offset = 0;
    AimAt(enemy->Position() - Position(), shot_angle, offset);
    const int order = TowerOrder() + offset;
    for (const std::string& path : config_.sort_lst)
        if (auto* renderer = FindComponentByPath<platform::SpriteRenderer>(object(), path))
            renderer->SetSortingOrder(order);
    platform::SceneObject* eff = config_.shoot_eff.empty() ? nullptr : FindObjectByPath(object(), config_.shoot_eff);
    platform::Vec2 from = Position();
    if (eff) {
        // The parent is turned rather than the effect itself, so an effect placed off the pivot
        // swings round to the side facing the dragon.
        if (platform::SceneObject* pivot = eff->parent()) pivot->SetRotation(shot_angle);
        // Read after the turn, since the turn can move the effect; without an effect the shot
        // starts at the tower's own position.
        from = eff->position();
    }
    projectile->StartShoot(enemy, from, {0.0f, 0.0f});
}

void TowerShooter::OnShootStateStart(ShootState state, float normalized_spend) {
    // The other phases go to the base, which also reports a wrongly begun idle phase.
    if (state != ShootState::Shoot) {
        ShooterBase::OnShootStateStart(state, normalized_spend);
        return;
    }
    PlayEffectAt(config_.shoot_eff);
    AudioPlayer::PlaySfx("tower_shoot");
}

void TowerShooter::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "TowerShooter", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            TowerShooterConfig c;
            c.timing = ReadTiming(r, true);
            // Only the name is kept, after the check that it is not empty; Configure makes a fresh
            // reference from it for each shooter.
            c.projectile = ReadTemplate(r, "projectile", true).Name();
            c.shoot_eff = r.String("shoot_eff", "");
            if (r.Has("sort_lst"))
                for (const FieldReader& entry : r.Array("sort_lst")) {
                    if (!entry.node().is_string()) r.Fail("sort_lst", "expected an array of paths");
                    c.sort_lst.push_back(entry.node().get<std::string>());
                }
            return std::make_unique<platform::ConfiguredSpec<TowerShooter, TowerShooterConfig>>(c);
        });
}

}  // namespace nightwall
