// The run driver by night: the revive offer and what it stores, a second fall in the same run,
// the game over, an app closed during the offer, and the night-to-day routine's waits and events
// and its end with the driver.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <functional>
#include <string>
#include <vector>

#include "core/player_hp.h"
#include "core/player_step.h"
#include "data/saved_run_rules.h"
#include "night/wave_controller.h"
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

// The offer is answered once: a second press of either button, or a press after the run was
// left, changes nothing.
TEST(GameManagerNight, TheReviveOfferTakesOneAnswerAndNoneOnceTheRunIsLeft) {
    {
        GameHarness h;
        FallAtNight(h, 2, 0);
        ASSERT_EQ(h.state(), GameState::revive);
        ASSERT_TRUE(PopupManager::InvokeCallback("RevivePopup", "reveve_action"));
        PopupManager::InvokeCallback("RevivePopup", "reveve_action");
        PopupManager::InvokeCallback("RevivePopup", "end_action");
        h.game().Settle();
        EXPECT_EQ(h.state(), GameState::user_input);
        EXPECT_EQ(h.manager().WaveCount(), 3) << "one night closed, not two";
        EXPECT_EQ(PopupManager::Find("GameFinishPopup"), nullptr);
    }
    {
        GameHarness h;
        FallAtNight(h, 2, 0);
        ASSERT_EQ(h.state(), GameState::revive);
        h.manager().GameQuit();
        PopupManager::InvokeCallback("RevivePopup", "end_action");
        PopupManager::InvokeCallback("RevivePopup", "reveve_action");
        h.game().Frames(60 * 5);
        EXPECT_EQ(h.state(), GameState::init);
        EXPECT_EQ(PopupManager::Find("GameFinishPopup"), nullptr);
    }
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

// The night-to-day routine is the driver's own: it dies with the driver, and nothing of it (the
// wave driver's reset, the hand-over to input) runs on after.
TEST(GameManagerNight, NightToDayStopsWhenTheDriverIsDestroyed) {
    GameHarness h;
    h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, 3, 5, 4));
    h.StartRun();
    int ended = 0;
    h.manager().State = GameState::wave;
    h.manager().EndWaveCycle([&ended] { ++ended; });
    ASSERT_EQ(h.state(), GameState::night_to_day);
    h.game().Frames(10);
    h.game().scene().Destroy(&h.manager().object());
    h.game().Frames(60 * 5);
    EXPECT_EQ(ended, 0);
    EXPECT_EQ(GameManager::Instance(), nullptr);
}

// Nightfall reads as one routine of the driver's: the dragons take their lines the moment the
// skin is dark, the show then hands over to the wave; a run left while the night falls places
// none of them afterwards.
TEST(GameManagerNight, NightfallPlacesTheDragonsOnceDarkAndALeftRunPlacesNone) {
    for (bool leave : {false, true}) {
        GameHarness h;
        h.SaveRun(testing::RecordFromPicture(testing::kQuietBoard, 3, 5, 4));
        h.StartRun();
        WaveController* waves = h.manager().GetWaveController();
        ASSERT_NE(waves, nullptr);
        h.manager().DayToNight(true);
        ASSERT_EQ(h.state(), GameState::day_to_night);
        EXPECT_FALSE(waves->IsInit()) << "the dragons wait for the dark";
        h.game().Frames(5);
        if (leave) h.manager().GameQuit();
        h.game().Frames(60 * 3);
        // A left run's wave driver may be gone: ask the driver for the one there is now.
        const WaveController* now = h.manager().GetWaveController();
        EXPECT_EQ(now && now->IsInit(), !leave) << (leave ? "left" : "stayed");
        EXPECT_EQ(h.state(), leave ? GameState::init : GameState::wave);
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

namespace nightwall {
namespace {

// The revive offer's buttons are the run's: once the run is quit they do nothing, whatever
// happens after (the offer's callbacks may still be held by a popup or a caller).
TEST(GameManagerNight, ReviveOfferDiesWithTheRunThatMadeIt) {
    struct Case {
        const char* key;
        bool play_again;  // a new run is under way when the stale callback comes
    };
    const Case cases[] = {{"reveve_action", false}, {"reveve_action", true}, {"end_action", false}, {"end_action", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + (c.play_again ? " after play" : ""));
        GameHarness h;
        FallAtNight(h, 2, 0);
        ASSERT_EQ(h.state(), GameState::revive);
        const auto* popup = PopupManager::Find("RevivePopup");
        ASSERT_NE(popup, nullptr);
        const auto stale = std::any_cast<std::function<void()>>(popup->parameters.at(c.key));
        h.manager().GameQuit();
        h.game().Frame();
        EXPECT_EQ(PopupManager::Find("RevivePopup"), nullptr) << "quitting dismisses the run's popups";
        const int level = ApplicationModel::GetLevel();
        if (c.play_again) {
            h.manager().GameStart();
            h.game().Frame();
        }
        const GameState before = h.state();
        const int hp = h.manager().HP() ? h.manager().HP()->Hp() : -1;
        const int step = h.manager().Step() ? h.manager().Step()->Current() : -1;
        stale();  // a null wave controller was called here, or the new run was revived or ended
        h.game().Frame();
        EXPECT_EQ(h.state(), before);
        EXPECT_EQ(ApplicationModel::GetLevel(), level) << "the run was counted twice";
        EXPECT_EQ(PopupManager::Find("GameFinishPopup"), nullptr);
        if (c.play_again) {
            EXPECT_EQ(h.manager().HP()->Hp(), hp);
            EXPECT_EQ(h.manager().Step()->Current(), step);
            EXPECT_EQ(h.manager().WaveCount(), 1) << "the new run's first night was skipped";
        }
    }
}

}  // namespace
}  // namespace nightwall
