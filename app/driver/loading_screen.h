// The loading scene a player sees while the art, the fonts and the game load: a night sky and a
// bar of plain colour that the `PreLoading` routine fills while the host's loading work runs, one
// piece a frame. The window and the page show the same one. It draws with an empty atlas of its
// own: the art is what it loads.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <SDL.h>

#include "platform/host.h"
#include "platform/scene.h"
#include "platform/scene_load_operation.h"
#include "platform/scene_renderer.h"
#include "platform/texture_atlas.h"

namespace nightwall {

class AudioSystem;
class PreLoading;

class LoadingScreen {
public:
    using Work = std::vector<platform::SceneLoadOperation::Piece>;
    /// The pieces' shares of a load, from what each takes on a desktop (a page's decoding, the
    /// view with its fonts, every sound, the game's content), so the bar moves with the time.
    static constexpr float kViewWeight = 1.0f;
    static constexpr float kPageWeight = 4.0f;
    static constexpr float kSoundWeight = 25.0f;
    static constexpr float kGameWeight = 3.0f;
    /// The sounds rendered a few milliseconds' worth a frame, so the bar keeps moving; the piece
    /// ends once the last is made (and the mixer connected).
    static platform::SceneLoadOperation::Piece SoundPiece(AudioSystem& audio, std::function<double()> clock);

    /// `realtime` is the host's clock: the bar stays up for at least PreLoading's 0.8 s of it.
    LoadingScreen(SDL_Renderer* renderer, platform::PixelSize screen, std::function<double()> realtime, Work work);
    ~LoadingScreen();
    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    /// One frame: the loading scene steps `seconds`, then the next piece of work runs (what it
    /// throws reaches the caller). True once the load is done.
    bool Step(float seconds);
    bool done() const { return operation_ && operation_->isDone(); }
    /// Clears the output and draws the loading scene (the caller presents).
    void Draw();
    /// The bar's fill, 0 to 1.
    float shownProgress() const;

private:
    platform::Scene scene_;
    platform::TextureAtlas no_art_;
    std::unique_ptr<platform::SceneRenderer> view_;
    PreLoading* pre_ = nullptr;
    Work work_;
    std::shared_ptr<platform::SceneLoadOperation> operation_;
};

}  // namespace nightwall
