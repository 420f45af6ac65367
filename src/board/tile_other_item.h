// An item seated on a non-ground cell: the castle shooter on a castle-tower seat. Pooled by its
// itemType ("CastleTower").
#pragma once

#include <string>

#include "platform/component.h"

namespace nightwall {

struct TileOtherItemConfig {
    std::string item_type;
    int level = 0;
};

class TileOtherItem : public platform::Component {
public:
    const std::string& ItemType() const { return itemType; }
    int Level() const { return level; }
    void SetLevel(int l) { level = l; }
    /// Forwards the order to the sprite sorter on the same object.
    void SetOrder(int order);

    void Configure(const TileOtherItemConfig& config) {
        itemType = config.item_type;
        level = config.level;
    }
    /// Registers the "TileOtherItem" template fields: item_type, level.
    static void RegisterType();

private:
    std::string itemType;
    int level = 0;
};

}  // namespace nightwall
