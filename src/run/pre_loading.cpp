// The loading routine.
#include "run/pre_loading.h"

#include "platform/log.h"
#include "platform/scene.h"
#include "platform/ui_image.h"

namespace nightwall {

// Loads the main scene in a routine that advances once a frame, copying the load's progress to the
// slider until the scene may open.
void PreLoading::Start() { StartRoutine(LoadMainScene()); }

double PreLoading::Now() const { return realtime_ ? realtime_() : scene().time().realtimeSinceStartup(); }

void PreLoading::Show(float value) {
    shown_ = value;
    if (slider_) slider_->SetFillAmount(value);
}

platform::Routine PreLoading::LoadMainScene() {
    const double start = Now();
    Show(0.0f);
    co_await platform::NextFrame{};
    // Without a loader or an operation the routine ends here, leaving the bar at 0.
    if (!loader_) co_return;
    operation_ = loader_(kMainScene);
    if (!operation_) co_return;
    operation_->allowSceneActivation = false;
    while (!operation_->isDone()) {
        platform::Log::Info("loading");
        if (operation_->progress() < 0.9f) {
            Show(operation_->progress());
        } else {
            Show(0.99f);
            // A load ready after 0.3 s waits until 0.8 s; one ready after 2 s is released at once.
            if (Now() - start >= kMinimumSeconds) operation_->allowSceneActivation = true;
        }
        co_await platform::NextFrame{};
    }
}

}  // namespace nightwall
