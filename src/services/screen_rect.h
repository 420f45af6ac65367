// A rectangle of the screen in pixels: the safe area that the notch helpers report.
#pragma once

namespace nightwall {

struct ScreenRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    bool operator==(const ScreenRect&) const = default;
};

}  // namespace nightwall
