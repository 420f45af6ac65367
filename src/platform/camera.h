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

    // Both ways in double, so a point taken to the screen and back lands where it was (a drag
    // of exactly half a tile stays exactly half a tile).
    Vec2 ScreenToWorld(Vec2 screen) const {
        const double k = 2.0 * ortho_size_ / height_;
        return {static_cast<float>(position_.x + (screen.x - width_ * 0.5) * k),
                static_cast<float>(position_.y + (screen.y - height_ * 0.5) * k)};
    }
    Vec2 WorldToScreen(Vec2 world) const {
        const double k = 2.0 * ortho_size_ / height_;
        return {static_cast<float>((world.x - position_.x) / k + width_ * 0.5),
                static_cast<float>((world.y - position_.y) / k + height_ * 0.5)};
    }

private:
    int width_;
    int height_;
    float ortho_size_;
    Vec2 position_{};
};

}  // namespace platform
