// The shared runner and the routines of the delayed calls.
#include "core/delay_to_invoke.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "core/custom_action_loop_by_count.h"
#include "core/custom_action_loop_by_time.h"
#include "core/task_behaviour.h"
#include "platform/log.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/time.h"

namespace nightwall {
namespace {

using platform::Routine;
using platform::RoutineHandle;

Routine InvokeAfterSeconds(DelayToInvoke::Action action, float seconds) {
    co_await platform::WaitSeconds{seconds};
    action();
}

Routine InvokeAfterFrames(DelayToInvoke::Action action, int frames) {
    if (frames > 0) co_await platform::WaitFrames{frames};
    action();
}

Routine LoopByTime(CustomActionLoopByTime loop, const platform::Time& time) {
    co_await platform::WaitUntil{[&loop, &time] { return !loop.keepWaiting(time.time()); }};
}

Routine LoopByCount(CustomActionLoopByCount loop, const platform::Time& time) {
    co_await platform::WaitUntil{[&loop, &time] { return !loop.keepWaiting(time.time()); }};
}

// The runner, or null with an error line when no scene is active.
TaskBehaviour* Runner() {
    TaskBehaviour* runner = DelayToInvoke::GetTaskBehaviour();
    if (!runner) platform::Log::Error("DelayToInvoke: no active scene to run routines in");
    return runner;
}

}  // namespace

TaskBehaviour* DelayToInvoke::GetTaskBehaviour() {
    platform::Scene* scene = platform::Scene::Active();
    // A runner left in another scene, or destroyed this frame, can no longer serve new routines.
    if (taskBehaviour && (&taskBehaviour->scene() != scene || taskBehaviour->object().IsPendingDestroy()))
        taskBehaviour = nullptr;
    if (!taskBehaviour && scene)
        taskBehaviour = scene->CreateObject("VESKDelayToInvoke")->AddComponent<TaskBehaviour>();
    return taskBehaviour;
}

void DelayToInvoke::ForgetRunner(const TaskBehaviour* runner) {
    if (taskBehaviour == runner) taskBehaviour = nullptr;
}

RoutineHandle DelayToInvoke::StartRoutine(Routine routine) {
    if (!routine) return {};
    TaskBehaviour* runner = Runner();
    return runner ? runner->StartRoutine(std::move(routine)) : RoutineHandle{};
}

void DelayToInvoke::StopRoutine(RoutineHandle& handle) {
    handle.Stop();  // on the runner that started it: a handle from a replaced scene stops nothing
    handle = {};
}

// Delays started and stopped at once leave their frames on the routine free list. They are stopped
// last first, so the runner hands their slots out again in the order it would have made them:
// routines due in the same frame resume in the same order as without the reserve.
// The spare ones are the last made, so dropping their slots leaves the table and the free slots
// as `count` alone leaves them.
void DelayToInvoke::ReserveDelays(int count, int spare) {
    TaskBehaviour* runner = Runner();
    count = std::max(count, 0);
    spare = std::max(spare, 0);
    if (!runner || count + spare == 0) return;
    platform::RoutineRunner& routines = runner->scene().routines();
    routines.ReserveSlots(static_cast<std::size_t>(count + spare));
    std::vector<RoutineHandle> handles;
    handles.reserve(static_cast<std::size_t>(count + spare));
    for (int i = 0; i < count + spare; ++i) handles.push_back(runner->StartRoutine(InvokeAfterSeconds([] {}, 1.0f)));
    for (auto it = handles.rbegin(); it != handles.rend(); ++it) runner->StopRoutine(*it);
    routines.DropTrailingFreeSlots(static_cast<std::size_t>(spare));
}

RoutineHandle DelayToInvoke::DelayToInvokeBySecond(Action action, float delaySeconds) {
    if (!action) return {};
    return StartRoutine(InvokeAfterSeconds(std::move(action), delaySeconds));
}

RoutineHandle DelayToInvoke::DelayToInvokeByFrame(Action action, int delayFrames) {
    if (!action) return {};
    if (delayFrames <= 0) {
        action();
        return {};
    }
    return StartRoutine(InvokeAfterFrames(std::move(action), delayFrames));
}

RoutineHandle DelayToInvoke::ActionLoopByTime(float duration, float interval, Action action) {
    if (duration < interval || interval <= 0.0f || duration <= 0.0f || !action) return {};
    TaskBehaviour* runner = Runner();
    if (!runner) return {};
    const platform::Time& time = runner->time();
    return runner->StartRoutine(
        LoopByTime(CustomActionLoopByTime(std::move(action), time.time(), duration, interval), time));
}

RoutineHandle DelayToInvoke::ActionLoopByCount(int loopCount, float interval, Action action) {
    if (interval <= 0.0f || loopCount < 1 || !action) return {};
    TaskBehaviour* runner = Runner();
    if (!runner) return {};
    const platform::Time& time = runner->time();
    return runner->StartRoutine(
        LoopByCount(CustomActionLoopByCount(std::move(action), time.time(), loopCount, interval), time));
}

}  // namespace nightwall
