// The loading scene and its drawing.
#include "driver/loading_screen.h"

#include <algorithm>
#include <string_view>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene_object.h"
#include "platform/text_cache.h"
#include "platform/ui_image.h"
#include "run/pre_loading.h"
#include "services/audio_system.h"
#include "services/canvas_screen_auto_fix.h"

namespace nightwall {
namespace {

// Builds a small scene with a canvas and a bar, and runs the host's loading work step by step
// while that scene is shown. PreLoading calls the loader set in the constructor; this creates the
// operation from the stored work, and from then on Step advances it and done() can turn true. The
// scene is made active before it is stepped or drawn, since the work may activate another.
platform::SceneObject* AddImage(platform::Scene& scene, const char* name, platform::SceneObject* parent,
                                platform::Vec2 size, platform::Color colour) {
    platform::SceneObject* o = scene.CreateObject(name, parent);
    auto* rect = o->AddComponent<platform::RectTransform>();
    // A width of zero or less asks for the whole parent; the sky passes {0, 0}.
    if (size.x <= 0) rect->StretchToParent();
    else rect->SetSize(size);
    o->AddComponent<platform::UiImage>()->SetColor(colour);
    return o;
}

}  // namespace

LoadingScreen::LoadingScreen(SDL_Renderer* renderer, platform::PixelSize screen, std::function<double()> realtime,
                             Work work)
    : no_art_(platform::TextureAtlas::FromJson(R"({"pages": [], "sprites": {}})", "no art")),
      view_(std::make_unique<platform::SceneRenderer>(renderer, no_art_, platform::FontFiles::Default())),
      work_(std::move(work)) {
    // The objects are built with this scene active, and the earlier one is put back at the end, so
    // the caller's active scene stays as it was.
    platform::Scene* previous = platform::Scene::Active();
    platform::Scene::SetActive(&scene_);
    scene_.camera().SetScreenSize(screen.width, screen.height);
    platform::SceneObject* canvas = scene_.CreateObject("Canvas");
    canvas->AddComponent<platform::RectTransform>();
    canvas->AddComponent<platform::Canvas>();
    canvas->AddComponent<CanvasScreenAutoFix>();
    AddImage(scene_, "Sky", canvas, {0, 0}, {0.11f, 0.15f, 0.30f, 1.0f});
    platform::SceneObject* frame = AddImage(scene_, "Bar", canvas, {760, 56}, {0.17f, 0.11f, 0.08f, 1.0f});
    frame->GetComponent<platform::RectTransform>()->SetAnchoredPosition({0, -520});
    auto* fill = AddImage(scene_, "Fill", frame, {744, 40}, {0.97f, 0.79f, 0.28f, 1.0f})->GetComponent<platform::UiImage>();
    fill->SetType(platform::UiImageType::Filled);
    fill->SetFillAmount(0.0f);

    pre_ = scene_.CreateObject("PreLoading")->AddComponent<PreLoading>();
    pre_->SetSlider(fill);
    pre_->SetRealtime(std::move(realtime));
    pre_->SetLoader([this](std::string_view) {
        // The pieces are moved out, so the loader can serve one load only: a second call would
        // build an operation with no work.
        operation_ = std::make_shared<platform::SceneLoadOperation>(std::move(work_), [] {});
        return operation_;
    });
    platform::Scene::SetActive(previous);
}

LoadingScreen::~LoadingScreen() {
    // The scene is destroyed with this object, so the active pointer must not keep naming it;
    // another active scene is left alone.
    if (platform::Scene::Active() == &scene_) platform::Scene::SetActive(nullptr);
    view_.reset();
#ifdef __GLIBC__
    // What the load parsed and decoded, freed, may sit in the middle of the heap, which gives
    // memory back to the system only when asked: the game then holds only what it keeps.
    malloc_trim(0);
#endif
}

bool LoadingScreen::Step(float seconds) {
    platform::Scene::SetActive(&scene_);
    scene_.Step(seconds);
    // The work may make another scene active (the game's); the loading scene stays the one shown.
    if (operation_) operation_->Step();
    platform::Scene::SetActive(&scene_);
    return done();
}

void LoadingScreen::Draw() {
    platform::Scene::SetActive(&scene_);
    view_->Draw(scene_);
}

platform::SceneLoadOperation::Piece LoadingScreen::SoundPiece(AudioSystem& audio, std::function<double()> clock) {
    constexpr double kSecondsAFrame = 0.012;
    return platform::SceneLoadOperation::Piece::Frames(
        [&audio, clock = std::move(clock)] {
            const double start = clock();
            // One call to RenderNext is made before the clock is checked, so every frame makes
            // headway even when a sound takes longer than 12 ms. Progress is held at 0.999 until
            // RenderNext returns false, so a count that rounds up to 1 cannot end the piece early.
            while (audio.RenderNext())
                if (clock() - start >= kSecondsAFrame) return std::min(audio.progress(), 0.999f);
            return 1.0f;
        },
        kSoundWeight);
}

float LoadingScreen::shownProgress() const { return pre_ ? pre_->shownProgress() : 0.0f; }

}  // namespace nightwall
