// The safe area as the interface asks for it: relays the notch helper's updates and answers with
// its rectangle.
#pragma once

#include "core/event_slot.h"
#include "core/singleton.h"
#include "services/screen_rect.h"

namespace nightwall {

class SafeAreaAdaptor : public Singleton<SafeAreaAdaptor> {
public:
    EventSlot<ScreenRect> OnSafeAreaUpdate;

    void HandleSafeAreaUpdate(const ScreenRect& rect) { OnSafeAreaUpdate.Invoke(rect); }
    ScreenRect SafeArea() const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    EventToken token_ = 0;
};

}  // namespace nightwall
