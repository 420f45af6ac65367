// The wait condition of DelayToInvoke::ActionLoopByTime, polled once per frame: runs the callback
// each time an interval has passed since its last run, until the duration has passed since the
// start. Rule: a pure function of the game time it is given, so it is tested without a scene.
#pragma once

#include <functional>
#include <utility>

namespace nightwall {

struct CustomActionLoopByTime {
    /// Sums of 1/60 s frames drift by a few ulps: a whole number of frames must not slip by one.
    static constexpr double kSlack = 1e-6;

    std::function<void()> callback;
    double startTime = 0.0;
    double lastTime = 0.0;
    float interval = 0.0f;
    float duration = 0.0f;

    CustomActionLoopByTime(std::function<void()> action, double now, float duration_seconds,
                           float interval_seconds)
        : callback(std::move(action)),
          startTime(now),
          lastTime(now),
          interval(interval_seconds),
          duration(duration_seconds) {}

    /// One poll at game time `now`; false once the loop is over. A run that falls on the end
    /// itself still comes, so a duration of n intervals gives n runs.
    bool keepWaiting(double now) {
        if (now - lastTime + kSlack >= interval) {
            lastTime = now;
            callback();
        }
        return now - startTime + kSlack < duration;
    }
};

}  // namespace nightwall
