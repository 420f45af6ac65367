// The item seated on a castle-tower cell: its pool key and level, and the "TileOtherItem"
// template fields. Its drawing order goes to the sprite sorter on the same object.
#include "board/tile_other_item.h"

#include "board/sprite_renderer_sorter.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall {

void TileOtherItem::SetOrder(int order) {
    if (auto* sorter = object().GetComponent<SpriteRendererSorter>()) sorter->OnSortingOrderChange(order);
}

void TileOtherItem::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "TileOtherItem", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            TileOtherItemConfig c;
            c.item_type = r.String("item_type");
            if (c.item_type.empty()) r.Fail("item_type", "must name the pool key");
            c.level = r.Int("level", 0);
            return std::make_unique<platform::ConfiguredSpec<TileOtherItem, TileOtherItemConfig>>(c);
        });
}

}  // namespace nightwall
