// Keeps a screen's edge elements inside the device's safe area: the parts named as top ones move
// down by the inset a notch or a status bar covers, the bottom ones up by the home bar's, each
// from its authored height. The screen's backdrop stays full screen.
// Rule: only the insets move a part, and a part moves again only when the insets change (a
// window resized, a phone turned), so what animates a part between changes is left alone.
#pragma once

#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {
class RectTransform;
}

namespace nightwall {

struct SafeAreaAnchorsConfig {
    std::vector<std::string> top;     // parts anchored to the top edge
    std::vector<std::string> bottom;  // parts anchored to the bottom edge
};

class SafeAreaAnchors : public platform::Component {
public:
    /// The insets now, in the canvas units of this screen: x the top, y the bottom.
    platform::Vec2 insets() const { return applied_; }

    void Configure(const SafeAreaAnchorsConfig& config) { config_ = config; }
    /// Registers "SafeAreaAnchors": top, bottom (part names).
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

    SafeAreaAnchorsConfig config_;
    std::vector<Part> parts_;
    platform::Vec2 applied_{};
};

}  // namespace nightwall
