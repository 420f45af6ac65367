// The night's dragon and projectile component parsers, registered together.
#include "night/night_combat_types.h"

#include "night/cannon_projectile.h"
#include "night/castle_projectile.h"
#include "night/catapult_projectile.h"
#include "night/enemy_animator.h"
#include "night/enemy_base.h"
#include "night/tower_projectile.h"

namespace nightwall {

// Leaves each registration to the component's own RegisterType, so a new dragon or projectile
// component needs its include and its call added here before templates carrying it can load.
void RegisterNightCombatTypes() {
    EnemyBase::RegisterType();
    EnemyAnimator::RegisterType();
    CastleProjectile::RegisterType();
    TowerProjectile::RegisterType();
    CannonProjectile::RegisterType();
    CatapultProjectile::RegisterType();
}

}  // namespace nightwall
