// Picks an item's sprite by its type and level, and reads the "SingleSkin" template fields.
#include "board/single_skin.h"

#include "board/object_path.h"
#include "board/tile_ground_item.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"

namespace nightwall {

// Item and renderer are looked up afresh on each call, so no pointer is kept between calls; every
// early return leaves the sprite already shown in place.
void SingleSkin::FreshSkin() {
    const auto* item = object().GetComponent<VESK::TileGroundItem>();
    auto* renderer = FindComponentByPath<platform::SpriteRenderer>(object(), config_.sprite_renderer);
    if (!item || !renderer) return;
    if (item->Type() < 0 || item->Type() >= VESK::kItemTypeCount) return;
    const auto& sprites = config_.type_lst[static_cast<std::size_t>(item->Type())];
    // Lists may differ in length, so the level is checked against this type's own list: with three
    // names, level 2 takes the last and level 3 changes nothing.
    if (item->Level() < 0 || item->Level() >= static_cast<int>(sprites.size())) return;
    renderer->SetSprite(sprites[static_cast<std::size_t>(item->Level())]);
}

void SingleSkin::OnMessage(std::string_view message) {
    if (message == "FreshSkin") FreshSkin();
}

void SingleSkin::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "SingleSkin", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            SingleSkinConfig c;
            for (int t = 0; t < VESK::kItemTypeCount; ++t) {
                const std::string key = "type" + std::to_string(t) + "_lst";
                // A type without a list falls back to an empty one, which the level check in
                // FreshSkin then rejects for every level.
                c.type_lst[static_cast<std::size_t>(t)] = r.Strings(key, {});
            }
            // The fallback "." makes FindObjectByPath return the component's own object.
            c.sprite_renderer = r.String("sprite_renderer", ".");
            return std::make_unique<platform::ConfiguredSpec<SingleSkin, SingleSkinConfig>>(c);
        });
}

}  // namespace nightwall
