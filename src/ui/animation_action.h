// The relay of animation events: clips name their events, the animator sends each one to the
// object's components as a message, and this component hands it to its handlers as a string. A
// clip event named "show_end" thus reaches the handlers as "show_end".
// Rule: the window and popup animations replace every handler with their own each time they
// start (SetHandler); a screen that listens for its own events adds its handler once.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/component.h"

namespace nightwall {

class AnimationAction : public platform::Component {
public:
    using Handler = std::function<void(const std::string&)>;

    /// Calls every handler with `evt`; handlers changed by a handler take effect from the next event.
    void SendAnimationEvent(const std::string& evt);
    void SetHandler(Handler handler);
    void AddHandler(Handler handler);
    void ClearHandlers() { OnAnimationEvent.clear(); }

    std::vector<Handler> OnAnimationEvent;

    void OnMessage(std::string_view message) override;
    /// Registers the "AnimationAction" template type (no fields).
    static void RegisterType();
};

}  // namespace nightwall
