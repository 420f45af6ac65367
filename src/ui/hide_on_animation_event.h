// Deactivates its object when one of its clips fires the event "hide_self": how a banner's clip
// hides the banner at its end.
#pragma once

#include "platform/component.h"

namespace nightwall {

class HideOnAnimationEvent : public platform::Component {
public:
    static constexpr const char* kEvent = "hide_self";
    void OnMessage(std::string_view message) override;
    /// Registers "HideOnAnimationEvent" (no fields).
    static void RegisterType();
};

}  // namespace nightwall
