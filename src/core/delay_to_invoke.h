// The shared runner of timed routines and delayed calls, used wherever a sequence must wait
// without an owner of its own (effect returns, the night-to-day routine). Rule: every routine
// runs on one runner component, created on first use at the root of the active scene; delayed
// actions run in the routine step of a later frame, never inside the call that asked for them
// (frame delays of 0 excepted). An empty handle means "none": nothing was started.
//
// A handle names a routine of the runner that started it: one kept across scenes stops nothing
// in the new scene's runner.
#pragma once

#include <functional>

#include "platform/routine.h"

namespace nightwall {

class TaskBehaviour;

class DelayToInvoke {
public:
    using Action = std::function<void()>;

    /// The runner, made now when there is none yet, it was destroyed, or the active scene is
    /// another one. Null without an active scene.
    static TaskBehaviour* GetTaskBehaviour();

    /// Starts `routine` on the runner; none for a missing routine.
    static platform::RoutineHandle StartRoutine(platform::Routine routine);
    /// When `handle` is set: stops that routine and clears the variable.
    static void StopRoutine(platform::RoutineHandle& handle);

    /// Makes room for `count` delays running at once (their routine frames and runner slots), so
    /// a night that plays that many effects allocates nothing for them; and for `spare` more,
    /// whose frames and room are made but whose slots join the runner's table only when used.
    static void ReserveDelays(int count, int spare = 0);
    /// Runs `action` after `delaySeconds` of scaled game time (on the next frame when ≤ 0).
    static platform::RoutineHandle DelayToInvokeBySecond(Action action, float delaySeconds);
    /// Runs `action` after `delayFrames` frames; at once, inside this call, for 0 or less.
    static platform::RoutineHandle DelayToInvokeByFrame(Action action, int delayFrames);
    /// Runs `action` every `interval` seconds of game time (the first one interval after the
    /// start) until `duration` seconds have passed. None when duration < interval, interval ≤ 0,
    /// duration ≤ 0 or the action is missing.
    static platform::RoutineHandle ActionLoopByTime(float duration, float interval, Action action);
    /// Runs `action` every `interval` seconds of game time, loopCount + 1 times in all. None when
    /// interval ≤ 0, loopCount < 1 or the action is missing.
    static platform::RoutineHandle ActionLoopByCount(int loopCount, float interval, Action action);

private:
    friend class TaskBehaviour;
    static void ForgetRunner(const TaskBehaviour* runner);

    static inline TaskBehaviour* taskBehaviour = nullptr;
};

}  // namespace nightwall
