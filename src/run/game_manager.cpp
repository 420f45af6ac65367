// The run driver: start, resume, day cycles, nights, revive, game over and quit.
#include "run/game_manager.h"

#include <cmath>

#include "board/map_skin.h"
#include "board/tile_ground_item.h"
#include "board/tile_ground_item_pool.h"
#include "board/tile_map.h"
#include "board/tile_map_data.h"
#include "board/tile_other_item.h"
#include "board/tile_other_item_pool.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "board/tile_side_generator.h"
#include "core/delay_to_invoke.h"
#include "core/effect_particle_pool.h"
#include "core/event_manager.h"
#include "core/player_hp.h"
#include "core/player_step.h"
#include "core/random_core.h"
#include "data/application_model.h"
#include "data/player_data_convert.h"
#include "data/saved_run_rules.h"
#include "night/cannon_shooter.h"
#include "night/castle_repair_controller.h"
#include "night/castle_shooter.h"
#include "night/enemy_pool.h"
#include "night/projectile_pool.h"
#include "night/wave_controller.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"
#include "run/game_content.h"
#include "run/game_run_view.h"
#include "services/audio_player.h"
#include "services/event_logger.h"
#include "tutorial/tutorial.h"
#include "ui/not_ready_tips.h"
#include "ui/popup_manager.h"
#include "ui/window_manger.h"

