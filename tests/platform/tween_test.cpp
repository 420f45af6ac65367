// The tween engine: ease curves, timing (start, delay, loops, clocks), sequences, stopping by
// handle and by target, and the rule that a destroyed object takes its tweens with it.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/component.h"
#include "platform/ease.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"

namespace platform {
namespace {

// A power of two, so frame times add up exactly and boundaries land on frames.
constexpr float kFrame = 0.125f;
// Tolerance for values that come out of float interpolation. Tests use an exact compare instead
// where a tween must land on its end value, so a small residue at the end is a failure there.
constexpr float kEps = 1e-5f;

// --- eases ---------------------------------------------------------------------------------------

TEST(TweenEase, EveryCurveStartsAtZeroAndEndsAtOne) {
    // Walks the enum by number, so it relies on the eases being contiguous from Linear to
    // InOutBounce; a curve declared after InOutBounce would not be reached.
    for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
        const Ease ease = static_cast<Ease>(e);
        // Exact on purpose: a sine or power formula evaluated at 1 can leave a rounding residue,
        // and a tween built on it would then stop just short of its target.
        EXPECT_EQ(ApplyEase(ease, 0.0f), 0.0f) << "ease " << e;
        EXPECT_EQ(ApplyEase(ease, 1.0f), 1.0f) << "ease " << e;
        EXPECT_EQ(ApplyEase(ease, -0.5f), 0.0f) << "ease " << e << " clamps below";
        EXPECT_EQ(ApplyEase(ease, 1.5f), 1.0f) << "ease " << e << " clamps above";
    }
}

// Samples points whose results can be worked out by hand. InOutQuad at 0.25 is 2 * 0.0625 = 0.125,
// and at 0.75 it is 1 - 2 * 0.0625 = 0.875. The In and Out forms mirror each other, In(t) = 1 -
// Out(1 - t), which is why InBounce at 0.5 is written as 1 - 0.765625.
TEST(TweenEase, MidValuesMatchTheStandardCurves) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InSine, 0.5f, 1.0f - std::cos(0.25f * 3.14159265f)},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InOutSine, 0.25f, 0.5f * (1.0f - std::cos(0.25f * 3.14159265f))},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.75f, 0.9375f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 0.03125f},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 1.0f - 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, 0.25f * (2.70158f * 0.5f - 1.70158f)},  // dips below 0
        {Ease::OutBack, 0.5f, 1.0f - 0.25f * (2.70158f * 0.5f - 1.70158f)},  // overshoots 1
        {Ease::InOutBack, 0.25f, 0.5f * 0.25f * (3.5949095f * 0.5f - 2.5949095f)},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 1.0f - 0.765625f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InElastic, 0.5f, -0.015625f},
    };
    // The tolerance is wider than kEps because pi and the Back constants are rounded decimals.
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-4f) << "ease " << static_cast<int>(c.ease) << " at " << c.t;
}

