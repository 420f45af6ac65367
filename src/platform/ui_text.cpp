// UI text: authored fields.
#include "platform/ui_text.h"

#include "platform/object_template.h"

namespace platform {

// Carries a text's authored fields from a template into the component. The registered parser fills
// a UiTextConfig from the reader, reporting values it rejects through Fail, and wraps it in a
// spec. Configure splits such a config: the string goes to text_, the style fields to style_, and
// the colour and raycast flag to the graphic base.
void UiText::Configure(const UiTextConfig& config) {
    text_ = config.text;
    style_ = config;
    // text_ alone holds the string; a copy left here would go stale at the first SetText.
    style_.text.clear();
    SetGraphic(config.color, config.raycast_target);
}

void UiText::RegisterType() {
    ComponentRegistry::Register("UiText", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        UiTextConfig c;
        c.text = r.String("text", "");
        c.color = r.Colour("color", Color::White());
        c.raycast_target = r.Bool("raycast_target", true);
        c.font_size = r.Float("font_size", 48.0f);
        if (c.font_size <= 0.0f) r.Fail("font_size", "must be above 0");
        const std::string font = r.String("font", "body");
        // "body" keeps the config's default, so only unknown names reach Fail.
        if (font == "title") c.font = UiFont::Title;
        else if (font != "body") r.Fail("font", "must be title or body");
        const std::string align = r.String("align", "center");
        if (align == "left") c.align = UiTextAlign::Left;
        else if (align == "right") c.align = UiTextAlign::Right;
        else if (align != "center") r.Fail("align", "must be left, center or right");
        c.outline = r.Float("outline", 0.0f);
        if (c.outline < 0.0f) r.Fail("outline", "must not be negative");
        return std::make_unique<ConfiguredSpec<UiText, UiTextConfig>>(c);
    });
}

}  // namespace platform
