// Keeps a screen's edge elements inside the device's safe area: the parts named as top ones move
// down by the inset a notch or a status bar covers, the bottom ones up by the home bar's, each
// from its authored height. The screen's backdrop stays full screen.
// Rule: only the insets move a part, and a part moves again only when the insets change (a
// window resized, a phone turned), so what animates a part between changes is left alone.
// A screen whose bottom parts sit just below the board (the tutorial's text box) says how much
// room they have up to it on the authored screen: they climb no further than that room, plus the
// half of a taller screen's extra height that lies below the centred board, unless the lowest of
// them would stay in the inset (a button must be reachable).
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class Canvas;
class RectTransform;
}

namespace nightwall {

struct SafeAreaAnchorsConfig {
    std::vector<std::string> top;     // parts anchored to the top edge
    std::vector<std::string> bottom;  // parts anchored to the bottom edge
    float bottom_room = -1.0f;        // canvas units free above the bottom parts; < 0 no limit
};

class SafeAreaAnchors : public platform::Component {
public:
    /// The insets now, in the canvas units of this screen: x the top, y the bottom.
    platform::Vec2 insets() const { return applied_; }

    void Configure(const SafeAreaAnchorsConfig& config) { config_ = config; }
    /// Registers "SafeAreaAnchors": top, bottom (part names), bottom_room.
    static void RegisterType();

protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    struct Part {
        platform::RectTransform* rect;
        platform::Vec2 authored;
        float direction;  // -1 down from the top, +1 up from the bottom
    };
    platform::Vec2 MeasureInsets() const;
    void Apply(platform::Vec2 insets);
    float BottomLift(float inset) const;
    const platform::Canvas* RootCanvas() const;

    SafeAreaAnchorsConfig config_;
    std::vector<Part> parts_;
    platform::Vec2 applied_{};
    float lowest_edge_ = 0.0f;  // the authored height of the bottom parts' lowest edge
};

}  // namespace nightwall
