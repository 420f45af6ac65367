// UI text: authored fields.
#include "platform/ui_text.h"

#include "platform/object_template.h"

namespace platform {

// Sets up a text from authored fields: the registered parser fills a config, and Configure copies
// it into the component.
void UiText::Configure(const UiTextConfig& config) {
    text_ = config.text;
    SetGraphic(config.color, config.raycast_target);
}

void UiText::RegisterType() {
    ComponentRegistry::Register("UiText", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        UiTextConfig c;
        c.text = r.String("text", "");
        c.color = r.Colour("color", Color::White());
        // Texts take hits unless authored otherwise, so a label can cover a button beneath it.
        c.raycast_target = r.Bool("raycast_target", true);
        return std::make_unique<ConfiguredSpec<UiText, UiTextConfig>>(c);
    });
}

}  // namespace platform
