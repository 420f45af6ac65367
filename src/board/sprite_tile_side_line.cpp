// The sprite edge piece: turn, place and stretch, and its authored fields.
#include "board/sprite_tile_side_line.h"

#include "platform/object_template.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace nightwall {

platform::SpriteRenderer* SpriteTileSideLine::spriteRenderer() {
    if (!spriteRenderer_) spriteRenderer_ = object().GetComponent<platform::SpriteRenderer>();
    return spriteRenderer_;
}

void SpriteTileSideLine::ShowData(const TileSideLineData& data, float size, float conner_length) {
    if (data.LineType <= 0 || data.LineType > 4) {
        HideData();
        return;
    }
    rotate_cnt_ = (data.LineType - 1) % 4;
    object().SetLocalRotation(-90.0f * static_cast<float>(rotate_cnt_));
    object().SetLocalPosition(data.Position * size);
    // The sprite runs between the two corners and reaches half its thickness under each of them.
    size_ = {size - 2.0f * conner_length + size_.y, size_.y};
    object().SetActive(true);
}

void SpriteTileSideLine::HideData() { object().SetActive(false); }

void SpriteTileSideLine::RegisterType() {
    platform::ComponentRegistry::Register(
        "SpriteTileSideLine", [](const platform::FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            SpriteTileSideLineConfig c;
            c.size = r.Vector("size", c.size);
            if (c.size.y < 0.0f) r.Fail("size", "thickness must not be negative");
            return std::make_unique<platform::ConfiguredSpec<SpriteTileSideLine, SpriteTileSideLineConfig>>(c);
        });
}

}  // namespace nightwall
