// The sprite sorter: order and opacity for all sprites of an item, and its authored fields.
#include "board/sprite_renderer_sorter.h"

#include "board/object_path.h"
#include "platform/log.h"
#include "platform/object_template.h"
#include "platform/sprite_renderer.h"

namespace nightwall {

void SpriteRendererSorter::Awake() { Resolve(); }

// Parts are found by path once the tree exists; the sorter may be told an order before it wakes
// (an item built under an inactive parent), so every entry point resolves on demand.
void SpriteRendererSorter::Resolve() {
    if (resolved_) return;
    resolved_ = true;
    sort_lst.clear();
    for (const std::string& path : config_.sprites) {
        if (auto* sprite = FindComponentByPath<platform::SpriteRenderer>(object(), path))
            sort_lst.push_back(sprite);
        else
            platform::Log::Error(object().name() + " sorter has no sprite at '" + path + "'");
    }
}

const std::vector<platform::SpriteRenderer*>& SpriteRendererSorter::Sprites() {
    Resolve();
    return sort_lst;
}

void SpriteRendererSorter::OnSortingOrderChange(int order) {
    Resolve();
    sortingOrder = order;
    for (platform::SpriteRenderer* sprite : sort_lst) sprite->SetSortingOrder(order);
}

void SpriteRendererSorter::SetAlpha(float alpha) {
    Resolve();
    if (!colours_taken_ || default_color_list.size() != sort_lst.size()) {
        colours_taken_ = true;
        default_color_list.clear();
        for (platform::SpriteRenderer* sprite : sort_lst) default_color_list.push_back(sprite->color());
    }
    for (std::size_t i = 0; i < sort_lst.size(); ++i) {
        platform::Color c = default_color_list[i];
        c.a = alpha;
        sort_lst[i]->SetColor(c);
    }
}

void SpriteRendererSorter::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "SpriteRendererSorter", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            SpriteRendererSorterConfig c;
            c.sprites = r.Strings("sprites", {});
            return std::make_unique<platform::ConfiguredSpec<SpriteRendererSorter, SpriteRendererSorterConfig>>(c);
        });
}

}  // namespace nightwall
