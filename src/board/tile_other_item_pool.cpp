// The other-item pool's item-type table over the generic template pool.
#include "board/tile_other_item_pool.h"

namespace nightwall {

// Finds the pool template for an item type and leaves the pooling to the generic base. The type
// table is filled once, on the first lookup, and does not change afterwards. Request and Return
// both go through GetTemplate, so an item is handed back under the template that the table lists
// for its type.
TileOtherItemPool::TileOtherItemPool(std::string name, std::vector<const platform::ObjectTemplate*> templates)
    : Base(std::move(name), std::move(templates)) {}

void TileOtherItemPool::BuildTable() {
    using ItemSpec = platform::ConfiguredSpec<TileOtherItem, TileOtherItemConfig>;
    table_built_ = true;
    for (const platform::ObjectTemplate* tmpl : templates()) {
        if (!tmpl) continue;
        for (const auto& part : tmpl->components)
            if (const auto* item = dynamic_cast<const ItemSpec*>(part.get())) {
                // A repeated key overwrites its entry instead of adding one, so each type has a
                // single row.
                const std::string& key = item->config().item_type;
                auto at = std::find_if(table_.begin(), table_.end(), [&](const auto& e) { return e.first == key; });
                if (at == table_.end())
                    table_.emplace_back(key, tmpl);
                else
                    at->second = tmpl;  // a later template of the same type wins, as for ground items
                // Only the first matching component of a template gives it a key.
                break;
            }
    }
}

const platform::ObjectTemplate* TileOtherItemPool::GetTemplate(const std::string& itemType) {
    if (!table_built_) BuildTable();
    for (const auto& [key, tmpl] : table_)
        if (key == itemType) return tmpl;
    return nullptr;
}

TileOtherItem* TileOtherItemPool::Request(const std::string& itemType) {
    const platform::ObjectTemplate* tmpl = GetTemplate(itemType);
    return tmpl ? Base::Request(tmpl) : nullptr;
}

void TileOtherItemPool::Return(TileOtherItem* item) {
    if (!item) return;
    // The key is read from the item itself, so the caller need not remember the template.
    Base::Return(GetTemplate(item->ItemType()), item);
}

}  // namespace nightwall
