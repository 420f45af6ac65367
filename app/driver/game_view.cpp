// The game's view: the night light and the drawing.
#include "driver/game_view.h"

#include <ostream>

#include "core/game_state.h"
#include "platform/object_template.h"
#include "run/game_manager.h"
#include "run/headless_game.h"

namespace nightwall {
namespace {

// Turns the game's state and unscaled clock into a world tint and hands the scene to the renderer.
// Draw, DrawIfChanged and Build each run UpdateLight first, so the fade moves by the scene time
// since the previous call, whichever of them made it. The two art loaders share one reader, which
// falls back to an atlas without pages or sprites on a ContentError.
constexpr float kLightFadeSeconds = 0.8f;

bool IsNight(GameState s) { return s == GameState::day_to_night || s == GameState::wave || s == GameState::revive; }

}  // namespace

platform::Color GameView::NightTint() {
    // Deep enough that a night never reads as an overcast day: the grass turns moonlit teal.
    constexpr float k = 0.5f;
    // Blends a channel halfway from white to the moonlight colour: 0x2A / 255 is about 0.165,
    // which gives 1 - 0.5 * 0.835 = 0.58.
    auto mix = [](float c) { return 1.0f - k * (1.0f - c); };
    return {mix(0x2A / 255.0f), mix(0x3C / 255.0f), mix(0x96 / 255.0f), 1.0f};
}

GameView::GameView(SDL_Renderer* renderer, const platform::TextureAtlas& atlas, const platform::FontFiles& fonts)
    : renderer_(renderer, atlas, fonts) {
    renderer_.SetNightLight(NightTint());
}

void GameView::UpdateLight(HeadlessGame& game) {
    HeadlessGame& g = game;
    const bool night = g.booted() && IsNight(g.manager().State);
    const double now = g.scene().time().unscaledTime();
    // The first call has no earlier time to measure from, so the light snaps to its end value;
    // later a gap of 0.4 s moves it by 0.5.
    if (last_time_ < 0.0) {
        night_ = night ? 1.0f : 0.0f;
    } else {
        const float step = static_cast<float>(now - last_time_) / kLightFadeSeconds;
        night_ = night ? std::min(1.0f, night_ + step) : std::max(0.0f, night_ - step);
    }
    last_time_ = now;
    const platform::Color n = NightTint();
    renderer_.SetWorldTint({1.0f + (n.r - 1.0f) * night_, 1.0f + (n.g - 1.0f) * night_, 1.0f + (n.b - 1.0f) * night_, 1.0f});
}

void GameView::Draw(HeadlessGame& game) {
    UpdateLight(game);
    renderer_.Draw(game.scene());
}

bool GameView::DrawIfChanged(HeadlessGame& game) {
    UpdateLight(game);
    return renderer_.DrawIfChanged(game.scene());
}

void GameView::Build(HeadlessGame& game) {
    UpdateLight(game);
    renderer_.Build(game.scene());
}

bool GameView::LoadNextPage(platform::TextureAtlas& atlas) {
    if (!atlas.LoadNextPage()) return false;
    // The textures must be filled while the atlas still holds the page's pixels, so the drop comes
    // last.
    renderer_.LoadPages();
    atlas.DropPixels();
    return true;
}

namespace {

platform::TextureAtlas ReadArt(std::ostream& warnings, bool pages) {
    const auto dir = platform::TextureAtlas::DefaultDir();
    try {
        return pages ? platform::TextureAtlas::Load(dir) : platform::TextureAtlas::LoadDescription(dir);
    } catch (const platform::ContentError& e) {
        warnings << "warning: no art (" << e.what() << "): sprites are not drawn\n";
        return platform::TextureAtlas::FromJson(R"({"pages": [], "sprites": {}})", "no art");
    }
}

}  // namespace

platform::TextureAtlas LoadArt(std::ostream& warnings) { return ReadArt(warnings, true); }

platform::TextureAtlas LoadArtDescription(std::ostream& warnings) { return ReadArt(warnings, false); }

}  // namespace nightwall
