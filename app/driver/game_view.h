// Draws the game as a player sees it, through the one scene renderer: the same code fills the
// window, the driver's offscreen pictures and the benchmarks. It adds the night's cool light: a
// blue multiply over the world while the dragons fly, faded in and out over the scene's own
// unscaled time, so a picture of a given frame is always the same picture.
#pragma once

#include <iosfwd>
#include <memory>

#include <SDL.h>

#include "platform/scene_renderer.h"
#include "platform/texture_atlas.h"

namespace nightwall {

class HeadlessGame;

class GameView {
public:
    /// The moonlight the world is multiplied by at full night (#2A3C96 at 50 %).
    static platform::Color NightTint();

    GameView(SDL_Renderer* renderer, const platform::TextureAtlas& atlas, const platform::FontFiles& fonts);

    /// Clears and draws the game's current frame (the caller presents).
    void Draw(HeadlessGame& game);
    /// Draws only when the picture would differ from the one drawn last; false: the output is
    /// unchanged and need not be presented.
    bool DrawIfChanged(HeadlessGame& game);
    /// Builds the batches only (benchmarks).
    void Build(HeadlessGame& game);
    /// Decodes the next page of `atlas` (the one this view draws) into the view's textures and
    /// drops the atlas's own pixels: a loading screen calls it once a frame. False once all pages
    /// are loaded. Throws ContentError.
    bool LoadNextPage(platform::TextureAtlas& atlas);
    platform::SceneRenderer& renderer() { return renderer_; }

private:
    void UpdateLight(HeadlessGame& game);

    platform::SceneRenderer renderer_;
    float night_ = 0.0f;  // 0 by day, 1 at full night
    double last_time_ = -1.0;
};

/// The art of this build (or of NIGHTWALL_ART); an empty atlas, with one warning line, when it
/// was not built, so the game still runs (nothing is drawn in place of a missing sprite).
platform::TextureAtlas LoadArt(std::ostream& warnings);
/// The same atlas's description only; its pages follow one by one (GameView::LoadNextPage).
platform::TextureAtlas LoadArtDescription(std::ostream& warnings);

}  // namespace nightwall
