// A castle tower seated on a castle-tower cell: its level (raised by day with tower pieces, kept in
// the saved run), its look by level, and the effect the board plays when it is raised. Its night
// shooting is added with the rest of the shooters.
// Rule: the level is the saved record's level; the sprites and the seat's TileOtherItem follow it.
#pragma once

#include <string>
#include <vector>

#include "data/player_data.h"
#include "platform/component.h"

namespace platform {
class Animator;
class SceneObject;
class SpriteRenderer;
}  // namespace platform

namespace nightwall {

struct CastleShooterConfig {
    std::string levelup_eff;  // effect template the board plays when the tower is raised
    std::string animator;     // path of the window's animation controller ("" = none)
    std::string tower_render = ".";
    std::vector<std::string> tower_sprites;  // by level 0..4
    std::string arrow_render;
    std::vector<std::string> arrow_sprites;  // by level 0..4
};

class CastleShooter : public platform::Component {
public:
    /// The window state played when a tower is seated (at its end) or raised (from its start).
    static constexpr const char* kWindowState = "castle_window";

    int Level() const { return shooter_data.Level; }
    const CastleShooterData& ShooterData() const { return shooter_data; }
    /// Seconds of one shooting cycle at the tower's level.
    float ShootDuration() const { return shoot_duration; }
    /// 0.9166667 s at level 1, 2.4 times faster per level above it.
    static float ShootDurationOfLevel(int level);
    /// Name of the effect template the board plays on the tower when it is raised.
    const std::string& LevelUpEffectName() const { return config_.levelup_eff; }

    /// Seats the tower under `parent_trans` (a castle anchor of the map skin) with `data`.
    void Init(const CastleShooterData& data, platform::SceneObject* parent_trans);
    /// Takes the level given, higher or lower, and shows it.
    void ChangeLevel(int level);

    void Configure(const CastleShooterConfig& config) { config_ = config; }
    /// Registers the "CastleShooter" template fields: levelup_eff, animator, tower_render,
    /// tower_sprites, arrow_render, arrow_sprites.
    static void RegisterType();

private:
    void ApplyLevel();
    void PlayWindow(float normalized_time);

    CastleShooterConfig config_;
    CastleShooterData shooter_data;
    platform::SceneObject* parent_trans = nullptr;
    float shoot_duration = 0.0f;
};

}  // namespace nightwall
