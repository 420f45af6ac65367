// UI image: authored fields.
#include "platform/ui_image.h"

#include "platform/object_template.h"

namespace platform {

// Carries authored fields into an image: the registered parser fills a config, and Configure
// copies it into the component.
void UiImage::Configure(const UiImageConfig& config) {
    sprite_ = config.sprite;
    // The colour is stored as given, without the clamp that SetAlpha applies.
    SetGraphic(config.color, config.raycast_target);
}

void UiImage::RegisterType() {
    ComponentRegistry::Register("UiImage", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        UiImageConfig c;
        c.sprite = r.String("sprite", "");
        c.color = r.Colour("color", Color::White());
        c.raycast_target = r.Bool("raycast_target", true);
        return std::make_unique<ConfiguredSpec<UiImage, UiImageConfig>>(c);
    });
}

}  // namespace platform
