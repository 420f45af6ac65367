// The run driver by day: its pools sized at load, starting, resuming, the end of a player cycle, the tutorial run,
// quitting, and what reaches the saved run. Driven through the real headless game.
#include <gtest/gtest.h>

#include <algorithm>

#include "board/tile_ground_item.h"
#include "board/tile_ground_item_pool.h"
#include "board/tile_point.h"
#include "core/effect_particle_pool.h"
#include "core/player_hp.h"
#include "core/player_step.h"
#include "data/ab_test_utils.h"
#include "data/player_data_convert.h"
#include "data/saved_run_rules.h"
#include "night/projectile_pool.h"
#include "night/wave_controller.h"
#include "run/game_content.h"
#include "services/event_logger.h"
#include "support/board_picture.h"
#include "support/game_harness.h"
#include "tutorial/tutorial.h"

namespace nightwall {
namespace {

using testing::GameHarness;
using testing::kDown;

// What the store holds now (the game writes through, so this is what a relaunch would find).
std::optional<PlayerData> Stored(GameHarness& h) {
    // With no saved run the result is empty, which the tests use to show that a run was never
    // stored or has been erased.
    return SavedRunRules::ReadStoredText(h.Prefs().GetString("VESK_Pref_PlayerLevelData"));
}

// The record a fresh run starts from (one harness at a time: the driver is a single instance).
PlayerData FreshRecord() {
    GameHarness first;
    first.StartRun();
    // Copied out before the harness goes, because the pointer leads to a record held by its
    // driver.
    return *first.manager().CurrentRecord();
}

// Matches by name alone: it tells that such an event is in the recent log, not which run wrote it.
bool LoggedEvent(const std::string& name) {
    const auto recent = EventLogger::Recent();
    return std::any_of(recent.begin(), recent.end(), [&](const auto& e) { return e.name == name; });
}

TEST(GameManagerStart, FirstFrameShowsTheMainMenuInInit) {
    GameHarness h;
    h.Boot();
    EXPECT_EQ(h.state(), GameState::init);
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    // There is no board outside a run; the quit test expects the same once the run has ended.
    EXPECT_EQ(h.manager().GetTileMap(), nullptr);
}

// Sized from the shipped map (36 ground cells, 2 castle towers) as the game loads.
TEST(GameManagerStart, TheGameSizesItsPoolsFromTheMapAsItLoads) {
    testing::GameHarness h;
    h.Boot();
    GameContent& c = h.game().content();
    struct Case {
        const char* what;
        int idle;
        int expected;
    };
    const auto* tower0 = c.ground_item_pool->GetTemplate(0, 0);
    const auto* wall2 = c.ground_item_pool->GetTemplate(3, 2);
    const Case cases[] = {
        {"a level-0 item for every ground cell", c.ground_item_pool->IdleCount(tower0), 36},
        {"a higher item for every three", c.ground_item_pool->IdleCount(wall2), 12},
        {"an effect for every ground cell", c.effect_particle_pool->IdleCount(c.templates.Find("ArrowHit_effect")), 36},
        {"a projectile for every shooter's cell", c.projectile_pool->IdleCount(c.templates.Find("CannonBall")), 38},
    };
    for (const Case& k : cases) EXPECT_EQ(k.idle, k.expected) << k.what;
}

// The game starts its A/B holder with its services: a new install draws A or B and stores it, a
// stored variant is kept; the draw leaves the game's own random sequence where it was.
TEST(GameManagerStart, TheGameReadsOrDrawsTheABVariantAsItStarts) {
    struct Case {
        int stored;  // -1: none
        bool drawn;
    };
    for (const Case c : {Case{-1, true}, Case{2, false}, Case{7, true}}) {
        ABTestUtils::ResetStaticsForTest();
        GameHarness h;
        if (c.stored != -1) h.Prefs().SetInt("variant_name", c.stored);
        h.Boot();
        const int variant = h.Prefs().GetInt("variant_name", -1);
        if (c.drawn) EXPECT_TRUE(variant == 0 || variant == 1) << c.stored << ": " << variant;
        else EXPECT_EQ(variant, c.stored);
        ASSERT_NE(ABTestUtils::Instance(), nullptr);
        EXPECT_EQ(static_cast<int>(ABTestUtils::Instance()->CurrentVariant()), variant);
    }
    // The same seed boots to the same fresh board whether or not a variant had to be drawn.
    std::vector<std::string> boards[2];
    for (int stored : {-1, 1}) {
        ABTestUtils::ResetStaticsForTest();
        GameHarness h;
        if (stored != -1) h.Prefs().SetInt("variant_name", stored);
        h.StartRun();
        for (int y = 1; y <= 6; ++y) boards[stored == -1 ? 0 : 1].push_back(h.Row(y));
    }
    EXPECT_EQ(boards[0], boards[1]);
}

TEST(GameManagerStart, FreshRunHasFiveMovesFiveHealthWaveOneAndIsNotYetStored) {
    GameHarness h;
    h.StartRun();
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(WindowManger::CurrentWindow(), "InGame");
    EXPECT_EQ(h.manager().Step()->Current(), 5);
    EXPECT_EQ(h.manager().HP()->Hp(), 5);
    EXPECT_EQ(h.manager().HP()->HpBack(), 5);
    EXPECT_EQ(h.manager().WaveCount(), 1);
    // The driver already has its record in memory, although the store is still empty.
    const PlayerData* record = h.manager().CurrentRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->revive_count, 0);
    for (const auto& g : *record->ground_item_datas) {
        EXPECT_EQ(g.Level, 0);
        EXPECT_EQ(g.Status, 0);
    }
    for (const auto& hole : *record->hit_hole_lst) EXPECT_EQ(hole.count, 0);
    // Kept in memory only until the first cycle ends.
    EXPECT_FALSE(Stored(h).has_value());
}

TEST(GameManagerStart, NewRunOffersTheFirstTipAndLogsAGameStart) {
    GameHarness h;
    h.StartRun(true, /*keep_tip=*/true);
    const auto* tips = PopupManager::Find("StartGameTipsPopup");
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(std::any_cast<int>(tips->parameters.at("tips_index")), 0);
    EXPECT_TRUE(LoggedEvent("game_start"));
}

TEST(GameManagerStart, FreshBoardHoldsALevelZeroItemOnEveryGroundCellAndLevelZeroCastles) {
    GameHarness h;
    h.StartRun();
    const auto& ground = h.board().GetGroundPointLst();
    EXPECT_EQ(ground.size(), 36u);  // the 6 x 6 ground block
    for (const VESK::TilePoint* p : ground) {
        // Stops the test before an empty cell's item is dereferenced.
        ASSERT_TRUE(p->HasItem());
        EXPECT_EQ(p->Item->Level(), 0);
    }
    EXPECT_EQ(h.board().GetCastleShootPointLst().size(), 2u);
}


TEST(GameManagerCycle, SwapWithoutMergeSpendsAMoveAndStoresTheBoard) {
    GameHarness h;
    // The run must be saved before StartRun, which then resumes this board instead of making a
    // fresh one.
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard));
    h.StartRun();
    h.game().Swipe(1, 1, testing::kRight);
    h.game().Settle();
    ASSERT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(h.Row(1), "~~ 10 00 20 30 40 00 ~~");
    EXPECT_EQ(h.manager().Step()->Current(), 4);
    // Read back from the stored text, so the comparison below also covers the conversion to text
    // and back.
    auto stored = Stored(h);
    ASSERT_TRUE(stored.has_value());
    // The stored record is the board as it stands, cell by cell.
    for (const auto& g : *stored->ground_item_datas) {
        // A stored item knows its cell only by range id, which is turned back into a range to find
        // the tile on the live board.
        const auto* p = h.board().GetTilePoint(VESK::TileRange::CreateByRangeId(g.RangeId));
        ASSERT_TRUE(p->HasItem());
        EXPECT_EQ(p->Item->Type(), g.Type) << g.RangeId;
        EXPECT_EQ(p->Item->Level(), g.Level) << g.RangeId;
    }
    EXPECT_EQ(stored->step, h.manager().Step()->Current());
}

