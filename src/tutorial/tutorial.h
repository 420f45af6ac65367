// The scripted first run and its later lessons. The script itself comes later; until then the
// first run is an ordinary free run that counts as the tutorial: its first player cycle finishes
// the tutorial, so a new player is never stuck.
#pragma once

namespace platform {
class SpriteRenderer;
}

namespace nightwall {

struct PlayerData;

namespace VESK {
class TileGroundItem;
class TileMap;
class TileMapData;
}  // namespace VESK

class Tutorial {
public:
    /// The first run's record: built like a fresh run, with wave_count 0.
    static PlayerData GenerateTutorialPlayerData(const VESK::TileMapData& map_data);
    static void ShowFirst(VESK::TileMap* tile_map, platform::SpriteRenderer* tile_select, int step);
    /// The board's frame in tutorial_input.
    static void CheckInput(VESK::TileMap* tile_map);
    static void SetNextStep();
    static void CheckTrigger(bool checkNight);
    static void ShowDay();
    static void InitWall(VESK::TileGroundItem* item);
    static void InitTower(VESK::TileGroundItem* item);
    /// The type of an item dropping in during the first run.
    static int GetDropItemType();
};

}  // namespace nightwall
