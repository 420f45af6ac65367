// Forwarding the screens' questions to the run driver.
#include "run/game_run_view.h"

#include "board/tile_position_calculator.h"
#include "run/game_manager.h"
#include "core/player_hp.h"
#include "core/player_step.h"

namespace nightwall {

// Answers the screens' reads from the run driver and hands their commands straight on to it.
// Nothing is kept here, so a value read before a command may be out of date after it. Moves and
// health come from objects the driver holds by pointer and read as 0 while that pointer is null,
// so 0 alone doesn't tell a screen whether a run exists.
int GameRunView::CurrentMoves() const { return gm_.Step() ? gm_.Step()->Current() : 0; }
int GameRunView::Hp() const { return gm_.HP() ? gm_.HP()->Hp() : 0; }
int GameRunView::HpBack() const { return gm_.HP() ? gm_.HP()->HpBack() : 0; }
int GameRunView::WaveCount() const { return gm_.WaveCount(); }
bool GameRunView::CanStep() const { return gm_.CanStep(); }
// True for this one phase only; in tutorial_input it is false.
bool GameRunView::IsUserInput() const { return gm_.State == GameState::user_input; }
bool GameRunView::IsPropUse() const { return gm_.State == GameState::prop_use; }
float GameRunView::TileSize() const { return gm_.TileSize(); }
int GameRunView::GetCurrentWaveDragonMotherLine(int wave_count) const { return gm_.GetCurrentWaveDragonMotherLine(wave_count); }
// Uses the tile size at the moment of the call.
platform::Vec2 GameRunView::CellWorldPosition(int x, int y) const {
    return TilePositionCalculator::ConverRangeToPosition(x, y, gm_.TileSize());
}
void GameRunView::GameStart() { gm_.GameStart(); }
void GameRunView::GameInit() { gm_.GameInit(); }
void GameRunView::GameQuit() { gm_.GameQuit(); }
void GameRunView::GameChestToInit(int coin_add) { gm_.GameChestToInit(coin_add); }
void GameRunView::UseProp(int prop_id) { gm_.UseProp(prop_id); }
void GameRunView::NoAdTips() { gm_.NoAdTips(); }
void GameRunView::NoCoinTips() { gm_.NoCoinTips(); }
void GameRunView::ReturnTileGroundItem(VESK::TileGroundItem* item) { gm_.ReturnTileGroundItem(item); }
void GameRunView::PlayLevel0DispearEffect(platform::Vec2 position) { gm_.PlayLevel0DispearEffect(position); }

}  // namespace nightwall
