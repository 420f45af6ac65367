// The animator and its content: state time (looping and clamped), keyframed poses, events fired
// once per crossing whatever the frame size, speed, starting from a normalised time, and the
// load-time errors of broken clip and controller files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/object_template.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"

namespace platform {
namespace {

constexpr float kFrame = 0.125f;
// Absolute tolerance for values that come out of interpolation or accumulated time.
constexpr float kEps = 1e-5f;

// With a length of 1 s, normalised time equals seconds here. Alpha is 1 - t over the whole loop,
// while the wing's last key is at 0.5 s: its y is 8t up to there and then stays at 4 until the
// loop restarts.
const char* const kWalk = R"({
  "kind": "clip", "name": "walk", "length": 1.0, "loop": true,
  "tracks": [
    { "property": "sprite", "keys": [ { "time": 0, "value": "walk_0" }, { "time": 0.5, "value": "walk_1" } ] },
    { "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 1, "value": 0 } ] },
    { "property": "position", "path": "body/wing",
      "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.5, "value": [2, 4] } ] }
  ],
  "events": [ { "time": 0.25, "function": "Step" } ]
})";

// No "loop" key, so time stops at 0.5 s. The event sits exactly on that end, the edge where it
// could be missed or fire again on every held frame. Scale is 1 + 2t.
const char* const kDie = R"({
  "kind": "clip", "name": "die", "length": 0.5,
  "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": 1 }, { "time": 0.5, "value": 2 } ] } ],
  "events": [ { "time": 0.5, "function": "DieAction" } ]
})";

// No tracks at all, only events, one of them at time 0 so that entering the state can be told
// apart from crossing a time.
const char* const kBlink = R"({
  "kind": "clip", "name": "blink", "length": 0.5,
  "events": [ { "time": 0, "function": "Begin" }, { "time": 0.25, "function": "Middle" } ]
})";

// "walk" and "run" share one clip and differ only in the state's speed, so a difference between
// them comes from the state and not from the clip.
const char* const kHero = R"({
  "kind": "controller", "name": "hero", "default": "walk",
  "states": [ { "name": "walk", "clip": "walk" }, { "name": "run", "clip": "walk", "speed": 2 },
              { "name": "die", "clip": "die" }, { "name": "blink", "clip": "blink" } ]
})";

// Check runs last, when the controller and the clips its states name are all in the library.
AnimationLibrary MakeLibrary() {
    AnimationLibrary library;
    for (const char* text : {kWalk, kDie, kBlink}) library.AddClip(AnimationClip::FromJson(nlohmann::json::parse(text), "test"));
    library.AddController(AnimatorController::FromJson(nlohmann::json::parse(kHero), "test"));
    library.Check();
    return library;
}

// Writes down the messages (animation events) its object receives.
struct Listener : Component {
    // Owned strings: the view passed to OnMessage need not outlive the call.
    std::vector<std::string> heard;
    // Optional hook, run after the message is recorded, so a handler that changes the animator's
    // state still leaves its own message in the list. The test for null matters because calling an
    // empty std::function throws.
    std::function<void(std::string_view)> on_message;
    void OnMessage(std::string_view message) override {
        heard.emplace_back(message);
        if (on_message) on_message(message);
    }
    int Count(std::string_view message) const {
        return static_cast<int>(std::count(heard.begin(), heard.end(), message));
    }
};

// Member order counts. The scene is given a pointer to the library, so the library is declared
// first and destroyed last, and the object pointers are initialised from the scene and from hero.
// The animator is made in the constructor body, after the scene has its library.
struct AnimatorFixture : ::testing::Test {
    AnimationLibrary library = MakeLibrary();
    Scene scene;
    SceneObject* hero = scene.CreateObject("hero");
    // The inner call makes "body" under hero first, which gives the path "body/wing" that the walk
    // clip's position track names.
    SceneObject* wing = scene.CreateObject("wing", scene.CreateObject("body", hero));
    SpriteRenderer* sprite = hero->AddComponent<SpriteRenderer>();
    Listener* listener = hero->AddComponent<Listener>();
    Animator* animator = nullptr;

    AnimatorFixture() {
        scene.SetAnimationLibrary(&library);
        animator = hero->AddComponent<Animator>();
        animator->Configure({"hero", 1.0f, false});
    }
    // The first step after a state starts shows its starting pose without advancing time. So
    // Frames(1) followed by Frames(k) leaves the state k * dt in, and n frames from the start give
    // (n - 1) * dt.
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) scene.Step(dt);
    }
};

