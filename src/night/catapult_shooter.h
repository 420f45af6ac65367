// A catapult merged on the board: it throws stones straight up or down its own column. While its
// cycle runs, a stone whose dragon died may ask the catapult's search for the nearest dragon left
// in the column; the search is the night driver's, handed over before every shot.
// Rule: the search lives for one cycle only: the end of the cycle, or a reset, forgets it, so a
// stone still in flight afterwards can no longer find a new target.
#pragma once

#include <array>
#include <string>

#include "night/shooter_base.h"
#include "platform/inplace_function.h"

namespace nightwall {

class ItemAnimator;

struct CatapultShooterConfig {
    ShooterTiming timing;
    std::string projectile;                 // the stone's template
    std::array<std::string, 2> shoot_trans;  // launch points: 0 for shots upwards, 1 downwards
    std::array<std::string, 2> eff;          // launch effects, indexed the same way
};

class CatapultShooter : public ShooterBase {
public:
    /// The night driver's catapult rule: the dragon of column `x_number` to aim at from
    /// `check_pos`, or none.
    using FindEnemyFunc = platform::InplaceFunction<EnemyBase*(int, platform::Vec2), 24>;

    /// Stores the column, the heights at which its stones leave the field, and the search.
    void SetFinidEnemyFunc(int x_number, float min_y, float max_y, FindEnemyFunc search);
    /// The search's answer for this catapult's column from `check_pos`; none without a search.
    EnemyBase* getEnemy(platform::Vec2 check_pos);
    bool HasSearch() const { return static_cast<bool>(find_enemy); }

    /// Hands the stone its search, then throws it up (target above) or down the column,
    /// pushing the dragon 0.02 the same way on a hit.
    void InitShoot(EnemyBase* enemy, ProjectileBase* projectile) override;
    void OnShootStateStart(ShootState state, float normalized_spend) override;
    /// Forgets the search as well.
    void FinishShoot() override;

    /// 0 shooting up, 1 shooting down.
    int DirIndex() const { return dir_index; }
    int XNumber() const { return x_number; }
    float ProjectileMinY() const { return projectile_min_y; }
    float ProjectileMaxY() const { return projectile_max_y; }

    void Configure(const CatapultShooterConfig& config);
    /// Registers the "CatapultShooter" template fields: shoot_duration, shoot_anim_spend,
    /// reload_anim_spend, projectile, shoot_trans (two paths: up, down), eff (two paths).
    static void RegisterType();

private:
    ItemAnimator* Animator();
    platform::Vec2 LaunchPoint(int index);

    CatapultShooterConfig config_;
    ItemAnimator* animator = nullptr;
    int dir_index = 0;
    int x_number = 0;
    float projectile_min_y = 0.0f;
    float projectile_max_y = 0.0f;
    FindEnemyFunc find_enemy;
};

}  // namespace nightwall