TEST(GameManagerCycle, RunSavedWithNoMovesLeftResumesStraightIntoTheNight) {
    PlayerData record = FreshRecord();
    record.step = 0;

    // Built only after FreshRecord has returned and its own harness is gone, since two may not
    // live at once.
    GameHarness h;
    h.SaveRun(record);
    h.StartRun();
    EXPECT_EQ(h.state(), GameState::day_to_night);  // no touch needed
    EXPECT_TRUE(LoggedEvent("game_continue"));
    // The night really falls: the dragons come and fly.
    for (int i = 0; i < 5 * 60 && h.state() == GameState::day_to_night; ++i) h.game().Frame();
    // The loop above gives up after 300 frames, so a night that never falls fails here instead of
    // hanging the test.
    EXPECT_EQ(h.state(), GameState::wave);
    EXPECT_GT(h.manager().GetWaveController()->EnemyCount(), 0);
}

TEST(GameManagerCycle, ResumedRunKeepsItsBoardMovesAndHealth) {
    PlayerData record = FreshRecord();
    // Moves, health and back health all differ from the fresh run's five, and from each other, so
    // neither a fresh start nor swapped fields could pass.
    record.step = 3;
    record.hp = 4;
    record.hp_back = 6;
    (*record.ground_item_datas)[0].Level = 2;

    GameHarness h;
    h.SaveRun(record);
    h.StartRun();
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(h.manager().Step()->Current(), 3);
    EXPECT_EQ(h.manager().HP()->Hp(), 4);
    EXPECT_EQ(h.manager().HP()->HpBack(), 6);
    const auto first_cell = VESK::TileRange::CreateByRangeId((*record.ground_item_datas)[0].RangeId);
    EXPECT_EQ(h.board().GetTilePoint(first_cell)->Item->Level(), 2);
    EXPECT_EQ(PopupManager::Find("StartGameTipsPopup"), nullptr);  // tips only for new runs
}

