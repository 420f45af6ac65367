// A catapult stone: flies straight up or down its column, drifting slowly sideways towards its
// dragon, and hits once it reaches the dragon's height. When its dragon dies it flies on and asks
// its catapult's search for the nearest dragon left in the column; with none it is given back
// once it leaves the field. Rule: a stone flies only with a catapult's search (one launched
// without is given back at once), and that search is its own for one flight only.
#pragma once

#include "night/projectile_base.h"
#include "platform/inplace_function.h"

namespace nightwall {

class CatapultProjectile : public ProjectileBase {
public:
    /// The catapult rule for the stone's column, measured from the stone; none once the
    /// catapult's cycle has ended.
    using Search = platform::InplaceFunction<EnemyBase*(platform::Vec2), 32>;

    /// What a catapult hands its stone before the launch (`isCaptapultInit`).
    void SetCatapultSearch(int x_number, float min_y, float max_y, Search search);
    /// `start_dir` is both the flight direction ((0, 1) or (0, -1)) and the push of a hit.
    void StartShoot(EnemyBase* enemy, platform::Vec2 start_pos, platform::Vec2 start_dir) override;
    void Recycle() override;

    bool IsCaptapultInit() const { return isCaptapultInit; }
    int XNumber() const { return XNumber_; }
    platform::Vec2 ShootDir() const { return shoot_dir; }
    float XMaxMove() const { return config_.x_max_move; }

    void Configure(const ProjectileConfig& config) { ProjectileBase::Configure(config); }
    /// Registers the "CatapultProjectile" template fields: attack, velocity, hit_eff,
    /// x_max_move (> 0, default 0.1).
    static void RegisterType();

protected:
    void MoveUpdate(float deltaTime) override;

private:
    /// True when the search named a new dragon and the stone has taken it.
    bool Retarget();

    platform::Vec2 shoot_dir{0.0f, 1.0f};
    Search search;
    float min_y = 0.0f;
    float max_y = 0.0f;
    int XNumber_ = 0;
    bool isCaptapultInit = false;
};

}  // namespace nightwall
