// The night driven through the real game: a run saved with no moves left resumes straight into
// its night, so each test sets the board and the wave in a saved record and steps the frames.
// Covered: nightfall and the 1.2 s show, the formation and the mother's line, strikes on the
// castle and the end of the night, deaths handled before moving, the night ending in the frame
// the health runs out, the brood of a mother that strikes, ice, and the shooters' order.
#include <gtest/gtest.h>

#include "support/shipped_tile_size.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_other_item.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "core/event_manager.h"
#include "core/player_hp.h"
#include "core/player_step.h"
#include "data/saved_run_rules.h"
#include "night/castle_shooter.h"
#include "night/enemy_base.h"
#include "night/tower_shooter.h"
#include "night/wave_controller.h"
#include "platform/scene_object.h"
#include "support/board_picture.h"
#include "support/game_harness.h"

namespace nightwall::night_run_test {
namespace {

using nightwall::testing::GameHarness;
using Controller = ::nightwall::WaveController;


class WaveController : public ::testing::Test {
protected:
    /// Resumes `rows` at `wave` with no moves left: the night falls at once.
    void StartNight(const std::vector<std::string>& rows, int wave, int hp = 5,
                    const std::function<void(PlayerData&)>& edit = nullptr) {
        PlayerData record = testing::RecordFromPicture(rows, /*step=*/0, hp, wave);
        if (edit) edit(record);
        h().SaveRun(record);
        h().StartRun();
    }
    Controller& waves() { return *h().manager().GetWaveController(); }
    /// Steps until `done` holds or `seconds` of game time have passed; true when it held.
    bool RunUntil(const std::function<bool()>& done, float seconds = 120.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f); ++i) {
            if (done()) return true;
            h().game().Frame();
        }
        return done();
    }
    /// Until the dragons fly (the night has fallen and the show is over).
    void RunToWave() { ASSERT_TRUE(RunUntil([&] { return h().state() == GameState::wave; }, 30.0f)); }
    int Hp() { return h().manager().HP()->Hp(); }
    std::vector<EnemyBase*> Dragons() {
        std::vector<EnemyBase*> out;
        const EnemyLineMap& map = waves().EnemyLines();
        for (int i = 0; i < map.LineCount(); ++i)
            for (const auto& e : *map.Find(map.LineAt(i))) out.push_back(e.Item);
        return out;
    }
    const EnemyLineMap::Entry* EntryOf(const EnemyBase* dragon) {
        const EnemyLineMap& map = waves().EnemyLines();
        for (int i = 0; i < map.LineCount(); ++i)
            for (const auto& e : *map.Find(map.LineAt(i)))
                if (e.Item == dragon) return &e;
        return nullptr;
    }
    static float WorldY(float row) { return TilePositionCalculator::GetWorldY(row, kShippedTileSize); }

    /// A new game in place of the last (one run driver at a time).
    void Restart() {
        harness.reset();
        harness = std::make_unique<GameHarness>();
    }
    GameHarness& h() { return *harness; }

    std::unique_ptr<GameHarness> harness = std::make_unique<GameHarness>();
};

TEST_F(WaveController, MotherWavesAreTheTensUpToFifty) {
    struct Case {
        int wave;
        bool mother;
    };
    for (Case c : {Case{0, false}, Case{9, false}, Case{10, true}, Case{20, true}, Case{30, true}, Case{40, true},
                   Case{50, true}, Case{55, false}, Case{60, false}, Case{70, false}, Case{100, false},
                   Case{-10, false}}) {
        EXPECT_EQ(Controller::IsMotherDragonWave(c.wave), c.mother) << "wave " << c.wave;
    }
}

TEST_F(WaveController, NightFallsPlacesTheFormationAndFliesAfterTheShow) {
    StartNight(testing::kQuietBoard, 9);
    EXPECT_EQ(h().state(), GameState::day_to_night);
    ASSERT_TRUE(RunUntil([&] { return waves().IsInit(); }, 30.0f));
    EXPECT_EQ(waves().EnemyCount(), 25);
    // The dragons hang still for 1.2 s before the night state begins.
    const float placed_y = Dragons().front()->Position().y;
    h().game().Wait(1.1f);
    EXPECT_EQ(h().state(), GameState::day_to_night);
    EXPECT_EQ(Dragons().front()->Position().y, placed_y);
    h().game().Wait(0.2f);
    EXPECT_EQ(h().state(), GameState::wave);
    h().game().Frame();
    EXPECT_GT(Dragons().front()->Position().y, placed_y);
}

