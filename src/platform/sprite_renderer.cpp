// Sprite renderer: authored fields and their parser.
#include "platform/sprite_renderer.h"

#include "platform/object_template.h"

namespace platform {

void SpriteRenderer::RegisterType() {
    ComponentRegistry::Register("SpriteRenderer", [](const FieldReader& r) -> std::unique_ptr<ComponentSpec> {
        SpriteRendererConfig c;
        // Only the name is stored here; SpriteRenderer::Configure interns it, so the id is set
        // when a config is applied.
        c.sprite = r.String("sprite", "");
        // The fallback is passed explicitly, so it replaces the Color{} that SpriteRendererConfig
        // starts with.
        c.color = r.Colour("color", Color::White());
        c.sorting_order = r.Int("order", 0);
        c.flip_x = r.Bool("flip_x", false);
        c.lit = r.Bool("lit", false);
        return std::make_unique<ConfiguredSpec<SpriteRenderer, SpriteRendererConfig>>(c);
    });
}

}  // namespace platform
