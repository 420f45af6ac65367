// The loading scene's component: shows the main scene's load on a progress bar. The bar follows
// the load while it is below 0.9 and then shows 0.99; the main scene opens once it is loaded and
// at least 0.8 s of real time have passed, so the loading screen never just flickers.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/scene_load_operation.h"

namespace platform {
class UiImage;
}

namespace nightwall {

class PreLoading : public platform::Component {
public:
    static constexpr float kMinimumSeconds = 0.8f;
    static constexpr const char* kMainScene = "MainScene";

    /// Starts loading a scene by name, activation held back (the host's background load).
    using Loader = std::function<std::shared_ptr<platform::SceneLoadOperation>(std::string_view scene)>;

    /// The progress slider: a filled image.
    void SetSlider(platform::UiImage* slider) { slider_ = slider; }
    void SetLoader(Loader loader) { loader_ = std::move(loader); }
    /// Real time since start-up (the host's clock; scaled time may stand still).
    void SetRealtime(std::function<double()> clock) { realtime_ = std::move(clock); }

    /// The load once started (null before).
    platform::SceneLoadOperation* operation() const { return operation_.get(); }
    float shownProgress() const { return shown_; }

protected:
    void Start() override;

private:
    platform::Routine LoadMainScene();
    void Show(float value);
    double Now() const;

    platform::UiImage* slider_ = nullptr;
    Loader loader_;
    std::function<double()> realtime_;
    std::shared_ptr<platform::SceneLoadOperation> operation_;
    float shown_ = 0.0f;
};

}  // namespace nightwall
