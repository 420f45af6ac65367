// Cost of the tween step and of the animators, and proof that neither allocates once warm.
// Heap allocations are counted with the binary's shared counter (alloc_counter.h) over the timed
// frames and reported per frame ("allocs_per_frame", the goal is 0), next to "ns_per_tween"
// (or "ns_per_animator"): one frame's time divided by the tweens (animators) it stepped.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include <nlohmann/json.hpp>

#include "alloc_counter.h"
#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"

namespace {

using namespace platform;

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 600;

// Objects whose tweens end every few frames and start the next from their completion callback,
// cycling through the kinds (a move, a yoyo scale, a fade, a sequence with a callback).
struct Churn {
    Scene scene;
    std::vector<SceneObject*> objects;
    std::vector<int> turns;
    long long made = 0;

    explicit Churn(int count) {
        scene.tweens().Reserve(count * 4);
        for (int i = 0; i < count; ++i) {
            SceneObject* o = scene.CreateObject("item");
            o->AddComponent<SpriteRenderer>();
            objects.push_back(o);
            turns.push_back(i);
        }
        for (int i = 0; i < count; ++i) Next(i);
    }

    // 6 to 14 frames a tween, so about a tenth of them end and start again each frame.
    void Next(int i) {
        TweenManager& tw = scene.tweens();
        SceneObject* o = objects[i];
        const float d = kFrame * static_cast<float>(6 + (i * 7 + turns[i]) % 9);
        TweenCallback again = [this, i] { Next(i); };
        switch (turns[i]++ % 4) {
            case 0: tw.Move(o, {static_cast<float>(i % 8), 1.0f}, d).SetEase(Ease::OutQuad).OnComplete(std::move(again)); break;
            case 1: tw.Scale(o, 1.2f, d * 0.5f).SetLoops(2, LoopType::Yoyo).OnComplete(std::move(again)); break;
            case 2: tw.Fade(o->GetComponent<SpriteRenderer>(), 0.5f, d).SetDelay(kFrame).OnComplete(std::move(again)); break;
            default:
                tw.Sequence()
                    .Append(tw.Scale(o, 1.1f, d * 0.5f).SetEase(Ease::OutSine))
                    .Append(tw.Scale(o, 1.0f, d * 0.5f).SetEase(Ease::InSine))
                    .AppendCallback([o] { o->SetLocalRotation(0.0f); })
                    .OnComplete(std::move(again));
                break;
        }
        ++made;
    }
};

template <class Body>
void TimedFrames(benchmark::State& state, Body body, double per_frame_units, const char* unit_counter) {
    nightwall::bench::AllocationScope allocations;
    long long frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        body();
        ++frames;
    }
    const double ns = std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    state.counters["allocs_per_frame"] = static_cast<double>(allocations.Count()) / static_cast<double>(frames);
    state.counters[unit_counter] = ns / static_cast<double>(frames) / per_frame_units;
}

void BM_TweenChurn(benchmark::State& state) {
    Churn churn(static_cast<int>(state.range(0)));
    for (int i = 0; i < kWarmUpFrames; ++i) churn.scene.Step(kFrame);
    const long long made_before = churn.made;
    const double live = churn.scene.tweens().ActiveCount();
    TimedFrames(state, [&] { churn.scene.Step(kFrame); }, live, "ns_per_tween");
    state.counters["tweens_made_per_frame"] =
        static_cast<double>(churn.made - made_before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TweenChurn)->Arg(500)->Arg(2000);

// Tweens that never end: the step alone.
void BM_TweenSteadyStep(benchmark::State& state) {
    Scene scene;
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i)
        scene.tweens().LocalMove(scene.CreateObject("o"), {1.0f, 1.0f}, 0.5f).SetLoops(-1, LoopType::Yoyo);
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Step(kFrame);
    TimedFrames(state, [&] { scene.Step(kFrame); }, count, "ns_per_tween");
}
BENCHMARK(BM_TweenSteadyStep)->Arg(500);

// Looping dragons: a sprite track, an alpha track, a scale track on a child and two events a loop.
void BM_AnimatorLoop(benchmark::State& state) {
    AnimationLibrary library;
    library.AddClip(AnimationClip::FromJson(nlohmann::json::parse(R"({
        "name": "fly", "length": 0.5, "loop": true,
        "tracks": [
          { "property": "sprite", "keys": [ { "time": 0, "value": "dragon_mother_fly_00" },
                                            { "time": 0.25, "value": "dragon_mother_fly_01" } ] },
          { "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 0.5 } ] },
          { "property": "scale", "path": "body", "keys": [ { "time": 0, "value": 1 }, { "time": 0.25, "value": 1.1 } ] } ],
        "events": [ { "time": 0.1, "function": "Flap" }, { "time": 0.4, "function": "Glide" } ] })"),
                                            "fly"));
    library.AddController(AnimatorController::FromJson(
        nlohmann::json::parse(R"({ "name": "dragon", "states": [ { "name": "fly", "clip": "fly" } ] })"), "dragon"));
    Scene scene;
    scene.SetAnimationLibrary(&library);
    const int count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) {
        SceneObject* o = scene.CreateObject("dragon");
        scene.CreateObject("body", o);
        o->AddComponent<SpriteRenderer>();
        auto* animator = o->AddComponent<Animator>();
        animator->Configure({"dragon", 1.0f, false});
        animator->Play("fly", static_cast<float>(i % 10) / 10.0f);
    }
    for (int i = 0; i < kWarmUpFrames; ++i) scene.Step(kFrame);
    TimedFrames(state, [&] { scene.Step(kFrame); }, count, "ns_per_animator");
}
BENCHMARK(BM_AnimatorLoop)->Arg(500);

}  // namespace
