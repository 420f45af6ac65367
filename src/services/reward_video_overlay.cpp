// Building and tearing down the overlay.
#include "services/reward_video_overlay.h"

#include "core/destroy_watcher.h"
#include "core/i_template_source.h"
#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"

namespace nightwall {

// Puts an instance of the video template on a canvas and takes it down again. A null root_ means
// nothing is shown, which makes SetSecondsLeft and Close harmless to call at any time, and Open
// closes an earlier instance first. Either side may end the instance: Close destroys it, or the
// watcher clears both pointers when the scene frees it first.
RewardVideoOverlay::~RewardVideoOverlay() { Close(); }

void RewardVideoOverlay::Open(std::function<void()> close) {
    Close();
    const ITemplateSource* source = ITemplateSource::Get();
    const platform::ObjectTemplate* recipe = source ? source->FindTemplate("RewardVideo") : nullptr;
    const auto& canvases = platform::Canvas::ActiveRootCanvases();
    if (!recipe || canvases.empty()) {
        platform::Log::Info("reward video: no screen to show it on");
        return;
    }
    root_ = scene_.Instantiate(*recipe, &canvases.back()->object());
    watcher_ = root_->AddComponent<DestroyWatcher>([this] {
        root_ = nullptr;  // the scene went away first
        watcher_ = nullptr;
    });
    // A template without this button, or without its button component, still opens; `close` is
    // then never hooked up.
    if (platform::SceneObject* button = root_->FindChild("CloseButton"))
        if (auto* b = button->GetComponent<platform::UiButton>()) b->AddListener(std::move(close));
}

void RewardVideoOverlay::SetSecondsLeft(int seconds) {
    if (!root_) return;
    if (platform::SceneObject* countdown = root_->FindChild("Countdown"))
        if (auto* text = countdown->GetComponent<platform::UiText>()) text->SetText(std::to_string(seconds));
}

void RewardVideoOverlay::Close() {
    if (!root_) return;
    // The watcher's callback captures this overlay and is meant for teardowns begun by the scene,
    // so it is disarmed before the object is given up.
    if (watcher_) watcher_->Disarm();
    scene_.Destroy(root_);
    root_ = nullptr;
    watcher_ = nullptr;
}

}  // namespace nightwall
