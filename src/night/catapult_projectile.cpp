// The catapult stone's flight, its search for a new dragon, and its authored fields.
#include "night/catapult_projectile.h"

#include <algorithm>
#include <utility>

#include "night/enemy_base.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall {

// Moves a launched stone each frame until it reaches its dragon's height or, with no dragon to
// follow, leaves the field. The search and bounds must be stored before StartShoot, which
// otherwise recycles the stone. When the marked dragon is gone, MoveUpdate calls Retarget, which
// relaunches through StartShoot from the current position.
void CatapultProjectile::SetCatapultSearch(int x_number, float min_y_, float max_y_, Search search_) {
    isCaptapultInit = true;
    search = std::move(search_);
    min_y = min_y_;
    max_y = max_y_;
    XNumber_ = x_number;
}

void CatapultProjectile::StartShoot(EnemyBase* enemy, platform::Vec2 start_pos, platform::Vec2 start_dir) {
    if (!Launch(enemy, start_dir)) return;
    if (!isCaptapultInit) {
        Recycle();
        return;
    }
    // Normalizing keeps the size of the push out of the flight speed: (0, -0.02) becomes (0, -1).
    shoot_dir = start_dir.Normalized();
    FaceAlong(shoot_dir);
    object().SetPosition(start_pos);
}

// The search belongs to the catapult that launched this flight; a stone taken from the pool
// again must be given its new catapult's, never keep calling the old one.
void CatapultProjectile::Recycle() {
    isCaptapultInit = false;
    search.Reset();
    ProjectileBase::Recycle();
}

bool CatapultProjectile::Retarget() {
    if (!search) return false;
    EnemyBase* next = search(Position());
    if (!next) return false;
    StartShoot(next, Position(), enemy_hit_move);
    return true;
}

void CatapultProjectile::MoveUpdate(float deltaTime) {
    ProjectileBase::MoveUpdate(deltaTime);
    const platform::Vec2 pos = Position();
    if (!marked_enemy) {
        if (Retarget()) return;
        const platform::Vec2 next = pos + shoot_dir * (config_.velocity * deltaTime);
        object().SetPosition(next);
        if (next.y < min_y || next.y > max_y) Recycle();
        return;
    }
    const platform::Vec2 target = marked_enemy->Position();
    const float reach = config_.x_max_move * deltaTime;
    const float dx = std::clamp(target.x - pos.x, -reach, reach);
    const platform::Vec2 next{pos.x + dx, pos.y + config_.velocity * deltaTime * shoot_dir.y};
    // The factor shoot_dir.y lets one test serve both directions: flying down past a target at 2.0
    // to 1.9 gives 0.1 * -1 = -0.1, a hit. Overshooting in a long frame counts too, and the
    // sideways distance is not checked.
    if ((target.y - next.y) * shoot_dir.y <= 0.0f) {
        object().SetPosition({next.x, target.y});
        ShootedEnemy();
        return;
    }
    object().SetPosition(next);
}

void CatapultProjectile::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "CatapultProjectile", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            ProjectileConfig c = ReadConfig(r);
            c.x_max_move = r.Float("x_max_move", 0.1f);
            // The negated comparison also rejects NaN, and a negative value would give std::clamp
            // a lower bound above its upper one.
            if (!(c.x_max_move > 0.0f)) r.Fail("x_max_move", "must be above 0");
            return std::make_unique<platform::ConfiguredSpec<CatapultProjectile, ProjectileConfig>>(c);
        });
}

}  // namespace nightwall
