// The notch helper.
#include "services/anroid_notch_screen.h"

#include "platform/host.h"
#include "platform/scene.h"

namespace nightwall {

// Asks the cutout library once, from the singleton's own Awake, and leaves its answer in
// NotchScreenCallback's static fields, where SafeArea looks first.
void AnroidNotchScreen::Awake() {
    if (Instance() != this) return;  // only the one instance asks
    live_ = this;
    if (library_) library_->safeArea(std::make_shared<NotchScreenCallback>());
}

ScreenRect AnroidNotchScreen::SafeArea() {
    if (NotchScreenCallback::HasNotch) return NotchScreenCallback::SafeArea;
    if (const platform::Host* host = platform::Host::Active()) {
        const platform::PixelSize s = host->ScreenSize();
        // Insets become a rectangle: a 1080 by 2400 screen with 100 at the top and 40 at the
        // bottom gives 0, 100, 1080, 2260.
        const platform::SafeAreaInsets in = host->SafeArea();
        return {static_cast<float>(in.left), static_cast<float>(in.top), static_cast<float>(s.width - in.left - in.right),
                static_cast<float>(s.height - in.top - in.bottom)};
    }
    if (const platform::Scene* scene = platform::Scene::Active())
        return {0, 0, static_cast<float>(scene->camera().screenWidth()), static_cast<float>(scene->camera().screenHeight())};
    return {};
}

}  // namespace nightwall
