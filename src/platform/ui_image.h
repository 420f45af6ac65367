// A UI image: a sprite by name drawn over its rectangle in a colour; without a sprite, a plain
// rectangle in that colour (a clear colour and no sprite make an invisible hit target).
#pragma once

#include <cstdint>
#include <string>

#include "platform/sprite_names.h"
#include "platform/ui_graphic.h"

namespace platform {

/// How the sprite covers the rectangle: stretched whole, nine-sliced by its borders (panels,
/// buttons), or filled part way from one edge (bars).
enum class UiImageType { Simple, Sliced, Filled };
enum class UiFillOrigin { Left, Bottom };

struct UiImageConfig {
    std::string sprite;
    Color color{};
    bool raycast_target = true;
    UiImageType type = UiImageType::Simple;
    float fill_amount = 1.0f;
    UiFillOrigin fill_origin = UiFillOrigin::Left;
    /// A hole in the nearest image above it (the tutorial mask's highlighted cells): that image is
    /// not drawn where this one lies, and this one is not drawn itself.
    bool cut_out = false;
};

class UiImage : public UiGraphic {
public:
    UiImage() { MarkKind(ComponentKind::UiImage); }
    const std::string& sprite() const { return sprite_; }
    void SetSprite(std::string name) {
        sprite_ = std::move(name);
        sprite_id_known_ = false;
        TouchPose();
    }
    /// Copies into the name's own storage (animators change sprites every few frames).
    void AssignSprite(std::uint32_t id) {
        sprite_.assign(SpriteNames::Name(id));
        sprite_id_ = id;
        sprite_id_known_ = true;
        TouchPose();
    }
    /// Whether it shows the sprite of interned id `id`: an id compare once an animator set it.
    bool ShowsSprite(std::uint32_t id) const {
        return sprite_id_known_ ? sprite_id_ == id : sprite_ == SpriteNames::Name(id);
    }
    /// How grey it draws: 0 in full colour, 1 fully grey (a disabled button's look). Each image
    /// holds its own value, so greying one never greys another that shares its sprite.
    float grayScaleRatio() const { return gray_scale_ratio_; }
    void SetGrayScaleRatio(float ratio) { gray_scale_ratio_ = ratio < 0 ? 0 : ratio > 1 ? 1 : ratio; }
    UiImageType type() const { return type_; }
    void SetType(UiImageType type) { type_ = type; }
    float fillAmount() const { return fill_amount_; }
    void SetFillAmount(float amount) { fill_amount_ = math::Clamp01(amount); }
    UiFillOrigin fillOrigin() const { return fill_origin_; }
    bool cutOut() const { return cut_out_; }
    void SetCutOut(bool on) { cut_out_ = on; }

    void Configure(const UiImageConfig& config);
    /// Registers the "UiImage" template fields: sprite, color, raycast_target, image_type
    /// ("simple", "sliced", "filled"), fill_amount, fill_origin ("left", "bottom"), cut_out.
    static void RegisterType();

private:
    std::string sprite_;
    std::uint32_t sprite_id_ = 0;
    bool sprite_id_known_ = false;  // sprite_id_ names sprite_ (set through AssignSprite)
    float gray_scale_ratio_ = 0.0f;
    UiImageType type_ = UiImageType::Simple;
    float fill_amount_ = 1.0f;
    UiFillOrigin fill_origin_ = UiFillOrigin::Left;
    bool cut_out_ = false;
};

}  // namespace platform