// The lookup is case-sensitive, and an unknown name gives an empty optional rather than a fallback
// curve.
TEST(TweenEase, NamesMatchTheEnumerators) {
    EXPECT_EQ(EaseFromName("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(EaseFromName("InOutBounce"), Ease::InOutBounce);
    EXPECT_EQ(EaseFromName("outquad"), std::nullopt);
}

// --- fixture -------------------------------------------------------------------------------------

struct TweenFixture : ::testing::Test {
    // Must stay the first member: tw and obj below are initialised from it, in declaration order.
    Scene scene;
    TweenManager& tw = scene.tweens();
    SceneObject* obj = scene.CreateObject("target");
    int completed = 0;

    // With a linear default, a driven value is simply proportional to elapsed time, so expected
    // numbers in the tests can be read off the frame count.
    TweenFixture() { tw.SetDefaultEase(Ease::Linear); }
    // Steps the whole scene, not just the tweens, so component updates and the teardown of
    // destroyed objects happen too. A new tween spends its first frame at local time 0, so after n
    // frames it stands at (n - 1) * 0.125 s.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
    // The callback holds a pointer to the fixture, so the tweens sharing it add to one counter.
    // Tests with several cases reset that counter themselves.
    TweenCallback Count() {
        return [this] { ++completed; };
    }
};

TEST_F(TweenFixture, DefaultEaseIsOutQuadUntilChanged) {
    // Asks a fresh manager, because the fixture's constructor has already switched the scene's own
    // one to Linear.
    EXPECT_EQ(TweenManager().defaultEase(), Ease::OutQuad);
}

// The parent at x = 10 tells world from local space: a world move to 14 starts at world 10 and
// passes 12, which the child sees locally as 0, 2 and 4. Were the two spaces mixed up, one of the
// first two cases would fail.
TEST_F(TweenFixture, EveryKindReachesItsValueAndPassesHalfWay) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetPosition({10.0f, 0.0f});
    struct Case {
        const char* name;
        std::function<void(SceneObject*, SpriteRenderer*, float*)> start;  // makes the 0.5 s tween
        std::function<float(SceneObject*, SpriteRenderer*, float)> read;   // the driven value
        float half, end;
    };
    // Half values start from a new object's defaults: scale 1 to 3 passes 2, and alpha 1 to 0
    // passes 0.5. Rotating to 360 must pass 180, so the angle is not reduced to a shortest turn,
    // which would be no turn at all.
    const Case cases[] = {
        {"move (world)", [&](SceneObject* o, SpriteRenderer*, float*) { tw.Move(o, {14.0f, 0.0f}, 0.5f); },
         [](SceneObject* o, SpriteRenderer*, float) { return o->position().x; }, 12.0f, 14.0f},
        {"move (world, local)", [&](SceneObject* o, SpriteRenderer*, float*) { tw.Move(o, {14.0f, 0.0f}, 0.5f); },
         [](SceneObject* o, SpriteRenderer*, float) { return o->localPosition().x; }, 2.0f, 4.0f},
        {"local move", [&](SceneObject* o, SpriteRenderer*, float*) { tw.LocalMove(o, {0.0f, 4.0f}, 0.5f); },
         [](SceneObject* o, SpriteRenderer*, float) { return o->position().y; }, 2.0f, 4.0f},
        {"scale vector", [&](SceneObject* o, SpriteRenderer*, float*) { tw.Scale(o, Vec2{3.0f, 1.0f}, 0.5f); },
         [](SceneObject* o, SpriteRenderer*, float) { return o->localScale().x; }, 2.0f, 3.0f},
        {"scale uniform", [&](SceneObject* o, SpriteRenderer*, float*) { tw.Scale(o, 0.0f, 0.5f); },
         [](SceneObject* o, SpriteRenderer*, float) { return o->localScale().y; }, 0.5f, 0.0f},
        {"rotate", [&](SceneObject* o, SpriteRenderer*, float*) { tw.Rotate(o, 360.0f, 0.5f); },
         [](SceneObject* o, SpriteRenderer*, float) { return o->localRotation(); }, 180.0f, 360.0f},
        {"fade", [&](SceneObject*, SpriteRenderer* s, float*) { tw.Fade(s, 0.0f, 0.5f); },
         [](SceneObject*, SpriteRenderer* s, float) { return s->alpha(); }, 0.5f, 0.0f},
        {"colour", [&](SceneObject*, SpriteRenderer* s, float*) { tw.Colour(s, {0.0f, 1.0f, 1.0f, 1.0f}, 0.5f); },
         [](SceneObject*, SpriteRenderer* s, float) { return s->color().r; }, 0.5f, 0.0f},
        {"float",
         [&](SceneObject* o, SpriteRenderer*, float* out) {
             // The setter keeps a raw pointer to the loop's local value. That holds because the
             // tween is over after five frames, while the variable lives through seven.
             tw.Float(o, 10.0f, 20.0f, 0.5f, [out](float v) { *out = v; });
         },
         [](SceneObject*, SpriteRenderer*, float v) { return v; }, 15.0f, 20.0f},
    };
    for (const Case& c : cases) {
        // A new object per case, so no value left by an earlier tween can pass for this one's
        // result.
        SceneObject* o = scene.CreateObject(c.name, parent);
        auto* sprite = o->AddComponent<SpriteRenderer>();
        float value = 0.0f;
        c.start(o, sprite, &value);
        Frames(1);  // the start (local time 0)
        Frames(2);  // 0.25 s
        EXPECT_NEAR(c.read(o, sprite, value), c.half, kEps) << c.name;
        Frames(2);  // 0.5 s
        EXPECT_NEAR(c.read(o, sprite, value), c.end, kEps) << c.name;
        Frames(2);  // finished: stays
        EXPECT_NEAR(c.read(o, sprite, value), c.end, kEps) << c.name;
    }
}

// The first frame is spent at local time 0, so four frames give 0.375 s of 0.5 s, or 0.75, and the
// fifth lands on 1. The handle stops reporting as playing in the same frame that runs the
// callback.
TEST_F(TweenFixture, StartsAtTheStepThatFirstSeesItAndFinishesOnTime) {
    TweenHandle h = tw.Move(obj, {1.0f, 0.0f}, 0.5f).OnComplete(Count());
    Frames(1);
    EXPECT_EQ(obj->position().x, 0.0f) << "the first step shows local time 0";
    Frames(3);
    EXPECT_NEAR(obj->position().x, 0.75f, kEps);
    EXPECT_TRUE(tw.IsPlaying(h));
    Frames(1);
    EXPECT_EQ(obj->position().x, 1.0f) << "lands exactly on the end value";
    EXPECT_FALSE(tw.IsPlaying(h));
    EXPECT_EQ(completed, 1);
}

// A tween made in a game update runs in that frame's tween step from local time 0.
struct Starter : Component {
    std::function<void()> once;
    void Update() override {
        // The exchange empties the member before the call, so the action runs once and may itself
        // store a new one without having it wiped afterwards.
        if (once) std::exchange(once, nullptr)();
    }
};

// Depends on the order inside a scene step: updates first, tweens after. The frame that creates
// the tween already counts as its local time 0, so one more frame gives 0.125 of the one-second
// move. With the order reversed it would lag a frame behind.
TEST_F(TweenFixture, TweenMadeDuringAnUpdateMovesFromTheNextFrame) {
    auto* starter = obj->AddComponent<Starter>();
    Frames(1);  // Start
    starter->once = [&] { tw.LocalMove(obj, {1.0f, 0.0f}, 1.0f); };
    Frames(1);
    EXPECT_EQ(obj->localPosition().x, 0.0f);
    Frames(1);
    EXPECT_NEAR(obj->localPosition().x, kFrame, kEps);
}

// Had the start been read at creation, the half-way point would be 1.0. Read at the end of the
// delay it is 1, so 0.25 s into the move the object is midway between 1 and 2, at 1.5.
TEST_F(TweenFixture, DelayHoldsItAndTheStartValueIsReadWhenItEnds) {
    tw.Move(obj, {2.0f, 0.0f}, 0.5f).SetDelay(0.25f).OnComplete(Count());
    Frames(2);  // 0.125 s into the delay
    obj->SetPosition({1.0f, 0.0f});  // game code moves it while the tween waits
    Frames(1);                       // 0.25 s: the delay ends here
    EXPECT_EQ(obj->position().x, 1.0f);
    Frames(2);
    EXPECT_NEAR(obj->position().x, 1.5f, kEps) << "from the position at the end of the delay";
    Frames(2);
    EXPECT_EQ(obj->position().x, 2.0f);
    EXPECT_EQ(completed, 1);
}

TEST_F(TweenFixture, LoopsRestartOrYoyo) {
    struct Case {
        LoopType type;
        int loops;
        std::vector<float> expected;  // value every 0.125 s from 0.125, cycle 0.5 s, 0 to 1
        int completions;
    };
    // A frame that falls on a cycle boundary shows the end of the finished cycle, not the start of
    // the next: Restart reads 1.0 at 0.5 s and then 0.25. Two yoyo cycles therefore rest at 0, the
    // starting value. Three cycles last 1.5 s and are still running at the ninth sample, 1.125 s,
    // hence no completion.
    const Case cases[] = {
        {LoopType::Restart, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f}, 1},
        {LoopType::Yoyo, 2, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.0f}, 1},
        {LoopType::Yoyo, 3, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}, 0},
        {LoopType::Yoyo, -1, {0.25f, 0.5f, 0.75f, 1.0f, 0.75f, 0.5f, 0.25f, 0.0f, 0.25f}, 0},
    };
    for (const Case& c : cases) {
        float value = -1.0f;
        completed = 0;
        tw.Float(obj, 0.0f, 1.0f, 0.5f, [&value](float v) { value = v; }).SetLoops(c.loops, c.type).OnComplete(Count());
        // Uses up the frame at local time 0, so that the first expected value belongs to 0.125 s.
        Frames(1);
        for (std::size_t i = 0; i < c.expected.size(); ++i) {
            Frames(1);
            EXPECT_NEAR(value, c.expected[i], kEps) << "loops " << c.loops << " frame " << i;
        }
        EXPECT_EQ(completed, c.completions) << "loops " << c.loops;
        // Two of the cases are still running here, and their setters refer to this iteration's
        // value. They must be stopped before it goes out of scope.
        tw.KillTarget(obj);
        Frames(1);
    }
}

