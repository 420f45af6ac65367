// UI button: the interactable test, clicks, authored fields.
#include "platform/ui_button.h"

#include "platform/fade_group.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace platform {

bool UiButton::IsInteractable() const {
    return config_.interactable && isActiveAndEnabled() && FadeGroup::AllowsInteraction(object());
}

void UiButton::AddListener(Handler handler) {
    if (handler) handlers_.push_back(std::move(handler));
}

bool UiButton::Click() {
    if (!IsInteractable()) return false;
    // A handler may close the screen, add listeners or clear them: run the ones set at the click.
    const std::vector<Handler> handlers = handlers_;
    for (const Handler& h : handlers) h();
    return true;
}

void UiButton::OnPointerClick(const UiPointerEvent& /*event*/) { Click(); }

void UiButton::RegisterType() {
    ComponentRegistry::Register("UiButton", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        UiButtonConfig c;
        c.interactable = r.Bool("interactable", true);
        return std::make_unique<ConfiguredSpec<UiButton, UiButtonConfig>>(c);
    });
}

}  // namespace platform
