// Timed routines: waits in scaled and unscaled time, frames, conditions, children, wakes,
// stopping, handles that know their runner, and the rule that a routine dies with its object.
#include <gtest/gtest.h>

#include <vector>

#include "platform/component.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/tween_manager.h"

namespace platform {
namespace {

// Drives a scene by hand in steps of a sixtieth of a second and notes the frame number whenever a
// routine body reaches a mark, so timing can be compared as exact lists of frames. StartRoutine
// runs a body up to its first wait, and later calls to Scene::Step resume it when that wait is
// over. The routines write to the fixture through a pointer, so the fixture has to outlive them.
// Frame 0 is the time before the first Step.
constexpr float kFrame = 1.0f / 60.0f;

class Runner : public Component {};

struct RoutineFixture : ::testing::Test {
    Scene scene;
    // The initialisers run in the order of declaration, and each uses the member above it.
    SceneObject* object = scene.CreateObject("runner");
    Runner* runner = object->AddComponent<Runner>();
    std::vector<std::int64_t> marks;  // frame numbers at which steps ran

    void Mark() { marks.push_back(scene.time().frameCount()); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
};

// Marks once at the start and once after the wait, so the number of marks tells how far it got.
Routine WaitThenMark(RoutineFixture* f, float seconds) {
    f->Mark();
    co_await WaitSeconds{seconds};
    f->Mark();
}

TEST_F(RoutineFixture, RunsAtOnceUpToTheFirstWait) {
    runner->StartRoutine(WaitThenMark(this, 1.0f));
    // No Step has run, so this mark was made inside StartRoutine itself.
    ASSERT_EQ(marks, (std::vector<std::int64_t>{0}));
}

TEST_F(RoutineFixture, SecondsWaitEndsOnTheFrameTheTimeIsReached) {
    struct Case {
        float seconds;
        std::int64_t resume_frame;
    };
    // 1 s is 60 frames and 0.5 s is 30. Zero, negative and shorter than one frame (0.01 < 0.0167)
    // all resume on frame 1, not within the starting frame.
    for (Case c : {Case{1.0f, 60}, Case{0.5f, 30}, Case{0.0f, 1}, Case{-1.0f, 1}, Case{0.01f, 1}}) {
        Scene s;
        auto* r = s.CreateObject("r")->AddComponent<Runner>();
        std::int64_t resumed = -1;
        // Takes its data as parameters, which live in the coroutine frame; captures would live in
        // the lambda object and be lost with it.
        auto routine = [](Scene& sc, float secs, std::int64_t& out) -> Routine {
            co_await WaitSeconds{secs};
            out = sc.time().frameCount();
        };
        r->StartRoutine(routine(s, c.seconds, resumed));
        // The limit of 120 steps turns a routine that never resumes into a failed check on -1
        // instead of an endless loop.
        for (int i = 0; i < 120 && resumed < 0; ++i) s.Step(kFrame);
        EXPECT_EQ(resumed, c.resume_frame) << "wait of " << c.seconds << " s";
    }
}

Routine Sequence(RoutineFixture* f) {
    co_await NextFrame{};
    f->Mark();
    co_await WaitFrames{3};
    f->Mark();
    co_await WaitUnscaledSeconds{0.1f};
    f->Mark();
}

TEST_F(RoutineFixture, FramesAndUnscaledWaitsIgnoreTheTimeScale) {
    scene.time().setTimeScale(0.0f);
    runner->StartRoutine(Sequence(this));
    StepFrames(20);
    // next frame: 1; three frames later: 4; 0.1 s unscaled = 6 frames later: 10
    EXPECT_EQ(marks, (std::vector<std::int64_t>{1, 4, 10}));
}

TEST_F(RoutineFixture, ScaledWaitStandsStillWhilePaused) {
    runner->StartRoutine(WaitThenMark(this, 0.5f));
    scene.time().setTimeScale(0.0f);
    // The first mark was made at the start. These 100 frames add no scaled time, so the full 30
    // frames (0.5 s) are still needed after the pause.
    StepFrames(100);
    EXPECT_EQ(marks.size(), 1u);
    scene.time().setTimeScale(1.0f);
    StepFrames(30);
    EXPECT_EQ(marks.size(), 2u);
}

TEST_F(RoutineFixture, ConditionIsPolledFromTheNextFrame) {
    // Already true, yet the routine must not pass the wait before the first Step.
    bool flag = true;
    auto routine = [](RoutineFixture* f, bool* flag) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        f->Mark();
    };
    runner->StartRoutine(routine(this, &flag));
    EXPECT_TRUE(marks.empty());
    StepFrames(1);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{1}));
}

Routine Child(RoutineFixture* f) {
    co_await WaitFrames{2};
    f->Mark();
}

Routine Parent(RoutineFixture* f) {
    co_await Child(f);
    f->Mark();
    co_await Child(f);
    f->Mark();
}

TEST_F(RoutineFixture, AwaitedChildResumesItsParentInTheSameFrame) {
    runner->StartRoutine(Parent(this));
    StepFrames(10);
    // The first child starts on frame 0 and ends on 2, where the parent marks too and starts the
    // second child, which ends on 4.
    EXPECT_EQ(marks, (std::vector<std::int64_t>{2, 2, 4, 4}));
    EXPECT_EQ(scene.routines().ActiveCount(), 0);
}

