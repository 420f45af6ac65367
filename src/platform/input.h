// Single-pointer input: the host feeds the pointer once per frame, the game reads it.
// Positions are screen pixels with the origin at the bottom left, y up.
#pragma once

#include <functional>

#include "platform/vec2.h"

namespace platform {

class Input {
public:
    /// Host side: the pointer's state for the coming frame.
    void Feed(bool pressed, Vec2 screen_position) {
        down_ = pressed && !pressed_;
        up_ = !pressed && pressed_;
        pressed_ = pressed;
        position_ = screen_position;
    }

    /// Pressed this frame.
    bool GetPointerDown() const { return down_; }
    /// Held (including the frame it went down).
    bool GetPointer() const { return pressed_; }
    /// Released this frame.
    bool GetPointerUp() const { return up_; }
    Vec2 pointerPosition() const { return position_; }
    /// Number of touching fingers: the game allows one only, so 0 or 1.
    int touchCount() const { return pressed_ || up_ ? 1 : 0; }

    void SetMultiTouchEnabled(bool enabled) { multi_touch_ = enabled; }
    bool multiTouchEnabled() const { return multi_touch_; }

    /// The user interface answers whether the pointer is over one of its elements.
    void SetPointerOverUiQuery(std::function<bool(Vec2)> query) { over_ui_ = std::move(query); }
    bool IsPointerOverUi() const { return over_ui_ && over_ui_(position_); }

private:
    bool pressed_ = false;
    bool down_ = false;
    bool up_ = false;
    bool multi_touch_ = true;
    Vec2 position_{};
    std::function<bool(Vec2)> over_ui_;
};

}  // namespace platform
