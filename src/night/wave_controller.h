// The night driver: at nightfall it collects the shooters standing on the board and places the
// night's dragons below it; each frame of the night it lets every idle shooter pick a target and
// fire (castle towers, catapults, cannons, towers, in that order), flies the dragons up their
// lines with the ice walls' slowing, turns dragons that reach the wall into castle hits, turns a
// fallen mother into her brood, and ends the night when no dragon is left or the castle has no
// health. Projectiles in flight advance in every state.
// Rule: the only phase it ever sets is `wave`, 1.2 s after the dragons were placed; a night frame
// allocates nothing once the lists have grown to the night's size.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "board/tile_range.h"
#include "data/saved_run_rules.h"
#include "night/enemy_line_map.h"
#include "night/enemy_type.h"
#include "night/mother_dragon_baby_maker.h"
#include "night/wave_point.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
struct ObjectTemplate;
}

namespace nightwall {

namespace VESK {
class TilePoint;
}

class CannonShooter;
class CastleShooter;
class CatapultShooter;
class EnemyBase;
class FreezeWall;
class ProjectileBase;
class TowerShooter;

class WaveController : public platform::Component {
public:
    /// Seconds the placed dragons hang still before they start to fly.
    static constexpr float kShowSeconds = 1.2f;

    WaveController();
    ~WaveController() override;

    /// Stores the night's wave number, the board's ground and castle cells and the lines.
    void Init(int wave_count, const std::vector<VESK::TilePoint*>& ground_points,
              const std::vector<VESK::TilePoint*>& castle_points, const std::vector<int>& ground_index_lst);
    int WaveCount() const { return _wave_count; }
    /// Waves 10, 20, 30, 40 and 50 bring a mother dragon; none above 50.
    static bool IsMotherDragonWave(int wave_count);

    /// Nightfall begins: the shooters on the board are collected.
    void StartWaveAnimInit();
    /// The night has fallen: the dragons are placed and the 1.2 s show begins.
    void StartWaveAnimFinish();
    /// Both at once (a night without the transition).
    void StartWave();
    /// The next night; the count stops at the saved run's cap, so a run is never saved with a
    /// wave its reader would refuse (the nights past it are as hard as the last).
    void NextWave() {
        if (_wave_count < SavedRunRules::MaxWaveCount) ++_wave_count;
    }
    /// Every dragon, hatching baby and projectile goes back to its pool.
    void Recycle();
    void EndWaveAnimInit() { isInit = false; }
    void EndWaveAnimFinish() { resetTileItems(); }
    /// Closes the night through the run driver (which hands back the shooters' reset).
    void EndWave();

    // The shooters' target rules; each answers one dragon or none.
    /// Castle towers: the 5 x 5 square around `cell`, nearest ring first, skipping dragons
    /// already marked dead.
    EnemyBase* getCastleTowerClosestEnemy(VESK::TileRange cell, platform::Vec2 check_pos) const;
    /// Towers: the 3 x 3 square around `cell`, skipping dragons already marked dead.
    EnemyBase* getTowerClosestEnemy(VESK::TileRange cell, platform::Vec2 check_pos) const;
    /// Cannons: row `cell.Y`, searching the lines outwards from column `cell.X`.
    EnemyBase* getCannonClosestEnemy(VESK::TileRange cell, platform::Vec2 check_pos) const;
    /// Catapults and their stones: the dragon of line `x_number` vertically nearest, when on the
    /// board.
    EnemyBase* getCatapultClosestEnemy(int x_number, platform::Vec2 check_pos) const;

    // Read views (tests and the headless driver).
    /// The dragons are placed and the night is running.
    bool IsInit() const { return isInit; }
    /// Living dragons over the lines, hatching babies included.
    int EnemyCount() const { return _groud_enemy_dic.EnemyCount() + HatchingCount(); }
    /// Babies still in their hatching flight.
    int HatchingCount() const { return has_baby_maker ? static_cast<int>(babyMaker.Movers().size()) : 0; }
    /// Projectiles in flight.
    int ProjectileCount() const { return static_cast<int>(projectile_lst.size()); }
    const EnemyLineMap& EnemyLines() const { return _groud_enemy_dic; }
    const std::vector<ProjectileBase*>& Projectiles() const { return projectile_lst; }
    /// The brood in the air, or none.
    const MotherDragonBabyMaker* BabyMaker() const { return has_baby_maker ? &babyMaker : nullptr; }
    int CastleTowerCount() const { return static_cast<int>(_castle_tower_lst.size()); }
    int CatapultCount() const { return static_cast<int>(_catapult_lst.size()); }
    int CannonCount() const { return static_cast<int>(_cannon_lst.size()); }
    int TowerCount() const { return static_cast<int>(_tower_lst.size()); }
    int FreezeWallCount() const;

protected:
    void Update() override;

private:
    using EnemyEntry = EnemyLineMap::Entry;
    static constexpr int kCellSlots = VESK::kBoardColumns * VESK::kBoardRows;

    void InitTileItems();
    void InitEnemys();
    void registerGroundItem(VESK::TilePoint* point);

    platform::Routine NightShow();
    void breatheFire();
    void checkCastleTowers();
    void checkCatapults();
    void checkCannons();
    void checkTowers();
    void checkEnemyFly(float dt);
    /// One dragon's frame; false when it leaves its line (dead or at the wall).
    bool advanceEnemy(EnemyEntry& entry, float dt);
    void checkBabyMaker(float dt);
    void landBaby(std::size_t index);
    void checkWaveComplete();
    void checProjectiles(float dt);

    ProjectileBase* requestProjectile(const platform::ObjectTemplate* projectile_template);
    void setProjectileReturn(const platform::ObjectTemplate* projectile_template, ProjectileBase* item);
    void generateBabyMaker(int mother_x, platform::Vec2 mother_pos);
    void returnBrood();
    FreezeWall* getFreezeWall(VESK::TileRange cell) const;
    /// The share of speed the ice wall under `cell` takes from a dragon at world height `y`.
    float freezeRateAt(VESK::TileRange cell, float y) const;
    void resetTileItems();
    platform::Routine ResetWhenDayComes();
    float TileSize() const;

    std::vector<VESK::TilePoint*> _ground_point_lst;
    std::vector<VESK::TilePoint*> _castle_point_lst;
    std::vector<int> _ground_index_lst;
    int _wave_count = 0;
    std::vector<WavePoint<CastleShooter>> _castle_tower_lst;
    std::vector<WavePoint<CatapultShooter>> _catapult_lst;
    std::vector<WavePoint<CannonShooter>> _cannon_lst;
    std::vector<WavePoint<TowerShooter>> _tower_lst;
    // The ice walls by cell (column * rows + row): one lookup per dragon per frame.
    std::array<FreezeWall*, kCellSlots> _freeze_wall_dic{};
    EnemyLineMap _groud_enemy_dic;
    MotherDragonBabyMaker babyMaker;
    bool has_baby_maker = false;
    std::vector<ProjectileBase*> projectile_lst;
    // The projectiles in flight when the frame began.
    std::vector<ProjectileBase*> projectile_frame_;
    // The copy Recycle walks (each projectile leaves projectile_lst as it goes back).
    std::vector<ProjectileBase*> recycle_scratch_;
    bool isInit = false;
    // The dragons' show while the night falls, until the wave state.
    platform::RoutineHandle show_routine_;
    // Waits for the run driver's night-to-day routine to hand the day back.
    platform::RoutineHandle reset_routine_;
};

}  // namespace nightwall
