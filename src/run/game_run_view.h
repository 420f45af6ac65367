// The run driver as the screens see it: the narrow interface the interface layer declares
// (IGameRun), answered by the one GameManager.
// Rule: it only forwards; every answer comes from the driver as it stands at the call.
#pragma once

#include "ui/i_game_run.h"

namespace nightwall {

class GameManager;

class GameRunView final : public IGameRun {
public:
    explicit GameRunView(GameManager& manager) : gm_(manager) { Plug(this); }
    ~GameRunView() { Unplug(this); }
    GameRunView(const GameRunView&) = delete;
    GameRunView& operator=(const GameRunView&) = delete;

    int CurrentMoves() const override;
    int Hp() const override;
    int HpBack() const override;
    int WaveCount() const override;
    bool CanStep() const override;
    bool IsUserInput() const override;
    bool IsPropUse() const override;
    float TileSize() const override;
    int GetCurrentWaveDragonMotherLine(int wave_count) const override;
    platform::Vec2 CellWorldPosition(int x, int y) const override;
    void GameStart() override;
    void GameInit() override;
    void GameQuit() override;
    void GameChestToInit(int coin_add) override;
    void UseProp(int prop_id) override;
    void NoAdTips() override;
    void NoCoinTips() override;
    void ReturnTileGroundItem(VESK::TileGroundItem* item) override;
    void PlayLevel0DispearEffect(platform::Vec2 position) override;

private:
    GameManager& gm_;
};

}  // namespace nightwall
