// The safe area on a device with a display cutout: asks the device's cutout library once, and
// answers with its rectangle when it reported a notch, else with the host's own safe area.
#pragma once

#include <memory>

#include "core/event_slot.h"
#include "core/singleton.h"
#include "services/notch_screen_callback.h"
#include "services/screen_rect.h"

namespace nightwall {

/// The device's cutout library: answers, possibly later, through the callback it is handed.
class CutoutLibrary {
public:
    virtual ~CutoutLibrary() = default;
    virtual void safeArea(std::shared_ptr<NotchScreenCallback> callback) = 0;
};

class AnroidNotchScreen : public Singleton<AnroidNotchScreen> {
public:
    EventSlot<ScreenRect> OnSafeAreaUpdate;

    /// The cutout library of this device; none on the desktop and headless.
    static void SetCutoutLibrary(CutoutLibrary* library) { library_ = library; }
    /// The cutout's safe area when a notch was reported, else the host's safe area (the whole
    /// screen without a host), measured from the top left.
    static ScreenRect SafeArea();
    void HandleSafeReady(const ScreenRect& rect) { OnSafeAreaUpdate.Invoke(rect); }
    /// The instance while it lives, without making one (for listeners leaving during teardown).
    static AnroidNotchScreen* Live() { return live_; }

protected:
    void Awake() override;
    void OnDestroy() override {
        if (live_ == this) live_ = nullptr;
    }

private:
    static inline CutoutLibrary* library_ = nullptr;
    static inline AnroidNotchScreen* live_ = nullptr;
};

}  // namespace nightwall
