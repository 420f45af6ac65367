// The first run until its script exists: a free run whose first cycle completes the tutorial.
#include "tutorial/tutorial.h"

#include "board/tile_map.h"
#include "data/application_model.h"
#include "data/player_data.h"
#include "platform/global_random.h"
#include "run/game_manager.h"

namespace nightwall {

PlayerData Tutorial::GenerateTutorialPlayerData(const VESK::TileMapData&) {
    PlayerData record = GameManager::Instance()->generateDefultPlayerData();
    record.wave_count = 0;
    return record;
}

void Tutorial::ShowFirst(VESK::TileMap*, platform::SpriteRenderer*, int) {}

void Tutorial::CheckInput(VESK::TileMap* tile_map) {
    if (tile_map) tile_map->CheckInput();
}

void Tutorial::SetNextStep() {
    ApplicationModel::MarkTutorialFirstFinish();
    if (GameManager* gm = GameManager::Instance()) gm->State = GameState::user_input;
}

void Tutorial::CheckTrigger(bool) {}
void Tutorial::ShowDay() {}
void Tutorial::InitWall(VESK::TileGroundItem*) {}
void Tutorial::InitTower(VESK::TileGroundItem*) {}

int Tutorial::GetDropItemType() { return platform::GlobalRandom::Range(0, 5); }

}  // namespace nightwall
