// The chest's authored opening.
#include "board/tap_chest.h"

#include "board/item_animator.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall {

// Plays shoot state 0 of the ItemAnimator on the same object, on a direct call or on a message
// exactly equal to "TapToOpen"; other messages are ignored, and without an animator nothing
// happens.
void TapChest::TapToOpen() {
    if (auto* animator = object().GetComponent<ItemAnimator>()) animator->PlayShoot(0, 0.0f);
}

void TapChest::OnMessage(std::string_view message) {
    if (message == "TapToOpen") TapToOpen();
}

void TapChest::RegisterType() {
    platform::ComponentRegistry::Register(
        "TapChest", [](const platform::FieldReader&) -> std::unique_ptr<platform::ComponentSpec> {
            return std::make_unique<platform::ConfiguredSpec<TapChest, Config>>(Config{});
        });
}

}  // namespace nightwall
