// Offscreen pictures of the game.
#include "run/screenshot.h"

#include <memory>

#include "platform/host.h"
#include "platform/object_template.h"
#include "platform/offscreen_target.h"
#include "platform/scene.h"
#include "platform/scene_renderer.h"
#include "platform/text_cache.h"
#include "platform/texture_atlas.h"
#include "run/headless_game.h"

namespace nightwall {

namespace {

// The atlas is read once per process: its pages are large and never change while the game runs.
const platform::TextureAtlas* Atlas(std::string& error) {
    static std::unique_ptr<platform::TextureAtlas> atlas;
    static std::string load_error;
    if (!atlas && load_error.empty()) {
        try {
            atlas = std::make_unique<platform::TextureAtlas>(platform::TextureAtlas::Load(platform::TextureAtlas::DefaultDir()));
        } catch (const platform::ContentError& e) {
            load_error = e.what();
        }
    }
    error = load_error;
    return atlas.get();
}

}  // namespace

std::string Screenshot::Take(HeadlessGame& game, const std::filesystem::path& file) {
    std::string error;
    const platform::TextureAtlas* atlas = Atlas(error);
    if (!atlas) return "no art to draw with: " + error;
    const platform::Camera& camera = game.scene().camera();
    platform::OffscreenTarget target(camera.screenWidth(), camera.screenHeight());
    if (!target.ok()) return "no offscreen picture could be made";
    platform::SceneRenderer renderer(target.renderer(), *atlas, platform::FontFiles::Default());
    // As the window shows a simulated notch and home bar: dark bands over the insets.
    if (const platform::Host* host = platform::Host::Active()) {
        const platform::SafeAreaInsets insets = host->SafeArea();
        renderer.SetCoveredInsets(insets.top, insets.bottom);
    }
    renderer.Draw(game.scene());
    target.Flush();
    if (!target.SavePng(file, error)) return "cannot write " + file.string() + ": " + error;
    return {};
}

}  // namespace nightwall
