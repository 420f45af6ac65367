// Fixed-step pacing.
#include "platform/frame_pacer.h"

namespace platform {

int FramePacer::StepsDue(double now) {
    if (last_ < 0.0) {
        last_ = now;
        return 1;  // the first displayed frame shows a stepped scene
    }
    carry_ += now - last_;
    last_ = now;
    int steps = 0;
    // A little slack, so a display running a hair fast still steps once per frame.
    while (carry_ >= kStep - 1e-4 && steps < kMaxStepsPerFrame) {
        carry_ -= kStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame && carry_ > kStep) carry_ = 0.0;  // a stall is dropped
    return steps;
}

void FramePacer::Pause(double now) {
    last_ = now;
    carry_ = 0.0;
}

double FramePacer::SleepBefore(double now) const { return next_display_ > now ? next_display_ - now : 0.0; }

void FramePacer::Displayed(double now) {
    next_display_ += kStep;
    // Far behind (a stall) or far ahead: start the cadence again from now.
    if (next_display_ < now - kStep || next_display_ > now + 2 * kStep) next_display_ = now + kStep;
}

}  // namespace platform
