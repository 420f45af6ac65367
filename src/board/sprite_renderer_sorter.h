// Sets the drawing order and the opacity of every sprite of one item (or castle shooter) at once,
// so an item lifted above its neighbours or fading over water moves all its parts together.
// Rule: fading only touches opacity; each sprite keeps the tint it had when first faded.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class SpriteRenderer;
}

namespace nightwall {

struct SpriteRendererSorterConfig {
    /// Paths of the objects whose sprite renderer is driven ("." = the sorter's own object).
    std::vector<std::string> sprites;
};

class SpriteRendererSorter : public platform::Component {
public:
    int SortingOrder() const { return sortingOrder; }
    /// Stores the order and gives it to every sprite of sort_lst.
    void OnSortingOrderChange(int order);
    /// Every sprite gets its remembered colour with opacity `alpha`.
    void SetAlpha(float alpha);

    const std::vector<platform::SpriteRenderer*>& Sprites();

    void Configure(const SpriteRendererSorterConfig& config) {
        config_ = config;
        resolved_ = false;
    }
    /// Registers the "SpriteRendererSorter" template fields: sprites (array of paths).
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Resolve();

    SpriteRendererSorterConfig config_;
    int sortingOrder = 0;
    std::vector<platform::SpriteRenderer*> sort_lst;
    std::vector<platform::Color> default_color_list;
    bool resolved_ = false;
    bool colours_taken_ = false;
};

}  // namespace nightwall
