// Paces a window's loop: the game steps fixed 1/60 s frames (so a run replays exactly as the
// headless driver plays it), as many as real time asks for but at most four per displayed frame
// (a stall then slows the game instead of jumping it), and the loop sleeps to the next 1/60 s
// when the display does not hold it back, so an idle screen costs next to no processor time.
// Rule: time while the game has no focus is dropped, never caught up.
#pragma once

namespace platform {

class FramePacer {
public:
    static constexpr double kStep = 1.0 / 60.0;
    static constexpr int kMaxStepsPerFrame = 4;

    /// How many fixed steps are due at `now` (seconds of a monotonic clock).
    int StepsDue(double now);
    /// Focus lost or regained: the time in between is not game time.
    void Pause(double now);
    /// Seconds to sleep before the next displayed frame (0 when already late).
    double SleepBefore(double now) const;
    /// Marks a displayed frame at `now`.
    void Displayed(double now);

private:
    double last_ = -1.0;
    double carry_ = 0.0;
    double next_display_ = 0.0;
};

}  // namespace platform
