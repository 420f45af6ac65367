// The night's shooter, ice wall and castle repair components, registered in one place.
#include "night/night_shooter_types.h"

#include "night/cannon_shooter.h"
#include "night/castle_repair_controller.h"
#include "night/castle_shooter.h"
#include "night/catapult_shooter.h"
#include "night/freeze_wall.h"
#include "night/tower_shooter.h"

namespace nightwall {

void RegisterNightShooterTypes() {
    CastleShooter::RegisterType();
    TowerShooter::RegisterType();
    CannonShooter::RegisterType();
    CatapultShooter::RegisterType();
    FreezeWall::RegisterType();
    CastleRepairController::RegisterType();
}

}  // namespace nightwall
