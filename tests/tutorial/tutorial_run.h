// Test helper for the scripted first run and the lessons, played through the real game: a finger on
// the board and on the tutorial panel's "next" button, and unscaled seconds for what runs while a
// lesson stops the game.
//
//   TutorialRun run;                 // a fresh store: play starts the script at step 0
//   run.Next();                      // waits out the button's entrance, then presses it
//   run.Swipe(3, 2, kRight);         // step 1's scripted swipe
//   EXPECT_EQ(run.Step(), 2);
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../support/board_picture.h"
#include "../support/shipped_tile_size.h"
#include "../support/game_harness.h"
#include "board/tile_map_data.h"
#include "board/tile_point.h"
#include "board/tile_position_calculator.h"
#include "core/player_step.h"
#include "night/enemy_base.h"
#include "night/enemy_line_map.h"
#include "night/wave_controller.h"
#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "run/game_content.h"
#include "tutorial/arrow_eff_group.h"
#include "ui/mask_group.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_next_button.h"
#include "tutorial/tutorial_panel.h"
#include "tutorial/tutorial_script.h"

namespace nightwall::testing {

/// A cell's world position on the shipped layout (tile size 1).
inline platform::Vec2 CellWorld(int x, int y) {
    return TilePositionCalculator::ConverRangeToPosition(x, y, kShippedTileSize);
}

/// The five tutorial flags as the store holds them.
inline const char* const kLessonKeys[] = {"VESK_Pref_Tutorial_First", "VESK_Pref_Tutorial_Wall",
                                          "VESK_Pref_Tutorial_Tower", "VESK_Pref_Tutorial_First_Night",
                                          "VESK_Pref_Tutorial_First_Day"};

class TutorialRun {
public:
    /// The scripted first run of a new player.
    explicit TutorialRun(std::uint64_t seed = 3) : harness(seed) { harness.StartRun(/*skip_tutorial=*/false); }

    /// An ordinary run on `board` with `moves` left, the first run done and of the lessons only
    /// those named in `done`.
    TutorialRun(const std::vector<std::string>& board, int moves, const std::vector<const char*>& done = {},
                std::uint64_t seed = 3)
        : harness(seed) {
        harness.Prefs().SetInt("VESK_Pref_Tutorial_First", 1);
        for (const char* key : done) harness.Prefs().SetInt(key, 1);
        harness.SaveRun(RecordFromPicture(board, moves));
        harness.StartRun(/*skip_tutorial=*/false);
    }

    GameHarness harness;

    HeadlessGame& game() { return harness.game(); }
    Tutorial& tutorial() { return *Tutorial::Instance(); }
    TutorialPanel& panel() { return *tutorial().Panel(); }
    GameState state() { return harness.state(); }
    int Moves() { return harness.manager().Step()->Current(); }
    float TimeScale() { return game().scene().time().timeScale(); }
    double GameTime() { return game().scene().time().time(); }
    int Flag(const char* key) { return harness.Prefs().GetInt(key, 0); }
    std::string Row(int y) { return harness.Row(y); }

    /// The step of the panel on screen, -1 when none shows (as the driver reports it).
    int Step() { return tutorial().IsShowing() ? tutorial().TutorialStep() : -1; }

    /// Frames for `seconds` of unscaled time (they pass whatever the time scale).
    void Seconds(float seconds) { game().Frames(static_cast<int>(std::ceil(seconds * 60.0f - 1e-3f))); }

    /// Frames until `done` holds, at most `seconds` of unscaled time; whether it came.
    bool Until(const std::function<bool()>& done, float seconds = 30.0f) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) game().Frame();
        return done();
    }

    /// The "next" button's centre in board cells, where a finger presses it.
    platform::Vec2 NextButtonCell() {
        platform::SceneObject& button = panel().next_button()->object();
        platform::Canvas* root = platform::Canvas::Of(button)->rootCanvas();
        const auto* rect = button.GetComponent<platform::RectTransform>();
        const platform::Vec2 canvas_world = button.TransformPoint(rect->rect().center());
        const platform::Vec2 screen = root->CanvasToScreen(root->object().InverseTransformPoint(canvas_world));
        const platform::Vec2 world = game().scene().camera().ScreenToWorld(screen);
        return {world.x / kShippedTileSize + TilePositionCalculator::bias_x,
                TilePositionCalculator::bias_y - world.y / kShippedTileSize};
    }

    /// A finger down and up on the "next" button, a frame each.
    void PressNext() {
        game().PointerDown(NextButtonCell());
        game().Frame();
        game().PointerUp();
        game().Frame();
    }

    /// Waits out the button's entrance (one second), then presses it.
    void Next() {
        Seconds(1.05f);
        PressNext();
    }

    /// A swipe as a finger makes it, then the board plays out what it caused.
    void Swipe(int x, int y, platform::Vec2 dir, float tiles = 1.0f) {
        game().Swipe(x, y, dir, tiles);
        game().Settle();
    }

    void Tap(int x, int y) {
        game().Tap(x, y);
        game().Settle();
    }

    /// Plays the script as it asks until `step` shows.
    void PlayTo(int step) {
        for (int guard = 0; guard < 20 && Step() < step; ++guard) {
            const int now = Step();
            if (auto swap = TutorialScript::SwapPoints(now)) {
                const VESK::TileRange from = swap->first, to = swap->second;
                Swipe(from.X, from.Y, {static_cast<float>(to.X - from.X), static_cast<float>(to.Y - from.Y)});
            } else if (now == TutorialScript::TapStep) {
                Tap(TutorialScript::TapCell.X, TutorialScript::TapCell.Y);
            } else {
                Next();
            }
        }
    }

    /// Every dragon on the lines, where it stands.
    std::vector<platform::Vec2> DragonPositions() {
        std::vector<platform::Vec2> out;
        const WaveController* waves = harness.manager().GetWaveController();
        if (!waves) return out;
        const EnemyLineMap& lines = waves->EnemyLines();
        for (int i = 0; i < lines.LineCount(); ++i)
            for (const auto& e : *lines.Find(lines.LineAt(i))) out.push_back(e.Item->object().position());
        return out;
    }
};

}  // namespace nightwall::testing
