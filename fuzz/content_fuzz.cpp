// Fuzzes the loaders of authored content: any bytes as a file of assets/ read as an object
// template (the screens' layouts and every template), an animation clip or controller, and the
// board's layout. Each either loads or is refused with a ContentError; a loaded template builds
// its objects and a loaded clip samples.
#include <string>

#include "board/tile_map_data.h"
#include "fuzz_scratch.h"
#include "platform/animation_clip.h"
#include "platform/animator_controller.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "run/game_content.h"

namespace {

template <class Read>
void Try(Read read) {
    try {
        read();
    } catch (const platform::ContentError&) {
    }
}

void SampleClip(const platform::AnimationClip& clip) {
    for (const platform::ClipTrack& track : clip.tracks) {
        for (float t : {-1.0f, 0.0f, clip.length * 0.5f, clip.length, clip.length * 2.0f}) {
            if (track.property == platform::ClipProperty::Sprite) {
                (void)track.SampleSprite(t);
                (void)track.SampleSpriteId(t);
            } else {
                (void)track.Sample(t);
            }
        }
    }
}

/// Builds the template's tree in a scene of its own, as the game builds its screens and pieces
/// (their Awake and OnEnable run), and takes it down again.
void Build(const platform::ObjectTemplate& recipe) {
    platform::Scene scene;
    platform::Scene::SetActive(&scene);
    scene.Instantiate(recipe);
    platform::Scene::SetActive(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    namespace fz = nightwall::fuzz;
    fz::FuzzScratch::Quiet();
    nightwall::GameContent::RegisterComponentTypes();
    const auto file = fz::FuzzScratch::Write("content.json", fz::FuzzScratch::Text(data, size));
    nlohmann::json node;
    try {
        node = platform::ReadContentFile(file);
    } catch (const platform::ContentError&) {
        return 0;
    }
    Try([&] { Build(platform::ObjectTemplate::FromJson(node, "content.json")); });
    Try([&] { SampleClip(platform::AnimationClip::FromJson(node, "content.json")); });
    Try([&] { (void)platform::AnimatorController::FromJson(node, "content.json"); });
    Try([&] { (void)nightwall::VESK::TileMapData::FromJson(node, "content.json"); });
    return 0;
}
