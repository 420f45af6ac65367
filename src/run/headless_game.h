// The game without a window: one scene, the loaded content, the run driver and a preferences
// store, stepped at a fixed 1/60 s frame, with the pointer fed in board-cell coordinates.
// The headless driver, the bot, the tests and the benchmarks all play through this one class, so
// every touch takes the path a finger takes.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "core/game_state.h"
#include "platform/scene.h"
#include "platform/vec2.h"

namespace platform {
class PrefsStore;
}

namespace nightwall {

class GameContent;
class GameManager;

class HeadlessGame {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    static constexpr int kReferenceWidth = 1080;
    static constexpr int kReferenceHeight = 1920;

    /// `store` must outlive the game; ApplicationModel loads from it. The screen is the
    /// reference 1080 x 1920 unless given; the camera and the canvas fit it.
    HeadlessGame(platform::PrefsStore& store, const std::filesystem::path& assets_dir, int screen_width = kReferenceWidth,
                 int screen_height = kReferenceHeight);
    ~HeadlessGame();
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    /// Creates the run driver and runs the first frame (GameInit). Idempotent.
    void Boot();
    bool booted() const { return manager_ != nullptr; }

    /// One fixed frame with the pointer as it stands.
    void Frame();
    void Frames(int n);
    /// Steps until `seconds` of game time have passed (at least one frame when positive).
    void Wait(float seconds);

    /// The pointer at board-cell coordinates (reals; (3, 4) is the centre of cell (3,4)).
    void PointerDown(platform::Vec2 cell);
    void PointerMove(platform::Vec2 cell);
    void PointerUp();
    platform::Vec2 CellToScreen(platform::Vec2 cell) const;

    /// A window host's finger, in screen pixels (origin bottom left): from now on each frame
    /// feeds it instead of the cell pointer.
    void SetScreenPointer(bool pressed, platform::Vec2 screen);
    /// The screen changed size: the camera and the canvas fit it again.
    void Resize(int width, int height);
    /// The player is back (the window or the page had lost focus): a run in progress waits for
    /// them behind the pause popup, opened as the pause button opens it. Nothing happens on the
    /// menu or the chest page, nor while a popup or a lesson already holds the run.
    void OnFocusReturned();
    /// Called after every frame (a window draws and paces there, so scripts play visibly).
    void SetFrameObserver(std::function<void()> observer) { frame_observer_ = std::move(observer); }

    // Gestures, as a finger makes them (the driver's swipe, tap and settle commands).
    /// Press on the centre of cell (x, y), drag `tiles` tiles along `dir` (a unit step in cells:
    /// (0, -1) is towards row y - 1) over 6 frames, hold one frame, release, one frame.
    void Swipe(int x, int y, platform::Vec2 dir, float tiles = 1.0f);
    /// Press on the centre of cell (x, y), hold 6 frames, release, one frame.
    void Tap(int x, int y);
    /// Steps until the run waits for the player (or is on the menu, the revive offer or a prop),
    /// or `seconds` of game time have passed.
    void Settle(float seconds = 600.0f);
    static bool IsSettled(GameState state);

    platform::Scene& scene() { return scene_; }
    GameManager& manager() { return *manager_; }
    GameContent& content() { return *content_; }

private:
    platform::Scene scene_;
    std::unique_ptr<GameContent> content_;
    GameManager* manager_ = nullptr;
    bool pressed_ = false;
    platform::Vec2 pointer_{};
    bool screen_pointer_ = false;
    platform::Vec2 screen_position_{};
    std::function<void()> frame_observer_;
};

}  // namespace nightwall