TEST_F(AnimatorFixture, EntersTheDefaultStateAndShowsItsFirstPose) {
    // Configure alone enters no state; the default one starts with the first step.
    EXPECT_EQ(animator->currentStateName(), "");
    Frames(1);
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    EXPECT_EQ(sprite->sprite(), "walk_0");
    EXPECT_EQ(sprite->alpha(), 1.0f);
}

TEST_F(AnimatorFixture, KeyframesStepSpritesAndInterpolateNumbers) {
    Frames(1);
    // At 0.375 s alpha is 1 - 0.375 = 0.625, and the wing is three quarters of the way to its key
    // at 0.5 s, so y is 4 * 0.75 = 3. The sprite cannot be blended and keeps the last key passed.
    Frames(3);  // 0.375 s
    EXPECT_EQ(sprite->sprite(), "walk_0");
    EXPECT_NEAR(sprite->alpha(), 0.625f, kEps);
    EXPECT_NEAR(wing->localPosition().y, 3.0f, kEps) << "a track on a child found by path";
    Frames(1);  // 0.5 s
    EXPECT_EQ(sprite->sprite(), "walk_1");
    EXPECT_EQ(wing->localPosition(), (Vec2{2.0f, 4.0f}));
    Frames(2);  // 0.75 s: held after the last key
    EXPECT_EQ(wing->localPosition(), (Vec2{2.0f, 4.0f}));
}

// Targets are bound when the state starts; a change of the tree below the animator (the child
// destroyed, another made or renamed in its place) is followed at the next update.
TEST_F(AnimatorFixture, ATargetReplacedAfterTheStateStartedIsTheOneAnimated) {
    Frames(2);
    // Fetched before the destroy, since wing must not be used once the object is torn down.
    SceneObject* body = wing->parent();
    scene.Destroy(wing);
    Frames(1);  // torn down at the end of this frame
    SceneObject* second = scene.CreateObject("wing", body);
    Frames(1);  // 0.375 s
    EXPECT_NEAR(second->localPosition().y, 3.0f, kEps);
    SceneObject* third = scene.CreateObject("feather", body);
    // The old target gives up the name before the new one takes it, so the path never matches two
    // siblings. If the animator kept its first binding, second would move on to y = 4 in the next
    // frame.
    second->SetName("old wing");
    third->SetName("wing");
    Frames(1);  // 0.5 s
    EXPECT_EQ(third->localPosition(), (Vec2{2.0f, 4.0f}));
    EXPECT_NEAR(second->localPosition().y, 3.0f, kEps) << "no longer the target";
}

TEST_F(AnimatorFixture, ARendererAddedLaterIsFoundAndSpritesCompareByName) {
    SceneObject* bare = scene.CreateObject("bare");
    bare->AddComponent<Animator>()->Configure({"hero", 1.0f, false});
    Frames(1);  // no renderer yet: the sprite and alpha tracks are skipped
    auto* late = bare->AddComponent<SpriteRenderer>();
    Frames(4);  // 0.5 s in
    EXPECT_EQ(late->sprite(), "walk_1");
    // At 0.625 s the track is still on the same key, so the animator has to notice that the
    // renderer's sprite differs, not just that its own key changed.
    late->SetSprite("walk_0");  // set by name elsewhere: the animator must see the change
    Frames(1);
    EXPECT_EQ(late->sprite(), "walk_1");
    EXPECT_EQ(late->spriteId(), SpriteNames::Intern("walk_1"));
}

TEST_F(AnimatorFixture, NormalisedTimeGrowsWhenLoopingAndStopsAtOneOtherwise) {
    Frames(1);
    // 1.5 s into a 1 s loop: the whole part counts finished loops and the 0.5 left over is the
    // place in the clip, which is on the "walk_1" key.
    Frames(12);  // 1.5 s
    EXPECT_NEAR(animator->normalizedTime(), 1.5f, kEps);
    EXPECT_EQ(sprite->sprite(), "walk_1") << "half way through the second loop";
    animator->Play("die");
    Frames(1);
    // 12 frames are 1.5 s, three times the clip's length, yet normalised time stops at exactly 1.
    Frames(12);
    EXPECT_EQ(animator->normalizedTime(), 1.0f);
    EXPECT_EQ(hero->localScale().x, 2.0f) << "holds the last pose";
}

