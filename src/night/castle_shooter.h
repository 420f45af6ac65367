// A castle tower seated on a castle-tower cell: its level (raised by day with tower pieces, kept
// in the saved run), its look by level, the effect the board plays when it is raised, and by
// night its arrows: homing shots whose template and rate of fire follow the level.
// Rule: the level is the saved record's level; the sprites, the seat's TileOtherItem, the cycle
// length (0.9166667 s at level 1, 2.4 times faster per level above it) and the arrow follow it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/i_board_castle_tower.h"
#include "data/player_data.h"
#include "night/shooter_base.h"

namespace platform {
class SceneObject;
}

namespace nightwall {

struct CastleShooterConfig {
    std::string levelup_eff;  // effect template the board plays when the tower is raised
    std::string animator;     // path of the window's animation controller ("" = none)
    std::string tower_render = ".";
    std::vector<std::string> tower_sprites;  // by level 0..4
    std::string arrow_render;
    std::vector<std::string> arrow_sprites;  // by level 0..4
    std::vector<std::string> projectiles;    // arrow templates by level 0..4 ("" = none)
    std::string shoot_eff;                   // path of the muzzle effect ("" = none)
    ShooterTiming timing;                    // shoot_duration is the level's, not authored
};

class CastleShooter : public ShooterBase, public IBoardCastleTower {
public:
    /// The window state played when a tower is seated (at its end) or raised (from its start).
    static constexpr const char* kWindowState = "castle_window";
    /// The window state of a shot.
    static constexpr const char* kWindowAttackState = "castle_window_attack";
    static constexpr int kLevelCount = 5;

    int Level() const override { return shooter_data.Level; }
    const CastleShooterData& ShooterData() const { return shooter_data; }
    /// 0.9166667 s at level 1, 2.4 times faster per level above it.
    static float ShootDurationOfLevel(int level);
    /// Name of the effect template the board plays on the tower when it is raised.
    const std::string& LevelUpEffectName() const override { return config_.levelup_eff; }

    /// Seats the tower under `parent_trans` (a castle anchor of the map skin) with `data`, shows
    /// its level and gives it an idle timer.
    void Init(const CastleShooterData& data, platform::SceneObject* parent_trans) override;
    /// Takes the level given, higher or lower, shows it, and restarts idle at the new rate.
    void ChangeLevel(int level) override;

    /// A new idle timer at the level's rate, and the window opens from its start.
    void Init() override;
    void OnShootStateStart(ShootState state, float normalized_spend) override;
    /// Launches the arrow from the tower, nudging its dragon upwards (0, -0.02) on a hit, and
    /// moves the muzzle effect to where the arrow starts.
    void InitShoot(EnemyBase* enemy, ProjectileBase* projectile) override;

    /// The arrow of the tower's level.
    const platform::ObjectTemplate* ProjectileTemplate() const override;
    const std::string& ProjectileName() const override;

    void Configure(const CastleShooterConfig& config);
    /// Registers the "CastleShooter" template fields: levelup_eff, animator, tower_render,
    /// tower_sprites, arrow_render, arrow_sprites, projectiles (five template names, by level),
    /// shoot_eff, shoot_anim_spend, reload_anim_spend.
    static void RegisterType();

private:
    void ApplyLevel();
    void PlayWindow(const char* state, float normalized_time);
    const TemplateRef* ArrowOfLevel() const;

    CastleShooterConfig config_;
    std::array<TemplateRef, kLevelCount> projectiles_;
    CastleShooterData shooter_data;
    platform::SceneObject* parent_trans = nullptr;
};

}  // namespace nightwall
