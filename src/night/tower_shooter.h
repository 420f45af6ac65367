// A tower merged on the board: by night it fires homing bolts at dragons in the 3 x 3 square
// around its cell (the night driver picks them). Its shot effect turns to face the target.
// Rule: the shot is drawn in front of the tower, except when it shoots upwards, where it is drawn
// behind it; the drawing order follows the tower item's own order.
#pragma once

#include <string>
#include <vector>

#include "night/shooter_base.h"

namespace nightwall {

struct TowerShooterConfig {
    ShooterTiming timing;
    std::string projectile;             // the bolt's template
    std::string shoot_eff;              // path of the shot effect; its parent is turned to the target
    std::vector<std::string> sort_lst;  // paths of the effect's renderers that follow the tower's order
};

class TowerShooter : public ShooterBase {
public:
    /// Turns the shot to the target and launches the bolt from the shot effect, with no push.
    void InitShoot(EnemyBase* enemy, ProjectileBase* projectile) override;
    void OnShootStateStart(ShootState state, float normalized_spend) override;

    /// The angle the shot effect's parent was turned to last (degrees, screen axis).
    float ShotAngle() const { return shot_angle; }

    void Configure(const TowerShooterConfig& config);
    /// Registers the "TowerShooter" template fields: shoot_duration, shoot_anim_spend,
    /// reload_anim_spend, projectile, shoot_eff, sort_lst.
    static void RegisterType();

private:
    /// Angle and drawing offset for a target at `d` from the tower.
    static void AimAt(platform::Vec2 d, float& angle, int& order_offset);
    int TowerOrder() const;

    TowerShooterConfig config_;
    float shot_angle = 0.0f;
};

}  // namespace nightwall