TEST_F(AnimatorFixture, EventsFireOncePerCrossingWhateverTheFrameSize) {
    // Each frame length gets its own scene, so neither time nor heard messages carry over from the
    // one before.
    for (float dt : {1.0f / 60.0f, 0.125f, 0.3f, 1.0f, 2.5f}) {
        Scene s;
        s.SetAnimationLibrary(&library);
        SceneObject* o = s.CreateObject("o");
        o->AddComponent<SpriteRenderer>();
        auto* l = o->AddComponent<Listener>();
        o->AddComponent<Animator>()->Configure({"hero", 1.0f, false});
        s.Step(dt);  // enters walk at 0
        // The rounded totals lie between 5 and 5.1 s (0.3 s gives 17 frames), past the event at
        // 4.25 and short of the one at 5.25. With 2.5 s frames, the first has to fire three events
        // (0.25, 1.25, 2.25) and the second two (3.25, 4.25).
        const int frames = static_cast<int>(std::lround(5.0f / dt));
        for (int i = 0; i < frames; ++i) s.Step(dt);
        EXPECT_EQ(l->Count("Step"), 5) << "frames of " << dt << " s over 5 s (events at 0.25, 1.25, ... 4.25)";
    }
}

TEST_F(AnimatorFixture, EndEventOfAClipThatDoesNotLoopFiresOnce) {
    // Played before the first step, so this state starts in place of the default one.
    animator->Play("die");
    Frames(1);
    Frames(3);
    EXPECT_EQ(listener->Count("DieAction"), 0);
    Frames(1);  // 0.5 s: the end
    EXPECT_EQ(listener->Count("DieAction"), 1);
    // Time now sits on the event's own time for 20 frames; a held end must not count as another
    // crossing.
    Frames(20);
    EXPECT_EQ(listener->Count("DieAction"), 1);
}

TEST_F(AnimatorFixture, SpeedScalesTimeAndZeroPauses) {
    Frames(1);
    animator->SetSpeed(2.0f);
    // Two frames of 0.125 s at speed 2 make 0.5 s.
    Frames(2);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, kEps);
    animator->SetSpeed(0.0f);
    Frames(4);
    EXPECT_NEAR(animator->normalizedTime(), 0.5f, kEps);
    EXPECT_EQ(animator->speed(), 0.0f);
    animator->SetSpeed(1.0f);
    // The animator's speed 1 times the state's 2: the first frame enters the state and the second
    // adds 0.25 s.
    animator->Play("run");  // the state's own speed multiplies
    Frames(1);
    Frames(1);
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, kEps);
}

TEST_F(AnimatorFixture, PlayFromANormalisedTime) {
    struct Case {
        const char* state;
        float normalized;
        float shown;                   // normalised time after the first update
        std::vector<std::string> heard;  // events of that first update
    };
    // Start times are in clip lengths: 0.5 of "blink" is 0.25 s. A looping state keeps its loop
    // count (1.5 stays 1.5), while one that does not loop is cut to 1.
    const Case cases[] = {
        {"die", 0.5f, 0.5f, {}},
        {"die", 3.0f, 1.0f, {}},  // clamped; starting at the end skips the end event
        {"walk", 1.5f, 1.5f, {}},
        {"blink", 0.0f, 0.0f, {"Begin"}},  // starting at 0 fires the events at 0
        {"blink", 0.5f, 0.5f, {}},  // starting on the event at 0.25 s skips it
    };
    // All cases use one animator, so each Play also has to replace what the case before left
    // running, and the second "blink" has to restart a state that is already current.
    for (const Case& c : cases) {
        listener->heard.clear();
        animator->Play(c.state, c.normalized);
        Frames(1);
        EXPECT_NEAR(animator->normalizedTime(), c.shown, kEps) << c.state << " from " << c.normalized;
        EXPECT_EQ(listener->heard, c.heard) << c.state << " from " << c.normalized;
    }
    animator->Play("die", 0.5f);
    // Half of "die" is 0.25 s, half way between scales 1 and 2. The pose follows the start time at
    // once, not only the clock.
    Frames(1);
    EXPECT_NEAR(hero->localScale().x, 1.5f, kEps);
}

TEST_F(AnimatorFixture, UnscaledAnimatorRunsWhileTheTimeScaleIsZero) {
    Frames(1);
    scene.time().setTimeScale(0.0f);
    // Scaled time does not move, so the state stays at 0; the same two frames on unscaled time
    // then add 0.25 s.
    Frames(2);
    EXPECT_EQ(animator->normalizedTime(), 0.0f);
    animator->SetUnscaledTime(true);
    Frames(2);
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, kEps);
}

