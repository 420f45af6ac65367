// An outline edge drawn with one sprite: turned to its edge, stretched between the corners.
// Rule: the piece only reads its data; the generator owns when it shows.
#pragma once

#include "board/i_tile_side_line.h"
#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class SpriteRenderer;
}

namespace nightwall {

struct SpriteTileSideLineConfig {
    /// The sprite's drawn size as authored: x along the edge, y its thickness.
    platform::Vec2 size{1.0f, 0.1f};
};

class SpriteTileSideLine : public platform::Component, public ITileSideLine {
public:
    void ShowData(const TileSideLineData& data, float size, float conner_length) override;
    void HideData() override;

    /// The sprite's drawn size (x along the edge, y its thickness; the height is never changed).
    platform::Vec2 drawnSize() const { return size_; }
    int rotate_cnt() const { return rotate_cnt_; }
    /// The sprite on the same object (looked up on first use: pieces may wait inactive).
    platform::SpriteRenderer* spriteRenderer();

    void Configure(const SpriteTileSideLineConfig& config) { size_ = config.size; }
    /// Registers the "SpriteTileSideLine" template field: size.
    static void RegisterType();

private:
    platform::SpriteRenderer* spriteRenderer_ = nullptr;
    platform::Vec2 size_{1.0f, 0.1f};
    int rotate_cnt_ = 0;
};

}  // namespace nightwall
