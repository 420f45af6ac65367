// The brood of a mother dragon that was killed or struck the castle: small ordinary dragons that
// scatter from where she fell, hatch in the air and then fly up the lines like any dragon.
// Rule: every baby lands on a line: a scatter that ends over a column without ground steps back
// towards the mother's line until it meets one. The brood's speeds carry no tile factor.
#pragma once

#include <cstddef>
#include <vector>

#include "board/tile_range.h"
#include "night/enemy_baby_mover.h"
#include "night/enemy_type.h"
#include "platform/inplace_function.h"
#include "platform/vec2.h"

namespace nightwall {

class EnemyBase;
class EnemyLineMap;

class MotherDragonBabyMaker {
public:
    using RequestEnemyFunc = platform::InplaceFunction<EnemyBase*(EnemyType), 16>;

    /// Shortest hatching flight, seconds.
    static constexpr float min_span_time = 0.1f;
    /// Health of every baby.
    static constexpr int kBabyHp = 6;

    /// The number of babies a mother of wave `w` leaves.
    static int BroodSize(int w);

    /// A new brood of wave `wave_count` at `spawn_pos`, her line `mother_x`. Forgets the last one
    /// (the caller has dealt with its babies) but keeps the room for the movers.
    void Init(int wave_count, float tile_size, platform::Vec2 spawn_pos, int mother_x);
    /// Takes the babies from the pool and starts their hatching flights.
    void GenerateEnemyBabies(const EnemyLineMap& lines, RequestEnemyFunc& request_enemy_func);
    /// Room for `n` movers, so that a brood never grows its list during a night.
    void Reserve(std::size_t n) { mover_lst.reserve(n); }
    /// No baby is hatching any more.
    bool IsFinished() const { return mover_lst.empty(); }

    std::vector<EnemyBabyMover>& Movers() { return mover_lst; }
    const std::vector<EnemyBabyMover>& Movers() const { return mover_lst; }
    int CreateCount() const { return create_count; }
    float SpawnTime() const { return spawn_time; }
    float FlySpeed() const { return fly_speed; }
    int MotherX() const { return mother_x; }
    platform::Vec2 SpawnPos() const { return spawn_pos; }

private:
    /// A uniform random point inside the unit circle.
    static platform::Vec2 RandomInsideUnitCircle();
    /// The first line met stepping from column `u` towards the mother's line.
    int LandingLine(int u, const EnemyLineMap& lines) const;
    void MakeOne(VESK::TileRange mother_cell, const EnemyLineMap& lines, RequestEnemyFunc& request);

    int wave_count = 0;
    int create_count = 0;
    float spawn_time = 0.0f;
    float tile_size = 1.0f;
    platform::Vec2 spawn_pos{};
    float fly_speed = 0.0f;
    int mother_x = 0;
    std::vector<EnemyBabyMover> mover_lst;
};

}  // namespace nightwall
