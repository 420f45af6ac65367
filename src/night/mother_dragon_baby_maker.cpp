// The brood's size, scatter and landing lines.
#include "night/mother_dragon_baby_maker.h"

#include <cmath>

#include "board/tile_position_calculator.h"
#include "night/castle_repair_controller.h"
#include "night/enemy_base.h"
#include "night/enemy_line_map.h"
#include "night/enemy_wave_data.h"
#include "platform/global_random.h"
#include "platform/log.h"

namespace nightwall {

// Builds the brood a mother dragon leaves behind. Init derives its size, longest flight and
// scatter speed from the wave and empties the mover list; GenerateEnemyBabies then makes one mover
// per baby the pool can give, with a random flight and a line to land on. The line map is only
// read here, so the babies exist in the mover list and not yet in any line's list.
int MotherDragonBabyMaker::BroodSize(int w) { return static_cast<int>(std::ceil(0.7f * static_cast<float>(w) + 3.0f)); }

void MotherDragonBabyMaker::Init(int wave_count_, float tile_size_, platform::Vec2 spawn_pos_, int mother_x_) {
    wave_count = wave_count_;
    tile_size = tile_size_;
    create_count = BroodSize(wave_count);
    spawn_time = 0.01f * static_cast<float>(wave_count) + 0.333f;
    // For wave 20 the normal factor is 1.26 * 0.875 = 1.1025, so babies scatter at up to about
    // 1.65, with flights of 0.1 to 0.533 seconds.
    fly_speed = 1.5f * EnemyWaveData::GetNormalUnitSpeed(wave_count);
    spawn_pos = spawn_pos_;
    mother_x = mother_x_;
    mover_lst.clear();
}

void MotherDragonBabyMaker::GenerateEnemyBabies(const EnemyLineMap& lines, RequestEnemyFunc& request) {
    mover_lst.reserve(static_cast<std::size_t>(create_count));
    const VESK::TileRange mother_cell = TilePositionCalculator::ConverPositionToRange(spawn_pos, tile_size);
    for (int i = 0; i < create_count; ++i) MakeOne(mother_cell, lines, request);
}

platform::Vec2 MotherDragonBabyMaker::RandomInsideUnitCircle() {
    const float angle = platform::GlobalRandom::Range(0.0f, 2.0f * platform::math::kPi);
    // The square root spreads the points evenly over the area: half the radius covers a quarter of
    // the circle, and a draw of 0.25 gives 0.5.
    const float radius = std::sqrt(platform::GlobalRandom::Value());
    return {radius * std::cos(angle), radius * std::sin(angle)};
}

int MotherDragonBabyMaker::LandingLine(int u, const EnemyLineMap& lines) const {
    while (!lines.IsLine(u) && u != mother_x) u += mother_x > u ? 1 : -1;
    return u;
}

void MotherDragonBabyMaker::MakeOne(VESK::TileRange mother_cell, const EnemyLineMap& lines, RequestEnemyFunc& request) {
    const platform::Vec2 dir = RandomInsideUnitCircle();
    const float duration = platform::GlobalRandom::Range(min_span_time, spawn_time);
    const platform::Vec2 spawn_speed = dir * fly_speed;
    const VESK::TileRange landing =
        TilePositionCalculator::ConverPositionToRange(spawn_pos + spawn_speed * duration, tile_size);
    const int u = LandingLine(landing.X, lines);
    const float x = TilePositionCalculator::ConverRangeToPosition(u, landing.Y, tile_size).x;
    EnemyBase* baby = request ? request(EnemyType::Normal) : nullptr;
    if (!baby) {
        platform::Log::Error("no baby dragon in the pool");
        // A short pool leaves fewer movers than create_count; the rest of the brood is still
        // tried.
        return;
    }
    EnemyBabyMover& mover = mover_lst.emplace_back();
    mover.enemy = baby;
    mover.duration = duration;
    mover.up_speed = EnemyWaveData::GetNormalUnitSpeed(wave_count);
    mover.spawn_speed = spawn_speed;
    mover.x_range = {x + EnemyWaveData::unit_range_x.first * tile_size, x + EnemyWaveData::unit_range_x.second * tile_size};
    mover.y_range = CastleRepairController::GetRandomEnemyHitY(tile_size);
    mover.x_number = u;
    mover.spend = 0.0f;
    mover.back_spawn = false;
    // The mover starts in the mother's cell; the column it will land in is kept apart in x_number.
    mover.Range = mother_cell;
    baby->Init(mover.x_range, mover.y_range, mover.up_speed, spawn_pos, kBabyHp);
}

}  // namespace nightwall
