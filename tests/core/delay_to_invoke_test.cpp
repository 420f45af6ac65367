// The shared runner of delayed calls: when delayed actions run (never inside the call, frame
// delays of 0 excepted), the two loops and their run counts, the refusals, stopping by handle,
// and the runner object itself across destroyed and new scenes.
#include "core/delay_to_invoke.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/custom_action_loop_by_count.h"
#include "core/custom_action_loop_by_time.h"
#include "core/task_behaviour.h"
#include "data/log_capture.h"
#include "platform/scene.h"

namespace nightwall {
namespace {

using platform::RoutineHandle;
using platform::Scene;

// Hands actions to DelayToInvoke's static calls, which run them as routines on one runner object
// in the active scene, and steps that scene in frames of 1/60 s. Actions made by Mark note the
// frame they run on, so delays in seconds can be checked as exact frames: 0.5 s is frame 30. A
// true handle means a routine was started. The last two tests leave the scene out and feed clock
// values straight to the loop conditions.
constexpr float kFrame = 1.0f / 60.0f;

class DelayToInvokeTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetActive(scene.get()); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(kFrame);
    }
    // The frame number is read when the action runs, not when Mark is called.
    DelayToInvoke::Action Mark() {
        return [this] { marks.push_back(scene->time().frameCount()); };
    }

    // Held by pointer so that a test can replace the scene midway; the new one must then be made
    // active again.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
    std::vector<std::int64_t> marks;  // frame numbers at which actions ran
};

TEST_F(DelayToInvokeTest, BySecondRunsOnTheFrameTheDelayIsReachedNeverInsideTheCall) {
    struct Case {
        float seconds;
        std::int64_t frame;
    };
    // Zero and negative delays both wait for the next frame; 0.5 s at 60 frames a second is 30
    // frames.
    for (Case c : {Case{0.0f, 1}, Case{-2.0f, 1}, Case{0.5f, 30}, Case{1.0f, 60}}) {
        marks.clear();
        // The cases share one scene whose frame count runs on, so expected frames are relative to
        // this start.
        const std::int64_t start = scene->time().frameCount();
        RoutineHandle h = DelayToInvoke::DelayToInvokeBySecond(Mark(), c.seconds);
        EXPECT_TRUE(h) << c.seconds;
        EXPECT_TRUE(marks.empty()) << c.seconds;
        StepFrames(70);
        EXPECT_EQ(marks, (std::vector<std::int64_t>{start + c.frame})) << c.seconds;
    }
}

TEST_F(DelayToInvokeTest, BySecondWaitsInScaledTime) {
    // At time scale 0 frames still count but scaled time stands still. The 30 frozen frames add
    // nothing to the wait, and the 0.1 s then takes 6 more, giving frame 36.
    scene->time().setTimeScale(0.0f);
    DelayToInvoke::DelayToInvokeBySecond(Mark(), 0.1f);
    StepFrames(30);
    EXPECT_TRUE(marks.empty());
    scene->time().setTimeScale(1.0f);
    StepFrames(6);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{36}));
}

TEST_F(DelayToInvokeTest, ByFrameRunsAtOnceForZeroElseAfterThatManyFrames) {
    // A delay of 0 runs the action and returns an empty handle, so here an empty handle does not
    // mean the call was refused.
    EXPECT_FALSE(DelayToInvoke::DelayToInvokeByFrame(Mark(), 0));
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0})) << "inside the call";
    EXPECT_TRUE(DelayToInvoke::DelayToInvokeByFrame(Mark(), 3));
    StepFrames(5);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0, 3}));
}

TEST_F(DelayToInvokeTest, LoopByTimeRunsEveryIntervalUntilTheDuration) {
    RoutineHandle h = DelayToInvoke::ActionLoopByTime(1.0f, 0.25f, Mark());
    ASSERT_TRUE(h);
    StepFrames(120);
    // An interval of 0.25 s is 15 frames. The run at frame 60 falls together with the end of the
    // duration and still takes place; the further 60 frames show that nothing follows.
    EXPECT_EQ(marks, (std::vector<std::int64_t>{15, 30, 45, 60}));
    EXPECT_FALSE(scene->routines().IsRunning(h));
}

TEST_F(DelayToInvokeTest, LoopByCountRunsLoopCountPlusOneTimes) {
    struct Case {
        int loop_count;
        float interval;
        std::vector<std::int64_t> frames;
    };
    // A count of 1 gives two runs and a count of 3 gives four, the first after one full interval.
    const Case cases[] = {{1, 0.5f, {30, 60}}, {3, 0.25f, {15, 30, 45, 60}}};
    for (const Case& c : cases) {
        // The expected frames are absolute, so every case needs a scene whose frame count starts
        // at 0.
        scene = std::make_unique<Scene>();
        Scene::SetActive(scene.get());
        marks.clear();
        RoutineHandle h = DelayToInvoke::ActionLoopByCount(c.loop_count, c.interval, Mark());
        StepFrames(120);
        EXPECT_EQ(marks, c.frames) << c.loop_count;
        EXPECT_FALSE(scene->routines().IsRunning(h));
    }
}

