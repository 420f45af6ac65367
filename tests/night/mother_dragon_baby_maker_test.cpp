// A fallen mother's brood: its size by wave, where each baby lands (always on a line, stepping
// towards the mother's line from a column without ground), and the hatching flight with its one
// bounce back, its fading upward drift and the ice's slowing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "board/tile_position_calculator.h"
#include "night/enemy_baby_mover.h"
#include "night/enemy_wave_data.h"
#include "night/mother_dragon_baby_maker.h"
#include "night/night_line_fixture.h"
#include "platform/global_random.h"

namespace nightwall::brood_test {
namespace {

using Maker = ::nightwall::MotherDragonBabyMaker;
using VESK::TileRange;

class MotherDragonBabyMaker : public testing::NightLineFixture {
protected:
    Maker::RequestEnemyFunc request = [this](EnemyType) { return NewEnemy(); };

    EnemyBabyMover Mover(platform::Vec2 speed, float duration = 1.0f) {
        EnemyBabyMover m;
        m.enemy = NewEnemy();
        m.enemy->Init({-0.49f, 0.49f}, 5.0f, 1.0f, {0.0f, 0.0f}, 6);
        m.duration = duration;
        m.up_speed = 1.0f;
        m.spawn_speed = speed;
        m.x_range = {-0.49f, 0.49f};
        return m;
    }
};

TEST_F(MotherDragonBabyMaker, BroodGrowsWithTheWave) {
    const int sizes[] = {10, 17, 24, 31, 38};
    for (int i = 0; i < 5; ++i) {
        const int w = 10 * (i + 1);
        EXPECT_EQ(Maker::BroodSize(w), sizes[i]) << "wave " << w;
        Maker maker;
        maker.Init(w, 1.0f, {}, 1);
        EXPECT_EQ(maker.CreateCount(), sizes[i]);
        EXPECT_FLOAT_EQ(maker.SpawnTime(), 0.01f * static_cast<float>(w) + 0.333f);
        EXPECT_FLOAT_EQ(maker.FlySpeed(), 1.5f * EnemyWaveData::GetNormalUnitSpeed(w));
    }
}

struct LandingCase {
    const char* name;
    std::vector<int> lines;
    int mother_x;
    float spawn_x;  // world x, tile size 1 (column c spans c - 4 to c - 3)
};

// Where the scatter ends over a column without ground, the baby takes the first line met stepping
// from that column towards the mother's line.
TEST_F(MotherDragonBabyMaker, EveryBabyLandsOnALine) {
    const LandingCase cases[] = {
        {"gap between lines, mother right", {1, 5}, 5, -0.5f},
        {"gap between lines, mother left", {1, 5}, 1, -0.5f},
        {"water left of the first line", {1, 2, 3, 4, 5, 6}, 1, -3.0f},
        {"water right of the last line", {1, 2, 3, 4, 5, 6}, 6, 3.0f},
        {"between two lines, both lines", {1, 2, 3, 4, 5, 6}, 3, -2.0f},
    };
    platform::GlobalRandom::Seed(11);
    for (const LandingCase& c : cases) {
        SetLines(c.lines);
        Maker maker;
        const platform::Vec2 spawn{c.spawn_x, 2.0f};
        maker.Init(30, 1.0f, spawn, c.mother_x);
        maker.GenerateEnemyBabies(map, request);
        ASSERT_EQ(maker.Movers().size(), 24u) << c.name;
        for (const EnemyBabyMover& m : maker.Movers()) {
            const TileRange landing =
                TilePositionCalculator::ConverPositionToRange(spawn + m.spawn_speed * m.duration, 1.0f);
            int expected = landing.X;
            while (!map.IsLine(expected) && expected != c.mother_x) expected += c.mother_x > expected ? 1 : -1;
            EXPECT_EQ(m.x_number, expected) << c.name;
            EXPECT_TRUE(map.IsLine(m.x_number)) << c.name;
            const float centre = static_cast<float>(m.x_number) - 3.5f;
            EXPECT_NEAR(m.x_range.first, centre - 0.49f, 1e-5f);
            EXPECT_NEAR(m.x_range.second, centre + 0.49f, 1e-5f);
            EXPECT_GE(m.duration, Maker::min_span_time);
            EXPECT_LE(m.duration, maker.SpawnTime());
            EXPECT_LE(m.spawn_speed.Length(), maker.FlySpeed() + 1e-5f);
            EXPECT_EQ(m.Range, TilePositionCalculator::ConverPositionToRange(spawn, 1.0f));
            EXPECT_EQ(m.enemy->Position(), spawn);
            EXPECT_EQ(m.enemy->Hp(), 6);
            EXPECT_FLOAT_EQ(m.enemy->Speed(), EnemyWaveData::GetNormalUnitSpeed(30));
        }
    }
}

TEST_F(MotherDragonBabyMaker, GapCasesAllGoToTheMothersSide) {
    platform::GlobalRandom::Seed(5);
    SetLines({1, 5});
    for (int mother : {1, 5}) {
        Maker maker;
        maker.Init(10, 1.0f, {-0.5f, 0.0f}, mother);  // over column 3, the scatter stays within 2..4
        maker.GenerateEnemyBabies(map, request);
        for (const EnemyBabyMover& m : maker.Movers()) EXPECT_EQ(m.x_number, mother);
    }
}

TEST_F(MotherDragonBabyMaker, DriftFadesAndTheFlightStopsAtItsEnd) {
    EnemyBabyMover m = Mover({0.0f, 0.0f});
    m.Update(0.25f, 0.0f);
    EXPECT_NEAR(m.enemy->Position().y, 0.75f * 0.25f, 1e-6f);  // (1 - 0.25 / 1) * up_speed * dt
    m.Update(0.25f, 0.0f);
    EXPECT_NEAR(m.enemy->Position().y, 0.75f * 0.25f + 0.5f * 0.25f, 1e-6f);
    m.Update(0.5f, 0.0f);
    EXPECT_TRUE(m.IsFinished());
    const platform::Vec2 landed = m.enemy->Position();
    m.Update(0.25f, 0.0f);
    EXPECT_EQ(m.enemy->Position(), landed);
}

TEST_F(MotherDragonBabyMaker, IceSlowsTheWholeHatchingFlight) {
    EnemyBabyMover free_flight = Mover({0.4f, 0.2f});
    EnemyBabyMover icy = Mover({0.4f, 0.2f});
    free_flight.Update(0.1f, 0.0f);
    icy.Update(0.1f, 0.5f);
    EXPECT_NEAR(icy.enemy->Position().x, 0.5f * free_flight.enemy->Position().x, 1e-6f);
    EXPECT_NEAR(icy.enemy->Position().y, 0.5f * free_flight.enemy->Position().y, 1e-6f);
    EXPECT_TRUE(icy.enemy->IsFreeze());
    EXPECT_FALSE(free_flight.enemy->IsFreeze());
}

// Past half the flight, a baby beyond its line's end turns back once, keeping 0.8 of its speed.
TEST_F(MotherDragonBabyMaker, BouncesBackOnceWhenPastItsLineAfterHalfTheFlight) {
    EnemyBabyMover m = Mover({2.0f, 0.0f});
    m.Update(0.3f, 0.0f);  // x 0.6: beyond 0.54, but before half the flight
    EXPECT_FALSE(m.back_spawn);
    EXPECT_FLOAT_EQ(m.spawn_speed.x, 2.0f);
    m.Update(0.3f, 0.0f);  // x 1.2, past half
    EXPECT_TRUE(m.back_spawn);
    EXPECT_FLOAT_EQ(m.spawn_speed.x, -1.6f);
    EXPECT_NEAR(m.enemy->Position().x, 1.2f, 1e-5f);  // the bounce frame still moves outwards
    m.Update(0.1f, 0.0f);
    EXPECT_NEAR(m.enemy->Position().x, 1.04f, 1e-5f);
    m.enemy->object().SetPosition({-2.0f, 0.0f});
    m.Update(0.1f, 0.0f);  // far left of the line now, but the bounce is spent
    EXPECT_FLOAT_EQ(m.spawn_speed.x, -1.6f);
}

}  // namespace
}  // namespace nightwall::brood_test
