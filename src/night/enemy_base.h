// A dragon: its health and the health already promised to projectiles in flight, its line and
// strike height, its flight up the line towards the castle, the knock-back of hits, the slowing of
// ice walls and its effects. It moves in world coordinates and knows nothing of the board.
// Rule: a dragon never leaves its line for long — whatever pushes it out is drawn back at most
// 0.05 world units a frame — and a mother dragon is never pushed at all.
#pragma once

#include <string>
#include <utility>

#include "night/enemy_animator.h"
#include "night/enemy_type.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace nightwall {

class ShooterBase;
class SpriteRendererSorter;

struct EnemyBaseConfig {
    EnemyType type = EnemyType::Normal;
    // Effect template names, played through the run's effect pool; "" plays nothing.
    std::string fire_eff;
    std::string wall_hit_eff;
    std::string dead_eff;
};

class EnemyBase : public platform::Component {
public:
    /// World x of the line's left and right ends.
    using XRange = std::pair<float, float>;

    /// Largest sideways knock-back per sixtieth of a second of scaled game time, world units
    /// (6 units a second): the same distance whatever the frame rate, none while paused.
    static constexpr float hit_x_max = 0.1f;
    /// Largest step back into the line per sixtieth of a second of scaled game time (3 units a
    /// second).
    static constexpr float back_x_max = 0.05f;
    /// The unit row at whose height the mother dragon breathes fire while the night falls.
    static constexpr float kFireUnitRow = 9.2f;

    /// Full health `max`, then the four-argument form.
    void Init(XRange x_range, float y_range, float speed, platform::Vec2 pos, int max);
    /// Line, strike height and speed; moved to `pos`; out of ice; health and mark back to full.
    void Init(XRange x_range, float y_range, float speed, platform::Vec2 pos);
    /// The same, keeping the given ice flag (a baby landing inside an ice zone stays icy).
    void Init(XRange x_range, float y_range, float speed, platform::Vec2 pos, bool current_freeze);
    /// The flying state of its ice flag from a random point of the wing beat, so that dragons do
    /// not flap in step.
    void ResetIdle();

    /// A projectile carrying `attack` was launched at it.
    void MarkHit(int attack);
    /// A projectile landed; a mother dragon reports her health (possibly below 0) to her bar.
    void OnHit(int attack);
    /// Adds a knock-back to be applied over the next frames (never to a mother dragon).
    void HitMove(platform::Vec2 move);

    /// One frame of flight: up the line at the ice-slowed speed, plus this frame's knock-back,
    /// drawn back into the line, then the ice look.
    void MoveUpdate(float dt, float freeze_rate);
    /// Switches between normal and icy flight when the dragon enters or leaves an ice zone.
    void CheckFreezeStatus(float freeze_rate);
    /// The death clip (the icy one inside ice) and effect; `callback` runs when the clip ends.
    void PlayDie(EnemyAnimator::Action callback);
    /// The mother dragon's fire breath over her line.
    void Fire();
    /// The effect where it strikes the castle wall.
    void HitCastle();

    EnemyType Type() const { return config_.type; }
    int Hp() const { return hp; }
    int MaxHp() const { return max_hp; }
    int MarkHp() const { return mark_hp; }
    bool IsMarkDead() const { return mark_hp <= 0; }
    bool IsDead() const { return hp <= 0; }
    platform::Vec2 Position() const;
    bool IsFreeze() const { return current_freeze; }
    float YRange() const { return y_range; }
    XRange GetXRange() const { return x_range; }
    float Speed() const { return speed; }
    /// Knock-back still to be applied.
    platform::Vec2 HitSave() const { return hit_save; }

    int SortingOrder() const { return sortingOrder; }
    /// A new order goes to every sprite of the dragon; the same order again does nothing.
    void SetSortingOrder(int value);

    EnemyAnimator* GetEnemyAnimator();
    const EnemyBaseConfig& Config() const { return config_; }
    void Configure(const EnemyBaseConfig& config) { config_ = config; }
    /// Registers the "EnemyBase" template fields: enemy_type (0..2), fire_eff, wall_hit_eff,
    /// dead_eff.
    static void RegisterType();

private:
    void Reset(XRange x_range, float y_range, float speed, platform::Vec2 pos, bool freeze);
    /// The part of the saved knock-back taken this frame.
    platform::Vec2 getHit(float dt);
    /// `x` moved back towards the line by at most back_x_max per sixtieth of `dt`.
    float lerpBack(float x, float dt) const;
    void PlayEffect(const std::string& eff, platform::Vec2 pos) const;
    SpriteRendererSorter* GetSorter();

    EnemyBaseConfig config_;  // type and the three effects come from the template
    int max_hp = 0;
    int hp = 0;
    int mark_hp = 0;
    float speed = 0.0f;
    [[maybe_unused]] ShooterBase* last_mark_shooter = nullptr;  // in the game's data model; never read
    XRange x_range{0.0f, 0.0f};
    float y_range = 0.0f;
    EnemyAnimator* animator = nullptr;
    SpriteRendererSorter* sorter = nullptr;
    int sortingOrder = 0;
    platform::Vec2 hit_save{};
    bool current_freeze = false;
};

}  // namespace nightwall
