// A resource item lying on the board: its type and level, its fade over water, its drawing
// order, and the calls that play its animations. Items are pooled, never created per use.
#pragma once

#include <functional>
#include <vector>

#include "board/tile_type.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace nightwall {
class ItemAnimator;
class SpriteRendererSorter;
}

namespace nightwall::VESK {

struct TileGroundItemConfig {
    int type = 0;
    int level = 0;
};

class TileGroundItem : public platform::Component {
public:
    int Type() const { return type; }
    int Level() const { return level; }
    int MergeId() const { return MergeIdOf(type, level); }
    bool IsMaxLevel() const { return level > 3; }
    bool CanMerge() const { return level < 4; }
    float FadeRate() const { return fade_rate; }
    int SortingOrder() const { return sortingOrder; }
    /// Stores the order and raises OnSortingOrderChange (the item's sorter listens).
    void SetSortingOrder(int order);
    platform::Vec2 Position() const;
    void SetPosition(platform::Vec2 p);

    /// Names the object "<type>_<level>", sets the idle pose and resets the fade. Called on items
    /// made by merges and refills, not on items placed from a saved run.
    void Init();
    void SetOrder(int order) { SetSortingOrder(order); }
    void PlayeIdle(float dt);
    /// Drop pose, then SortingOrder = order.
    void SetDrop(int order);
    /// Landing animation.
    void DoDrop(float dt);
    /// Merge-appear animation.
    void DoMerge();
    /// Lift animation from its start, then SortingOrder = order.
    void SetUp(int order);
    /// Put-down animation from 1 - the lift's progress, then SortingOrder = order.
    void SetDown(int order);
    /// Fades and tilts the item while it is dragged over water.
    void SetFade(platform::Vec2 dir, float rate);
    static float fadeRateToAlpha(float rate);
    void ResetFade();

    ItemAnimator* animator() const { return animator_; }
    SpriteRendererSorter* sorter() const { return sorter_; }

    /// Listeners of the order (besides the item's own sorter, which is always told).
    std::vector<std::function<void(int)>> OnSortingOrderChange;

    void Configure(const TileGroundItemConfig& config) {
        type = config.type;
        level = config.level;
    }
    /// Registers the "TileGroundItem" template fields: item_type (the item's type; "type" names
    /// the component), level.
    static void RegisterType();

protected:
    void Awake() override;

private:
    int type = 0;
    int level = 0;
    float fade_rate = 1.0f;
    int sortingOrder = 0;
    ItemAnimator* animator_ = nullptr;
    SpriteRendererSorter* sorter_ = nullptr;
};

}  // namespace nightwall::VESK
