// A test fixture that runs the real game headless: a fresh in-memory preferences store, the real
// assets, the run driver, and the gestures a finger makes. Board tests read like play:
//
//   GameHarness h;
//   h.Prefs().SetInt("VESK_Pref_Tutorial_First", 1);
//   h.StartRun();
//   h.game().Swipe(4, 1, kDown);
//   h.game().Settle();
//   EXPECT_EQ(h.Row(2), "~~ 00 30 30 31 20 00 ~~");
#pragma once

#include <memory>
#include <string>

#include "board/tile_map.h"
#include "core/event_manager.h"
#include "core/random_core.h"
#include "data/application_model.h"
#include "data/player_data.h"
#include "platform/global_random.h"
#include "platform/log.h"
#include "platform/memory_prefs_store.h"
#include "run/game_content.h"
#include "run/game_manager.h"
#include "run/headless_game.h"
#include "run/state_report.h"
#include "ui/popup_manager.h"
#include "ui/window_manger.h"

namespace nightwall::testing {

inline constexpr platform::Vec2 kLeft{-1, 0};
inline constexpr platform::Vec2 kRight{1, 0};
inline constexpr platform::Vec2 kUp{0, -1};    // towards row y - 1 (up on screen)
inline constexpr platform::Vec2 kDown{0, 1};   // towards row y + 1

class GameHarness {
public:
    explicit GameHarness(std::uint64_t seed = 1) {
        EventManager::ClearAll();
        PopupManager::Reset();
        WindowManger::Reset();
        platform::Log::SetEnabled(false);  // as the game runs; the destructor turns it back on
        platform::GlobalRandom::Seed(seed);
        RandomCore::SetSeedSource([] { return static_cast<int>(platform::GlobalRandom::Next() >> 33); });
    }
    ~GameHarness() {
        game_.reset();
        ApplicationModel::Detach();
        RandomCore::SetSeedSource(nullptr);
        EventManager::ClearAll();
        platform::Log::SetEnabled(true);
    }

    /// Closes the game as the program would (the store and the events stay for a look).
    void CloseGame() { game_.reset(); }

    /// The store the game will load; write it before Boot.
    platform::MemoryPrefsStore& Prefs() { return store_; }

    /// Creates the game and runs its first frame (the main menu).
    HeadlessGame& Boot() {
        if (!game_) game_ = std::make_unique<HeadlessGame>(store_, GameContent::DefaultAssetsDir());
        game_->Boot();
        return *game_;
    }

    /// Marks the first-run tutorial and every later lesson done, so no lesson stops the game.
    void SkipTutorial() {
        for (const char* lesson : {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall", "VESK_Pref_Tutorial_Tower",
                                   "VESK_Pref_Tutorial_First_Night", "VESK_Pref_Tutorial_First_Day"})
            store_.SetInt(lesson, 1);
    }

    /// Skips the first-run tutorial and the lessons, boots and presses play; the run waits for
    /// input after. Without skipping, a fresh store starts the scripted first run. A new run opens
    /// with a start tip that stops the game; unless `keep_tip`, it is closed at once, as a player
    /// closes it before playing.
    HeadlessGame& StartRun(bool skip_tutorial = true, bool keep_tip = false) {
        if (skip_tutorial) SkipTutorial();
        Boot();
        game_->manager().GameStart();
        if (!keep_tip && PopupManager::Find("StartGameTipsPopup")) PopupManager::Reset();
        game_->Frame();
        return *game_;
    }

    /// Stores `record` as the saved run (before Boot), so the next play resumes it.
    void SaveRun(const PlayerData& record) { store_.SetString("VESK_Pref_PlayerLevelData", PlayerDataToJsonText(record)); }

    HeadlessGame& game() { return *game_; }
    GameManager& manager() { return game_->manager(); }
    VESK::TileMap& board() { return *game_->manager().GetTileMap(); }
    GameState state() { return game_->manager().State; }

    /// One board row as the headless driver prints it ("~~ 10 20 .. ~~").
    std::string Row(int y) { return BoardRowText(*game_, y); }

private:
    platform::MemoryPrefsStore store_;
    std::unique_ptr<HeadlessGame> game_;
};

}  // namespace nightwall::testing