TEST_F(RoutineFixture, StoppingTheParentStopsItsChild) {
    RoutineHandle h = runner->StartRoutine(Parent(this));
    // A child counts as a routine of its own while its parent waits for it.
    EXPECT_EQ(scene.routines().ActiveCount(), 2);
    runner->StopRoutine(h);
    EXPECT_FALSE(h);
    EXPECT_EQ(scene.routines().ActiveCount(), 0);
    StepFrames(10);
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineFixture, RoutineDiesWithItsObjectAndOnDeactivation) {
    runner->StartRoutine(WaitThenMark(this, 0.1f));
    object->SetActive(false);
    EXPECT_EQ(scene.routines().ActiveCount(), 0);
    object->SetActive(true);
    runner->StartRoutine(WaitThenMark(this, 0.1f));
    scene.Destroy(object);
    // 20 frames are 0.33 s, well past the 0.1 s waits, so a surviving routine would have marked
    // again.
    StepFrames(20);
    EXPECT_EQ(marks.size(), 2u);  // the two starts only
    EXPECT_EQ(scene.routines().ActiveCount(), 0);
}

TEST_F(RoutineFixture, InactiveObjectCannotStartRoutines) {
    object->SetActive(false);
    // The returned handle tests false, and the body does not even reach its first mark: calling a
    // routine function only creates it.
    EXPECT_FALSE(runner->StartRoutine(WaitThenMark(this, 0.1f)));
    EXPECT_TRUE(marks.empty());
}

TEST_F(RoutineFixture, RoutineMayStopItselfFromInside) {
    RoutineHandle self;
    auto routine = [](RoutineFixture* f, RoutineHandle* self) -> Routine {
        // self is assigned after StartRoutine returns, so the body has to wait a frame before
        // reading it.
        co_await NextFrame{};
        f->runner->StopRoutine(*self);
        f->Mark();  // the body runs on to its next wait, then is destroyed
        co_await NextFrame{};
        f->Mark();
    };
    self = runner->StartRoutine(routine(this, &self));
    StepFrames(5);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_EQ(scene.routines().ActiveCount(), 0);
}

TEST_F(RoutineFixture, StaleHandleIsHarmless) {
    RoutineHandle h = runner->StartRoutine(WaitThenMark(this, 0.0f));
    RoutineHandle copy = h;
    // The zero wait ends on frame 1, so by now both handles refer to a finished routine.
    StepFrames(2);
    RoutineHandle other = runner->StartRoutine(WaitThenMark(this, 1.0f));  // may reuse the slot
    runner->StopRoutine(copy);
    EXPECT_TRUE(scene.routines().IsRunning(other));
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

// A routine that waits to be woken by a tween's completion: it goes on inside the tween step of
// the frame the tween ends, where a completion callback would have run.
TEST_F(RoutineFixture, WokenRoutineGoesOnInsideTheCallbackThatWakesIt) {
    std::int64_t tween_done = -1;
    auto routine = [](RoutineFixture* f, std::int64_t* done) -> Routine {
        const RoutineHandle self = CurrentRoutine();
        f->scene.tweens().Move(f->object, {1.0f, 0.0f}, 0.5f).OnComplete([f, done, self] {
            *done = f->scene.time().frameCount();
            self.Wake();
            f->Mark();  // after the wake: the routine has already gone on
        });
        co_await WaitWoken{};
        f->Mark();
    };
    runner->StartRoutine(routine(this, &tween_done));
    StepFrames(40);
    ASSERT_GE(tween_done, 30);
    EXPECT_EQ(marks, (std::vector<std::int64_t>{tween_done, tween_done}));
    EXPECT_EQ(scene.routines().ActiveCount(), 0);
}

TEST_F(RoutineFixture, AWakeBeforeTheWaitIsNotLostAndAStaleWakeDoesNothing) {
    auto routine = [](RoutineFixture* f) -> Routine {
        CurrentRoutine().Wake();  // a callback that fires at once, inside the routine
        co_await WaitWoken{};
        f->Mark();
        co_await WaitWoken{};  // this one waits for good
        f->Mark();
    };
    const RoutineHandle h = runner->StartRoutine(routine(this));
    EXPECT_EQ(marks, (std::vector<std::int64_t>{0}));
    StepFrames(5);
    EXPECT_EQ(marks.size(), 1u) << "no frame resumes a woken wait";
    h.Stop();
    h.Wake();
    StepFrames(2);
    EXPECT_EQ(marks.size(), 1u);
    EXPECT_FALSE(h.IsRunning());
}

// A handle carries its runner: one kept from a scene that is gone names nothing in the next
// scene, even where the new runner reuses the same slot and generation.
TEST(RoutineHandle, AHandleFromAGoneRunnerStopsNothingInTheNextOne) {
    auto forever = []() -> Routine {
        for (;;) co_await NextFrame{};
    };
    RoutineHandle old;
    {
        Scene first;
        old = first.CreateObject("r")->AddComponent<Runner>()->StartRoutine(forever());
        ASSERT_TRUE(old.IsRunning());
    }
    EXPECT_FALSE(old.IsRunning());
    Scene second;
    const RoutineHandle fresh = second.CreateObject("r")->AddComponent<Runner>()->StartRoutine(forever());
    ASSERT_EQ(fresh.slot, old.slot);
    ASSERT_EQ(fresh.generation, old.generation);
    old.Stop();
    EXPECT_TRUE(fresh.IsRunning());
    EXPECT_EQ(second.routines().ActiveCount(), 1);
}

}  // namespace
}  // namespace platform
