// A board item's behaviour: naming, drawing order, fade over water and its animation calls, and the
// "TileGroundItem" template fields. The item never owns a look of its own: its sorter and animator
// (on the same object) do the drawing.
#include "board/tile_ground_item.h"

#include <string>

#include "board/item_animator.h"
#include "board/sprite_renderer_sorter.h"
#include "platform/object_template.h"
#include "platform/scene_object.h"

namespace nightwall::VESK {
namespace {
// How far an item tilts, at most, while it is dragged out over the water.
constexpr float kMaxFadeTiltDegrees = 30.0f;
}  // namespace

void TileGroundItem::Awake() {
    animator_ = object().GetComponentInChildren<ItemAnimator>(true);
    sorter_ = object().GetComponentInChildren<SpriteRendererSorter>(true);
}

void TileGroundItem::SetSortingOrder(int order) {
    sortingOrder = order;
    if (sorter_) sorter_->OnSortingOrderChange(order);
    for (const auto& listener : OnSortingOrderChange) listener(order);
}

platform::Vec2 TileGroundItem::Position() const { return object().position(); }

void TileGroundItem::SetPosition(platform::Vec2 p) { object().SetPosition(p); }

void TileGroundItem::Init() {
    object().SetName(std::to_string(type) + "_" + std::to_string(level));
    if (animator_) animator_->SetIdle();
    ResetFade();
}

void TileGroundItem::PlayeIdle(float dt) {
    if (animator_) animator_->PlayIdle(dt);
}

void TileGroundItem::SetDrop(int order) {
    if (animator_) animator_->SetDrop();
    SetSortingOrder(order);
}

void TileGroundItem::DoDrop(float dt) {
    if (animator_) animator_->PlayDrop(dt);
}

void TileGroundItem::DoMerge() {
    if (animator_) animator_->PlayMerge(0.0f);
}

void TileGroundItem::SetUp(int order) {
    if (animator_) animator_->PlayUp(0.0f);
    SetSortingOrder(order);
}

// Put down from where the lift stands, so a quick tap does not play the whole put-down.
void TileGroundItem::SetDown(int order) {
    if (animator_) animator_->PlayDown(1.0f - platform::math::Clamp01(animator_->GetUpTime()));
    SetSortingOrder(order);
}

void TileGroundItem::SetFade(platform::Vec2 dir, float rate) {
    fade_rate = rate;
    float tilt = 0.0f;
    if (dir.x < 0.0f) tilt = -kMaxFadeTiltDegrees * (1.0f - rate);
    if (dir.x > 0.0f) tilt = kMaxFadeTiltDegrees * (1.0f - rate);
    object().SetLocalRotation(tilt);
    if (sorter_) sorter_->SetAlpha(fadeRateToAlpha(rate));
}

// Opacity never drops below 0.6, so a faded item stays readable; it falls fastest in the second
// half of the drag, where the throw is decided.
float TileGroundItem::fadeRateToAlpha(float rate) {
    if (rate >= 1.0f) return 1.0f;
    if (rate <= 0.5f) return 0.6f + 0.4f * rate;
    return 0.8f + 0.2f * (rate - 0.5f);
}

void TileGroundItem::ResetFade() {
    if (fade_rate >= 1.0f) return;
    fade_rate = 1.0f;
    object().SetLocalRotation(0.0f);
    if (sorter_) sorter_->SetAlpha(1.0f);
}

void TileGroundItem::RegisterType() {
    using platform::FieldReader;
    platform::ComponentRegistry::Register(
        "TileGroundItem", [](const FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            TileGroundItemConfig c;
            // "type" already names the component in a template, so the item's type is "item_type".
            c.type = r.Int("item_type");
            c.level = r.Int("level");
            if (c.type < 0 || c.type >= kItemTypeCount) r.Fail("item_type", "must be 0 to 4");
            if (c.level < 0 || c.level > kItemMaxLevel) r.Fail("level", "must be 0 to 4");
            return std::make_unique<platform::ConfiguredSpec<TileGroundItem, TileGroundItemConfig>>(c);
        });
}

}  // namespace nightwall::VESK
