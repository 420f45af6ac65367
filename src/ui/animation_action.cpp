// Animation event relay.
#include "ui/animation_action.h"

#include "platform/default_component_part.h"

namespace nightwall {

// Turns each message into a string and calls the handlers in the order they were added, looping
// over a copy so that a handler may change the list meanwhile.
void AnimationAction::SendAnimationEvent(const std::string& evt) {
    if (OnAnimationEvent.empty()) return;
    const std::vector<Handler> handlers = OnAnimationEvent;
    for (const Handler& h : handlers)
        if (h) h(evt);
}

// An empty handler still clears the list, since AddHandler ignores it.
void AnimationAction::SetHandler(Handler handler) {
    OnAnimationEvent.clear();
    AddHandler(std::move(handler));
}

void AnimationAction::AddHandler(Handler handler) {
    if (handler) OnAnimationEvent.push_back(std::move(handler));
}

void AnimationAction::OnMessage(std::string_view message) { SendAnimationEvent(std::string(message)); }

void AnimationAction::RegisterType() { platform::RegisterDefaultComponent<AnimationAction>("AnimationAction"); }

}  // namespace nightwall
