// Fixed-frame hosting of the game, and the mapping from board cells to screen pixels.
#include "run/headless_game.h"

#include <cmath>

#include "board/tile_map_data.h"
#include "board/tile_position_calculator.h"
#include "data/ab_test_utils.h"
#include "data/application_model.h"
#include "data/player_data_convert.h"
#include "run/game_canvas.h"
#include "run/game_content.h"
#include "platform/canvas.h"
#include "platform/scene_object.h"
#include "run/game_manager.h"
#include "services/camera_auto_fix.h"
#include "services/canvas_screen_auto_fix.h"
#include "services/screen_adaptor.h"
#include "services/game_services.h"
#include "ui/popup_constants.h"
#include "ui/popup_manager.h"
#include "ui/prop_use_popup.h"
#include "ui/ui_templates.h"
#include "ui/window_constants.h"
#include "ui/window_manger.h"

namespace nightwall {

HeadlessGame::HeadlessGame(platform::PrefsStore& store, const std::filesystem::path& assets_dir, int screen_width,
                           int screen_height) {
    platform::Scene::SetActive(&scene_);
    scene_.camera().SetScreenSize(screen_width, screen_height);
    platform::SceneObject* camera = scene_.CreateObject("Main Camera");
    camera->AddComponent<CameraAutoFix>();
    camera->AddComponent<ScreenAdaptor>();
    ApplicationModel::Load(store);
    content_ = GameContent::Load(assets_dir);
    scene_.SetAnimationLibrary(content_->animations.get());
    // The play-time clock follows the fixed frames, so replays write identical saves.
    PlayerDataConvert::SetClock([this] { return scene_.time().realtimeSinceStartup(); });
}

HeadlessGame::~HeadlessGame() {
    UiTemplates::SetLibrary(nullptr);  // the content goes with this game
    PlayerDataConvert::SetClock(nullptr);
    if (platform::Scene::Active() == &scene_) platform::Scene::SetActive(nullptr);
}

void HeadlessGame::Boot() {
    if (manager_) return;
    platform::Scene::SetActive(&scene_);
    platform::SceneObject* canvas = GameCanvas::Build(scene_, content_->templates);  // windows and popups
    canvas->AddComponent<CanvasScreenAutoFix>();
    GameServices::AddToScene(scene_);  // the rewarded video and the dispatcher
    ABTestUtils::Instance();           // the A/B variant, read or drawn at its first frame
    platform::SceneObject* holder = scene_.CreateObject("GameManager");
    manager_ = holder->AddComponent<GameManager>();
    manager_->SetContent(content_.get());
    Frame();
}

void HeadlessGame::Frame() {
    platform::Scene::SetActive(&scene_);
    if (screen_pointer_) scene_.input().Feed(pressed_, screen_position_);
    else scene_.input().Feed(pressed_, CellToScreen(pointer_));
    scene_.Step(kFrameSeconds);
    if (frame_observer_) frame_observer_();
}

void HeadlessGame::SetScreenPointer(bool pressed, platform::Vec2 screen) {
    screen_pointer_ = true;
    pressed_ = pressed;
    screen_position_ = screen;
}

void HeadlessGame::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    platform::Scene::SetActive(&scene_);
    scene_.camera().SetScreenSize(width, height);
    if (auto* fit = scene_.FindObjectOfType<CameraAutoFix>()) fit->fixCamera();
    for (auto* canvas_fit : scene_.FindObjectsOfType<CanvasScreenAutoFix>()) {
        if (auto* canvas = canvas_fit->object().GetComponent<platform::Canvas>())
            canvas->SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
        canvas_fit->ResizeCanvas();
    }
}

void HeadlessGame::OnFocusReturned() {
    if (!booted() || WindowManger::CurrentWindow() != VESK::WindowConstants::WINDOW_INGAME) return;
    if (!PopupManager::Showing().empty()) return;
    // A lesson already holds the game (and lets it go on when it closes, which a resume would
    // undo while the lesson still shows).
    if (scene_.time().timeScale() == 0.0f) return;
    platform::Scene::SetActive(&scene_);
    PopupManager::ShowPop(VESK::PopupConstants::POP_PAUSEPOPUP);
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessGame::Wait(float seconds) {
    const double until = scene_.time().time() + seconds;
    // Runs one frame before testing, even for zero seconds. The 1e-6 absorbs rounding in the
    // summed frame times; a time scale of 0 ends the wait, as the clock would never reach `until`.
    do {
        Frame();
    } while (scene_.time().time() + 1e-6 < until && scene_.time().timeScale() > 0.0f);
}

void HeadlessGame::PointerDown(platform::Vec2 cell) {
    screen_pointer_ = false;
    pressed_ = true;
    pointer_ = cell;
}

void HeadlessGame::PointerMove(platform::Vec2 cell) {
    screen_pointer_ = false;
    pointer_ = cell;
}

void HeadlessGame::PointerUp() { pressed_ = false; }

void HeadlessGame::Swipe(int x, int y, platform::Vec2 dir, float tiles) {
    constexpr int kDragFrames = 6;
    const platform::Vec2 start{static_cast<float>(x), static_cast<float>(y)};
    PointerDown(start);
    Frame();
    for (int i = 1; i <= kDragFrames; ++i) {
        // With tiles = 1 the finger is half a tile out at i = 3 and a full tile out at i = 6.
        PointerMove(start + dir * (tiles * static_cast<float>(i) / kDragFrames));
        Frame();
    }
    Frame();  // hold
    PointerUp();
    Frame();
}

void HeadlessGame::Tap(int x, int y) {
    constexpr int kHoldFrames = 6;
    PointerDown({static_cast<float>(x), static_cast<float>(y)});
    Frame();
    Frames(kHoldFrames);
    PointerUp();
    Frame();
}

bool HeadlessGame::IsSettled(GameState s) {
    return s == GameState::user_input || s == GameState::tutorial_input || s == GameState::init ||
           s == GameState::revive || s == GameState::prop_use;
}

void HeadlessGame::Settle(float seconds) {
    const double until = scene_.time().time() + seconds;
    // A paused game never reaches the time limit: give up after the same span of frames.
    const long long frame_limit = static_cast<long long>(std::ceil(seconds / kFrameSeconds)) + 1;
    // A prop in use waits for the player only while the swap wants a pick; the TNT and the swap's
    // slide play on.
    auto settled = [this] {
        if (manager_->State != GameState::prop_use) return IsSettled(manager_->State);
        const auto* use = PopupManager::Instance() ? dynamic_cast<const PropUsePopup*>(PopupManager::Instance()->Get("PropUsePopup")) : nullptr;
        return !use || use->WaitsForTouch();
    };
    for (long long i = 0; i < frame_limit && !settled() && scene_.time().time() < until; ++i) Frame();
}

platform::Vec2 HeadlessGame::CellToScreen(platform::Vec2 cell) const {
    const float t = content_->default_tile_map_data->TileSize();
    // Cell rows count downwards while world y grows upwards, hence the reversed subtraction for y;
    // cell (bias_x, bias_y) lands on the world origin.
    const platform::Vec2 world{(cell.x - TilePositionCalculator::bias_x) * t, (TilePositionCalculator::bias_y - cell.y) * t};
    return scene_.camera().WorldToScreen(world);
}

}  // namespace nightwall
