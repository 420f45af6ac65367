// The pool of board items: one template per item type and level, idle items queued per template.
// Rule: an item comes back from the pool exactly as it went in, except that its fade is undone;
// an item whose type and level the pool has no template for is destroyed instead of kept.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "board/tile_ground_item.h"
#include "board/tile_type.h"
#include "core/template_pool.h"

namespace nightwall {

class TileGroundItemPool : public TemplatePool<VESK::TileGroundItem> {
public:
    using Base = TemplatePool<VESK::TileGroundItem>;

    /// `templates`: item templates, each with a TileGroundItem at its root.
    TileGroundItemPool(std::string name, std::vector<const platform::ObjectTemplate*> templates);

    /// An active item of that type and level; null when the pool has no template for it.
    VESK::TileGroundItem* Request(int type, int level);
    using Base::Request;
    /// Undoes the item's fade and queues it as idle; destroys it when its type and level have no
    /// template here.
    void Return(VESK::TileGroundItem* item);

    /// Sizes the queues to a board of `ground_cells` cells, once: a level-0 item of each type for
    /// every cell (the refill can bring any number of one type), and for each higher level one for
    /// every three cells (the most a board's merges make of one level at once).
    void PrewarmForBoard(int ground_cells);

    /// The template for (type, level); null, after logging an error, when there is none.
    const platform::ObjectTemplate* GetTemplate(int type, int level);

    /// The type and level an item template authors on its TileGroundItem; false when it has none.
    static bool ReadItemKey(const platform::ObjectTemplate& tmpl, int& type, int& level);

private:
    void BuildTable();

    // type → level → template; a later template with the same pair replaces an earlier one.
    std::array<std::array<const platform::ObjectTemplate*, VESK::kItemMaxLevel + 1>, VESK::kItemTypeCount> table_{};
    bool table_built_ = false;
};

}  // namespace nightwall
