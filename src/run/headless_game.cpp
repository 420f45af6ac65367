// Fixed-frame hosting of the game, and the mapping from board cells to screen pixels.
#include "run/headless_game.h"

#include "board/tile_map_data.h"
#include "board/tile_position_calculator.h"
#include "data/application_model.h"
#include "data/player_data_convert.h"
#include "run/game_content.h"
#include "run/game_manager.h"

namespace nightwall {

HeadlessGame::HeadlessGame(platform::PrefsStore& store, const std::filesystem::path& assets_dir) {
    platform::Scene::SetActive(&scene_);
    ApplicationModel::Load(store);
    content_ = GameContent::Load(assets_dir);
    scene_.SetAnimationLibrary(content_->animations.get());
    // The play-time clock follows the fixed frames, so replays write identical saves.
    PlayerDataConvert::SetClock([this] { return scene_.time().realtimeSinceStartup(); });
}

HeadlessGame::~HeadlessGame() {
    PlayerDataConvert::SetClock(nullptr);
    if (platform::Scene::Active() == &scene_) platform::Scene::SetActive(nullptr);
}

void HeadlessGame::Boot() {
    if (manager_) return;
    platform::Scene::SetActive(&scene_);
    platform::SceneObject* holder = scene_.CreateObject("GameManager");
    manager_ = holder->AddComponent<GameManager>();
    manager_->SetContent(content_.get());
    Frame();
}

void HeadlessGame::Frame() {
    platform::Scene::SetActive(&scene_);
    scene_.input().Feed(pressed_, CellToScreen(pointer_));
    scene_.Step(kFrameSeconds);
}

void HeadlessGame::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

void HeadlessGame::Wait(float seconds) {
    const double until = scene_.time().time() + seconds;
    do {
        Frame();
    } while (scene_.time().time() + 1e-6 < until && scene_.time().timeScale() > 0.0f);
}

void HeadlessGame::PointerDown(platform::Vec2 cell) {
    pressed_ = true;
    pointer_ = cell;
}

void HeadlessGame::PointerMove(platform::Vec2 cell) { pointer_ = cell; }

void HeadlessGame::PointerUp() { pressed_ = false; }

platform::Vec2 HeadlessGame::CellToScreen(platform::Vec2 cell) const {
    const float t = content_->default_tile_map_data->TileSize();
    const platform::Vec2 world{(cell.x - TilePositionCalculator::bias_x) * t, (TilePositionCalculator::bias_y - cell.y) * t};
    return scene_.camera().WorldToScreen(world);
}

}  // namespace nightwall