TEST(GameManagerCycle, SavedRunWithFallenCastleCountsAsFinishedQuitAndStartsFresh) {
    PlayerData record = FreshRecord();
    // A run with no health left cannot be resumed; starting the game closes it and begins a new
    // one.
    record.hp = 0;
    // Unlike the fresh run's wave 1, so the wave in the finish event can only come from the old
    // record.
    record.wave_count = 7;

    GameHarness h;
    h.SaveRun(record);
    // Making the fresh record started a run as well; clearing here leaves only what this start
    // logs.
    EventLogger::ClearRecent();
    h.StartRun();
    EXPECT_EQ(h.manager().HP()->Hp(), 5);
    EXPECT_EQ(h.manager().WaveCount(), 1);
    EXPECT_EQ(ApplicationModel::GetLevel(), 1);
    const auto recent = EventLogger::Recent();
    auto finish = std::find_if(recent.begin(), recent.end(), [](const auto& e) { return e.name == "game_finish"; });
    ASSERT_NE(finish, recent.end());
    // The second value is the reason and the third the wave reached: 7 from the saved run, not 1
    // from the new one.
    EXPECT_EQ(std::get<std::string>(finish->values[1]), "finish_quit");
    EXPECT_EQ(std::get<int>(finish->values[2]), 7);
}

TEST(GameManagerCycle, QuitErasesTheRunAndCountsItAsFinished) {
    GameHarness h;
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard));
    h.StartRun();
    h.game().Swipe(1, 1, testing::kRight);
    h.game().Settle();
    // A run has to be in the store now, or finding none after the quit would prove nothing.
    ASSERT_TRUE(Stored(h).has_value());
    h.manager().GameQuit();
    h.game().Frame();
    EXPECT_EQ(h.state(), GameState::init);
    EXPECT_FALSE(Stored(h).has_value());
    EXPECT_EQ(ApplicationModel::GetBest(), 1);
    EXPECT_EQ(ApplicationModel::GetLevel(), 1);
    EXPECT_EQ(WindowManger::CurrentWindow(), "MainMenu");
    EXPECT_EQ(h.manager().GetTileMap(), nullptr);
}

TEST(GameManagerCycle, TutorialRunCycleGrantsNothingAndSavesNothing) {
    GameHarness h;
    // StartRun skips the tutorial unless told otherwise.
    h.StartRun(/*skip_tutorial=*/false);
    ASSERT_EQ(h.state(), GameState::tutorial_input);
    // The tutorial counts as wave 0; a fresh real run begins at 1.
    EXPECT_EQ(h.manager().WaveCount(), 0);
    Tutorial::Instance()->OnBtnClick();  // past the welcome, to the first scripted swipe
    h.game().Swipe(3, 2, testing::kRight);
    h.game().Settle();
    EXPECT_EQ(Tutorial::Instance()->TutorialStep(), 2) << "the cycle's end only moved the script on";
    // Still the full five after a swipe, where the swap on an ordinary board above costs a move.
    EXPECT_EQ(h.manager().Step()->Current(), 5);
    EXPECT_EQ(h.state(), GameState::tutorial_input);
    EXPECT_FALSE(Stored(h).has_value());
}

