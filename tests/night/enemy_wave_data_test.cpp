// The wave schedule: each night's kind, count, health and speed from the wave number alone, and
// the formation placed below the board.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "core/event_manager.h"
#include "night/enemy_wave_data.h"
#include "night/night_line_fixture.h"
#include "platform/global_random.h"
#include "services/audio_player.h"

namespace nightwall::wave_data_test {
namespace {

using Data = ::nightwall::EnemyWaveData;

struct WaveCase {
    int wave;
    EnemyType type;
    int count;
    int hp;
    float speed;  // world units per second at tile size 1
};

const WaveCase kWaves[] = {
    {0, EnemyType::Normal, 4, 6, 0.886375f},  // the tutorial's wave 0 is composed as wave 1
    {1, EnemyType::Normal, 4, 6, 0.886375f},
    {2, EnemyType::Normal, 7, 6, 0.89775f},
    {9, EnemyType::Normal, 25, 6, 0.977375f},
    {10, EnemyType::MotherDragon, 1, 97, 0.825f},
    {20, EnemyType::MotherDragon, 1, 207, 0.9f},
    {30, EnemyType::MotherDragon, 1, 317, 0.975f},
    {40, EnemyType::MotherDragon, 1, 427, 1.05f},
    {49, EnemyType::Normal, 129, 6, 1.432375f},
    {50, EnemyType::MotherDragon, 1, 636, 1.4625f},  // 1.3 times the mothers' speed
    {51, EnemyType::TwoHead, 55, 12, 1.32125f},      // fewer dragons than wave 49, twice as strong
    {60, EnemyType::TwoHead, 172, 12, 1.4f},
    {70, EnemyType::TwoHead, 302, 12, 1.4875f},      // multiples of ten above 50 are ordinary
};

class EnemyWaveData : public testing::NightLineFixture {
protected:
    Data::RequestEnemyFunc Request() {
        return [this](EnemyType) { return NewEnemy(); };
    }
    std::vector<int> lines{1, 2, 3, 4, 5, 6};
};

TEST_F(EnemyWaveData, CompositionByWave) {
    for (const WaveCase& c : kWaves) {
        for (float tile : {1.0f, 1.5f}) {
            Data data;
            data.Init(c.wave, tile, nullptr, nullptr);
            EXPECT_EQ(data.Type(), c.type) << "wave " << c.wave;
            EXPECT_EQ(data.Count(), c.count) << "wave " << c.wave;
            EXPECT_EQ(data.Hp(), c.hp) << "wave " << c.wave;
            EXPECT_NEAR(data.Speed(), c.speed * tile, 1e-5f) << "wave " << c.wave << " tile " << tile;
            // However many dragons, the formation is w / 14 + 1 rows deep.
            const float w = static_cast<float>(std::max(1, c.wave));
            EXPECT_NEAR(data.UnitHeight(), w / 14.0f + 1.0f, 1e-6f) << "wave " << c.wave;
            EXPECT_NEAR(data.EachUnitHeight() * static_cast<float>(c.count), data.UnitHeight(), 1e-4f);
        }
    }
}

TEST_F(EnemyWaveData, NormalUnitSpeedHasNoTileFactor) {
    EXPECT_FLOAT_EQ(Data::GetNormalUnitSpeed(10), 0.988750f);
    EXPECT_FLOAT_EQ(Data::GetNormalUnitSpeed(50), 1.44375f);
}

TEST_F(EnemyWaveData, OnlyAMotherNightIsAnnounced) {
    EventManager::ClearAll();
    AudioPlayer::ClearHistory();
    int shown = 0;
    EventManager::OnDragonMotherShowEvent.Add([&] { ++shown; });
    for (int wave : {9, 10, 11, 60}) {
        Data data;
        data.Init(wave, 1.0f, nullptr, nullptr);
    }
    EXPECT_EQ(shown, 1);
    const auto& sounds = AudioPlayer::History();
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "dragon_moather_show"), 1);
    EventManager::ClearAll();
}

// Dragon i stands each_unit_height * i rows below row 10, within 0.05 of its line's centre, over
// the cell of its line and that row; it flies its line's range and strikes between 0.2 and 1.2
// rows above the top row's centre.
TEST_F(EnemyWaveData, FormationBelowTheBoard) {
    platform::GlobalRandom::Seed(7);
    for (float tile : {1.0f, 2.0f}) {
        Data data;
        data.Init(9, tile, &lines, Request());
        data.GenerateWaveEnemyDic(map);
        ASSERT_EQ(map.LineCount(), 6);
        EXPECT_EQ(map.EnemyCount(), 25);
        const float e = data.EachUnitHeight();
        std::set<int> orders;
        for (int line : lines) {
            for (const auto& entry : *map.Find(line)) {
                const EnemyBase* d = entry.Item;
                const int i = d->SortingOrder() - 2500;
                orders.insert(i);
                const float fi = static_cast<float>(i);
                EXPECT_EQ(entry.Range.X, line);
                EXPECT_EQ(entry.Range.Y, 10 + static_cast<int>(std::floor(e * fi + 0.5f))) << i;
                EXPECT_NEAR(d->Position().y, (-5.5f - e * fi) * tile, 1e-4f) << i;
                const float centre = (static_cast<float>(line) - 3.5f) * tile;
                EXPECT_LE(std::fabs(d->Position().x - centre), 0.05f * tile + 1e-5f) << i;
                EXPECT_NEAR(d->GetXRange().first, centre - 0.49f * tile, 1e-5f);
                EXPECT_NEAR(d->GetXRange().second, centre + 0.49f * tile, 1e-5f);
                EXPECT_EQ(d->Hp(), 6);
                EXPECT_FLOAT_EQ(d->Speed(), data.Speed());
                EXPECT_GE(d->YRange(), 4.7f * tile - 1e-4f);
                EXPECT_LE(d->YRange(), 5.7f * tile + 1e-4f);
            }
        }
        EXPECT_EQ(orders.size(), 25u);  // every dragon draws above the ones before it
        EXPECT_EQ(*orders.rbegin(), 24);
    }
}

TEST_F(EnemyWaveData, LinesAreDrawnAndEveryLineHasAList) {
    platform::GlobalRandom::Seed(3);
    Data data;
    data.Init(60, 1.0f, &lines, Request());
    data.GenerateWaveEnemyDic(map, 200);
    EXPECT_EQ(map.EnemyCount(), 172);
    for (int line : lines) {
        ASSERT_NE(map.Find(line), nullptr);
        EXPECT_FALSE(map.Find(line)->empty()) << "172 draws over 6 lines leave none empty";
        EXPECT_GE(map.Find(line)->capacity(), 200u);
    }
    EXPECT_EQ(map.Find(0), nullptr);
}

TEST_F(EnemyWaveData, NoLinesOrAnEmptyPoolPlaceNothing) {
    const std::vector<int> none;
    Data data;
    data.Init(5, 1.0f, &none, Request());
    data.GenerateWaveEnemyDic(map);
    EXPECT_EQ(map.EnemyCount(), 0);

    Data empty_pool;
    empty_pool.Init(5, 1.0f, &lines, [](EnemyType) -> EnemyBase* { return nullptr; });
    empty_pool.GenerateWaveEnemyDic(map);
    EXPECT_EQ(map.LineCount(), 6);
    EXPECT_EQ(map.EnemyCount(), 0);
}

}  // namespace
}  // namespace nightwall::wave_data_test