namespace nightwall {

using platform::Log;
using platform::Vec2;

namespace {
constexpr int kFreshStep = 5;
// The deepest night the dragon pool is sized for at load: ten two-headed nights past the last
// mother (wave 60, 172 dragons at once; 129 ordinary ones at wave 49).
constexpr int kPrewarmedWaves = 60;
// Tweens alive at once, with room to spare: a bot batch peaks under 50 (moves flying in over a
// busy board), a mother's night a few more.
constexpr int kTweensAtOnce = 256;

// The map's cells as the saved-run rules see them.
SavedRunRules::BoardShape BoardShapeOf(const VESK::TileMapData& map) {
    static_assert(SavedRunRules::BoardColumns == VESK::kBoardColumns && SavedRunRules::BoardRows == VESK::kBoardRows);
    SavedRunRules::BoardShape shape{};
    for (int x = 0; x < VESK::kBoardColumns; ++x)
        for (int y = 0; y < VESK::kBoardRows; ++y) {
            const VESK::TileType type = map.GetType(x, y);
            shape[static_cast<std::size_t>(x * VESK::kBoardRows + y)] =
                type == VESK::TileType::Ground        ? SavedRunRules::Cell::Ground
                : type == VESK::TileType::CastleTower ? SavedRunRules::Cell::CastleTower
                                                      : SavedRunRules::Cell::Other;
        }
    return shape;
}

constexpr int kFreshWave = 1;
constexpr int kReviveRepairs = 5;
}  // namespace

// --- lifecycle ---------------------------------------------------------------------------------

GameManager::GameManager() = default;
GameManager::~GameManager() { unplugHooks(); }

// The board, the night and the named templates reach this driver through the interfaces they
// declare; it is plugged into them exactly while it is the instance.
void GameManager::plugHooks() {
    IBoardDriver::Plug(this);
    INightDriver::Plug(this);
    ITemplateSource::Plug(this);
}

void GameManager::unplugHooks() {
    IBoardDriver::Unplug(this);
    INightDriver::Unplug(this);
    ITemplateSource::Unplug(this);
}

// A second driver destroys its own object: the first stays in charge.
void GameManager::Awake() {
    ComponentSingleton::Awake();
    if (Instance() != this) return;
    plugHooks();
    run_view_ = std::make_unique<GameRunView>(*this);
    Log::SetEnabled(false);
    scene().input().SetMultiTouchEnabled(false);
    scene().SetTargetFrameRate(60);
}

void GameManager::Start() {
    ComponentSingleton::Start();
    if (Instance() != this) return;
    prewarmPools();
    GameInit();
}

// The pools and the delayed calls are sized at load, from the map, to the most a run uses at
// once, so no board or night frame creates an object or a routine frame: an effect for each
// ground cell (a merge of the whole board), a projectile of each kind for each cell a shooter
// can stand on, and a delayed return for every effect a cell or a shooter plays at once. The
// dragons come from the wave formulas: of each kind the busiest night up to kPrewarmedWaves; a
// night deeper than that makes its extra two-headed dragons as it falls, before the first frame
// of the night. The tweens get room for kTweensAtOnce.
void GameManager::prewarmPools() {
    if (!content_ || !content_->default_tile_map_data) return;
    const VESK::TileMapData& map = *content_->default_tile_map_data;
    int ground = 0;
    int castle_towers = 0;
    for (int x = 0; x < VESK::kBoardColumns; ++x)
        for (int y = 0; y < VESK::kBoardRows; ++y) {
            if (map.GetType(x, y) == VESK::TileType::Ground) ++ground;
            if (map.GetType(x, y) == VESK::TileType::CastleTower) ++castle_towers;
        }
    const int shooter_cells = ground + castle_towers;
    if (content_->ground_item_pool) content_->ground_item_pool->PrewarmForBoard(ground);
    if (content_->effect_particle_pool && !content_->effect_particle_pool->HasBeenPrewarmed())
        content_->effect_particle_pool->PrewarmEffects(ground);
    if (content_->projectile_pool && !content_->projectile_pool->HasBeenPrewarmed())
        content_->projectile_pool->Prewarm(shooter_cells);
    if (content_->enemy_pool) content_->enemy_pool->PrewarmForWaves(kPrewarmedWaves);
    scene().tweens().Reserve(kTweensAtOnce);
    // Every prewarmed effect may play at once (a busy night's hits), each on its own timed return.
    const int effects = content_->effect_particle_pool ? content_->effect_particle_pool->PrewarmedEffects(ground) : 0;
    DelayToInvoke::ReserveDelays(ground + shooter_cells, effects);
}

void GameManager::OnDestroy() {
    ComponentSingleton::OnDestroy();
    run_view_.reset();  // unplugs it when it is the one plugged in
    unplugHooks();
}

const platform::ObjectTemplate* GameManager::FindTemplate(const std::string& name) const {
    return content_ ? content_->templates.Find(name) : nullptr;
}

// --- read-only views ---------------------------------------------------------------------------

bool GameManager::CanStep() const { return player_step && player_step->CanStep(); }
// Without a PlayerHp, as before the first run, this is false, just as it is for a fallen castle.
bool GameManager::HasHp() const { return player_hp && !player_hp->IsEmpty(); }
bool GameManager::IsFullHp() const { return player_hp && player_hp->IsFull(); }
float GameManager::TileSize() const {
    return content_ && content_->default_tile_map_data ? content_->default_tile_map_data->TileSize() : 1.0f;
}
int GameManager::WaveCount() const { return wave_controller ? wave_controller->WaveCount() : 0; }

const PlayerData* GameManager::CurrentRecord() const {
    // The pointer leads into the record held by `data_convert`. The next GameStart replaces that
    // object, so callers must not keep the pointer from one run to another.
    return data_convert && data_convert->HasData() ? &*data_convert->Data() : nullptr;
}

// --- run lifecycle -----------------------------------------------------------------------------

void GameManager::GameInit() {
    // The old run is cleared before the menu appears, so no running dawn routine can later change
    // the state behind it.
    recycleGameItems();
    State = GameState::init;
    WindowManger::ShowWindow("MainMenu");
}

// The popups a run shows with its own callbacks or objects in their parameters: they go with it.
constexpr const char* kRunPopups[] = {"RevivePopup", "PropUsePopup", "StartGameTipsPopup"};

void GameManager::EndRunCallbacks() {
    pending_offer_ = 0;  // the revive offer standing, if any, takes no answer any more
    for (const char* name : kRunPopups) PopupManager::ClosePop(name);
}

void GameManager::recycleGameItems() {
    EndRunCallbacks();
    StopRoutine(nightfall_routine);
    StopRoutine(night_end_routine);  // with the night-to-day routine it awaits
    if (tile_select) tile_select->object().SetActive(false);
    if (side_generator) side_generator->HideSide();
    if (mapSkin) mapSkin->Hide();
    if (tile_map) {
        tile_map->Recycle();
        scene().Destroy(&tile_map->object());
        tile_map = nullptr;
    }
    if (wave_controller) {
        wave_controller->Recycle();
        scene().Destroy(&wave_controller->object());
        wave_controller = nullptr;
    }
    if (castle_repair_controller) castle_repair_controller->Recycle();
    if (Tutorial* tutorial = Tutorial::Instance()) tutorial->Recycle();
}

void GameManager::GameStart() {
    if (NotReadyTips* notice = NotReadyTips::Instance()) notice->Hide(false);
    const int r = initPlayerData();
    initInGameData();
    initTileMap();
    initWaveController();
    initCastleRepairController();
    initGameStatus();
    WindowManger::ShowWindow("InGame");
    const int level = ApplicationModel::GetLevel();
    if (r == 0) {
        int index = -1;
        if (ApplicationModel::TryShowTips(index)) PopupManager::ShowPop("StartGameTipsPopup", {{"tips_index", index}});
        EventLogger::LogGameStart(level);
    } else if (r == 1) {
        EventLogger::LogGameContinue(level);
    } else {
        EventLogger::LogGameStart(level);
    }
}

int GameManager::initPlayerData() {
    ensureScenery();
    int result;
    PlayerData record;
    if (!ApplicationModel::IsTutorialFirstFinished()) {
        record = Tutorial::GenerateTutorialPlayerData(*content_->default_tile_map_data);
        result = 2;
    } else if (auto saved = PlayerDataConvert::LoadLocalData(); !saved) {
        record = generateDefultPlayerData();
        result = 0;
    } else if (saved->hp <= 0) {
        // The app ended while the castle had fallen (the revive offer standing, or the game-over
        // popup on its way): that run is over, and it ends as declining the offer would have.
        const int days = saved->wave_count;
        const float spend = saved->spend;
        const bool best = ApplicationModel::SetBest(days);
        const int level = ApplicationModel::GetLevel();
        ApplicationModel::MarkLevel();
        record = generateDefultPlayerData();
        EventLogger::LogGameFinish(level, "finish_quit", days, best, spend);
        result = 0;
    } else if (const std::string fault = SavedRunRules::FindMapFault(*saved, BoardShapeOf(*content_->default_tile_map_data));
               !fault.empty()) {
        Log::Warning("saved run does not fit the board (" + fault + "), starting a fresh run");
        record = generateDefultPlayerData();
        result = 0;
    } else {
        record = std::move(*saved);
        result = 1;
    }
    data_convert = std::make_unique<PlayerDataConvert>(std::move(record));
    return result;
}

// Builds a fresh record by walking the map column by column: each tower cell adds a castle shooter
// and each ground cell a random item at level 0. It needs `mapSkin` to be set.
PlayerData GameManager::generateDefultPlayerData() {
    const VESK::TileMapData& map = *content_->default_tile_map_data;
    PlayerData d;
    d.step = kFreshStep;
    d.hp = PlayerHp::DefaultHp;
    d.hp_back = PlayerHp::DefaultHp;
    d.wave_count = kFreshWave;
    d.revive_count = 0;
    d.map_data_id = map.Id();
    d.ground_item_datas.emplace();
    d.castle_shooter_datas.emplace();
    d.hit_hole_lst.emplace();
    d.spend = 0.0f;
    d.last_save_time = static_cast<float>(PlayerDataConvert::RealtimeSinceStartup());
    // The seed is kept in the record, and the same generator, seeded with it, draws both the items
    // and the first dragon line.
    d.init_seed = RandomCore::GenerateSeed();
    RandomCore random(d.init_seed);
    for (int x = 0; x < VESK::kBoardColumns; ++x) {
        bool first_ground = true;
        for (int y = 0; y < VESK::kBoardRows; ++y) {
            const VESK::TileType type = map.GetType(x, y);
            const int range_id = VESK::TileRange(x, y).GetRangeId();
            if (type == VESK::TileType::CastleTower) {
                // The column decides the side: column 3 gives status 0 and column 4 gives status
                // 1. CollectBoardForSave uses the same limit, so the two must change together.
                const int status = x > 3 ? 1 : 0;
                const Vec2 p = mapSkin->GetCastlePosition(status);
                d.castle_shooter_datas->push_back({range_id, {p.x, p.y}, 0, status});
            } else if (type == VESK::TileType::Ground) {
                if (first_ground) {
                    // Only the first ground cell met in a column adds an entry, so a column with
                    // three ground cells is listed once and a column with none is left out.
                    d.hit_hole_lst->push_back({x, 0});
                    first_ground = false;
                }
                d.ground_item_datas->push_back({range_id, random.Range(0, VESK::kItemTypeCount), 0, 0});
            }
        }
    }
    const auto& holes = *d.hit_hole_lst;
    // The line is drawn from columns that have ground. The size serves as the upper bound of an
    // index, so Range has to exclude it; with no such column the line is 0.
    d.next_dragon_mother_line = holes.empty() ? 0 : holes[random.Range(0, static_cast<int>(holes.size()))].x;
    Log::Warning("generateDefultPlayerData");
    return d;
}

void GameManager::initInGameData() {
    // Both counters start from the chosen record, so initPlayerData must have run. They are made
    // anew for each run, and nothing of the previous run's moves or hit points carries over.
    player_step = std::make_unique<PlayerStep>(data_convert->Step());
    player_hp = std::make_unique<PlayerHp>(data_convert->Hp(), data_convert->HpBack());
}

// The scenery objects are made once and reused by later runs.
void GameManager::ensureScenery() {
    GameContent& c = *content_;
    // Each object is guarded by its own pointer, so repeated calls create only what is still
    // lacking.
    if (!side_generator && c.tile_side_generator_template) {
        side_generator = scene().Instantiate(*c.tile_side_generator_template)->GetComponent<TileSideGenerator>();
        if (side_generator) side_generator->SetTemplateLibrary(&c.templates);
    }
    if (!tile_select && c.tile_select_template)
        tile_select = scene().Instantiate(*c.tile_select_template)->GetComponentInChildren<platform::SpriteRenderer>(true);
    if (!mapSkin) {
        const auto& skin = c.templates.Get(c.default_tile_map_data->MapSkinTemplate());
        mapSkin = scene().Instantiate(skin)->GetComponent<MapSkin>();
    }
}

void GameManager::initTileMap() {
    ensureScenery();
    platform::SceneObject* holder = scene().CreateObject("_tile_map");
    tile_map = holder->AddComponent<VESK::TileMap>();
    // The board is filled from the lists in the current record, whether that is fresh, resumed or
    // from the tutorial.
    tile_map->Init(*content_->default_tile_map_data, side_generator, tile_select,
                   data_convert->GetGroundItemDataLst(), data_convert->GetCastleShooterDataLst());
}

void GameManager::initWaveController() {
    platform::SceneObject* holder = scene().CreateObject("_wave_controller");
    wave_controller = holder->AddComponent<WaveController>();
    // The point lists come from the board, so initTileMap has to run before this.
    wave_controller->Init(data_convert->WaveCount(), tile_map->GetGroundPointLst(), tile_map->GetCastleShootPointLst(),
                          data_convert->GetGroundIndexLst());
}

void GameManager::initCastleRepairController() {
    // The controller outlives a run and is made only once, from the template if there is one and
    // otherwise on an empty object.
    if (!castle_repair_controller) {
        platform::SceneObject* holder = content_->castle_repair_template
                                            ? scene().Instantiate(*content_->castle_repair_template)
                                            : scene().CreateObject("CastleRepairController");
        castle_repair_controller = holder->GetComponent<CastleRepairController>();
        // A template without the component is accepted too: the component is added to the
        // instance.
        if (!castle_repair_controller) castle_repair_controller = holder->AddComponent<CastleRepairController>();
    }
    // Init is repeated for every run because it receives a pointer into `data_convert`, which
    // initPlayerData has just replaced.
    castle_repair_controller->Init(&data_convert->GetHoleDataDataLst());
}

// The skin takes its day or night look before a night can start: setting it afterwards would
// cut short the nightfall a run saved with no moves left begins here, and its dragons would
// never come.
void GameManager::initGameStatus() {
    Log::Info("start step " + std::to_string(player_step->Current()) + " hp " + std::to_string(player_hp->Hp()));
    mapSkin->Init(HasHp(), CanStep());
    if (ApplicationModel::IsTutorialFirstFinished()) {
        // A fresh record with 5 moves goes straight to player input. One saved with 0 moves takes
        // the other branch, since EndPlayerCycle saves even when it has just started the night.
        if (CanStep() && HasHp()) {
            State = GameState::user_input;
            AudioPlayer::PlayDayBgm();
        } else {
            DayToNight(true);  // saved with no moves left: the night falls at once
        }
    } else {
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->ShowFirst(tile_map, tile_select, 0);
        // The state is set after ShowFirst, so tutorial_input holds whatever state ShowFirst may
        // have set, and also when there is no tutorial object.
        State = GameState::tutorial_input;
        AudioPlayer::PlayDayBgm();
    }
}

void GameManager::GameQuit() {
    State = GameState::init;
    const int w = WaveCount();
    const bool best = ApplicationModel::SetBest(w);
    const float spend = data_convert ? data_convert->GetTimeSpend() : 0.0f;
    if (data_convert) data_convert->FinishToReset();
    GameInit();
    const int level = ApplicationModel::GetLevel();
    ApplicationModel::MarkLevel();
    EventLogger::LogGameFinish(level, "finish", w, best, spend);
    AudioPlayer::StopDayBgm();
    AudioPlayer::StopNightBgm();
    ApplicationModel::Checkpoint();  // back in the menu: a quiet moment
}

void GameManager::GameFinish() {
    EndRunCallbacks();
    State = GameState::init;
    if (mapSkin) mapSkin->PlayBroken();
    const int w = WaveCount();
    const bool best = ApplicationModel::SetBest(w);
    const float spend = data_convert ? data_convert->GetTimeSpend() : 0.0f;
    if (data_convert) data_convert->FinishToReset();
    PopupManager::ShowPop("GameFinishPopup", {{"wave", w}});
    AudioPlayer::PlayGameOver();
    AudioPlayer::PlayVibrate(2);
    const int level = ApplicationModel::GetLevel();
    ApplicationModel::MarkLevel();
    EventLogger::LogGameFinish(level, "finish", w, best, spend);
    ApplicationModel::Checkpoint();  // the run is over: no frame to keep
}

// Returns to the menu like GameInit, but hands it the coins to show. The run's record is not
// touched here; GameFinish has its own reset.
void GameManager::GameChestToInit(int coin_add) {
    recycleGameItems();
    State = GameState::init;
    WindowManger::ShowWindow("MainMenu", {{"fly_coin", coin_add}});
}

// Offers one revive per run. With a count of 0 the popup gets both actions; with a count of 1 or
// more, or without a record, `end_action` runs at once.
void GameManager::TryGameRevive(std::function<void()> revive_action, std::function<void()> end_action) {
    State = GameState::revive;
    if (data_convert && data_convert->ReviveCount() <= 0) {
        const int revive_count = data_convert->ReviveCount();
        PopupManager::ShowPop("RevivePopup", {{"reveve_action", std::move(revive_action)},
                                              {"end_action", std::move(end_action)}});
        // The count is saved as soon as the popup is requested and not when the player accepts, so
        // the offer is used up either way and a second fall in the same run goes straight to the
        // end.
        data_convert->SaveRevive(revive_count + 1, player_hp ? player_hp->Hp() : 0);
    } else if (end_action) {
        end_action();
    }
}

void GameManager::GameRevive() {
    // The 5 repairs all aim at the same wall spot, that of cell (2, 0). Each one also raises the
    // hit points, which is what lets EndWaveCycle pass its check when it is called again.
    const Vec2 wall = TilePositionCalculator::ConverRangeToPosition(2, 0, TileSize());
    for (int i = 0; i < kReviveRepairs; ++i) RepairHole(wall);
}

// --- day cycle ---------------------------------------------------------------------------------

void GameManager::UseStep() {
    // The move is spent before the event, so a listener that asks the driver sees the new count.
    // Nothing is saved here; EndPlayerCycle does that once the cycle is over.
    if (player_step) player_step->ReduceStep(1);
    EventManager::OnMoveChange(-1, std::nullopt, 0);
}

void GameManager::AddStepByChest(int level, Vec2 pos) {
    const int add = PlayerStep::GetChestStepByLevel(level);
    if (Log::Enabled())
        Log::Info("Tap Chest With Level " + std::to_string(level) + " Add Step " + std::to_string(add));
    // A level that earns nothing raises no event, so the display never flies a zero.
    if (add > 0 && player_step) {
        player_step->AddStep(add);
        EventManager::OnMoveChange(add, pos, 0);
    }
}

void GameManager::AddStepByOneMergeCount(int merge_cnt, int level, Vec2 merge_pos) {
    const int add = PlayerStep::GetMergeStepByOneMerge(merge_cnt, level);
    // The messages are built only when someone reads them: merges run on the board's hot path.
    if (Log::Enabled())
        Log::Info("Single Merge " + std::to_string(merge_cnt) + " Items With Level " + std::to_string(level) +
                  " Add Step " + std::to_string(add));
    if (add > 0 && player_step) {
        player_step->AddStep(add);
        EventManager::OnMoveChange(add, merge_pos, 0);
    }
}

// Closes one player move: awards the combo bonus, chooses between another move and nightfall, then
// saves. During the first tutorial it only advances the tutorial, with no bonus and no save.
void GameManager::EndPlayerCycle() {
    if (!ApplicationModel::IsTutorialFirstFinished()) {
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->SetNextStep();
        return;
    }
    const int merges = tile_map ? tile_map->GetLastLoopMergeTimes() : 0;
    const int add = PlayerStep::GetMergeStepByMultiMerge(merges);
    if (Log::Enabled())
        Log::Info("Player Cycle Merge " + std::to_string(merges) + " Times Add Step " + std::to_string(add));
    if (add > 0 && player_step) {
        player_step->AddStep(add);
        // The bonus belongs to no single tile, so the position is the zero vector, and the merge
        // count goes along as the combo.
        EventManager::OnMoveChange(add, Vec2{}, merges);
    }
    // The check follows the bonus on purpose: a player who spent the last move but earned one from
    // merges has 1 move and stays in the day.
    if (CanStep()) {
        State = GameState::user_input;
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CheckTrigger(false);
    } else {
        DayToNight(true);
        if (Tutorial* tutorial = Tutorial::Instance()) tutorial->CheckTrigger(true);
        AudioPlayer::StopDayBgm();
    }
    // The save comes after both branches, so a run that has just used its last move is stored with
    // 0 moves and resumes at nightfall.
    CollectBoardForSave();
    data_convert->SaveStepData(player_step->Current(), save_ground_, save_castle_);
}

// Reads the board into reusable buffers: the save runs every cycle and must not allocate.
void GameManager::CollectBoardForSave() {
    // Clearing keeps the capacity, so after the first few cycles the buffers are refilled without
    // growing.
    save_ground_.clear();
    save_castle_.clear();
    if (!tile_map) return;
    for (const VESK::TilePoint* p : tile_map->GetGroundPointLst()) {
        if (!p->Item) continue;
        const VESK::TileGroundItem* item = p->Item;
        int status = 0;
        // Only a cannon above level 0 stores its shooting direction; any other item, or a cannon
        // without a CannonShooter, is saved with status 0.
        if (item->Type() == static_cast<int>(VESK::TileGroundItemType::Cannon) && item->Level() > 0)
            if (const auto* cannon = item->object().GetComponent<CannonShooter>()) status = cannon->ShootDir();
        save_ground_.push_back({p->Range.GetRangeId(), item->Type(), item->Level(), status});
    }
    for (const VESK::TilePoint* p : tile_map->GetCastleShootPointLst()) {
        if (!p->OtherItem) continue;
        const auto* castle = p->OtherItem->object().GetComponent<CastleShooter>();
        // The level of the shooter component takes precedence, and the item's own level is used
        // only when there is no such component.
        const int level = castle ? castle->Level() : p->OtherItem->Level();
        // The position is written as zero, while the side is worked out again from the column,
        // with the same limit as in generateDefultPlayerData.
        save_castle_.push_back({p->Range.GetRangeId(), {0.0f, 0.0f}, level, p->Range.X > 3 ? 1 : 0});
    }
}

void GameManager::UseProp(int id) {
    // The popup receives a raw pointer to the board, which is valid only until recycleGameItems
    // destroys it.
    PopupManager::ShowPop("PropUsePopup", {{"prop_id", id}, {"tile_map", tile_map}});
}

void GameManager::RepairHole(Vec2 wall_position) {
    // The hit point is added before the save below, so the stored value already includes it.
    // Without a repair controller the point still counts, but nothing is saved here.
    AddHp(1);
    if (!castle_repair_controller) return;
    castle_repair_controller->RepairHole(wall_position);
    if (data_convert && player_hp)
        data_convert->SaveHp(player_hp->Hp(), player_hp->HpBack(), castle_repair_controller->GetCurrentHoleDic());
}

// --- night -------------------------------------------------------------------------------------

void GameManager::DayToNight(bool hasAnimation) {
    ApplicationModel::Checkpoint();  // the day's saves go to the file while the night falls
    if (!hasAnimation) {
        State = GameState::wave;
        if (wave_controller) wave_controller->StartWave();
        EventManager::OnWaveStart();
        return;
    }
    StopRoutine(nightfall_routine);
    nightfall_routine = StartRoutine(Nightfall());
}

// The board's shooters join the night at once; the dragons take their lines the moment the
// skin's darkening has ended (the routine is woken inside the fade's completion), and the wave
// driver's show then hands over to the wave state. A run left meanwhile stops it (recycle).
platform::Routine GameManager::Nightfall() {
    const platform::RoutineHandle self = platform::CurrentRoutine();
    State = GameState::day_to_night;
    if (wave_controller) wave_controller->StartWaveAnimInit();
    if (mapSkin) mapSkin->PlayNight([self] { self.Wake(); });
    EventManager::OnWaveStart();
    AudioPlayer::PlayNight();
    if (!mapSkin) co_return;
    co_await platform::WaitWoken{};
    if (wave_controller) wave_controller->StartWaveAnimFinish();
}

void GameManager::EndWaveCycle(std::function<void()> anim_end_action) {
    StopRoutine(night_end_routine);
    night_end_routine = StartRoutine(NightEnd(std::move(anim_end_action)));
}

// The night's end: with the wall down the revive offer stands, and each revive repairs the wall
// and looks again; a refused (or unavailable) offer ends the run. Otherwise the night's moves are
// granted, the night is saved and the day comes back. The offer's answer wakes the routine inside
// the popup's button, where the callbacks went on before.
platform::Routine GameManager::NightEnd(std::function<void()> anim_end_action) {
    while (!HasHp()) {
        const ReviveOffer offer{platform::CurrentRoutine(), ++revive_offers_};
        pending_offer_ = offer.number;
        revive_answer_.reset();
        TryGameRevive([this, offer] { answerRevive(offer, true); }, [this, offer] { answerRevive(offer, false); });
        co_await platform::WaitWoken{};
        if (!revive_answer_.value_or(false)) {
            if (anim_end_action) anim_end_action();
            if (wave_controller) wave_controller->Recycle();
            GameFinish();
            co_return;
        }
        GameRevive();
    }
    player_step->AddStep(PlayerStep::WaveStep);
    wave_controller->NextWave();
    wave_controller->Recycle();
    State = GameState::night_to_day;
    const bool finished = IsMotherDragonWave(WaveCount() - 1);
    const bool coming = IsMotherDragonWave(WaveCount());
    saveWaveData(finished);
    co_await NightToDay(finished, coming, std::move(anim_end_action));
}

// One answer per offer: a second press, or an answer meant for a night's end that was stopped
// meanwhile (the run was left), changes nothing.
void GameManager::answerRevive(ReviveOffer offer, bool revive) {
    if (offer.number != pending_offer_ || !offer.night_end.IsRunning()) return;
    if (revive && !wave_controller) return;  // nothing to revive
    pending_offer_ = 0;
    revive_answer_ = revive;
    offer.night_end.Wake();
}

void GameManager::saveWaveData(bool finished) {
    CollectBoardForSave();
    const auto& holes = castle_repair_controller ? castle_repair_controller->GetCurrentHoleDic() : empty_holes_;
    // Only after a mother dragon's wave is a new line drawn for the next one. In other cases no
    // line is passed, so the one already announced is left alone.
    if (finished) {
        const int line = data_convert->GetRandomEnemyLine();
        data_convert->SaveWaveData(line, WaveCount(), player_hp->Hp(), player_hp->HpBack(), player_step->Current(),
                                   save_ground_, save_castle_, holes);
    } else {
        data_convert->SaveWaveData(WaveCount(), player_hp->Hp(), player_hp->HpBack(), player_step->Current(),
                                   save_ground_, save_castle_, holes);
    }
}

// Plays the dawn in timed steps. An ordinary day waits 1.0 s; with a mother dragon both beaten and
// coming it takes 1.5 + 1.0 + 2.2 = 4.7 s. The arguments are taken by value because they must
// survive each wait.
platform::Routine GameManager::NightToDay(bool finished, bool coming, std::function<void()> anim_end_action) {
    if (finished) {
        EventManager::OnDragonMotherWaveFinish();
        AudioPlayer::PlayDragonMotherFinish();
        ShowInter("dragon_mother_finish");
        co_await platform::WaitSeconds{1.5f};
    }
    if (mapSkin) mapSkin->PlayDay(nullptr);
    AudioPlayer::PlayDay();
    AudioPlayer::PlayDayBgm();
    co_await platform::WaitSeconds{1.0f};
    if (coming) {
        // The line is read after saveWaveData has run, so it is the newly drawn one if a mother
        // dragon was just beaten.
        EventManager::OnWaveChange(WaveCount(), data_convert->GetNextDragonMotherLine());
        co_await platform::WaitSeconds{2.2f};
    } else {
        EventManager::OnWaveChange(WaveCount(), -1);
    }
    if (anim_end_action) anim_end_action();
    // Input opens only here, after the waits and the caller's callback, so no move can be made
    // during the dawn.
    State = GameState::user_input;
    // The moves were already added in EndWaveCycle; this only tells the display about them.
    EventManager::OnMoveChange(PlayerStep::WaveStep, std::nullopt, 0);
    if (Tutorial* tutorial = Tutorial::Instance(); tutorial && !ApplicationModel::IsTutorialFirstDayFinished())
        tutorial->ShowDay();
}

void GameManager::HitCastle(int line, Vec2 position) {
    // The hit point is taken, and its event raised, before the hole appears. This method does not
    // save; saveWaveData stores the holes and hit points at the end of a night the castle
    // survives.
    ReudceHp(1);
    if (castle_repair_controller) castle_repair_controller->AddHole(line, position);
}

void GameManager::AddHp(int num) {
    if (!player_hp) return;
    player_hp->AddHp(num);
    // The event carries the values read back from PlayerHp, not the requested amount, so any limit
    // applied there reaches the display too.
    EventManager::OnHpChange(player_hp->Hp(), player_hp->HpBack());
}

void GameManager::ReudceHp(int num) {
    if (!player_hp) return;
    player_hp->ReduceHp(num);
    if (mapSkin) mapSkin->PlayHit();
    EventManager::OnHpChange(player_hp->Hp(), player_hp->HpBack());
}

bool GameManager::IsMotherDragonWave(int wave_count) const { return WaveController::IsMotherDragonWave(wave_count); }

int GameManager::GetCurrentWaveDragonMotherLine(int wave_count) const {
    // Gives −1 both for a wave without a mother dragon and when there is no record yet.
    return IsMotherDragonWave(wave_count) && data_convert ? data_convert->GetNextDragonMotherLine() : -1;
}

int GameManager::GetRandomGroundItemType() const {
    return data_convert ? data_convert->GetRandomGroundItemType() : 0;
}

int GameManager::GetRandomEnemyLine() const { return data_convert ? data_convert->GetRandomEnemyLine() : 0; }

platform::SceneObject* GameManager::GetCurrentCastleTrans(int index) const {
    return mapSkin ? mapSkin->GetCastleTrans(index) : nullptr;
}

void GameManager::ShowInter(const std::string& position, std::function<void(bool)> callback) {
    // No interstitial is ever ready: nothing is shown and the caller hears "not shown".
    Log::Info("interstitial not ready at " + position);
    // The callback runs before this method returns, so callers must be ready for it at once.
    if (callback) callback(false);
}

// --- pools and effects -------------------------------------------------------------------------

VESK::TileGroundItem* GameManager::RequestTileGroundItem(int type, int level) {
    // The board and effect forwards down to PlayEffect use `content_` unchecked, so it must be set
    // before they are called; the night pools further down check it.
    return content_->ground_item_pool->Request(type, level);
}
void GameManager::ReturnTileGroundItem(VESK::TileGroundItem* item) { content_->ground_item_pool->Return(item); }
TileOtherItem* GameManager::RequestTileOtherItem() {
    // The pool is asked by the tile type's name, so its template has to be known under the name of
    // CastleTower.
    return content_->other_item_pool->Request(VESK::TileTypeName(VESK::TileType::CastleTower));
}
void GameManager::ReturnTileOtherItem(TileOtherItem* item) { content_->other_item_pool->Return(item); }
platform::ParticleSystem* GameManager::RequestMergeEffect() { return content_->effect_particle_pool->RequestMergeEff(); }
void GameManager::ReturnEffect(platform::ParticleSystem* eff) { content_->effect_particle_pool->Return(eff); }
void GameManager::PlayMergeEndEffect(Vec2 pos) { content_->effect_particle_pool->PlayMergeEndEff(pos); }
void GameManager::PlayDropWater(Vec2 pos) { content_->effect_particle_pool->PlayDropWater(pos); }
void GameManager::PlayEffect(const std::string& name, Vec2 pos) { content_->effect_particle_pool->PlayEffect(name, pos); }
void GameManager::PlayEffect(const platform::ObjectTemplate* eff_template, Vec2 pos) {
    content_->effect_particle_pool->PlayEffect(eff_template, pos);
}
void GameManager::PlayLevel0DispearEffect(Vec2 pos) { PlayEffect("DisappearObjectSmoke", pos); }

// --- tips --------------------------------------------------------------------------------------

void GameManager::NoAdTips() {
    if (NotReadyTips* notice = NotReadyTips::Instance()) notice->ShowAdTips();
}

void GameManager::NoCoinTips() {
    if (NotReadyTips* notice = NotReadyTips::Instance()) notice->ShowCoinsTips();
}

}  // namespace nightwall

// --- night pools (forwarding only; written with the dragons and projectiles) -------------------

namespace nightwall {

ProjectileBase* GameManager::RequestProjectile(const platform::ObjectTemplate* projectile_template) {
    // Without content or a pool the answer is null, so callers have to check it before use.
    return content_ && content_->projectile_pool ? content_->projectile_pool->Request(projectile_template) : nullptr;
}

void GameManager::ReturnProjectile(const platform::ObjectTemplate* projectile_template, ProjectileBase* item) {
    // The template goes back together with the projectile, so the caller has to remember which one
    // it asked for.
    if (content_ && content_->projectile_pool) content_->projectile_pool->Return(projectile_template, item);
}

EnemyBase* GameManager::RequestEnemy(EnemyType type) {
    return content_ && content_->enemy_pool ? content_->enemy_pool->Request(type) : nullptr;
}

void GameManager::ReturnEnemy(EnemyBase* enemy) {
    if (content_ && content_->enemy_pool) content_->enemy_pool->Return(enemy);
}

}  // namespace nightwall
