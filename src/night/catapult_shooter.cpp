// The catapult's throw, its one-cycle search, and its authored fields.
#include "night/catapult_shooter.h"

#include <utility>

#include "board/item_animator.h"
#include "board/object_path.h"
#include "night/catapult_projectile.h"
#include "night/enemy_base.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"
#include "services/audio_player.h"

namespace nightwall {
namespace {
// Arms and throws stones along one column, and answers their later requests for a new dragon. The
// column, bounds and search arrive through SetFinidEnemyFunc and have to be in place before
// InitShoot passes them to the stone. InitShoot also sets dir_index, which selects the launch
// point, animation and effect, so these agree on up or down. FinishShoot drops the search, which
// cuts off stones still in flight.
constexpr float kStonePush = 0.02f;

std::array<std::string, 2> ReadPair(const platform::FieldReader& r, const std::string& key) {
    std::array<std::string, 2> pair;
    // A missing key is allowed and leaves both entries empty; LaunchPoint then falls back to the
    // catapult's own position.
    if (!r.Has(key)) return pair;
    const std::vector<platform::FieldReader> entries = r.Array(key);
    if (entries.size() != 2) r.Fail(key, "expected two paths: up, then down");
    for (std::size_t i = 0; i < 2; ++i) {
        if (!entries[i].node().is_string()) r.Fail(key, "expected two paths: up, then down");
        pair[i] = entries[i].node().get<std::string>();
    }
    return pair;
}
}  // namespace

void CatapultShooter::Configure(const CatapultShooterConfig& config) {
    config_ = config;
    ConfigureBase(config_.timing, TemplateRef(config_.projectile));
}

void CatapultShooter::SetFinidEnemyFunc(int x_number_, float min_y, float max_y, FindEnemyFunc search) {
    x_number = x_number_;
    projectile_min_y = min_y;
    projectile_max_y = max_y;
    find_enemy = std::move(search);
}

EnemyBase* CatapultShooter::getEnemy(platform::Vec2 check_pos) {
    return find_enemy ? find_enemy(x_number, check_pos) : nullptr;
}

ItemAnimator* CatapultShooter::Animator() {
    // Looked up on first use and kept; while nothing is found, each call tries again.
    if (!animator) animator = object().GetComponent<ItemAnimator>();
    return animator;
}

platform::Vec2 CatapultShooter::LaunchPoint(int index) {
    const std::string& path = config_.shoot_trans[static_cast<std::size_t>(index)];
    platform::SceneObject* point = path.empty() ? nullptr : FindObjectByPath(object(), path);
    return point ? point->position() : Position();
}

void CatapultShooter::InitShoot(EnemyBase* enemy, ProjectileBase* projectile) {
    ShooterBase::InitShoot(enemy, projectile);
    if (!CanLaunch(enemy, projectile)) return;
    // This has to precede StartShoot, which recycles a stone without a search. The lambda captures
    // the catapult instead of copying find_enemy, so a stone asking after FinishShoot gets null
    // from getEnemy and flies straight on.
    if (auto* stone = dynamic_cast<CatapultProjectile*>(projectile))
        stone->SetCatapultSearch(x_number, projectile_min_y, projectile_max_y,
                                 [this](platform::Vec2 pos) { return getEnemy(pos); });
    // Equal heights count as down. A dragon at 3.0 above a catapult at 1.0 gives index 0 and a
    // push of (0, 0.02).
    const bool up = enemy->Position().y > Position().y;
    dir_index = up ? 0 : 1;
    projectile->StartShoot(enemy, LaunchPoint(dir_index), {0.0f, up ? kStonePush : -kStonePush});
}

void CatapultShooter::OnShootStateStart(ShootState state, float normalized_spend) {
    switch (state) {
        case ShootState::Shoot:
            if (ItemAnimator* a = Animator()) a->PlayShoot(dir_index, normalized_spend);
            PlayEffectAt(config_.eff[static_cast<std::size_t>(dir_index)]);
            AudioPlayer::PlaySfx("catapult_shoot");
            return;
        case ShootState::Reload:
            if (ItemAnimator* a = Animator()) a->PlayReload(dir_index, normalized_spend);
            return;
        default:
            ShooterBase::OnShootStateStart(state, normalized_spend);
    }
}

void CatapultShooter::FinishShoot() {
    ShooterBase::FinishShoot();
    find_enemy.Reset();
}

void CatapultShooter::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CatapultShooter", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            CatapultShooterConfig c;
            c.timing = ReadTiming(r, true);
            // Only the template's name is stored in the config; Configure builds a reference from
            // it again for the base.
            c.projectile = ReadTemplate(r, "projectile", true).Name();
            c.shoot_trans = ReadPair(r, "shoot_trans");
            c.eff = ReadPair(r, "eff");
            return std::make_unique<platform::ConfiguredSpec<CatapultShooter, CatapultShooterConfig>>(c);
        });
}

}  // namespace nightwall
