// What the night asks of the run that owns it: the game's phase, health, the castle being hit,
// the end of a wave cycle, the wave's random draws, and dragons, projectiles and effects from the
// run's pools. Declared here so that the night never includes the run driver, which implements it
// and plugs itself in. Rule: every call happens where the night made it before, in the same order;
// with nothing plugged in (no run) the night does nothing that needs a run.
#pragma once

#include <functional>
#include <string>

#include "core/game_state.h"
#include "core/hook.h"
#include "platform/vec2.h"

namespace platform {
struct ObjectTemplate;
}

namespace nightwall {

class EnemyBase;
class ProjectileBase;
enum class EnemyType : int;

class INightDriver : public Hook<INightDriver> {
public:
    virtual GameState CurrentState() const = 0;
    virtual void SetState(GameState state) = 0;
    virtual float TileSize() const = 0;
    virtual bool HasHp() const = 0;
    virtual int GetCurrentWaveDragonMotherLine(int wave_count) const = 0;
    virtual int GetRandomEnemyLine() const = 0;

    virtual void HitCastle(int line, platform::Vec2 position) = 0;
    virtual void EndWaveCycle(std::function<void()> anim_end_action) = 0;

    virtual ProjectileBase* RequestProjectile(const platform::ObjectTemplate* projectile_template) = 0;
    virtual void ReturnProjectile(const platform::ObjectTemplate* projectile_template, ProjectileBase* item) = 0;
    virtual EnemyBase* RequestEnemy(EnemyType type) = 0;
    virtual void ReturnEnemy(EnemyBase* enemy) = 0;
    virtual void PlayEffect(const std::string& name, platform::Vec2 pos) = 0;
    virtual void PlayEffect(const platform::ObjectTemplate* eff_template, platform::Vec2 pos) = 0;

protected:
    ~INightDriver() = default;
};

}  // namespace nightwall
