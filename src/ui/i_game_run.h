// What the screens read from and ask of the run, declared here so the interface layer never
// reaches up into the run driver: the run driver implements it and plugs it in (IGameRun::Get()).
// Rule: every call is answered for "no run" too (zeros, -1, false, nothing done), so a screen
// shown before a run exists, or in a test without one, stays quiet.
#pragma once

#include "core/hook.h"
#include "platform/vec2.h"

namespace nightwall {

namespace VESK {
class TileGroundItem;
}

class IGameRun : public Hook<IGameRun> {
public:

    // --- reads ------------------------------------------------------------------------------
    virtual int CurrentMoves() const = 0;
    virtual int Hp() const = 0;
    virtual int HpBack() const = 0;
    virtual int WaveCount() const = 0;
    virtual bool CanStep() const = 0;
    /// The run waits for the player's touch (GameState user_input).
    virtual bool IsUserInput() const = 0;
    /// A prop is in use and holds the board (GameState prop_use).
    virtual bool IsPropUse() const = 0;
    virtual float TileSize() const = 0;
    /// The column of this wave's mother dragon, or -1.
    virtual int GetCurrentWaveDragonMotherLine(int wave_count) const = 0;
    /// The world position of board cell (x, y).
    virtual platform::Vec2 CellWorldPosition(int x, int y) const = 0;

    // --- asks -------------------------------------------------------------------------------
    virtual void GameStart() = 0;
    virtual void GameInit() = 0;
    virtual void GameQuit() = 0;
    virtual void GameChestToInit(int coin_add) = 0;
    virtual void UseProp(int prop_id) = 0;
    virtual void NoAdTips() = 0;
    virtual void NoCoinTips() = 0;
    /// An item taken off the board goes back to the run's pool.
    virtual void ReturnTileGroundItem(VESK::TileGroundItem* item) = 0;
    virtual void PlayLevel0DispearEffect(platform::Vec2 position) = 0;

protected:
    ~IGameRun() = default;
};

}  // namespace nightwall
