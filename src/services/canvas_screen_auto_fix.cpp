// Canvas fit.
#include "services/canvas_screen_auto_fix.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/scene_object.h"

namespace nightwall {

float CanvasScreenAutoFix::FitScale(int width, int height) {
    if (width == DEPEND_W && height == DEPEND_H) return 1.0f;
    return std::min(static_cast<float>(width) / DEPEND_W, static_cast<float>(height) / DEPEND_H);
}

void CanvasScreenAutoFix::ResizeCanvas() {
    auto* canvas = object().GetComponent<platform::Canvas>();
    if (!canvas) return;
    const platform::Vec2 screen = canvas->screenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (w == DEPEND_W && h == DEPEND_H) {
        scaleRatio = 1.0f;
        return;
    }
    if (w <= 0 || h <= 0) return;
    const float scale = FitScale(w, h);
    canvas->SetScaleFactor(scale);
    scaleRatio = scale;
}

void CanvasScreenAutoFix::Awake() {
    ResizeCanvas();
    if (!instance) instance = this;
}

void CanvasScreenAutoFix::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace nightwall
