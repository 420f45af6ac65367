// Scales a canvas so the 1080 x 1920 layout fits the screen whole: the smaller of the width's and
// the height's ratio, so nothing authored falls off either edge.
#pragma once

#include "platform/component.h"

namespace nightwall {

class CanvasScreenAutoFix : public platform::Component {
public:
    static constexpr int DEPEND_W = 1080;
    static constexpr int DEPEND_H = 1920;
    /// The first one created.
    static inline CanvasScreenAutoFix* instance = nullptr;

    /// The scale applied.
    float scaleRatio = 1.0f;

    /// The scale for a screen of `width` x `height` pixels.
    static float FitScale(int width, int height);
    /// Sets the canvas's scale factor for the screen (when the window resizes, and at creation on
    /// any screen but the authored one, where the canvas stays as laid out).
    void ResizeCanvas();

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace nightwall