// Nothing shoots: every dragon reaches the wall and costs a health point, and the night ends
// when the last one strikes.
TEST_F(WaveController, UndefendedNightCostsOneHealthPerDragonThenTheDayComes) {
    StartNight(testing::kQuietBoard, 1);
    RunToWave();
    ASSERT_EQ(waves().EnemyCount(), 4);
    ASSERT_TRUE(RunUntil([&] { return h().state() != GameState::wave; }));
    EXPECT_EQ(Hp(), 1);
    EXPECT_EQ(h().state(), GameState::night_to_day);
    EXPECT_EQ(waves().EnemyCount(), 0);
    h().game().Settle();
    EXPECT_EQ(h().state(), GameState::user_input);
    EXPECT_EQ(h().manager().WaveCount(), 2);
    EXPECT_EQ(h().manager().Step()->Current(), 5);
}

TEST_F(WaveController, MotherComesUpTheSavedLineAlone) {
    int shown = 0;
    StartNight(testing::kQuietBoard, 10, 5, [](PlayerData& r) { r.next_dragon_mother_line = 4; });
    EventManager::OnDragonMotherShowEvent.Add([&] { ++shown; });
    ASSERT_TRUE(RunUntil([&] { return waves().IsInit(); }, 30.0f));
    const std::vector<EnemyBase*> dragons = Dragons();
    ASSERT_EQ(dragons.size(), 1u);
    EXPECT_EQ(dragons[0]->Type(), EnemyType::MotherDragon);
    EXPECT_EQ(dragons[0]->Hp(), 97);
    EXPECT_EQ(waves().EnemyLines().Find(4)->size(), 1u);
    EXPECT_EQ(shown, 1);
}

// A dragon whose health reached 0 is taken off its line at its next advance, before it moves,
// so it cannot strike even from right under the wall.
TEST_F(WaveController, DeadDragonIsHandledBeforeItMoves) {
    StartNight(testing::kQuietBoard, 1);
    RunToWave();
    EnemyBase* doomed = Dragons().front();
    const float wall = doomed->YRange();
    doomed->object().SetPosition({doomed->Position().x, wall - 0.001f});
    doomed->OnHit(doomed->Hp());
    const int enemies = waves().EnemyCount();
    h().game().Frame();
    EXPECT_EQ(EntryOf(doomed), nullptr);
    EXPECT_EQ(waves().EnemyCount(), enemies - 1);
    EXPECT_EQ(Hp(), 5);
    EXPECT_FLOAT_EQ(doomed->Position().y, wall - 0.001f);
}

// When the castle's health runs out the night ends in that very frame, dragons still flying,
// and the revive offer opens.
TEST_F(WaveController, NightEndsInTheFrameTheHealthRunsOut) {
    StartNight(testing::kQuietBoard, 9, /*hp=*/2);
    RunToWave();
    for (EnemyBase* d : Dragons()) d->object().SetPosition({d->Position().x, WorldY(2.0f)});
    int frames = 0;
    while (Hp() > 0 && frames++ < 600) {
        ASSERT_EQ(h().state(), GameState::wave);
        h().game().Frame();
    }
    ASSERT_EQ(Hp(), 0);
    EXPECT_EQ(h().state(), GameState::revive);
    EXPECT_FALSE(waves().IsInit());
    EXPECT_GT(waves().EnemyCount(), 0);
    // The revive is offered and already counted as spent in the record.
    ASSERT_NE(h().manager().CurrentRecord(), nullptr);
    EXPECT_EQ(h().manager().CurrentRecord()->revive_count, 1);
    // While the offer is open the dragons stand still.
    const platform::Vec2 at = Dragons().front()->Position();
    h().game().Frames(10);
    EXPECT_EQ(Dragons().front()->Position(), at);
}

// Reviving closes the night as survived; declining ends the run. Either way nothing is left flying.
TEST_F(WaveController, ReviveOrDeclineReturnsEverythingStillFlying) {
    for (const char* choice : {"reveve_action", "end_action"}) {
        Restart();
        GameHarness& run = h();
        run.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, 0, 1, 3));
        run.StartRun();
        Controller* w = run.manager().GetWaveController();
        for (int i = 0; i < 60 * 60 && run.state() != GameState::revive; ++i) run.game().Frame();
        ASSERT_EQ(run.state(), GameState::revive) << choice;
        ASSERT_GT(w->EnemyCount(), 0);
        ASSERT_TRUE(PopupManager::InvokeCallback("RevivePopup", choice)) << choice;
        EXPECT_EQ(w->EnemyCount(), 0) << choice;
        EXPECT_EQ(w->ProjectileCount(), 0) << choice;
        if (std::string(choice) == "reveve_action") {
            EXPECT_EQ(run.state(), GameState::night_to_day);
            EXPECT_EQ(run.manager().HP()->Hp(), 5);
            EXPECT_EQ(run.manager().WaveCount(), 4);
        } else {
            EXPECT_EQ(run.state(), GameState::init);
        }
    }
}