// The game closed while the revive offer stood: the next start closes that run as declining the
// offer would have, best wave included.
TEST(GameManagerCycle, SavedRunWithFallenCastleRecordsItsBestWave) {
    struct Case {
        int best_before;
        int wave;
        int best_after;
        int logged_best;
    };
    for (const Case c : {Case{0, 9, 9, 1}, Case{9, 9, 9, 0}, Case{12, 9, 12, 0}}) {
        PlayerData record = FreshRecord();
        record.hp = 0;
        record.revive_count = 1;
        record.wave_count = c.wave;

        GameHarness h;
        h.Prefs().SetInt("VESK_Pref_BestWave", c.best_before);
        h.SaveRun(record);
        EventLogger::ClearRecent();
        h.StartRun();
        EXPECT_EQ(ApplicationModel::GetBest(), c.best_after) << c.best_before;
        EXPECT_EQ(h.Prefs().GetInt("VESK_Pref_BestWave", -1), c.best_after) << "stored at once";
        const auto recent = EventLogger::Recent();
        auto finish = std::find_if(recent.begin(), recent.end(), [](const auto& e) { return e.name == "game_finish"; });
        ASSERT_NE(finish, recent.end());
        EXPECT_EQ(std::get<int>(finish->values[3]), c.logged_best) << c.best_before;
    }
}

TEST(GameManagerCycle, UseStepNeverGoesBelowZeroAndRaisesMinusOne) {
    GameHarness h;
    h.StartRun();
    std::vector<int> changes;
    EventManager::OnMoveChangeEvent.Add([&](int n, std::optional<platform::Vec2>, int) { changes.push_back(n); });
    // Seven uses against five moves: the count falls from 5 to 0 and stays there for the last two,
    // yet each call still raises -1. A listener that only added up the changes would end at -2.
    for (int i = 0; i < 7; ++i) h.manager().UseStep();
    EXPECT_EQ(h.manager().Step()->Current(), 0);
    // Round brackets make seven elements of -1; braces would make a list of the two numbers 7 and
    // -1.
    EXPECT_EQ(changes, std::vector<int>(7, -1));
}

TEST(GameManagerSingleInstance, SecondDriverDestroysItselfAndLeavesTheFirstInCharge) {
    GameHarness h;
    h.Boot();
    GameManager* first = GameManager::Instance();
    // Added after Boot, when the first driver is already the instance.
    auto* second = h.game().scene().CreateObject("second")->AddComponent<GameManager>();
    h.game().Frame();
    EXPECT_EQ(GameManager::Instance(), first);
    // The second driver has been destroyed by now, so its pointer is only compared and must not be
    // dereferenced.
    EXPECT_NE(second, first);
    // The whole object is gone, not just the component on it.
    EXPECT_EQ(h.game().scene().Find("second"), nullptr);
}

// A game closed in the middle of a run (a benchmark, a test, a second game in one process) leaves
// none of its handlers on the game's events: raising one later would call into a page destroyed.
TEST(GameManagerLifetime, AGameClosedMidRunLeavesNoHandlerOnTheEvents) {
    GameHarness h;
    h.StartRun();
    ASSERT_FALSE(EventManager::OnWaveStartEvent.empty()) << "the in-game page listens while shown";
    h.CloseGame();
    EXPECT_TRUE(EventManager::OnMoveChangeEvent.empty());
    EXPECT_TRUE(EventManager::OnHpChangeEvent.empty());
    EXPECT_TRUE(EventManager::OnWaveChangeEvent.empty());
    EXPECT_TRUE(EventManager::OnWaveStartEvent.empty());
    EXPECT_TRUE(EventManager::OnDragonMotherShowEvent.empty());
    EXPECT_TRUE(EventManager::OnDragonMotherHitEvent.empty());
    EXPECT_TRUE(EventManager::OnDragonMotherWaveFinishEvent.empty());
    EXPECT_TRUE(EventManager::OnNoTouchWarningEvent.empty());
    EXPECT_TRUE(EventManager::OnPropNumberChangeEvent.empty());
    EXPECT_TRUE(EventManager::OnPropNumberAddEvent.empty());
    EXPECT_TRUE(EventManager::OnCoinAddEvent.empty());
    EXPECT_TRUE(EventManager::OnCoinFreshEvent.empty());
}

}  // namespace
}  // namespace nightwall
