// Keeps a scene camera's width on very tall screens (taller than 9 : 16.2): its half-height grows
// so it shows the same width its authored size showed on a 9:16 screen; elsewhere it keeps its size.
#pragma once

#include "platform/component.h"

namespace platform {
class Camera;
}

namespace nightwall {

struct CameraSizeAutoFixConfig {
    float AutoOrthographicSize = 9.6f;  // set in the editor
};

class CameraSizeAutoFix : public platform::Component {
public:
    /// Overwritten with the size it applies.
    float AutoOrthographicSize = 9.6f;

    /// The half-height for a camera now at `current` on a screen of `aspect` (width / height).
    static float FitSize(float authored, float current, float aspect);
    /// The camera it fits (the scene's camera unless set).
    void SetCamera(platform::Camera* camera) { camera_ = camera; }
    void Apply();

    void Configure(const CameraSizeAutoFixConfig& config) { AutoOrthographicSize = config.AutoOrthographicSize; }
    /// Registers "CameraSizeAutoFix" with its field AutoOrthographicSize.
    static void RegisterType();

protected:
    void Awake() override { Apply(); }

private:
    platform::Camera* camera_ = nullptr;
};

}  // namespace nightwall