// A mother that reaches the wall still releases her brood there; the night goes on until every
// baby has landed and struck (nothing shoots here), each strike costing its health point.
TEST_F(WaveController, MotherStrikingTheCastleStillReleasesHerBrood) {
    StartNight(testing::kQuietBoard, 10, /*hp=*/20);
    RunToWave();
    EnemyBase* mother = Dragons().front();
    const float wall = mother->YRange();
    mother->object().SetPosition({mother->Position().x, wall - 0.001f});
    h().game().Frame();
    EXPECT_EQ(Hp(), 19);
    EXPECT_EQ(EntryOf(mother), nullptr);
    ASSERT_NE(waves().BabyMaker(), nullptr);
    EXPECT_EQ(waves().HatchingCount(), 10);
    EXPECT_EQ(waves().EnemyCount(), 10);
    EXPECT_NEAR(waves().BabyMaker()->SpawnPos().y, mother->Position().y, 1e-4f);
    int most_landed = 0;
    ASSERT_TRUE(RunUntil([&] {
        if (waves().BabyMaker()) {
            EXPECT_EQ(h().state(), GameState::wave) << "the night waits for the brood";
        }
        most_landed = std::max(most_landed, waves().EnemyLines().EnemyCount());
        return h().state() != GameState::wave;
    }, 20.0f));
    EXPECT_GT(most_landed, 0);
    EXPECT_EQ(h().state(), GameState::night_to_day);
    EXPECT_EQ(Hp(), 9);
}

TEST_F(WaveController, KilledMotherReleasesHerBroodWhereSheDied) {
    StartNight(testing::kQuietBoard, 20, 5);
    RunToWave();
    EnemyBase* mother = Dragons().front();
    mother->OnHit(mother->Hp());
    const platform::Vec2 where = mother->Position();
    h().game().Frame();
    ASSERT_NE(waves().BabyMaker(), nullptr);
    EXPECT_EQ(waves().HatchingCount(), 17);
    EXPECT_EQ(waves().BabyMaker()->SpawnPos(), where);
    EXPECT_EQ(h().state(), GameState::wave);
}

// An ice wall (level 1 takes 0.3 of the speed) slows a dragon from where it enters the wall's
// cell until 0.1 of a row past the cell's middle.
TEST_F(WaveController, IceWallSlowsDragonsOverItsCell) {
    std::vector<std::string> rows = testing::kQuietBoard;
    rows[4] = "~~ 30 40 31 10 20 30 ~~";  // an ice wall at (3, 4)
    StartNight(rows, 1);
    RunToWave();
    ASSERT_EQ(waves().FreezeWallCount(), 1);
    EnemyBase* d = Dragons().front();
    // The dragon is moved onto column 3 by hand, with that column as its range so that it stays.
    d->Init({-0.99f, -0.01f}, d->YRange(), d->Speed(), {-0.5f, WorldY(5.2f)});
    auto step = [&] {
        const float y = d->Position().y;
        h().game().Frame();
        return d->Position().y - y;
    };
    const float before = step();  // over row 5: no ice (the entry's cell is read before moving)
    // Fly into the wall's cell and check the frames inside the zone.
    ASSERT_TRUE(RunUntil([&] { return EntryOf(d) && EntryOf(d)->Range == VESK::TileRange(3, 4); }, 5.0f));
    float inside = 0.0f;
    while (EntryOf(d)->Range == VESK::TileRange(3, 4) &&
           VESK::TileRange(3, 4).Y - TilePositionCalculator::GetUnitY(d->Position().y, kShippedTileSize) < 0.05f) {
        inside = step();
        EXPECT_TRUE(d->IsFreeze());
    }
    EXPECT_NEAR(inside, before * 0.7f, 1e-4f);
    ASSERT_TRUE(RunUntil([&] { return EntryOf(d) && EntryOf(d)->Range.Y == 3; }, 5.0f));
    EXPECT_NEAR(step(), before, 1e-4f);
    EXPECT_FALSE(d->IsFreeze());
}

