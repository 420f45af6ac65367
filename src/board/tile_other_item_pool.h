// The pool of other items (castle shooters), found by their item type ("CastleTower").
// Rule: as the generic template pool; an item type without a template yields none, and an item
// returned under such a type is destroyed.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/tile_other_item.h"
#include "core/template_pool.h"

namespace nightwall {

class TileOtherItemPool : public TemplatePool<TileOtherItem> {
public:
    using Base = TemplatePool<TileOtherItem>;

    /// `templates`: templates with a TileOtherItem at their root.
    TileOtherItemPool(std::string name, std::vector<const platform::ObjectTemplate*> templates);

    /// An active item of the template whose item_type matches; null when none does.
    TileOtherItem* Request(const std::string& itemType);
    using Base::Request;
    /// Back to the queue of its item type's template.
    void Return(TileOtherItem* item);
    using Base::Return;

    /// The template authoring `itemType`, or null.
    const platform::ObjectTemplate* GetTemplate(const std::string& itemType);

private:
    void BuildTable();

    std::vector<std::pair<std::string, const platform::ObjectTemplate*>> table_;
    bool table_built_ = false;
};

}  // namespace nightwall
