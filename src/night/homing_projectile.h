// The homing flight shared by castle arrows and tower bolts: launched a little way out from the
// shooter towards the dragon, then straight at the dragon's current position every frame.
// Rule: it hits when this frame's step would reach the dragon; a projectile whose dragon is gone
// vanishes without a hit effect.
#pragma once

#include "night/projectile_base.h"

namespace nightwall {

class HomingProjectile : public ProjectileBase {
public:
    void StartShoot(EnemyBase* enemy, platform::Vec2 start_pos, platform::Vec2 hit_move) override;

protected:
    explicit HomingProjectile(float start_offset) : start_offset_(start_offset) {}
    void MoveUpdate(float deltaTime) override;

private:
    float start_offset_;  // how far from the launch point, towards the dragon, the flight begins
};

}  // namespace nightwall
