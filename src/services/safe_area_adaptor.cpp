// The safe-area relay.
#include "services/safe_area_adaptor.h"

#include "services/anroid_notch_screen.h"

namespace nightwall {

// Subscribes to the notch helper in Awake and passes each rectangle on to its own listeners until
// OnDestroy ends the subscription.
void SafeAreaAdaptor::Awake() {
    if (AnroidNotchScreen* notch = AnroidNotchScreen::Instance())
        token_ = notch->OnSafeAreaUpdate.Add([this](ScreenRect rect) { HandleSafeAreaUpdate(rect); });
}

void SafeAreaAdaptor::OnDestroy() {
    // Zero means that Awake found no helper to subscribe to, so there is nothing to remove.
    if (token_ == 0) return;
    if (AnroidNotchScreen* notch = AnroidNotchScreen::Live()) notch->OnSafeAreaUpdate.Remove(token_);
    token_ = 0;
}

ScreenRect SafeAreaAdaptor::SafeArea() const { return AnroidNotchScreen::SafeArea(); }

}  // namespace nightwall
