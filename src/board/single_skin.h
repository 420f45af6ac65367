// One sprite for an item chosen by its type and level, for templates that share one body and
// change only the picture. Nothing in code calls FreshSkin; authored animation events do.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "board/tile_type.h"
#include "platform/component.h"

namespace platform {
class SpriteRenderer;
}

namespace nightwall {

struct SingleSkinConfig {
    /// type0_lst .. type4_lst: sprite names by level for each item type.
    std::array<std::vector<std::string>, VESK::kItemTypeCount> type_lst;
    std::string sprite_renderer = ".";  // path of the object whose sprite changes
};

class SingleSkin : public platform::Component {
public:
    /// The sprite of the item's type at its level; nothing when the item, the renderer or the
    /// entry is missing.
    void FreshSkin();
    /// The animation event "FreshSkin" calls FreshSkin.
    void OnMessage(std::string_view message) override;

    void Configure(const SingleSkinConfig& config) { config_ = config; }
    /// Registers the "SingleSkin" template fields: type0_lst .. type4_lst (arrays of sprite
    /// names), sprite_renderer (path).
    static void RegisterType();

private:
    SingleSkinConfig config_;
};

}  // namespace nightwall
