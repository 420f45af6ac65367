// An outline corner drawn with one sprite picked and turned by the corner's kind.
#pragma once

#include <string>

#include "board/i_tile_side_point.h"
#include "platform/component.h"

namespace platform {
class SpriteRenderer;
}

namespace nightwall {

struct SpriteTileSidePointConfig {
    float conner_length = 0.2f;
    std::string conner_single;
    std::string conner_double;
    std::string conner_triple;
    std::string conner_quadruple;
};

class SpriteTileSidePoint : public platform::Component, public ITileSidePoint {
public:
    void ShowData(const TileSidePointData& data, float size) override;
    void HideData() override;
    float GetConnerLength() const override { return config_.conner_length; }

    /// The last shown PointType.
    int type() const { return type_; }
    /// The sprite on the same object (looked up on first use: pieces may wait inactive).
    platform::SpriteRenderer* spriteRenderer();
    const SpriteTileSidePointConfig& config() const { return config_; }

    void Configure(const SpriteTileSidePointConfig& config) { config_ = config; }
    /// Registers the "SpriteTileSidePoint" template fields: conner_length, conner_single,
    /// conner_double, conner_triple, conner_quadruple (sprite names).
    static void RegisterType();

private:
    /// The sprite for a corner kind and its turn in degrees (none: keep the current turn).
    void pickSprite(int point_type);

    SpriteTileSidePointConfig config_;
    platform::SpriteRenderer* spriteRenderer_ = nullptr;
    int type_ = 0;
};

}  // namespace nightwall
