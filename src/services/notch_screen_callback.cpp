// The cutout answer.
#include "services/notch_screen_callback.h"

#include "platform/scene.h"

namespace nightwall {

NotchScreenCallback::NotchScreenCallback(platform::Vec2 screen_size) : screen_(screen_size) {
    if (screen_.x <= 0.0f || screen_.y <= 0.0f) {
        if (const platform::Scene* scene = platform::Scene::Active())
            screen_ = {static_cast<float>(scene->camera().screenWidth()), static_cast<float>(scene->camera().screenHeight())};
    }
}

float NotchScreenCallback::RoundHalfEven(float value) {
    const float floor = std::floor(value);
    const float diff = value - floor;
    if (diff < 0.5f) return floor;
    if (diff > 0.5f) return floor + 1.0f;
    return std::fmod(floor, 2.0f) == 0.0f ? floor : floor + 1.0f;
}

void NotchScreenCallback::onResult(bool hasNotch, const NotchScreenInfo& screen) {
    HasNotch = hasNotch;
    if (!hasNotch) return;
    // A cutout touching the top edge (top 0) keeps the full width; one touching the left edge
    // (left 0) keeps the full height and moves x past its right edge instead.
    SafeArea.x = screen.top * screen.bottom == 0 ? 0.0f : static_cast<float>(screen.right);
    SafeArea.width = RoundHalfEven(screen_.x - SafeArea.x);
    SafeArea.y = screen.left * screen.right == 0 ? 0.0f : static_cast<float>(screen.bottom);
    SafeArea.height = RoundHalfEven(screen_.y - SafeArea.y);
    OnSafeAreaReady.Invoke(SafeArea);
}

void NotchScreenCallback::ResetStaticsForTest() {
    SafeArea = {};
    HasNotch = false;
    OnSafeAreaReady.Clear();
}

}  // namespace nightwall
