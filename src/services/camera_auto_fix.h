// Fits the main camera to the screen: the authored 10.8 x 19.2 world view on a 9:16 screen, the
// same height on anything wider, and never less than 10.8 units of width on anything narrower, so
// the whole board is always in view.
#pragma once

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class Camera;
}

namespace nightwall {

class CameraAutoFix : public platform::Component {
public:
    static constexpr float DefaultWidth = 5.4f;
    static constexpr float DefaultHeight = 9.6f;
    static constexpr float DefaultAspect = 0.5625f;

    /// The half-height that fits `aspect` (width / height).
    static float FitSize(float aspect);
    /// Applies the fit to the scene's camera (at creation, and again when the window is resized).
    void fixCamera();
    /// The visible world size (width, height).
    platform::Vec2 GetViewSize() const;

protected:
    void Awake() override { fixCamera(); }
};

}  // namespace nightwall
