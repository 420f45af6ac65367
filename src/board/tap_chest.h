// A chest's opening, for authored events: plays the chest's first shoot state. The board opens
// chests through the item animator itself; nothing in code calls TapToOpen.
#pragma once

#include <string_view>

#include "platform/component.h"

namespace nightwall {

class TapChest : public platform::Component {
public:
    struct Config {};
    void Configure(const Config&) {}

    /// Shoot state 0 of the ItemAnimator on the same object, from its start.
    void TapToOpen();
    /// The animation event "TapToOpen" calls TapToOpen.
    void OnMessage(std::string_view message) override;

    /// Registers the "TapChest" template component (no fields).
    static void RegisterType();
};

}  // namespace nightwall