TEST_F(AnimatorFixture, AHandlerThatPlaysAnotherStateStopsTheRestOfTheEvents) {
    // Play is called from inside the animator's own event dispatch, so the remaining crossings of
    // the old clip have to be dropped there.
    listener->on_message = [this](std::string_view m) {
        if (m == "Step") animator->Play("die");
    };
    Frames(1);
    // From 0 to 3 s the frame passes the events at 0.25, 1.25 and 2.25 s.
    Frames(1, 3.0f);  // would cross three steps
    EXPECT_EQ(listener->Count("Step"), 1);
    EXPECT_TRUE(animator->IsInState("die"));
}

TEST_F(AnimatorFixture, UnknownStateChangesNothing) {
    Frames(2);
    animator->Play("fly");
    EXPECT_TRUE(animator->IsInState("walk"));
    // The one advanced frame, 0.125 s, is kept: the refused call does not restart the current
    // state either.
    EXPECT_NEAR(animator->normalizedTime(), 0.125f, kEps);
}

TEST_F(AnimatorFixture, InactiveObjectStandsStillAndKeepsItsState) {
    animator->Play("walk", 0.25f);
    Frames(1);
    hero->SetActive(false);
    // These frames would add 0.5 s if time ran on. After waking, the state goes on from 0.25
    // without catching up and without going back to the default state's start.
    Frames(4);
    hero->SetActive(true);
    EXPECT_TRUE(animator->IsInState("walk"));
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, kEps);
    Frames(1);
    EXPECT_NEAR(animator->normalizedTime(), 0.375f, kEps);
}

TEST_F(AnimatorFixture, AuthoredOnATemplate) {
    // The recipe names its components by type string, so both types are registered before it is
    // parsed.
    Animator::RegisterType();
    SpriteRenderer::RegisterType();
    const auto recipe = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
        "name": "dragon", "components": [ { "type": "SpriteRenderer" },
                                          { "type": "Animator", "controller": "hero", "speed": 0.5 } ] })"),
                                                 "dragon.json");
    SceneObject* dragon = scene.Instantiate(recipe);
    auto* a = dragon->GetComponent<Animator>();
    // ASSERT rather than EXPECT, because the pointer is used below.
    ASSERT_NE(a, nullptr);
    // One frame to enter, then two of 0.125 s at speed 0.5: 0.125 s.
    Frames(3);
    EXPECT_TRUE(a->IsInState("walk"));
    EXPECT_NEAR(a->normalizedTime(), 0.125f, kEps);
    // A try block rather than EXPECT_THROW, so that the message can be checked too: it must give
    // the file, the component's index and the field.
    try {
        ObjectTemplate::FromJson(nlohmann::json::parse(R"({ "name": "x", "components": [ { "type": "Animator" } ] })"),
                                 "x.json");
        FAIL() << "a missing controller is refused";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("x.json.components[0].controller: missing"), std::string::npos) << e.what();
    }
}

TEST_F(AnimatorFixture, MissingControllerLeavesTheAnimatorInert) {
    // The hero's animator shares this scene, so the steps must also get past the one without a
    // controller and not throw.
    auto* lost = scene.CreateObject("lost")->AddComponent<Animator>();
    lost->Configure({"nobody", 1.0f, false});
    Frames(2);
    EXPECT_EQ(lost->controller(), nullptr);
    EXPECT_EQ(lost->currentStateName(), "");
}

// --- content ---------------------------------------------------------------------------------------

