// The run driver by night: the revive offer and what it stores, a second fall in the same run,
// the game over, an app closed during the offer, and the night-to-day routine's waits and events.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/saved_run_rules.h"
#include "night/wave_controller.h"
#include "run/player_hp.h"
#include "run/player_step.h"
#include "services/event_logger.h"
#include "support/board_picture.h"
#include "support/game_harness.h"

namespace nightwall {
namespace {

using testing::GameHarness;


std::optional<PlayerData> Stored(GameHarness& h) {
    return SavedRunRules::ReadStoredText(h.Prefs().GetString("VESK_Pref_PlayerLevelData"));
}

// Resumes a quiet board at `wave` with no moves and `hp` health, and plays until the castle falls.
void FallAtNight(GameHarness& h, int wave, int revive_count) {
    PlayerData record = testing::RecordFromPicture(testing::kQuietBoard, /*step=*/0, /*hp=*/1, wave);
    record.revive_count = revive_count;
    h.SaveRun(record);
    h.StartRun();
    for (int i = 0; i < 60 * 120 && h.state() != GameState::revive && h.state() != GameState::init; ++i) h.game().Frame();
}

TEST(GameManagerNight, FallenCastleOffersTheReviveAndStoresItSpentWithNoHealth) {
    GameHarness h;
    FallAtNight(h, 2, /*revive_count=*/0);
    ASSERT_EQ(h.state(), GameState::revive);
    const auto* popup = PopupManager::Find("RevivePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->parameters.count("reveve_action"));
    EXPECT_TRUE(popup->parameters.count("end_action"));
    const auto stored = Stored(h);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->hp, 0);
    EXPECT_EQ(stored->revive_count, 1);
}

TEST(GameManagerNight, AppClosedDuringTheOfferCountsTheRunAsFinishedQuit) {
    platform::MemoryPrefsStore kept;
    {
        GameHarness h;
        FallAtNight(h, 4, 0);
        ASSERT_EQ(h.state(), GameState::revive);
        for (const auto& key : {"VESK_Pref_PlayerLevelData", "VESK_Pref_Tutorial_First", "VESK_Pref_Level"})
            if (h.Prefs().HasKey(key)) {
                if (key == std::string("VESK_Pref_PlayerLevelData"))
                    kept.SetString(key, h.Prefs().GetString(key));
                else
                    kept.SetInt(key, h.Prefs().GetInt(key));
            }
    }
    GameHarness next;
    next.Prefs().SetString("VESK_Pref_PlayerLevelData", kept.GetString("VESK_Pref_PlayerLevelData"));
    EventLogger::ClearRecent();
    next.StartRun();
    EXPECT_EQ(next.state(), GameState::user_input);
    EXPECT_EQ(next.manager().WaveCount(), 1);  // a fresh run
    EXPECT_EQ(next.manager().HP()->Hp(), 5);
    const auto recent = EventLogger::Recent();
    auto finish = std::find_if(recent.begin(), recent.end(), [](const auto& e) { return e.name == "game_finish"; });
    ASSERT_NE(finish, recent.end());
    EXPECT_EQ(std::get<std::string>(finish->values[1]), "finish_quit");
    EXPECT_EQ(std::get<int>(finish->values[2]), 4);
}

TEST(GameManagerNight, SecondFallInARunEndsItWithoutAnOffer) {
    GameHarness h;
    FallAtNight(h, 3, /*revive_count=*/1);
    EXPECT_EQ(h.state(), GameState::init);
    EXPECT_EQ(PopupManager::Find("RevivePopup"), nullptr);
    const auto* finish = PopupManager::Find("GameFinishPopup");
    ASSERT_NE(finish, nullptr);
    EXPECT_EQ(std::any_cast<int>(finish->parameters.at("wave")), 3);
    EXPECT_FALSE(Stored(h).has_value());  // the saved run is erased
    EXPECT_EQ(ApplicationModel::GetBest(), 3);
    EXPECT_EQ(ApplicationModel::GetLevel(), 1);
}

TEST(GameManagerNight, ReviveRestoresFiveHealthAndClosesTheNightAsSurvived) {
    GameHarness h;
    FallAtNight(h, 2, 0);
    ASSERT_EQ(h.state(), GameState::revive);
    ASSERT_TRUE(PopupManager::InvokeCallback("RevivePopup", "reveve_action"));
    EXPECT_EQ(h.manager().HP()->Hp(), 5);
    EXPECT_EQ(h.state(), GameState::night_to_day);
    h.game().Settle();
    EXPECT_EQ(h.state(), GameState::user_input);
    EXPECT_EQ(h.manager().WaveCount(), 3);
    EXPECT_EQ(h.manager().Step()->Current(), PlayerStep::WaveStep);
    const auto stored = Stored(h);
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->wave_count, 3);
    EXPECT_EQ(stored->hp, 5);
    EXPECT_EQ(stored->revive_count, 1);
}

// The morning after a survived night: how long until input returns, and what it announces.
TEST(GameManagerNight, NightToDayWaitsLongerAroundMotherDragons) {
    struct Case {
        int wave;           // the night just survived
        float seconds;      // until input returns
        int announced_line; // OnWaveChange's second argument; -1 without a mother coming
        bool mother_finished;
    };
    const Case cases[] = {
        {1, 1.0f, -1, false},
        {9, 1.0f + 2.2f, 1, false},  // wave 10 comes: its line is announced
        {10, 1.5f + 1.0f, -1, true},                // the mother was beaten
        {50, 1.5f + 1.0f, -1, true},
        {59, 1.0f, -1, false},                      // no mother after fifty
    };
    for (const Case& c : cases) {
        GameHarness h;
        PlayerData record = testing::RecordFromPicture(testing::kQuietBoard, /*step=*/3, 5, c.wave);
        record.next_dragon_mother_line = 1;
        h.SaveRun(record);
        h.StartRun();
        std::vector<std::pair<int, int>> wave_changes;
        int mother_finished = 0;
        EventManager::OnWaveChangeEvent.Add([&](int w, int line) { wave_changes.push_back({w, line}); });
        EventManager::OnDragonMotherWaveFinishEvent.Add([&] { ++mother_finished; });
        // The night is over: close it as the wave driver would.
        h.manager().State = GameState::wave;
        h.manager().EndWaveCycle(nullptr);
        ASSERT_EQ(h.state(), GameState::night_to_day) << c.wave;
        int frames = 0;
        while (h.state() != GameState::user_input && frames < 600) {
            h.game().Frame();
            ++frames;
        }
        EXPECT_NEAR(frames / 60.0f, c.seconds, 1.5f / 60.0f) << "wave " << c.wave;
        ASSERT_EQ(wave_changes.size(), 1u) << c.wave;
        EXPECT_EQ(wave_changes[0].first, c.wave + 1);
        EXPECT_EQ(wave_changes[0].second, c.announced_line) << c.wave;
        EXPECT_EQ(mother_finished, c.mother_finished ? 1 : 0) << c.wave;
        EXPECT_EQ(h.manager().Step()->Current(), 3 + PlayerStep::WaveStep);
    }
}

TEST(GameManagerNight, BeatingAMotherDrawsANewMotherLineAmongTheLines) {
    for (int seed = 1; seed <= 5; ++seed) {
        GameHarness h(seed);
        PlayerData record = testing::RecordFromPicture(testing::kQuietBoard, 3, 5, 10);
        h.SaveRun(record);
        h.StartRun();
        h.manager().State = GameState::wave;
        h.manager().EndWaveCycle(nullptr);
        const auto stored = Stored(h);
        ASSERT_TRUE(stored.has_value());
        EXPECT_GE(stored->next_dragon_mother_line, 1);
        EXPECT_LE(stored->next_dragon_mother_line, 6);
        EXPECT_EQ(stored->wave_count, 11);
    }
}

}  // namespace
}  // namespace nightwall
