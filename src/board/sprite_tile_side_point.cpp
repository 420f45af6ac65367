// The sprite corner piece: which corner sprite and turn each corner kind takes.
#include "board/sprite_tile_side_point.h"

#include "platform/object_template.h"
#include "platform/scene_object.h"
#include "platform/sprite_renderer.h"

namespace nightwall {

// Turns a corner kind into a sprite name and a number of quarter turns, then places the piece.
// ShowData goes through pickSprite, sets the position and activates the object; HideData only
// deactivates it, so sprite, turn and type stay as they were until the next ShowData. The renderer
// pointer is kept once found, and a piece without a renderer is still turned and placed.
platform::SpriteRenderer* SpriteTileSidePoint::spriteRenderer() {
    if (!spriteRenderer_) spriteRenderer_ = object().GetComponent<platform::SpriteRenderer>();
    return spriteRenderer_;
}

void SpriteTileSidePoint::pickSprite(int point_type) {
    // Sprite names are assigned into the renderer's own storage: redrawing allocates nothing.
    const std::string* sprite = nullptr;
    int turns = 0;
    if (point_type >= 1 && point_type <= 4) {
        sprite = &config_.conner_single;
        // The first kind of the group is the sprite unturned and each later one adds a quarter
        // turn: kind 3 gives 2 turns, a rotation of -180 degrees.
        turns = point_type - 1;
    } else if (point_type == 5 || point_type == 6) {
        sprite = &config_.conner_double;
        turns = point_type - 5;
    } else if (point_type >= 7 && point_type <= 10) {
        sprite = &config_.conner_triple;
        turns = point_type - 7;
    } else if (point_type == 11) {
        // A symmetric sprite: its turn is whatever the piece last had.
        if (platform::SpriteRenderer* r = spriteRenderer()) r->AssignSprite(config_.conner_quadruple);
        return;
    }
    platform::SpriteRenderer* r = spriteRenderer();
    // Kinds outside 1 to 11 end here with the old turn kept; ShowData still places and activates
    // the piece, unlike the edge piece, which hides itself.
    if (!sprite) {
        if (r) r->AssignSprite("");
        return;
    }
    if (r) r->AssignSprite(*sprite);
    object().SetLocalRotation(-90.0f * static_cast<float>(turns));
}

void SpriteTileSidePoint::ShowData(const TileSidePointData& data, float size) {
    pickSprite(data.PointType);
    // Position counts in tiles, so 1.5 with a size of 2 becomes 3.
    object().SetLocalPosition(data.Position * size);
    type_ = data.PointType;
    object().SetActive(true);
}

void SpriteTileSidePoint::HideData() { object().SetActive(false); }

void SpriteTileSidePoint::RegisterType() {
    platform::ComponentRegistry::Register(
        "SpriteTileSidePoint", [](const platform::FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            SpriteTileSidePointConfig c;
            c.conner_length = r.Float("conner_length", c.conner_length);
            if (c.conner_length < 0.0f) r.Fail("conner_length", "must not be negative");
            c.conner_single = r.String("conner_single");
            c.conner_double = r.String("conner_double");
            c.conner_triple = r.String("conner_triple");
            c.conner_quadruple = r.String("conner_quadruple");
            return std::make_unique<platform::ConfiguredSpec<SpriteTileSidePoint, SpriteTileSidePointConfig>>(c);
        });
}

}  // namespace nightwall