struct AnimatorContent : ::testing::Test {
    std::filesystem::path folder;
    AnimatorContent() {
        static std::atomic<int> counter{0};
        // The process id separates test processes running side by side, the counter the fixtures
        // within one process.
        folder = std::filesystem::temp_directory_path() /
                 ("nightwall_anim_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(folder);
    }
    ~AnimatorContent() override { std::filesystem::remove_all(folder); }
    // Makes the parent folders each time, both for nested names such as "clips/more/blink.json"
    // and because a test may have removed the whole folder. The stream is a temporary, so the file
    // is closed and flushed before anything loads it.
    void Write(const std::string& name, const std::string& text) {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }
    // Loads into a fresh library on each call. Only ContentError becomes text; another exception
    // reaches the test and fails it. The "(loaded)" result makes a file that was wrongly accepted
    // show up plainly in the failure message.
    std::string LoadError() {
        try {
            AnimationLibrary().LoadFolder(folder);
        } catch (const ContentError& e) {
            return e.what();
        }
        return "(loaded)";
    }
};

TEST_F(AnimatorContent, LoadsClipsAndControllersFromNestedFolders) {
    Write("clips/walk.json", kWalk);
    Write("clips/die.json", kDie);
    Write("clips/more/blink.json", kBlink);
    Write("hero.json", kHero);
    AnimationLibrary library;
    library.LoadFolder(folder);
    EXPECT_EQ(library.clipCount(), 3u);
    EXPECT_EQ(library.controllerCount(), 1u);
    const AnimatorController& hero = library.GetController("hero");
    // Compares pointers: the state must refer to the library's own clip, though the controller and
    // the clip come from different folders.
    EXPECT_EQ(hero.DefaultState()->clip, library.FindClip("walk"));
    EXPECT_EQ(library.GetClip("die").events.front().function, "DieAction");
    EXPECT_THROW(library.GetClip("fly"), ContentError);
}

TEST_F(AnimatorContent, BrokenFilesAreRefusedNamingFileAndField) {
    // Supplies a valid kind and name, so that a case shows just the fields it is about.
    auto clip = [](const std::string& body) { return R"({ "kind": "clip", "name": "c", )" + body + "}"; };
    struct Case {
        // Owned strings, since many of the texts are built by the lambda above.
        std::string text;
        std::string error;  // part of the message
    };
    const Case cases[] = {
        {"{ not json", "bad.json: not valid JSON"},
        {R"({ "name": "c", "length": 1 })", "bad.json.kind: missing"},
        {R"({ "kind": "clips", "name": "c" })", "bad.json.kind: expected \"clip\" or \"controller\""},
        {clip(R"("loop": true)"), "bad.json.length: missing"},
        {clip(R"("length": 0)"), "bad.json.length: must be more than 0"},
        {clip(R"("length": "1")"), "bad.json.length: expected a number"},
        {clip(R"("length": 1, "tracks": [ { "property": "tint", "keys": [] } ])"),
         "bad.json.tracks[0].property: unknown property \"tint\""},
        {clip(R"("length": 1, "tracks": [ { "property": "alpha", "keys": [] } ])"),
         "bad.json.tracks[0].keys: a track needs at least one key"},
        {clip(R"("length": 1, "tracks": [ { "property": "alpha", "keys": [ { "time": 0, "value": 1 }, { "time": 2, "value": 0 } ] } ])"),
         "bad.json.tracks[0].keys[1].time: must lie within the clip"},
        {clip(R"("length": 1, "tracks": [ { "property": "alpha", "keys": [ { "time": 0.5, "value": 1 }, { "time": 0.2, "value": 0 } ] } ])"),
         "bad.json.tracks[0].keys[1].time: keys must be in time order"},
        {clip(R"("length": 1, "tracks": [ { "property": "sprite", "keys": [ { "time": 0, "value": 3 } ] } ])"),
         "bad.json.tracks[0].keys[0].value: expected a string"},
        {clip(R"("length": 1, "tracks": [ { "property": "scale", "keys": [ { "time": 0 } ] } ])"),
         "bad.json.tracks[0].keys[0].value: missing"},
        {clip(R"("length": 1, "events": [ { "time": 0.5 } ])"), "bad.json.events[0].function: missing"},
        {clip(R"("length": 1, "events": [ { "time": -1, "function": "f" } ])"), "bad.json.events[0].time: must lie within"},
        {R"({ "kind": "controller", "name": "k", "states": [] })", "bad.json.states: a controller needs at least one state"},
        {R"({ "kind": "controller", "name": "k", "default": "b", "states": [ { "name": "a", "clip": "c" } ] })",
         "bad.json.default: no state named \"b\""},
        {R"({ "kind": "controller", "name": "k", "states": [ { "name": "a", "clip": "c" }, { "name": "a", "clip": "c" } ] })",
         "bad.json.states[1].name: state \"a\" is defined twice"},
        {R"({ "kind": "controller", "name": "k", "states": [ { "name": "a", "clip": "nowhere" } ] })",
         "bad.json: state \"a\" of controller \"k\" names no known clip (\"nowhere\")"},
    };
    for (const Case& c : cases) {
        // Empties the folder so that bad.json is the only file loaded; Write makes the folder
        // again.
        std::filesystem::remove_all(folder);
        Write("bad.json", c.text);
        const std::string error = LoadError();
        // Looks for a part of the message, so its wording around that part may change freely.
        EXPECT_NE(error.find(c.error), std::string::npos) << "got: " << error << "\nwanted: " << c.error;
    }
}

TEST_F(AnimatorContent, TheSameNameTwiceIsRefused) {
    Write("a.json", kDie);
    Write("b.json", kDie);
    const std::string error = LoadError();
    // The text is the same in both files, so the error must blame the second one read; this
    // expects a.json to be loaded before b.json.
    EXPECT_NE(error.find("b.json: animation clip \"die\" is defined twice"), std::string::npos) << error;
}

}  // namespace
}  // namespace platform
