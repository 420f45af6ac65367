// The bobbing arrow that points the player at an indicator of the head-up display. The tutorial
// places the arrow's parent at the indicator; this component bobs the arrow itself around its
// authored rest position. Rule: the bobbing runs exactly while the object is enabled, on unscaled
// time, and always starts again from the rest position.
#pragma once

#include "platform/component.h"
#include "platform/tween_handle.h"
#include "platform/vec2.h"

namespace nightwall {

struct TutorialHeadArrowConfig {
    platform::Vec2 start_pos{};
};

class TutorialHeadArrow : public platform::Component {
public:
    static constexpr float kRise = 20.0f;
    static constexpr float kLeadIn = 0.4f;
    static constexpr float kStepDuration = 0.15f;
    static constexpr int kSteps = 6;
    static constexpr float kRest = 1.2f;
    /// Seconds of one loop: lead-in, six bobbing moves, rest.
    static constexpr float kLoop = kLeadIn + kSteps * kStepDuration + kRest;

    /// Starts the bobbing from the rest position (called when enabled).
    void PlayIdle();
    /// Stops the bobbing where it stands (called when disabled).
    void StopIdle();
    bool IsBobbing() const;

    /// The local rest position (editor) and the raised one (20 canvas units up).
    platform::Vec2 start_pos{};
    platform::Vec2 aim_pos{};
    platform::TweenHandle idle_seq;

    void Configure(const TutorialHeadArrowConfig& config) { start_pos = config.start_pos; }
    /// Registers "TutorialHeadArrow" with its field start_pos.
    static void RegisterType();

protected:
    void OnEnable() override { PlayIdle(); }
    void OnDisable() override { StopIdle(); }
};

}  // namespace nightwall
