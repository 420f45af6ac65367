// The night driver: nightfall, the show, the shooters' turns, the dragons' flight and strikes,
// the brood, the end of the night and the return of everything still flying.
#include "night/wave_controller.h"

#include <algorithm>
#include <string>

#include "board/tile_ground_item.h"
#include "board/tile_other_item.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "board/tile_type.h"
#include "night/cannon_shooter.h"
#include "night/castle_shooter.h"
#include "night/catapult_shooter.h"
#include "night/enemy_base.h"
#include "night/enemy_wave_data.h"
#include "night/freeze_wall.h"
#include "night/i_night_driver.h"
#include "night/projectile_base.h"
#include "night/tower_shooter.h"
#include "platform/log.h"
#include "platform/scene_object.h"
#include "platform/time.h"
#include "services/audio_player.h"

namespace nightwall {
namespace {

using VESK::TileRange;

// Search reach in rings of cells around the shooter's own cell, passed to RingClosest; a board
// tower's single ring is the 3 x 3 square around it.
constexpr int kCastleTowerRings = 2;
constexpr int kTowerRings = 1;
// Enough for a night of full-board level-4 fire; the list only grows past it while warming up.
constexpr std::size_t kProjectileRoom = 256;
// A catapult's stones leave the field below row 10 and above row -1.
constexpr int kStoneLowRow = 10;
constexpr int kStoneHighRow = -1;
constexpr int kDieVibration = 0;
constexpr int kHitVibration = 1;

// Null when no night driver is set, so callers have to cope with a missing dragon.
EnemyBase* RequestFromPool(EnemyType type) {
    INightDriver* gm = INightDriver::Get();
    return gm ? gm->RequestEnemy(type) : nullptr;
}

// Does nothing when no night driver is set.
void ReturnToPool(EnemyBase* enemy) {
    if (INightDriver* gm = INightDriver::Get()) gm->ReturnEnemy(enemy);
}

}  // namespace

WaveController::WaveController() {
    // The two other lists hold copies of projectile_lst, so all three get the same room and none
    // has to grow before the others do.
    projectile_lst.reserve(kProjectileRoom);
    projectile_frame_.reserve(kProjectileRoom);
    recycle_scratch_.reserve(kProjectileRoom);
}

WaveController::~WaveController() = default;

// Only stores the night's inputs. It has to run before StartWaveAnimInit, which walks the points,
// and before StartWaveAnimFinish, which builds the dragons from the wave number and the ground
// columns.
void WaveController::Init(int wave_count, const std::vector<VESK::TilePoint*>& ground_points,
                          const std::vector<VESK::TilePoint*>& castle_points, const std::vector<int>& ground_index_lst) {
    _wave_count = wave_count;
    _ground_point_lst = ground_points;
    _castle_point_lst = castle_points;
    _ground_index_lst = ground_index_lst;
}

bool WaveController::IsMotherDragonWave(int wave_count) {
    // Waves 10, 20, 30 and so on, up to and including kLastMotherWave. The test for above 0 is
    // needed because 0 % 10 is 0 as well.
    return wave_count > 0 && wave_count <= EnemyWaveData::kLastMotherWave && wave_count % 10 == 0;
}

float WaveController::TileSize() const {
    // Without a driver the size falls back to 1, so position arithmetic still has a usable,
    // non-zero tile.
    const INightDriver* gm = INightDriver::Get();
    return gm ? gm->TileSize() : 1.0f;
}

// --- nightfall ---------------------------------------------------------------------------------

void WaveController::StartWaveAnimInit() { InitTileItems(); }

// The dragons are in their lines before isInit is set, because checkWaveComplete would read empty
// lines as a finished night. An earlier show is stopped first, so that two of them never both
// count time and switch the state to wave.
void WaveController::StartWaveAnimFinish() {
    InitEnemys();
    isInit = true;
    StopRoutine(show_routine_);
    show_routine_ = StartRoutine(NightShow());
}

// Both halves of nightfall in one call, in the order they need: shooters and walls are registered
// first, then the dragons are made and the show starts.
void WaveController::StartWave() {
    InitTileItems();
    StartWaveAnimFinish();
}

// Rebuilds the night's view of the board from scratch. The lists hold plain pointers to components
// on the items, so they have to be refilled every nightfall, after merges and moves have changed
// the board.
void WaveController::InitTileItems() {
    _castle_tower_lst.clear();
    _catapult_lst.clear();
    _cannon_lst.clear();
    _tower_lst.clear();
    // Slots are only written for cells that hold a wall now, so without this a wall that has since
    // left its cell would still be found there.
    _freeze_wall_dic.fill(nullptr);
    for (VESK::TilePoint* point : _ground_point_lst) registerGroundItem(point);
    for (VESK::TilePoint* point : _castle_point_lst) {
        // The order matters: OtherItem is only dereferenced once HasOtherItem has confirmed it. An
        // item above level 0 that has no CastleShooter is passed over as well.
        if (!point->HasOtherItem() || point->OtherItem->Level() <= 0) continue;
        if (auto* castle = point->OtherItem->object().GetComponent<CastleShooter>())
            _castle_tower_lst.emplace_back(point->Range, castle);
    }
}

// Level 0 items are plain resources and take no part at night; chests never do.
void WaveController::registerGroundItem(VESK::TilePoint* point) {
    if (!point->HasItem() || point->Item->Level() <= 0) return;
    platform::SceneObject& item = point->Item->object();
    const TileRange cell = point->Range;
    // The item type decides which component is looked up, and an item that lacks it is left out of
    // the lists, so the turns below can use each Item without a null check.
    switch (static_cast<VESK::TileGroundItemType>(point->Item->Type())) {
        case VESK::TileGroundItemType::Tower:
            if (auto* s = item.GetComponent<TowerShooter>()) _tower_lst.emplace_back(cell, s);
            break;
        case VESK::TileGroundItemType::Catapult:
            if (auto* s = item.GetComponent<CatapultShooter>()) _catapult_lst.emplace_back(cell, s);
            break;
        case VESK::TileGroundItemType::Cannon:
            if (auto* s = item.GetComponent<CannonShooter>()) _cannon_lst.emplace_back(cell, s);
            break;
        case VESK::TileGroundItemType::Wall:
            // Slots run column by column: with R rows, cell (2, 3) goes to 2 * R + 3.
            // getFreezeWall uses the same formula, so the two must change together. An item
            // without a FreezeWall leaves its slot null, which reads as no wall.
            if (cell.X >= 0 && cell.X < VESK::kBoardColumns && cell.Y >= 0 && cell.Y < VESK::kBoardRows)
                _freeze_wall_dic[static_cast<std::size_t>(cell.X * VESK::kBoardRows + cell.Y)] =
                    item.GetComponent<FreezeWall>();
            break;
        case VESK::TileGroundItemType::Chest:
            break;
    }
}

int WaveController::FreezeWallCount() const {
    return static_cast<int>(std::count_if(_freeze_wall_dic.begin(), _freeze_wall_dic.end(),
                                          [](const FreezeWall* w) { return w != nullptr; }));
}

void WaveController::InitEnemys() {
    EnemyWaveData data;
    // Init comes first because the wave's type and count are read from data below. The dragons
    // come from the pool through the driver.
    data.Init(_wave_count, TileSize(), &_ground_index_lst, [](EnemyType type) { return RequestFromPool(type); });
    // A mother's brood joins the lines later in the night: keep room for all of it on any line.
    const bool mother = data.Type() == EnemyType::MotherDragon;
    const int brood = mother ? MotherDragonBabyMaker::BroodSize(data.WaveCountValue()) : 0;
    // Each line gets room for the wave plus the whole brood: 12 dragons and a brood of 5 would
    // reserve 17. For any other wave the brood is 0.
    data.GenerateWaveEnemyDic(_groud_enemy_dic, static_cast<std::size_t>(data.Count() + brood));
    babyMaker.Reserve(static_cast<std::size_t>(brood));
    AudioPlayer::PlayNightBgm(!mother);
}

// --- the frame ---------------------------------------------------------------------------------

void WaveController::Update() {
    const float dt = time().deltaTime();
    // The copy is taken before the shooters act, which is what keeps this frame's new shots out of
    // checProjectiles below.
    projectile_frame_.assign(projectile_lst.begin(), projectile_lst.end());
    if (INightDriver* gm = INightDriver::Get()) {
        if (gm->CurrentState() == GameState::wave) {
            // The shooters aim first, at the places the dragons reached in the previous frame. The
            // completion check comes last, so it sees the lines after this frame's strikes, deaths
            // and landings.
            checkCastleTowers();
            checkCatapults();
            checkCannons();
            checkTowers();
            checkEnemyFly(dt);
            checkBabyMaker(dt);
            checkWaveComplete();
        }
    }
    // Outside the state test on purpose: shots still in flight when the wave ends go on flying
    // until they hit or give up.
    checProjectiles(dt);
}

// The dragons' show, counted on the frames of the night's fall (day_to_night): on the first of
// them a mother alone on her line breathes fire (once, by a flag rather than by a zero clock, so
// paused frames do not breathe it again), and once the show's time has passed the wave begins.
platform::Routine WaveController::NightShow() {
    bool fired = false;
    float spend = 0.0f;
    for (;;) {
        co_await platform::NextFrame{};
        INightDriver* gm = INightDriver::Get();
        // Frames in any other state neither start the fire nor add to the show's time; the routine
        // just waits for the next one.
        if (!gm || gm->CurrentState() != GameState::day_to_night) continue;
        if (!fired) {
            fired = true;
            breatheFire();
        }
        spend += time().deltaTime();
        // The isInit test keeps the wave from starting without its dragons. Returning right after
        // the switch means the state is set once per show.
        if (spend > kShowSeconds && isInit) {
            gm->SetState(GameState::wave);
            co_return;
        }
    }
}

void WaveController::breatheFire() {
    for (int i = 0; i < _groud_enemy_dic.LineCount(); ++i) {
        // Find is dereferenced unchecked because the column comes from LineAt, so it is a line of
        // this map.
        const EnemyLineMap::List& list = *_groud_enemy_dic.Find(_groud_enemy_dic.LineAt(i));
        if (list.size() == 1 && list.front().Item->Type() == EnemyType::MotherDragon) list.front().Item->Fire();
    }
}

// --- the shooters' turns -----------------------------------------------------------------------

void WaveController::checkCastleTowers() {
    const float t = TileSize();
    for (const auto& point : _castle_tower_lst) {
        CastleShooter* shooter = point.Item;
        // A shooter in mid-cycle is skipped, since only the idle phase may take a new target. The
        // projectile is requested only once a target is found, so a shooter with nothing in reach
        // takes none from the pool.
        if (shooter->State() != ShootState::Init) continue;
        const platform::Vec2 check = TilePositionCalculator::ConverRangeToPosition(point.Range, t);
        if (EnemyBase* target = getCastleTowerClosestEnemy(point.Range, check))
            shooter->StartShoot(target, requestProjectile(shooter->ProjectileTemplate()));
    }
}

void WaveController::checkCatapults() {
    const float t = TileSize();
    // Rows count downwards while world y grows upwards, so the larger row number, 10, gives the
    // lower bound and row -1 the upper one.
    const float min_y = TilePositionCalculator::GetWorldY(static_cast<float>(kStoneLowRow), t);
    const float max_y = TilePositionCalculator::GetWorldY(static_cast<float>(kStoneHighRow), t);
    for (const auto& point : _catapult_lst) {
        CatapultShooter* shooter = point.Item;
        if (shooter->State() != ShootState::Init) continue;
        const int column = point.Range.X;
        EnemyBase* target = getCatapultClosestEnemy(column, shooter->Position());
        if (!target) continue;
        // Set before StartShoot, because the launch happens inside that call. The search captures
        // this controller, so it may only be run while the controller lives.
        shooter->SetFinidEnemyFunc(column, min_y, max_y,
                                   [this](int x, platform::Vec2 from) { return getCatapultClosestEnemy(x, from); });
        shooter->StartShoot(target, requestProjectile(shooter->ProjectileTemplate()));
    }
}

void WaveController::checkCannons() {
    const float t = TileSize();
    for (const auto& point : _cannon_lst) {
        CannonShooter* shooter = point.Item;
        if (shooter->State() != ShootState::Init) continue;
        // The search starts from the neighbouring cell on the side the cannon faces: in column 3
        // with a ShootDir of 1 it starts from column 4, same row.
        const TileRange faced(point.Range.X + shooter->ShootDir(), point.Range.Y);
        const platform::Vec2 check = TilePositionCalculator::ConverRangeToPosition(faced, t);
        if (EnemyBase* target = getCannonClosestEnemy(faced, check))
            shooter->StartShoot(target, requestProjectile(shooter->ProjectileTemplate()));
    }
}

void WaveController::checkTowers() {
    const float t = TileSize();
    for (const auto& point : _tower_lst) {
        TowerShooter* shooter = point.Item;
        if (shooter->State() != ShootState::Init) continue;
        const platform::Vec2 check = TilePositionCalculator::ConverRangeToPosition(point.Range, t);
        if (EnemyBase* target = getTowerClosestEnemy(point.Range, check))
            shooter->StartShoot(target, requestProjectile(shooter->ProjectileTemplate()));
    }
}

EnemyBase* WaveController::getCastleTowerClosestEnemy(TileRange cell, platform::Vec2 check_pos) const {
    return _groud_enemy_dic.RingClosest(cell, check_pos, kCastleTowerRings);
}

EnemyBase* WaveController::getTowerClosestEnemy(TileRange cell, platform::Vec2 check_pos) const {
    return _groud_enemy_dic.RingClosest(cell, check_pos, kTowerRings);
}

EnemyBase* WaveController::getCannonClosestEnemy(TileRange cell, platform::Vec2 check_pos) const {
    return _groud_enemy_dic.CannonClosest(cell, check_pos);
}

// Serves both the catapult's first aim and the search handed to it in checkCatapults, so both pick
// by the same rule.
EnemyBase* WaveController::getCatapultClosestEnemy(int x_number, platform::Vec2 check_pos) const {
    return _groud_enemy_dic.CatapultClosest(x_number, check_pos);
}

// --- projectiles -------------------------------------------------------------------------------

ProjectileBase* WaveController::requestProjectile(const platform::ObjectTemplate* projectile_template) {
    INightDriver* gm = INightDriver::Get();
    ProjectileBase* item = gm ? gm->RequestProjectile(projectile_template) : nullptr;
    if (!item) return nullptr;
    // The way back must be set before the shooter gets the projectile: a launch without a target
    // recycles it at once, and without an action it would destroy itself instead of returning to
    // the pool.
    setProjectileReturn(projectile_template, item);
    projectile_lst.push_back(item);
    return item;
}

void WaveController::setProjectileReturn(const platform::ObjectTemplate* projectile_template, ProjectileBase* item) {
    // The capture is three pointers, 24 bytes on a 64-bit platform, within the 48 that Action
    // holds in place. The template is kept because the pool has one idle queue per template and
    // the projectile must return to its own.
    item->SetRecycleAction([this, projectile_template, item] {
        const auto it = std::find(projectile_lst.begin(), projectile_lst.end(), item);
        // This changes projectile_lst in the middle of a hit, so code that may recycle projectiles
        // has to loop over a copy, as checProjectiles and Recycle do.
        if (it != projectile_lst.end()) projectile_lst.erase(it);
        if (INightDriver* gm = INightDriver::Get()) gm->ReturnProjectile(projectile_template, item);
    });
}

// Only what was in flight when the frame began moves: a shot launched this frame starts next
// frame. A projectile given back meanwhile (the night closed) is out of flight and skips its turn.
void WaveController::checProjectiles(float dt) {
    for (ProjectileBase* p : projectile_frame_) p->CheckUpdate(dt);
    projectile_frame_.clear();
}

// --- the dragons -------------------------------------------------------------------------------

void WaveController::checkEnemyFly(float dt) {
    for (int i = 0; i < _groud_enemy_dic.LineCount(); ++i) {
        EnemyLineMap::List& list = *_groud_enemy_dic.Find(_groud_enemy_dic.LineAt(i));
        bool removed = false;
        for (std::size_t k = list.size(); k-- > 0;) {
            if (!advanceEnemy(list[k], dt)) {
                // Spent entries are only marked here and erased together after the loop, so
                // indices stay valid while the line is walked and the remaining dragons keep their
                // order.
                list[k].Item = nullptr;
                removed = true;
            }
        }
        if (removed) std::erase_if(list, [](const EnemyEntry& e) { return e.Item == nullptr; });
    }
}

// One dragon's frame; false means it has left the night and its entry must go. Projectiles move
// after the dragons, so one killed by a hit in this frame is found dead here on the next wave
// frame.
bool WaveController::advanceEnemy(EnemyEntry& entry, float dt) {
    EnemyBase* enemy = entry.Item;
    const bool mother = enemy->Type() == EnemyType::MotherDragon;
    if (enemy->IsDead()) {
        if (mother) generateBabyMaker(entry.Range.X, enemy->Position());
        // The return to the pool is handed to PlayDie as its callback instead of being made here,
        // as the dragon is still needed for its death. Its entry leaves the line now, so it is no
        // longer a target or a reason to keep the night open.
        enemy->PlayDie([enemy] { ReturnToPool(enemy); });
        AudioPlayer::PlayDragonDie();
        AudioPlayer::PlayVibrate(kDieVibration);
        return false;
    }
    const float t = TileSize();
    // The ice is looked up in the cell the dragon was in before this step; Range is refreshed
    // right after the move for the next lookup.
    enemy->MoveUpdate(dt, freezeRateAt(entry.Range, enemy->Position().y));
    const platform::Vec2 position = enemy->Position();
    entry.Range = TilePositionCalculator::ConverPositionToRange(position, t);
    // Reaching the limit exactly counts as a strike: with a YRange of 5, a dragon at 4.99 flies on
    // and one at 5.0 hits.
    if (position.y < enemy->YRange()) return true;
    // At the castle wall: the dragon is spent at once and the castle loses a health point.
    if (mother) generateBabyMaker(entry.Range.X, position);
    // The brood is made before the mother goes back to the pool. The driver's HitCastle comes
    // after the return, which works because position and Range are local values rather than reads
    // from the dragon.
    enemy->HitCastle();
    ReturnToPool(enemy);
    if (INightDriver* gm = INightDriver::Get()) gm->HitCastle(entry.Range.X, position);
    AudioPlayer::PlayDragonHit();
    AudioPlayer::PlayVibrate(kHitVibration);
    return false;
}

FreezeWall* WaveController::getFreezeWall(TileRange cell) const {
    // Dragons also fly over cells outside the board. Unchecked, cell (1, -1) would give slot R - 1
    // with R rows, the last row of column 0, and so a wall from the wrong place.
    if (cell.X < 0 || cell.X >= VESK::kBoardColumns || cell.Y < 0 || cell.Y >= VESK::kBoardRows) return nullptr;
    return _freeze_wall_dic[static_cast<std::size_t>(cell.X * VESK::kBoardRows + cell.Y)];
}

// d runs from -0.5 where a dragon enters the cell from below to +0.5 where it leaves at the top.
float WaveController::freezeRateAt(TileRange cell, float y) const {
    const FreezeWall* wall = getFreezeWall(cell);
    if (!wall) return 0.0f;
    // Rows grow downwards, so being lower in the cell gives a negative d: in row 4 at a unit y of
    // 4.25, d is -0.25.
    const float d = static_cast<float>(cell.Y) - TilePositionCalculator::GetUnitY(y, TileSize());
    return wall->IsFreezeRange(d) ? wall->FreezeRate() : 0.0f;
}

// --- the brood ---------------------------------------------------------------------------------

// A brood replaces any earlier one; babies of an earlier one still hatching go back to the pool
// rather than hang in the air for the rest of the run.
void WaveController::generateBabyMaker(int mother_x, platform::Vec2 mother_pos) {
    returnBrood();
    // Babies step towards this column until they meet ground, so it should be a line. Her column
    // comes from her position and may not be one: if 4 is no line and LineAt(0) is 3, the brood
    // gets 3. With no lines at all her own column is kept.
    const int line = _groud_enemy_dic.IsLine(mother_x) || _groud_enemy_dic.LineCount() == 0
                         ? mother_x
                         : _groud_enemy_dic.LineAt(0);
    // The wave number is raised to at least 1, so 0 is treated as wave 1.
    babyMaker.Init(std::max(1, _wave_count), TileSize(), mother_pos, line);
    MotherDragonBabyMaker::RequestEnemyFunc request = [](EnemyType type) { return RequestFromPool(type); };
    babyMaker.GenerateEnemyBabies(_groud_enemy_dic, request);
    // Set only when there are babies to wait for; while it is set, checkWaveComplete keeps the
    // night open.
    has_baby_maker = !babyMaker.IsFinished();
}

void WaveController::returnBrood() {
    // Harmless to call with no brood hatching. Clearing the movers drops their pointers to dragons
    // that the pool now owns again.
    if (!has_baby_maker) return;
    for (EnemyBabyMover& mover : babyMaker.Movers()) ReturnToPool(mover.enemy);
    babyMaker.Movers().clear();
    has_baby_maker = false;
}

void WaveController::checkBabyMaker(float dt) {
    if (!has_baby_maker) return;
    const float t = TileSize();
    std::vector<EnemyBabyMover>& movers = babyMaker.Movers();
    // Walks backwards because landBaby erases its mover: with five movers, landing index 3 shifts
    // 4 into its place, already handled, and the loop goes on at 2. After landBaby the mover
    // reference is no longer valid.
    for (std::size_t k = movers.size(); k-- > 0;) {
        EnemyBabyMover& mover = movers[k];
        mover.Update(dt, freezeRateAt(mover.Range, mover.enemy->Position().y));
        mover.Range = TilePositionCalculator::ConverPositionToRange(mover.enemy->Position(), t);
        if (mover.IsFinished()) landBaby(k);
    }
    if (movers.empty()) has_baby_maker = false;
}

// The baby becomes an ordinary dragon of its line, at full health, keeping its ice look.
void WaveController::landBaby(std::size_t index) {
    std::vector<EnemyBabyMover>& movers = babyMaker.Movers();
    EnemyBabyMover& mover = movers[index];
    EnemyBase* baby = mover.enemy;
    TileRange cell = mover.Range;
    // The baby may finish over a column without a line; its entry then takes the column it was
    // assigned to.
    if (!_groud_enemy_dic.IsLine(cell.X)) cell.X = mover.x_number;
    // Position and ice look are read from the baby before Init runs, so it starts its ordinary
    // flight where the hatching one ended.
    baby->Init(mover.x_range, mover.y_range, mover.up_speed, baby->Position(), baby->IsFreeze());
    if (EnemyLineMap::List* list = _groud_enemy_dic.Find(mover.x_number)) {
        list->emplace_back(cell, baby);
    } else {
        // With no line to join, the baby goes back to the pool instead of being left in the air
        // with nothing to move it.
        platform::Log::Warning("baby landed on column " + std::to_string(mover.x_number) + ", which is not a line");
        ReturnToPool(baby);
    }
    // Comes last, because mover refers into this vector and its fields are read above.
    movers.erase(movers.begin() + static_cast<std::ptrdiff_t>(index));
}

// --- the end of the night ----------------------------------------------------------------------

void WaveController::checkWaveComplete() {
    // EndWave clears isInit, so a night ends once even if the state stays at wave for further
    // frames.
    if (!isInit) return;
    const INightDriver* gm = INightDriver::Get();
    // Losing the last health point ends the night at once, with dragons still in their lines. A
    // missing driver is treated the same way.
    if (!gm || !gm->HasHp()) {
        EndWave();
        return;
    }
    // Hatching babies are in no line until they land, so empty lines alone do not mean the night
    // is over.
    if (_groud_enemy_dic.AllEmpty() && !has_baby_maker) EndWave();
}

void WaveController::EndWave() {
    isInit = false;
    if (INightDriver* gm = INightDriver::Get()) {
        StopRoutine(reset_routine_);
        // The routine is started before EndWaveCycle is called, so it exists by the time it can be
        // woken. The callback copies the handle and does not capture this, so it does not depend
        // on the controller's lifetime.
        reset_routine_ = StartRoutine(ResetWhenDayComes());
        const platform::RoutineHandle reset = reset_routine_;
        gm->EndWaveCycle([reset] { reset.Wake(); });
    }
    AudioPlayer::StopNightBgm();
}

// The shooters' reset, woken by the run driver's night-to-day routine at the moment it hands the
// day back. The routine is this controller's own: if the controller goes first, the wake finds
// nothing to resume.
platform::Routine WaveController::ResetWhenDayComes() {
    co_await platform::WaitWoken{};
    resetTileItems();
}

// Works on the shooters registered at nightfall. Those on the ground also have their tile item
// initialised again, after the shooter is idle; castle towers are only reset.
void WaveController::resetTileItems() {
    for (const auto& point : _castle_tower_lst) point.Item->ResetStatus();
    const auto reset = [](ShooterBase* shooter) {
        shooter->ResetStatus();
        if (auto* item = shooter->object().GetComponent<VESK::TileGroundItem>()) item->Init();
    };
    for (const auto& point : _catapult_lst) reset(point.Item);
    for (const auto& point : _cannon_lst) reset(point.Item);
    for (const auto& point : _tower_lst) reset(point.Item);
}

// Gives back everything the night still holds. Dragons are returned before the lines are cleared,
// since the lines are what refers to them.
void WaveController::Recycle() {
    for (int i = 0; i < _groud_enemy_dic.LineCount(); ++i)
        for (const EnemyEntry& entry : *_groud_enemy_dic.Find(_groud_enemy_dic.LineAt(i))) ReturnToPool(entry.Item);
    _groud_enemy_dic.Clear();
    returnBrood();
    // Each Recycle removes its projectile from projectile_lst, so the loop runs over a copy.
    // Recycling directly skips ShootedEnemy, so no damage, push or hit effect follows.
    recycle_scratch_.assign(projectile_lst.begin(), projectile_lst.end());
    for (ProjectileBase* p : recycle_scratch_) p->Recycle();
    recycle_scratch_.clear();
}

}  // namespace nightwall
