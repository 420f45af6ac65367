// A cannon ball: a timed arc to where the dragon stood at launch, shifted by however far the
// dragon has moved since, so it lands on the dragon. Rule: the flight time depends only on the
// horizontal distance (none for a dragon straight above or below: it hits on its first update);
// a ball whose dragon is gone still lands where the dragon was last seen, harmlessly, and shows
// its hit effect there.
#pragma once

#include "night/projectile_base.h"

namespace nightwall {

class CannonProjectile : public ProjectileBase {
public:
    void StartShoot(EnemyBase* enemy, platform::Vec2 start_pos, platform::Vec2 hit_move) override;

    float Duration() const { return duration; }
    float SpeedY() const { return speed_y; }
    float AccY() const { return acc_y; }

    void Configure(const ProjectileConfig& config) { ProjectileBase::Configure(config); }
    /// Registers the "CannonProjectile" template fields: attack, velocity, hit_eff.
    static void RegisterType();

protected:
    void MoveUpdate(float deltaTime) override;

private:
    platform::Vec2 start_pos{};
    platform::Vec2 enemy_start_pos{};  // the dragon's position at launch
    platform::Vec2 enemy_delta{};      // how far the dragon has moved since launch
    float duration = 0.0f;
    float speed_y = 0.0f;  // initial upward speed: the ball always rises first
    float acc_y = 0.0f;    // chosen so the arc ends at the dragon's launch-time height
};

}  // namespace nightwall
