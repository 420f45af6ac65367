// The wait condition of DelayToInvoke::ActionLoopByCount, polled once per frame: runs the callback
// each time an interval has passed since its last run. Rule: it runs loopCount + 1 times in all,
// not loopCount; callers count on that, so it stays. A pure function of the time it is given.
#pragma once

#include <functional>
#include <utility>

namespace nightwall {

struct CustomActionLoopByCount {
    /// Sums of 1/60 s frames drift by a few ulps: a whole number of frames must not slip by one.
    static constexpr double kSlack = 1e-6;

    std::function<void()> callback;
    double lastTime = 0.0;
    float interval = 0.0f;
    int curCount = 0;
    int loopCount = 0;

    CustomActionLoopByCount(std::function<void()> action, double now, int loop_count,
                            float interval_seconds)
        : callback(std::move(action)), lastTime(now), interval(interval_seconds), loopCount(loop_count) {}

    /// One poll at game time `now`; false once the last run is done.
    bool keepWaiting(double now) {
        if (now - lastTime + kSlack >= interval) {
            lastTime = now;
            ++curCount;
            callback();
        }
        return curCount <= loopCount;
    }
};

}  // namespace nightwall
