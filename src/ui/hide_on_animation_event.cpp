// Clip-driven hiding.
#include "ui/hide_on_animation_event.h"

#include "platform/default_component_part.h"
#include "platform/scene_object.h"

namespace nightwall {

// Compares each message with kEvent and switches the whole object off on a match; other messages
// change nothing here.
void HideOnAnimationEvent::OnMessage(std::string_view message) {
    if (message == kEvent) object().SetActive(false);
}

void HideOnAnimationEvent::RegisterType() {
    platform::RegisterDefaultComponent<HideOnAnimationEvent>("HideOnAnimationEvent");
}

}  // namespace nightwall
