// The run driver: the one instance that owns a run's live objects (board, night driver, moves,
// health, the saved-run wrapper), holds the game's phase, makes every day/night/revive/finish
// transition, grants moves and saves the run after each player cycle and each night.
// Rule: other subsystems write State only where the game's design lets them (the board its own
// sub-states, the wave driver `wave`, the tutorial its input states); everything else goes
// through an operation here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <map>

#include "data/player_data.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/vec2.h"
#include "run/game_state.h"

namespace platform {

class ParticleSystem;
class SceneObject;
class SpriteRenderer;
struct ObjectTemplate;
}  // namespace platform

namespace nightwall {

namespace VESK {
class TileGroundItem;
class TileMap;
class TileMapData;
class TilePoint;
}  // namespace VESK

class CastleRepairController;
class EffectParticlePool;
class EnemyBase;
class EnemyPool;
class GameContent;
class MapSkin;
class PlayerDataConvert;
class PlayerHp;
class PlayerStep;
class ProjectileBase;
class ProjectilePool;
class TileGroundItemPool;
class TileOtherItem;
class TileOtherItemPool;
class TileSideGenerator;
class WaveController;
enum class EnemyType : int;

class GameManager : public platform::Component {
public:
    GameManager();
    ~GameManager() override;

    /// The one live instance, or null.
    static GameManager* Instance() { return instance_; }

    /// What the editor sets on the driver: layout, templates and pools. Set before the first frame.
    void SetContent(GameContent* content) { content_ = content; }
    GameContent* content() const { return content_; }

    GameState State = GameState::init;

    // --- read-only views -------------------------------------------------------------------
    bool CanStep() const;
    bool HasHp() const;
    bool IsFullHp() const;
    float TileSize() const;
    int WaveCount() const;
    PlayerHp* HP() const { return player_hp.get(); }
    PlayerStep* Step() const { return player_step.get(); }
    PlayerDataConvert* DataConvert() const { return data_convert.get(); }
    VESK::TileMap* GetTileMap() const { return tile_map; }
    WaveController* GetWaveController() const { return wave_controller; }
    CastleRepairController* GetCastleRepairController() const { return castle_repair_controller; }
    MapSkin* GetMapSkin() const { return mapSkin; }

    // --- run lifecycle (called by the user interface) ---------------------------------------
    void GameInit();
    void GameStart();
    void GameQuit();
    void GameFinish();
    void GameChestToInit(int coin_add);
    void TryGameRevive(std::function<void()> revive_action, std::function<void()> end_action);
    void GameRevive();

    // --- day cycle (called by the board and the tutorial) -----------------------------------
    void UseStep();
    void AddStepByChest(int level, platform::Vec2 pos);
    void AddStepByOneMergeCount(int merge_cnt, int level, platform::Vec2 merge_pos);
    void EndPlayerCycle();
    void StartPlayerCycle() { State = GameState::user_input; }
    void StartTutorialCycle() { State = GameState::tutorial_input; }
    void UseProp(int id);
    void RepairHole(platform::Vec2 wall_position);

    // --- night (called by the wave driver) --------------------------------------------------
    void DayToNight(bool hasAnimation);
    void EndWaveCycle(std::function<void()> anim_end_action);
    void HitCastle(int line, platform::Vec2 position);
    void AddHp(int num);
    void ReudceHp(int num);
    bool IsMotherDragonWave(int wave_count) const;
    int GetCurrentWaveDragonMotherLine(int wave_count) const;
    int GetRandomGroundItemType() const;
    int GetRandomEnemyLine() const;
    platform::SceneObject* GetCurrentCastleTrans(int index) const;
    void ShowInter(const std::string& position, std::function<void(bool)> callback = nullptr);

    // --- pools and effects (forwarding only) ------------------------------------------------
    VESK::TileGroundItem* RequestTileGroundItem(int type, int level);
    void ReturnTileGroundItem(VESK::TileGroundItem* item);
    TileOtherItem* RequestTileOtherItem();
    void ReturnTileOtherItem(TileOtherItem* item);
    platform::ParticleSystem* RequestMergeEffect();
    void ReturnEffect(platform::ParticleSystem* eff);
    void PlayMergeEndEffect(platform::Vec2 pos);
    void PlayDropWater(platform::Vec2 pos);
    void PlayEffect(const std::string& name, platform::Vec2 pos);
    void PlayEffect(const platform::ObjectTemplate* eff_template, platform::Vec2 pos);
    void PlayLevel0DispearEffect(platform::Vec2 pos);
    ProjectileBase* RequestProjectile(const platform::ObjectTemplate* projectile_template);
    void ReturnProjectile(const platform::ObjectTemplate* projectile_template, ProjectileBase* item);
    EnemyBase* RequestEnemy(EnemyType type);
    void ReturnEnemy(EnemyBase* enemy);

    // --- tips -------------------------------------------------------------------------------
    void NoAdTips();
    void NoCoinTips();

    /// A fresh run's record: a level-0 item of a seeded random type on every ground cell.
    PlayerData generateDefultPlayerData();

    /// The saved run of the current run (tests and the headless driver read it).
    const PlayerData* CurrentRecord() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    int initPlayerData();
    void initInGameData();
    void initTileMap();
    void initWaveController();
    void initCastleRepairController();
    void initGameStatus();
    void recycleGameItems();
    void ensureScenery();
    void CollectBoardForSave();
    void saveWaveData(bool finished);
    /// The night-to-day routine, on scaled game time.
    platform::Routine NightToDay(bool finished, bool coming, std::function<void()> anim_end_action);

    static inline GameManager* instance_ = nullptr;
    GameContent* content_ = nullptr;

    std::unique_ptr<PlayerDataConvert> data_convert;
    std::unique_ptr<PlayerStep> player_step;
    std::unique_ptr<PlayerHp> player_hp;
    VESK::TileMap* tile_map = nullptr;
    WaveController* wave_controller = nullptr;
    CastleRepairController* castle_repair_controller = nullptr;
    MapSkin* mapSkin = nullptr;
    TileSideGenerator* side_generator = nullptr;
    platform::SpriteRenderer* tile_select = nullptr;

    // The night-to-day routine in progress, stopped when the run is recycled: a run left during
    // it must not be handed back to the player's input afterwards. The serial names the runner
    // that started it (a handle means nothing to another runner).
    platform::RoutineHandle night_to_day_routine;
    std::uint64_t night_to_day_runner = 0;

    // Reused every save so that the end of a cycle does not allocate.
    std::vector<GroundItemData> save_ground_;
    std::vector<CastleShooterData> save_castle_;
    std::map<int, int> empty_holes_;
};

}  // namespace nightwall
