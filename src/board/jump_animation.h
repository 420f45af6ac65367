// The hop of the hinted item: repeated hops from a start point towards an aim, each one lower
// than the one before. Rule: the position is a pure function of the hop's time and peak, so a
// hop never drifts whatever the frame times.
#pragma once

#include "platform/vec2.h"

namespace nightwall::VESK {

class JumpAnimation {
public:
    JumpAnimation() = default;
    /// Hops of `duration` seconds from `start` towards `aim`; hop k peaks at reduce^k of the way.
    JumpAnimation(platform::Vec2 start, platform::Vec2 aim, float duration, float reduce);

    /// Advances the hop; at the end of a hop the counter rises, the next peak is lowered and the
    /// position keeps its last value for that frame.
    void Update(float dt);
    /// Counter and hop time back to 0, position to the start; the current peak is kept.
    void Restart();
    /// Where the hop is at hop time s (0..duration) with the current peak.
    platform::Vec2 PositionAt(float s) const;

    platform::Vec2 current() const { return current_; }
    platform::Vec2 start() const { return start_; }
    platform::Vec2 aim() const { return aim_; }
    platform::Vec2 cal_p() const { return cal_p_; }
    int jump_cnt() const { return jump_cnt_; }
    float spend() const { return spend_; }
    float duration() const { return duration_; }
    float reduce() const { return reduce_; }

private:
    platform::Vec2 start_{};
    platform::Vec2 aim_{};
    float duration_ = 0.0f;
    float reduce_ = 1.0f;
    platform::Vec2 cal_p_{};
    int jump_cnt_ = 0;
    float spend_ = 0.0f;
    platform::Vec2 current_{};
    // With h = duration / 2: f(s) = cal_multi_vel * s + cal_mullti_acc * s^2 rises 0 -> 1 -> 0.
    float cal_mullti_acc_ = 0.0f;
    float cal_multi_vel_ = 0.0f;
};

}  // namespace nightwall::VESK
