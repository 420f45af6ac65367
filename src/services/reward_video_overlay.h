// The stand-in video on screen: the "RewardVideo" template over the topmost canvas, its countdown
// text and its close button. Without the template or a canvas (some tests) nothing is shown and
// the video still runs on its clock.
#pragma once

#include "services/local_mediation.h"

namespace platform {
class Scene;
class SceneObject;
}

namespace nightwall {

class DestroyWatcher;

class RewardVideoOverlay : public RewardVideoView {
public:
    explicit RewardVideoOverlay(platform::Scene& scene) : scene_(scene) {}
    ~RewardVideoOverlay() override;
    void Open(std::function<void()> close) override;
    void SetSecondsLeft(int seconds) override;
    void Close() override;

private:
    platform::Scene& scene_;
    platform::SceneObject* root_ = nullptr;
    DestroyWatcher* watcher_ = nullptr;  // forgets root_ when the scene frees it first
};

}  // namespace nightwall
