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

#include "board/i_board_driver.h"
#include "core/component_singleton.h"
#include "core/game_state.h"
#include "core/i_template_source.h"
#include "data/player_data.h"
#include "night/i_night_driver.h"
#include "platform/component.h"
#include "platform/routine.h"
#include "platform/vec2.h"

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
class GameRunView;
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

class GameManager : public ComponentSingleton<GameManager, SingletonLookup::AdoptedOnly>,
                    public IBoardDriver,
                    public INightDriver,
                    public ITemplateSource {
public:
    GameManager();
    ~GameManager() override;

    /// What the editor sets on the driver: layout, templates and pools. Set before the first frame.
    void SetContent(GameContent* content) { content_ = content; }
    GameContent* content() const { return content_; }

    GameState State = GameState::init;
    GameState CurrentState() const override { return State; }
    void SetState(GameState state) override { State = state; }

    // --- read-only views -------------------------------------------------------------------
    bool CanStep() const;
    bool HasHp() const override;
    bool IsFullHp() const override;
    float TileSize() const override;
    int WaveCount() const;
    PlayerHp* HP() const { return player_hp.get(); }
    PlayerStep* Step() const { return player_step.get(); }
    PlayerDataConvert* DataConvert() const { return data_convert.get(); }
    VESK::TileMap* GetTileMap() const override { return tile_map; }
    WaveController* GetWaveController() const { return wave_controller; }
    CastleRepairController* GetCastleRepairController() const { return castle_repair_controller; }
    MapSkin* GetMapSkin() const override { return mapSkin; }

    // --- run lifecycle (called by the user interface) ---------------------------------------
    void GameInit();
    void GameStart();
    void GameQuit();
    void GameFinish();
    void GameChestToInit(int coin_add);
    void TryGameRevive(std::function<void()> revive_action, std::function<void()> end_action);
    void GameRevive();

    // --- day cycle (called by the board and the tutorial) -----------------------------------
    void UseStep() override;
    void AddStepByChest(int level, platform::Vec2 pos) override;
    void AddStepByOneMergeCount(int merge_cnt, int level, platform::Vec2 merge_pos) override;
    void EndPlayerCycle() override;
    void StartPlayerCycle() { State = GameState::user_input; }
    void StartTutorialCycle() { State = GameState::tutorial_input; }
    void UseProp(int id);
    void RepairHole(platform::Vec2 wall_position) override;

    // --- night (called by the wave driver) --------------------------------------------------
    void DayToNight(bool hasAnimation);
    void EndWaveCycle(std::function<void()> anim_end_action) override;
    void HitCastle(int line, platform::Vec2 position) override;
    void AddHp(int num);
    void ReudceHp(int num);
    bool IsMotherDragonWave(int wave_count) const;
    int GetCurrentWaveDragonMotherLine(int wave_count) const override;
    int GetRandomGroundItemType() const override;
    int GetRandomEnemyLine() const override;
    platform::SceneObject* GetCurrentCastleTrans(int index) const override;
    void ShowInter(const std::string& position, std::function<void(bool)> callback = nullptr);

    // --- pools and effects (forwarding only) ------------------------------------------------
    VESK::TileGroundItem* RequestTileGroundItem(int type, int level) override;
    void ReturnTileGroundItem(VESK::TileGroundItem* item) override;
    TileOtherItem* RequestTileOtherItem() override;
    void ReturnTileOtherItem(TileOtherItem* item) override;
    platform::ParticleSystem* RequestMergeEffect() override;
    void ReturnEffect(platform::ParticleSystem* eff) override;
    void PlayMergeEndEffect(platform::Vec2 pos) override;
    void PlayDropWater(platform::Vec2 pos) override;
    void PlayEffect(const std::string& name, platform::Vec2 pos) override;
    void PlayEffect(const platform::ObjectTemplate* eff_template, platform::Vec2 pos) override;
    void PlayLevel0DispearEffect(platform::Vec2 pos);
    ProjectileBase* RequestProjectile(const platform::ObjectTemplate* projectile_template) override;
    void ReturnProjectile(const platform::ObjectTemplate* projectile_template, ProjectileBase* item) override;
    EnemyBase* RequestEnemy(EnemyType type) override;
    void ReturnEnemy(EnemyBase* enemy) override;

    // --- tips -------------------------------------------------------------------------------
    void NoAdTips();
    void NoCoinTips();

    /// The template of that name in the content, or none (no content yet, or an unknown name).
    const platform::ObjectTemplate* FindTemplate(const std::string& name) const override;

    /// A fresh run's record: a level-0 item of a seeded random type on every ground cell.
    PlayerData generateDefultPlayerData();

    /// The saved run of the current run (tests and the headless driver read it).
    const PlayerData* CurrentRecord() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void plugHooks();
    void unplugHooks();
    void prewarmPools();
    int initPlayerData();
    void initInGameData();
    void initTileMap();
    void initWaveController();
    void initCastleRepairController();
    void initGameStatus();
    void recycleGameItems();
    /// Makes every callback the current run handed out a no-op and closes the run's popups.
    void EndRunCallbacks();
    void ensureScenery();
    void CollectBoardForSave();
    void saveWaveData(bool finished);
    /// Nightfall, from the day's last cycle through the skin's darkening to the dragons' show.
    platform::Routine Nightfall();
    /// The night's end, with the revive offer, then the night-to-day routine.
    platform::Routine NightEnd(std::function<void()> anim_end_action);
    struct ReviveOffer {
        platform::RoutineHandle night_end;  // the routine the answer wakes
        std::uint64_t number = 0;
    };
    void answerRevive(ReviveOffer offer, bool revive);
    /// The night-to-day routine, on scaled game time.
    platform::Routine NightToDay(bool finished, bool coming, std::function<void()> anim_end_action);

    GameContent* content_ = nullptr;
    std::unique_ptr<GameRunView> run_view_;  // what the screens read and ask, while this driver is in charge

    std::unique_ptr<PlayerDataConvert> data_convert;
    std::unique_ptr<PlayerStep> player_step;
    std::unique_ptr<PlayerHp> player_hp;
    VESK::TileMap* tile_map = nullptr;
    WaveController* wave_controller = nullptr;
    CastleRepairController* castle_repair_controller = nullptr;
    MapSkin* mapSkin = nullptr;
    TileSideGenerator* side_generator = nullptr;
    platform::SpriteRenderer* tile_select = nullptr;

    // The driver's own routines, stopped when the run is recycled (a run left during one must not
    // be handed on afterwards) and, as every component's, when the driver is destroyed.
    platform::RoutineHandle nightfall_routine;
    platform::RoutineHandle night_end_routine;
    // The revive offer standing (0: none) and its answer, read when it wakes the night's end.
    std::uint64_t revive_offers_ = 0;
    std::uint64_t pending_offer_ = 0;
    std::optional<bool> revive_answer_;

    // Reused every save so that the end of a cycle does not allocate.
    std::vector<GroundItemData> save_ground_;
    std::vector<CastleShooterData> save_castle_;
    std::map<int, int> empty_holes_;
};

}  // namespace nightwall
