// UI image: authored fields.
#include "platform/ui_image.h"

#include "platform/object_template.h"

namespace platform {

// Carries authored template fields into a live image. The registered reader fills a UiImageConfig
// from the fields, reporting unknown names and a fill amount outside 0 to 1, and Configure applies
// such a config to the component. Configure clamps the fill itself, so a config built in code with
// 1.5 ends up at 1. Setting the sprite by name drops any interned id, so ShowsSprite compares
// names until AssignSprite is next called.
void UiImage::Configure(const UiImageConfig& config) {
    SetSprite(config.sprite);
    type_ = config.type;
    fill_amount_ = math::Clamp01(config.fill_amount);
    fill_origin_ = config.fill_origin;
    cut_out_ = config.cut_out;
    SetGraphic(config.color, config.raycast_target);
}

void UiImage::RegisterType() {
    ComponentRegistry::Register("UiImage", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        UiImageConfig c;
        c.sprite = r.String("sprite", "");
        c.color = r.Colour("color", Color::White());
        c.raycast_target = r.Bool("raycast_target", true);
        const std::string type = r.String("image_type", "simple");
        if (type == "sliced") c.type = UiImageType::Sliced;
        else if (type == "filled") c.type = UiImageType::Filled;
        else if (type != "simple") r.Fail("image_type", "must be simple, sliced or filled");
        c.fill_amount = r.Float("fill_amount", 1.0f);
        if (c.fill_amount < 0.0f || c.fill_amount > 1.0f) r.Fail("fill_amount", "must be within 0 to 1");
        const std::string origin = r.String("fill_origin", "left");
        if (origin == "bottom") c.fill_origin = UiFillOrigin::Bottom;
        else if (origin != "left") r.Fail("fill_origin", "must be left or bottom");
        c.cut_out = r.Bool("cut_out", false);
        return std::make_unique<ConfiguredSpec<UiImage, UiImageConfig>>(c);
    });
}

}  // namespace platform
