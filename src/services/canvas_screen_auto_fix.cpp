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

// On every resize the canvas takes the new screen's scale, the authored screen's 1 included.
void CanvasScreenAutoFix::ResizeCanvas() {
    auto* canvas = object().GetComponent<platform::Canvas>();
    if (!canvas) return;
    const platform::Vec2 screen = canvas->screenSize();
    const int w = static_cast<int>(screen.x), h = static_cast<int>(screen.y);
    if (w <= 0 || h <= 0) return;
    const float scale = FitScale(w, h);
    canvas->SetScaleFactor(scale);
    scaleRatio = scale;
}

// Created on the authored screen, the canvas is left as it was laid out.
void CanvasScreenAutoFix::Awake() {
    const auto* canvas = object().GetComponent<platform::Canvas>();
    const platform::Vec2 screen = canvas ? canvas->screenSize() : platform::Vec2{};
    if (static_cast<int>(screen.x) == DEPEND_W && static_cast<int>(screen.y) == DEPEND_H) scaleRatio = 1.0f;
    else ResizeCanvas();
    if (!instance) instance = this;
}

void CanvasScreenAutoFix::OnDestroy() {
    if (instance == this) instance = nullptr;
}

}  // namespace nightwall