TEST_F(DelayToInvokeTest, RefusedCallsStartNothing) {
    const int before = scene->routines().ActiveCount();
    EXPECT_FALSE(DelayToInvoke::StartRoutine({}));
    EXPECT_FALSE(DelayToInvoke::DelayToInvokeBySecond(nullptr, 1.0f));
    EXPECT_FALSE(DelayToInvoke::DelayToInvokeByFrame(nullptr, 0));
    struct LoopCase {
        float duration, interval;
        bool action;
    };
    // The first case has an interval longer than its duration. In {0, -1} and {-1, -2} the
    // interval is the smaller of the two, so comparing them would not be enough; the interval
    // itself must be above zero.
    for (LoopCase c : {LoopCase{0.5f, 1.0f, true}, LoopCase{1.0f, 0.0f, true}, LoopCase{0.0f, -1.0f, true},
                       LoopCase{-1.0f, -2.0f, true}, LoopCase{1.0f, 0.5f, false}})
        EXPECT_FALSE(DelayToInvoke::ActionLoopByTime(c.duration, c.interval, c.action ? Mark() : nullptr))
            << c.duration << " / " << c.interval;
    struct CountCase {
        int count;
        float interval;
        bool action;
    };
    // A count of 0 is refused, although the plus-one rule would suggest a single run.
    for (CountCase c : {CountCase{0, 1.0f, true}, CountCase{2, 0.0f, true}, CountCase{2, 1.0f, false}})
        EXPECT_FALSE(DelayToInvoke::ActionLoopByCount(c.count, c.interval, c.action ? Mark() : nullptr))
            << c.count << " / " << c.interval;
    // An empty handle alone could hide a routine that was started anyway, so the number of active
    // routines is compared too.
    EXPECT_EQ(scene->routines().ActiveCount(), before);
}

TEST_F(DelayToInvokeTest, StopRoutineStopsAndClearsTheCallersHandle) {
    RoutineHandle h = DelayToInvoke::DelayToInvokeBySecond(Mark(), 0.1f);
    // StopRoutine changes the caller's own handle and leaves it empty, which is why a second stop
    // has nothing to act on.
    DelayToInvoke::StopRoutine(h);
    EXPECT_FALSE(h);
    DelayToInvoke::StopRoutine(h);  // an empty handle is harmless
    StepFrames(20);
    EXPECT_TRUE(marks.empty());
}

TEST_F(DelayToInvokeTest, RunnerIsOneRootObjectMadeAgainWhenItOrItsSceneGoes) {
    TaskBehaviour* runner = DelayToInvoke::GetTaskBehaviour();
    ASSERT_NE(runner, nullptr);
    EXPECT_EQ(runner->object().name(), "VESKDelayToInvoke");
    EXPECT_EQ(runner->object().parent(), nullptr);
    EXPECT_EQ(DelayToInvoke::GetTaskBehaviour(), runner);

    // Destroy is deferred, so the old runner still exists during the next call. That call must
    // pass it over and make a new one, or the action would be lost with it.
    scene->Destroy(&runner->object());
    DelayToInvoke::DelayToInvokeBySecond(Mark(), 0.1f);
    StepFrames(10);
    EXPECT_EQ(marks.size(), 1u) << "a runner destroyed this frame no longer takes routines";

    // This call is left waiting on purpose: it is due after 60 frames, but its scene is replaced
    // before any of them.
    DelayToInvoke::DelayToInvokeBySecond(Mark(), 1.0f);
    scene = std::make_unique<Scene>();  // the old scene and its routines go
    Scene::SetActive(scene.get());
    TaskBehaviour* fresh = DelayToInvoke::GetTaskBehaviour();
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(&fresh->scene(), scene.get());
    // 90 frames would be enough for the abandoned 1 s call; the count stays at 1 because it went
    // with the old scene.
    StepFrames(90);
    EXPECT_EQ(marks.size(), 1u);
}

TEST_F(DelayToInvokeTest, NoActiveSceneStartsNothing) {
    testing::LogCapture log;
    Scene::SetActive(nullptr);
    EXPECT_EQ(DelayToInvoke::GetTaskBehaviour(), nullptr);
    EXPECT_FALSE(DelayToInvoke::DelayToInvokeBySecond(Mark(), 0.0f));
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "DelayToInvoke: no active scene to run routines in"));
}

TEST(DelayToInvokeLoops, TimeLoopConditionByItself) {
    int runs = 0;
    // The loop starts at clock time 10.0, lasts 1 s and has an interval of 0.4 s.
    CustomActionLoopByTime loop([&runs] { ++runs; }, 10.0, 1.0f, 0.4f);
    EXPECT_TRUE(loop.keepWaiting(10.3));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(loop.keepWaiting(10.5));
    EXPECT_EQ(runs, 1);
    // The last run was at 10.5, so the next is due at 10.9; counted from the start, it would be
    // due now.
    EXPECT_TRUE(loop.keepWaiting(10.8));
    EXPECT_EQ(runs, 1) << "0.4 s since the last run, not since the start";
    // Both limits are reached here, 0.5 s since the last run and 1 s since the start: the action
    // runs once more before the loop ends.
    EXPECT_FALSE(loop.keepWaiting(11.0));
    EXPECT_EQ(runs, 2);
}

TEST(DelayToInvokeLoops, CountLoopConditionByItself) {
    int runs = 0;
    CustomActionLoopByCount loop([&runs] { ++runs; }, 0.0, 2, 1.0f);
    EXPECT_TRUE(loop.keepWaiting(1.0));
    EXPECT_TRUE(loop.keepWaiting(2.0));
    // The third run, count plus one, happens in the same call that reports the end.
    EXPECT_FALSE(loop.keepWaiting(3.0));
    EXPECT_EQ(runs, 3);
}

}  // namespace
}  // namespace nightwall
