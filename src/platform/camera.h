// The orthographic camera: converts between screen pixels (origin bottom left) and world units.
#pragma once

#include "platform/vec2.h"

namespace platform {

class Camera {
public:
    Camera(int screen_width, int screen_height, float orthographic_size)
        : width_(screen_width), height_(screen_height), ortho_size_(orthographic_size) {}

    /// Half the visible height in world units.
    float orthographicSize() const { return ortho_size_; }
    void SetOrthographicSize(float size) { ortho_size_ = size; }
    Vec2 position() const { return position_; }
    void SetPosition(Vec2 p) { position_ = p; }
    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    void SetScreenSize(int width, int height) {
        width_ = width;
        height_ = height;
    }

    /// World units per screen pixel.
    float UnitsPerPixel() const { return 2.0f * ortho_size_ / static_cast<float>(height_); }

    Vec2 ScreenToWorld(Vec2 screen) const {
        const float k = UnitsPerPixel();
        return {position_.x + (screen.x - width_ * 0.5f) * k, position_.y + (screen.y - height_ * 0.5f) * k};
    }
    Vec2 WorldToScreen(Vec2 world) const {
        const float k = UnitsPerPixel();
        return {(world.x - position_.x) / k + width_ * 0.5f, (world.y - position_.y) / k + height_ * 0.5f};
    }

private:
    int width_;
    int height_;
    float ortho_size_;
    Vec2 position_{};
};

}  // namespace platform