// The cycle comes from the total elapsed time, not from counting boundaries one per frame. 2.125 /
// 0.5 = 4.25: cycle 4 is even, so it runs forward and shows 0.25. Adding 0.5 gives 5.25: cycle 5
// is odd and runs back, so it shows 1 - 0.25 = 0.75.
TEST_F(TweenFixture, BigFrameLandsInTheRightCycle) {
    float value = -1.0f;
    tw.Float(obj, 0.0f, 1.0f, 0.5f, [&value](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    Frames(1, 2.125f);  // cycle 4 (forward), a quarter in
    EXPECT_NEAR(value, 0.25f, kEps);
    Frames(1, 0.5f);  // cycle 5 (back), a quarter in
    EXPECT_NEAR(value, 0.75f, kEps);
}

// In three frames the unscaled tween covers 0.25 s while the scaled one stays at local time 0. The
// scaled tween has already had its starting frame by then, so the next two frames move it a full
// 0.25 s, to one half.
TEST_F(TweenFixture, UnscaledTweensRunWhileTheTimeScaleIsZero) {
    auto* other = scene.CreateObject("other");
    tw.LocalMove(obj, {1.0f, 0.0f}, 0.5f).SetUnscaled();
    tw.LocalMove(other, {1.0f, 0.0f}, 0.5f);
    scene.time().setTimeScale(0.0f);
    Frames(3);
    EXPECT_NEAR(obj->localPosition().x, 0.5f, kEps);
    EXPECT_EQ(other->localPosition().x, 0.0f);
    scene.time().setTimeScale(1.0f);
    Frames(2);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
    EXPECT_NEAR(other->localPosition().x, 0.5f, kEps) << "scaled time resumes where it stood";
}

// From swaps the ends: the given 0 becomes the start and the current scale 1 becomes the target.
// The start is written during the call, before a step has run, so the object is not drawn at its
// old scale first.
TEST_F(TweenFixture, FromJumpsToTheGivenValueAndReturns) {
    obj->SetLocalScale({1.0f, 1.0f});
    tw.Scale(obj, 0.0f, 0.5f).From();
    EXPECT_EQ(obj->localScale().x, 0.0f) << "applied at once";
    Frames(3);
    EXPECT_NEAR(obj->localScale().x, 0.5f, kEps);
    Frames(2);
    EXPECT_EQ(obj->localScale().x, 1.0f);
}

// With no duration, the step that would show local time 0 shows the end value and runs the
// callback, so a single frame is enough.
TEST_F(TweenFixture, ZeroDurationTweenLandsAtItsFirstStep) {
    tw.LocalMove(obj, {3.0f, 0.0f}, 0.0f).OnComplete(Count());
    Frames(1);
    EXPECT_EQ(obj->localPosition().x, 3.0f);
    EXPECT_EQ(completed, 1);
}

// --- stopping --------------------------------------------------------------------------------------

TEST_F(TweenFixture, KillStopsWhereItStandsAndSkipsTheCallback) {
    TweenHandle h = tw.LocalMove(obj, {1.0f, 0.0f}, 0.5f).OnComplete(Count());
    Frames(3);
    // Three frames put it at 0.25 s, half way. A plain kill leaves the value there instead of
    // restoring the start or jumping to the end.
    tw.Kill(h);
    Frames(4);
    EXPECT_NEAR(obj->localPosition().x, 0.5f, kEps);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(tw.IsPlaying(h));
}

// The stop comes 0.125 s into a one-second delay, so the tween has not read its start value yet.
// It must still reach its end value and call back right inside the stop call, without waiting for
// a step.
TEST_F(TweenFixture, CompleteJumpsToTheEndAndCallsBackOnce) {
    struct Case {
        const char* how;
        std::function<void(TweenManager&, TweenHandle)> stop;
    };
    const Case cases[] = {
        {"Complete", [](TweenManager& m, TweenHandle h) { m.Complete(h); }},
        {"Kill(complete)", [](TweenManager& m, TweenHandle h) { m.Kill(h, true); }},
        {"KillTarget(complete)", [this](TweenManager& m, TweenHandle) { m.KillTarget(obj, true); }},
    };
    for (const Case& c : cases) {
        completed = 0;
        // The previous case left the object at x = 1, where a jump to the end could not be seen.
        obj->SetLocalPosition({});
        TweenHandle h = tw.LocalMove(obj, {1.0f, 0.0f}, 0.5f).SetDelay(1.0f).OnComplete(Count());
        Frames(2);
        c.stop(tw, h);
        EXPECT_EQ(obj->localPosition().x, 1.0f) << c.how;
        EXPECT_EQ(completed, 1) << c.how;
        c.stop(tw, h);
        // 2.5 s, well past the 1.5 s of delay and duration, so a tween that had survived the stop
        // would have called back by now.
        Frames(20);
        EXPECT_EQ(completed, 1) << c.how << ": a second stop and later steps call nothing";
    }
}

// An endless loop has no final value, so completing it uses the end of the cycle in progress. Six
// frames after the start is 0.75 s, in the backward cycle, whose end is 0 rather than 1.
TEST_F(TweenFixture, CompletingAForeverLoopEndsTheCurrentCycle) {
    float value = -1.0f;
    TweenHandle h = tw.Float(obj, 0.0f, 1.0f, 0.5f, [&value](float v) { value = v; }).SetLoops(-1, LoopType::Yoyo);
    Frames(1);
    Frames(6);  // in the second cycle (on the way back)
    tw.Complete(h);
    EXPECT_EQ(value, 0.0f);
    EXPECT_FALSE(tw.IsPlaying(h));
}

TEST_F(TweenFixture, KillTargetStopsEveryTweenOnItAndSequencesThatTouchIt) {
    SceneObject* other = scene.CreateObject("other");
    TweenHandle move = tw.LocalMove(obj, {1.0f, 0.0f}, 0.5f).OnComplete(Count());
    TweenHandle scale = tw.Scale(obj, 2.0f, 0.5f).OnComplete(Count());
    TweenHandle spared = tw.LocalMove(other, {1.0f, 0.0f}, 0.5f);
    // Touches obj only in its second element, which has not started when the kill comes. That is
    // enough for the whole sequence to be stopped.
    TweenHandle seq = tw.Sequence().Append(tw.Scale(other, 2.0f, 0.25f)).Append(tw.Rotate(obj, 90.0f, 0.25f))
                          .OnComplete(Count());
    Frames(2);
    // The count is three: the move, the scale and the sequence, which counts once however many
    // elements it holds.
    EXPECT_EQ(tw.KillTarget(obj), 3);
    Frames(6);
    EXPECT_FALSE(tw.IsPlaying(move));
    EXPECT_FALSE(tw.IsPlaying(scale));
    EXPECT_FALSE(tw.IsPlaying(seq));
    EXPECT_EQ(completed, 0);
    EXPECT_NEAR(obj->localPosition().x, 0.25f, kEps);
    EXPECT_EQ(other->localPosition().x, 1.0f) << "another object's tween runs on";
    // Not playing because it ran to its end at 0.5 s; the position of 1 above tells that apart
    // from having been killed.
    EXPECT_FALSE(tw.IsPlaying(spared));
}

// The id is an address compared for identity. One frame of movement has brought alpha to 0.125 /
// 0.5 = 0.25, where it stays, while the scale on the same object, which has no such id, goes on.
TEST_F(TweenFixture, KillIdStopsOnlyTweensWithThatId) {
    int group = 0;  // stands for a fade group: its fades keyed on it, not on the object
    float alpha = 0.0f;
    tw.Float(obj, 0.0f, 1.0f, 0.5f, [&alpha](float v) { alpha = v; }).SetId(&group);
    TweenHandle scale = tw.Scale(obj, 2.0f, 0.5f);
    Frames(2);
    EXPECT_EQ(tw.KillId(&group), 1);
    Frames(1);
    EXPECT_NEAR(alpha, 0.125f * 2, kEps);
    EXPECT_TRUE(tw.IsPlaying(scale));
}

// A slot is handed out again once its tween is freed, so a handle has to tell the old occupant
// from the new one. Otherwise code holding on to a finished handle would stop or change someone
// else's tween.
TEST_F(TweenFixture, StaleHandlesNameNothing) {
    TweenHandle old = tw.LocalMove(obj, {1.0f, 0.0f}, 0.0f);
    Frames(1);  // finished and freed
    EXPECT_FALSE(tw.IsPlaying(old));
    TweenHandle fresh = tw.Scale(obj, 2.0f, 1.0f).OnComplete(Count());
    // An assertion that ends the test: if the slot were not reused, the calls on the old handle
    // below would prove nothing.
    ASSERT_EQ(fresh.slot, old.slot) << "the slot is reused";
    tw.Kill(old);
    tw.Complete(old);
    tw.Kill(TweenHandle{});
    EXPECT_TRUE(tw.IsPlaying(fresh));
    EXPECT_EQ(completed, 0);
    // A builder over a stale handle must ignore its setters. If the five-second delay reached the
    // new tween, it could not complete within the ten frames below.
    Tween stale_builder(&tw, old);
    stale_builder.SetDelay(5.0f).SetEase(Ease::InBack).OnComplete(Count());
    Frames(10);
    EXPECT_EQ(completed, 1) << "the new tween ran as set up";
}

// One tween is aimed at the component and the other at the object itself; destroying the object
// must end both. The later frames run past their 0.5 s to show that no callback is still waiting.
TEST_F(TweenFixture, DestroyedTargetKillsItsTweensWithoutCallingBack) {
    auto* sprite = obj->AddComponent<SpriteRenderer>();
    TweenHandle fade = tw.Fade(sprite, 0.0f, 0.5f).OnComplete(Count());
    TweenHandle move = tw.Move(obj, {1.0f, 1.0f}, 0.5f).OnComplete(Count());
    Frames(2);
    scene.Destroy(obj);
    Frames(1);  // torn down at the end of this frame
    EXPECT_FALSE(tw.IsPlaying(fade));
    EXPECT_FALSE(tw.IsPlaying(move));
    Frames(6);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(tw.ActiveCount(), 0);
}

// Deactivating an object does not stop or pause its tweens: the move lands in its usual fifth
// frame and still calls back.
TEST_F(TweenFixture, InactiveTargetKeepsTweening) {
    TweenHandle h = tw.LocalMove(obj, {1.0f, 0.0f}, 0.5f).OnComplete(Count());
    obj->SetActive(false);
    Frames(5);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(tw.IsPlaying(h));
}

TEST_F(TweenFixture, CompletionCallbackMayChainKillOrCaptureALot) {
    std::function<void()> outer = [this] { ++completed; };  // 32 bytes: with `this`, past std::function's buffer
    TweenHandle first;
    // The callback takes first by reference because the handle is assigned after OnComplete has
    // returned; a copy taken here would still be the empty handle.
    first = tw.LocalMove(obj, {1.0f, 0.0f}, 0.25f).OnComplete([this, outer, &first] {
        outer();
        tw.Kill(first);  // killing itself from its own callback does nothing more
        // Adds a tween while the manager is in the middle of its step. The new tween has its local
        // time 0 in that same frame, since x still reads 1 afterwards and just two more frames
        // finish its 0.25 s.
        tw.LocalMove(obj, {0.0f, 0.0f}, 0.25f).OnComplete(Count());
    });
    Frames(1 + 2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
    Frames(2);
    EXPECT_EQ(obj->localPosition().x, 0.0f);
    EXPECT_EQ(completed, 2);
}

// --- sequences -------------------------------------------------------------------------------------

struct TweenSequenceFixture : TweenFixture {
    // One log for all callbacks of a test, so the tests can check the order of calls as well as
    // their number.
    std::vector<std::string> log;
    TweenCallback Note(const char* what) {
        // Keeps the pointer, not the text, so what must outlive the tween. String literals do.
        return [this, what] { log.push_back(what); };
    }
};

TEST_F(TweenSequenceFixture, AppendJoinIntervalAndCallbackRunOnOneTimeline) {
    SceneObject* other = scene.CreateObject("other");
    TweenSequence seq = tw.Sequence();
    // Join starts its element beside the last appended one, at 0.25, and its longer duration
    // pushes the end to 0.75. The interval moves the end to 1.0, and a callback takes no time, so
    // the total stays 1.0.
    seq.Append(tw.Scale(obj, 2.0f, 0.25f).OnComplete(Note("grown")))
        .Append(tw.Scale(obj, 1.0f, 0.25f))      // 0.25..0.5, from the grown scale
        .Join(tw.LocalMove(other, {1.0f, 0.0f}, 0.5f))  // 0.25..0.75 beside it
        .AppendInterval(0.25f)                    // the end moves to 1.0
        .AppendCallback(Note("callback"))         // at 1.0
        .OnComplete(Note("done"));
    EXPECT_FLOAT_EQ(seq.duration(), 1.0f);
    Frames(1);
    struct Sample {
        int frames;  // after the start
        float scale, other_x;
        std::vector<std::string> log;
    };
    // At frame 3, or 0.375 s, the second scale is half way from 2 to 1, giving 1.5, and the joined
    // move is a quarter through, giving 0.25. At frame 8 a callback placed at the very end still
    // runs, ahead of the sequence's own completion.
    const Sample samples[] = {
        {1, 1.5f, 0.0f, {}},
        {2, 2.0f, 0.0f, {"grown"}},
        {3, 1.5f, 0.25f, {"grown"}},
        {4, 1.0f, 0.5f, {"grown"}},
        {6, 1.0f, 1.0f, {"grown"}},
        {7, 1.0f, 1.0f, {"grown"}},
        {8, 1.0f, 1.0f, {"grown", "callback", "done"}},
    };
    int at = 0;
    for (const Sample& s : samples) {
        // Samples hold frame counts from the start, so only the difference is stepped; from 4 to 6
        // that is two frames.
        Frames(s.frames - at);
        at = s.frames;
        EXPECT_NEAR(obj->localScale().x, s.scale, kEps) << "after " << s.frames << " frames";
        EXPECT_NEAR(other->localPosition().x, s.other_x, kEps) << "after " << s.frames << " frames";
        EXPECT_EQ(log, s.log) << "after " << s.frames << " frames";
    }
    EXPECT_FALSE(seq.IsPlaying());
}

// One long frame must behave like many short ones. Elements run by time, not by the order they
// were added, so the callback inserted last at 0.1 comes first. At 0.25, where two events meet,
// the move's completion comes before the callback appended after it.
TEST_F(TweenSequenceFixture, ABigFrameRunsEveryElementInOrder) {
    tw.Sequence()
        .Append(tw.LocalMove(obj, {1.0f, 0.0f}, 0.25f).OnComplete(Note("right")))
        .AppendCallback(Note("between"))
        .Append(tw.LocalMove(obj, {1.0f, 1.0f}, 0.25f).OnComplete(Note("up")))
        .InsertCallback(0.1f, Note("early"))
        .OnComplete(Note("done"));
    Frames(1);
    Frames(1, 5.0f);
    EXPECT_EQ(obj->localPosition(), (Vec2{1.0f, 1.0f}));
    EXPECT_EQ(log, (std::vector<std::string>{"early", "right", "between", "up", "done"}));
}

TEST_F(TweenSequenceFixture, InsertPlacesAtATimeAndDelaysCount) {
    // Starts outside the tween's range, so reading 0 later proves that the setter was called with
    // the start value.
    float a = -1.0f;
    tw.Sequence()
        .Insert(0.5f, tw.Float(obj, 0.0f, 1.0f, 0.25f, [&a](float v) { a = v; }))
        .SetDelay(0.25f);
    Frames(1);
    // The sequence's delay and the insert time add up: 0.25 + 0.5 = 0.75 s, which is six frames
    // after the start.
    Frames(6);  // 0.75 s: the sequence is at 0.5, the float starts
    EXPECT_EQ(a, 0.0f);
    Frames(1);
    EXPECT_NEAR(a, 0.5f, kEps);
}

// A cycle lasts 0.5 s and the callback sits at 0.25, so it is passed once on the way out and once
// on the way back. The completion callback waits for both cycles.
TEST_F(TweenSequenceFixture, YoyoLoopsPlayBackAndRunCallbacksBothWays) {
    obj->SetLocalScale({1.0f, 1.0f});
    tw.Sequence()
        .Append(tw.Scale(obj, 1.5f, 0.25f))
        .AppendCallback(Note("peak"))
        .Append(tw.Scale(obj, 2.0f, 0.25f))
        .SetLoops(2, LoopType::Yoyo)
        .OnComplete(Note("done"));
    Frames(1);
    // Samples from 0.125 s to 1.0 s. The backward half retraces the same scales through both
    // elements, ending at the original 1.
    const float expected[] = {1.25f, 1.5f, 1.75f, 2.0f, 1.75f, 1.5f, 1.25f, 1.0f};
    for (float e : expected) {
        Frames(1);
        EXPECT_NEAR(obj->localScale().x, e, kEps);
    }
    EXPECT_EQ(log, (std::vector<std::string>{"peak", "peak", "done"}));
}

// Unscaled time set on the sequence drives its elements too, since they move with the time scale
// at zero. The lap callback sits at the end of a 0.5 s lap.
TEST_F(TweenSequenceFixture, RestartLoopsRewindAndReplay) {
    obj->SetLocalPosition({});
    int laps = 0;
    TweenHandle seq = tw.Sequence()
                          .Append(tw.LocalMove(obj, {0.0f, 1.0f}, 0.25f))
                          .Append(tw.LocalMove(obj, {0.0f, 0.0f}, 0.25f))
                          .AppendCallback([&laps] { ++laps; })
                          .SetLoops(-1, LoopType::Restart)
                          .SetUnscaled();
    scene.time().setTimeScale(0.0f);
    Frames(1);
    Frames(1);
    EXPECT_NEAR(obj->localPosition().y, 0.5f, kEps);
    // Goes from 0.125 s to 1.625 s, past the lap ends at 0.5, 1.0 and 1.5. A skipped lap still
    // runs its callback, and 0.125 s into the next lap the object is half way up again.
    Frames(1, 1.5f);  // three laps further on in one frame
    EXPECT_EQ(laps, 3);
    EXPECT_NEAR(obj->localPosition().y, 0.5f, kEps);
    Frames(4);
    EXPECT_EQ(laps, 4);
    EXPECT_NEAR(obj->localPosition().y, 0.5f, kEps) << "a new lap starts from the first element's start";
    EXPECT_TRUE(tw.IsPlaying(seq));
}

// The pulse takes 0.5 s and the move 0.25 s, so a cycle is 0.75 s. At 1.125 s the outer sequence
// has come back to 1.5 - 1.125 = 0.375, which is the middle of the pulse's second scale, hence
// 1.5, with the move fully undone.
TEST_F(TweenSequenceFixture, SequencesNestAndPlayBackInsideAYoyo) {
    obj->SetLocalScale({1.0f, 1.0f});
    TweenHandle pulse = tw.Sequence()
                            .Append(tw.Scale(obj, 2.0f, 0.25f))
                            .AppendCallback(Note("top"))
                            .Append(tw.Scale(obj, 1.0f, 0.25f));
    tw.Sequence().Append(pulse).Append(tw.LocalMove(obj, {1.0f, 0.0f}, 0.25f)).SetLoops(2, LoopType::Yoyo);
    Frames(1);
    Frames(1);
    EXPECT_NEAR(obj->localScale().x, 1.5f, kEps);
    Frames(1, 0.5f);  // 0.625 s: the move, half way
    EXPECT_NEAR(obj->localScale().x, 1.0f, kEps);
    EXPECT_NEAR(obj->localPosition().x, 0.5f, kEps);
    Frames(1, 0.5f);  // 1.125 s: on the way back, inside the pulse's second half
    EXPECT_EQ(obj->localPosition().x, 0.0f);
    EXPECT_NEAR(obj->localScale().x, 1.5f, kEps);
    // Runs past the end at 1.5 s. On the way it crosses the pulse's callback again, which accounts
    // for the second "top".
    Frames(1, 1.0f);
    EXPECT_EQ(obj->localScale().x, 1.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"top", "top"}));
}

// Once placed, a tween has no life of its own: its handle reports on the sequence and stops the
// sequence. The kill comes at 0.125 s, before the inner move ends, so none of the three callbacks
// was due yet.
TEST_F(TweenSequenceFixture, KilledSequenceCallsNothingAndNestedHandlesFollowIt) {
    TweenHandle inner = tw.LocalMove(obj, {1.0f, 0.0f}, 0.25f).OnComplete(Note("inner"));
    TweenHandle seq = tw.Sequence().Append(inner).AppendCallback(Note("callback")).OnComplete(Note("done"));
    Frames(2);
    EXPECT_TRUE(tw.IsPlaying(inner)) << "a placed tween reports its sequence";
    tw.Kill(inner);  // acts on the whole sequence
    Frames(5);
    EXPECT_FALSE(tw.IsPlaying(seq));
    EXPECT_TRUE(log.empty());
}

// Unlike a long frame, completing goes straight to the end state: both elements take their final
// values, but of the callbacks just the sequence's own runs.
TEST_F(TweenSequenceFixture, CompletingASequenceSkipsItsInnerCallbacks) {
    TweenHandle seq = tw.Sequence()
                          .Append(tw.LocalMove(obj, {1.0f, 0.0f}, 0.25f).OnComplete(Note("inner")))
                          .AppendCallback(Note("callback"))
                          .Append(tw.Scale(obj, 3.0f, 0.25f))
                          .OnComplete(Note("done"));
    Frames(1);
    tw.Complete(seq);
    EXPECT_EQ(obj->localPosition().x, 1.0f);
    EXPECT_EQ(obj->localScale().x, 3.0f);
    EXPECT_EQ(log, (std::vector<std::string>{"done"}));
}

// The first step fixes a sequence's contents. Had the late scale been placed at 0.25, it would be
// at its start, 1.0, two frames later; running on its own it is already half way, at 1.5.
TEST_F(TweenSequenceFixture, ElementsArePlacedOnlyBeforeItStarts) {
    TweenSequence seq = tw.Sequence();
    seq.Append(tw.LocalMove(obj, {1.0f, 0.0f}, 0.25f));
    Frames(1);
    TweenHandle late = tw.Scale(obj, 2.0f, 0.25f);
    seq.Append(late);  // refused: the late tween runs on its own
    EXPECT_FLOAT_EQ(seq.duration(), 0.25f);
    Frames(2);
    EXPECT_NEAR(obj->localScale().x, 1.5f, kEps);
    // One frame later this tween has begun, so the new sequence turns it down and stays empty,
    // with duration 0.
    TweenHandle started = tw.Scale(obj, 1.0f, 0.25f);
    Frames(1);
    EXPECT_FLOAT_EQ(tw.Sequence().Append(started).duration(), 0.0f) << "a running tween cannot be placed";
}

}  // namespace
}  // namespace platform
