// What the board (and the tutorial riding on it) asks of the run that owns it: the game's phase,
// moves, items and effects from the run's pools, a hole repaired, and the end of a player cycle.
// Declared here so that the board never includes the run driver, which implements it and plugs
// itself in. Rule: every call happens where the board made it before, in the same order; with
// nothing plugged in (no run) the board does nothing that needs a run.
#pragma once

#include <string>

#include "core/game_state.h"
#include "core/hook.h"
#include "platform/vec2.h"

namespace platform {
class ParticleSystem;
class SceneObject;
}  // namespace platform

namespace nightwall {

class MapSkin;
class TileOtherItem;

namespace VESK {
class TileGroundItem;
class TileMap;
}  // namespace VESK

class IBoardDriver : public Hook<IBoardDriver> {
public:
    virtual GameState CurrentState() const = 0;
    virtual void SetState(GameState state) = 0;
    virtual float TileSize() const = 0;
    virtual bool IsFullHp() const = 0;
    virtual VESK::TileMap* GetTileMap() const = 0;
    virtual MapSkin* GetMapSkin() const = 0;
    virtual platform::SceneObject* GetCurrentCastleTrans(int index) const = 0;
    virtual int GetRandomGroundItemType() const = 0;

    virtual void UseStep() = 0;
    virtual void AddStepByChest(int level, platform::Vec2 pos) = 0;
    virtual void AddStepByOneMergeCount(int merge_cnt, int level, platform::Vec2 merge_pos) = 0;
    virtual void RepairHole(platform::Vec2 wall_position) = 0;
    virtual void EndPlayerCycle() = 0;

    virtual VESK::TileGroundItem* RequestTileGroundItem(int type, int level) = 0;
    virtual void ReturnTileGroundItem(VESK::TileGroundItem* item) = 0;
    virtual TileOtherItem* RequestTileOtherItem() = 0;
    virtual void ReturnTileOtherItem(TileOtherItem* item) = 0;
    virtual platform::ParticleSystem* RequestMergeEffect() = 0;
    virtual void ReturnEffect(platform::ParticleSystem* eff) = 0;
    virtual void PlayMergeEndEffect(platform::Vec2 pos) = 0;
    virtual void PlayDropWater(platform::Vec2 pos) = 0;
    virtual void PlayEffect(const std::string& name, platform::Vec2 pos) = 0;

protected:
    ~IBoardDriver() = default;
};

}  // namespace nightwall