// A run left while the dawn plays (the pause popup's quit) stays on the menu: the night-to-day
// routine does not hand the player a board that is gone, nor reset shooters that went with it.
TEST_F(WaveController, LeavingTheRunDuringTheDawnStaysOnTheMenu) {
    StartNight(testing::kQuietBoard, 1);
    RunToWave();
    for (EnemyBase* d : Dragons()) d->OnHit(d->Hp());
    ASSERT_TRUE(RunUntil([&] { return h().state() == GameState::night_to_day; }, 2.0f));
    h().manager().GameQuit();
    h().game().Wait(5.0f);
    EXPECT_EQ(h().state(), GameState::init);
    EXPECT_EQ(h().manager().GetWaveController(), nullptr);
}

// The count stops where the saved run's reader stops: a night survived at the cap is saved as a
// run the next start resumes (at 1000 it once read as unusable and the run was lost).
TEST_F(WaveController, SurvivedNightAtTheCapSavesARunTheReaderTakes) {
    // A day at the cap; the night's end is called as the night driver calls it, without playing
    // the thousands of dragons of such a night.
    h().SaveRun(testing::RecordFromPicture(testing::kQuietBoard, /*step=*/3, /*hp=*/5, SavedRunRules::MaxWaveCount));
    h().StartRun();
    ASSERT_EQ(h().manager().WaveCount(), SavedRunRules::MaxWaveCount);
    h().manager().EndWaveCycle(nullptr);
    ASSERT_TRUE(RunUntil([&] { return h().state() == GameState::user_input; }, 30.0f));
    EXPECT_EQ(h().manager().WaveCount(), SavedRunRules::MaxWaveCount);
    const auto stored = SavedRunRules::ReadStoredText(h().Prefs().GetString("VESK_Pref_PlayerLevelData"));
    ASSERT_TRUE(stored.has_value()) << "the game saved a run its reader refuses";
    EXPECT_EQ(stored->wave_count, SavedRunRules::MaxWaveCount);
}

struct OrderCase {
    const char* name;
    int mark_left;     // health not yet promised to projectiles when the castle tower looks
    bool tower_fires;  // the tower, looking after the castle tower in the same frame
};

// The castle towers take their turn before the towers: an arrow marks its dragon at launch, and
// a tower then passes over a dragon whose health is all promised already.
TEST_F(WaveController, CastleTowersChooseBeforeTowersAndMarkTheirTarget) {
    std::vector<std::string> rows = testing::kQuietBoard;
    rows[0] = "-- C1 ## ## ## ## C0 --";
    rows[1] = "~~ 01 10 20 30 40 00 ~~";
    for (const OrderCase c : {OrderCase{"marked dead by the arrow", 1, false}, OrderCase{"health to spare", 50, true}}) {
        Restart();
        GameHarness& run = h();
        run.SaveRun(testing::RecordFromPicture(rows, 0, 5, 9));
        run.StartRun();
        for (int i = 0; i < 30 * 60 && run.state() != GameState::wave; ++i) run.game().Frame();
        ASSERT_EQ(run.state(), GameState::wave);
        auto* castle = run.board().GetTilePoint({1, 0})->OtherItem->object().GetComponent<CastleShooter>();
        auto* tower = run.board().GetTilePoint({1, 1})->Item->object().GetComponent<TowerShooter>();
        ASSERT_NE(castle, nullptr);
        ASSERT_NE(tower, nullptr);
        // A dragon of line 1 or 2 (both within reach of the two shooters) moved onto row 2.
        const EnemyLineMap& map = waves().EnemyLines();
        const int line = map.Find(1)->empty() ? 2 : 1;
        ASSERT_FALSE(map.Find(line)->empty());
        EnemyBase* d = map.Find(line)->front().Item;
        const float t = kShippedTileSize;
        const float cx = (static_cast<float>(line) - 3.5f) * t;
        d->Init({cx - 0.49f * t, cx + 0.49f * t}, d->YRange(), d->Speed(), {cx, WorldY(2.0f)}, 60);
        d->MarkHit(60 - c.mark_left);
        run.game().Frame();  // the dragon's cell is read again as it moves
        ASSERT_EQ(castle->State(), ShootState::Init);
        ASSERT_EQ(tower->State(), ShootState::Init);
        run.game().Frame();
        EXPECT_NE(castle->State(), ShootState::Init) << c.name;
        EXPECT_EQ(castle->MarkedEnemy(), d) << c.name;
        EXPECT_EQ(tower->State() != ShootState::Init, c.tower_fires) << c.name;
        EXPECT_EQ(run.manager().GetWaveController()->ProjectileCount(), c.tower_fires ? 2 : 1) << c.name;
    }
}

}  // namespace
}  // namespace nightwall::night_run_test
