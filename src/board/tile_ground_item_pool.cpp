// The board item pool's type-and-level table over the generic template pool.
#include "board/tile_ground_item_pool.h"

#include "platform/log.h"

namespace nightwall {

// Serves board items by type and level over the base pool, which does the building and queueing. A
// table from that pair to its template is filled once, at the first lookup or prewarm, from the
// templates' authored components. Request and Return both pass through GetTemplate, and Return
// finds the queue from the type and level the item itself carries.
TileGroundItemPool::TileGroundItemPool(std::string name, std::vector<const platform::ObjectTemplate*> templates)
    : Base(std::move(name), std::move(templates)) {}

// The key is read from the authored component, so the table exists before any item is built.
bool TileGroundItemPool::ReadItemKey(const platform::ObjectTemplate& tmpl, int& type, int& level) {
    using ItemSpec = platform::ConfiguredSpec<VESK::TileGroundItem, VESK::TileGroundItemConfig>;
    for (const auto& part : tmpl.components)
        if (const auto* item = dynamic_cast<const ItemSpec*>(part.get())) {
            type = item->config().type;
            level = item->config().level;
            return true;
        }
    return false;
}

void TileGroundItemPool::BuildTable() {
    table_built_ = true;
    for (const platform::ObjectTemplate* tmpl : templates()) {
        int type = 0, level = 0;
        if (!tmpl || !ReadItemKey(*tmpl, type, level)) continue;
        // Both values index the fixed-size table, so a template out of range is skipped; its slot
        // stays null.
        if (type < 0 || type >= VESK::kItemTypeCount || level < 0 || level > VESK::kItemMaxLevel) continue;
        table_[static_cast<std::size_t>(type)][static_cast<std::size_t>(level)] = tmpl;
    }
}

const platform::ObjectTemplate* TileGroundItemPool::GetTemplate(int type, int level) {
    if (!table_built_) BuildTable();
    const platform::ObjectTemplate* tmpl = nullptr;
    if (type >= 0 && type < VESK::kItemTypeCount && level >= 0 && level <= VESK::kItemMaxLevel)
        tmpl = table_[static_cast<std::size_t>(type)][static_cast<std::size_t>(level)];
    if (!tmpl)
        platform::Log::Error("Pool " + name() + " has no item template for type " + std::to_string(type) +
                             " level " + std::to_string(level));
    return tmpl;
}

void TileGroundItemPool::PrewarmForBoard(int ground_cells) {
    if (HasBeenPrewarmed()) return;
    if (!table_built_) BuildTable();
    // Level 0 goes first for all types. The division drops the remainder: 50 ground cells prewarm
    // 50 level-0 items per type and 16 for each higher level.
    for (int level = 0; level <= VESK::kItemMaxLevel; ++level)
        for (const auto& levels : table_)
            if (const platform::ObjectTemplate* tmpl = levels[static_cast<std::size_t>(level)])
                PrewarmTemplate(tmpl, level == 0 ? ground_cells : ground_cells / 3);
}

VESK::TileGroundItem* TileGroundItemPool::Request(int type, int level) {
    const platform::ObjectTemplate* tmpl = GetTemplate(type, level);
    return tmpl ? Base::Request(tmpl) : nullptr;
}

void TileGroundItemPool::Return(VESK::TileGroundItem* item) {
    // An object already waiting for destruction must not be queued, or a later Request could hand
    // it out.
    if (!item || item->object().IsPendingDestroy()) return;
    const platform::ObjectTemplate* tmpl = GetTemplate(item->Type(), item->Level());
    // With no queue to join, the object is destroyed through its scene.
    if (!tmpl || !FindEntry(tmpl)) {
        item->object().scene().Destroy(&item->object());
        return;
    }
    item->ResetFade();
    Base::Return(tmpl, item);
}

}  // namespace nightwall
