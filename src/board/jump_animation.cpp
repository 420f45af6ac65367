// The hint's hop: a parabola in hop time, its peak lowered after every hop.
#include "board/jump_animation.h"

#include <cmath>

namespace nightwall::VESK {

// Moves a point between the start and a shrinking peak: the constructor fits the parabola, Update
// advances hop time and PositionAt evaluates the curve. With duration 1, h is 0.5 and the factors
// are -4 and 4, so s = 0.5 gives f = 1.
JumpAnimation::JumpAnimation(platform::Vec2 start, platform::Vec2 aim, float duration, float reduce)
    : start_(start), aim_(aim), duration_(duration), reduce_(reduce), cal_p_(aim), current_(start) {
    const float h = duration_ / 2.0f;
    if (h > 0.0f) {
        cal_mullti_acc_ = -1.0f / (h * h);
        cal_multi_vel_ = 2.0f / h;
    }
}

platform::Vec2 JumpAnimation::PositionAt(float s) const {
    const float f = cal_multi_vel_ * s + cal_mullti_acc_ * s * s;
    return platform::Vec2::Lerp(start_, cal_p_, f);
}

void JumpAnimation::Update(float dt) {
    spend_ += dt;
    if (spend_ >= duration_) {
        ++jump_cnt_;
        // Subtracting instead of zeroing carries the overshoot into the next hop.
        spend_ -= duration_;
        // With reduce 0.5, the second hop peaks halfway to the aim.
        cal_p_ = platform::Vec2::Lerp(start_, aim_, std::pow(reduce_, static_cast<float>(jump_cnt_)));
        return;
    }
    current_ = PositionAt(spend_);
}

void JumpAnimation::Restart() {
    jump_cnt_ = 0;
    spend_ = 0.0f;
    current_ = start_;
}

}  // namespace nightwall::VESK
