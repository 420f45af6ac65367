// A cannon merged on the board: it fires balls on an arc along its own row. By day the player
// turns it with a tap (the saved run keeps the facing); by night it turns itself to face each
// target, and keeps facing that way afterwards.
// Rule: the facing is always +1 (right) or -1 (left), and the sprite shows it through the
// object's horizontal scale.
#pragma once

#include <string>

#include "board/i_board_cannon.h"
#include "night/shooter_base.h"

namespace nightwall {

class ItemAnimator;

struct CannonShooterConfig {
    int shoot_dir = 1;
    ShooterTiming timing;
    std::string projectile;  // the ball's template
    std::string shoot_eff;   // path of the muzzle effect; the ball leaves from it
};

class CannonShooter : public ShooterBase, public IBoardCannon {
public:
    /// +1 facing right, -1 facing left.
    int ShootDir() const { return shootDir; }
    /// Stores the facing and flips the sprite to match (local scale (dir, 1, 1)). Any positive
    /// value faces right and any negative one left; 0 names no facing and changes nothing.
    void SetShootDir(int dir) override;
    /// A tap by day: the cannon turns to fire the other way.
    void TapToReverse() override { SetShootDir(-shootDir); }

    /// Turns to the target's side and launches the ball from the muzzle, pushing the dragon
    /// 0.02 away from the cannon on a hit.
    void InitShoot(EnemyBase* enemy, ProjectileBase* projectile) override;
    void OnShootStateStart(ShootState state, float normalized_spend) override;

    void Configure(const CannonShooterConfig& config);
    /// Registers the "CannonShooter" template fields: shoot_dir (1 or -1, default 1),
    /// shoot_duration, shoot_anim_spend, reload_anim_spend, projectile, shoot_eff.
    static void RegisterType();

protected:
    void Awake() override;

private:
    ItemAnimator* Animator();

    CannonShooterConfig config_;
    int shootDir = 1;
    ItemAnimator* animator = nullptr;
};

}  // namespace nightwall
