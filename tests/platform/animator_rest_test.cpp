// A resting animator: a clip held at its end, a paused state and a track past its last key write
// nothing, yet the pose they hold is what a write every frame would leave: whatever else changes
// it (game code, another animator, the tree below) is put back at the next animation step, and a
// state change shows its own pose at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/animation_library.h"
#include "platform/animator.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/tween_manager.h"

namespace platform {
namespace {

constexpr float kFrame = 0.125f;

// "pop" ends at 0.5 s; its alpha never moves and its body's place stops at 0.25 s.
const char* const kPop = R"({
  "kind": "clip", "name": "pop", "length": 0.5,
  "tracks": [
    { "property": "scale", "keys": [ { "time": 0, "value": 0.5 }, { "time": 0.5, "value": 1 } ] },
    { "property": "alpha", "keys": [ { "time": 0, "value": 1 } ] },
    { "property": "sprite", "keys": [ { "time": 0, "value": "pop_0" }, { "time": 0.25, "value": "pop_1" } ] },
    { "property": "position", "path": "body",
      "keys": [ { "time": 0, "value": [0, 0] }, { "time": 0.25, "value": [1, 0] } ] }
  ],
  "events": [ { "time": 0.5, "function": "Popped" } ]
})";

const char* const kStill = R"({
  "kind": "clip", "name": "still", "length": 0.1,
  "tracks": [ { "property": "scale", "keys": [ { "time": 0, "value": 2 } ] },
              { "property": "rotation", "path": "body", "keys": [ { "time": 0, "value": 0 } ] } ]
})";

const char* const kSpin = R"({
  "kind": "clip", "name": "spin", "length": 1, "loop": true,
  "tracks": [ { "property": "rotation", "keys": [ { "time": 0, "value": 0 }, { "time": 1, "value": 360 } ] } ]
})";

const char* const kPopper = R"({
  "kind": "controller", "name": "popper", "default": "pop",
  "states": [ { "name": "pop", "clip": "pop" }, { "name": "still", "clip": "still" },
              { "name": "spin", "clip": "spin" } ]
})";

AnimationLibrary MakeLibrary() {
    AnimationLibrary library;
    for (const char* text : {kPop, kStill, kSpin}) library.AddClip(AnimationClip::FromJson(nlohmann::json::parse(text), "test"));
    library.AddController(AnimatorController::FromJson(nlohmann::json::parse(kPopper), "test"));
    library.Check();
    return library;
}

// Counts the clip's end event.
struct EventCounter : Component {
    int popped = 0;
    void OnMessage(std::string_view message) override { popped += message == "Popped"; }
};

// Game code that writes every frame (the game phase runs before the animators).
struct Meddler : Component {
    std::function<void()> write;
    void Update() override {
        if (write) write();
    }
};

struct AnimatorRest : ::testing::Test {
    AnimationLibrary library = MakeLibrary();
    Scene scene;
    SceneObject* hero = scene.CreateObject("hero");
    SceneObject* body = scene.CreateObject("body", hero);
    SpriteRenderer* sprite = hero->AddComponent<SpriteRenderer>();
    EventCounter* events = hero->AddComponent<EventCounter>();
    Animator* animator = nullptr;

    AnimatorRest() {
        scene.SetAnimationLibrary(&library);
        animator = hero->AddComponent<Animator>();
        animator->Configure({"popper", 1.0f, false});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Step(kFrame);
    }
    // The end pose of "pop".
    void ExpectPopped(const std::string& where) const {
        EXPECT_EQ(hero->localScale(), (Vec2{1, 1})) << where;
        EXPECT_EQ(sprite->alpha(), 1.0f) << where;
        EXPECT_EQ(sprite->sprite(), "pop_1") << where;
        EXPECT_EQ(sprite->spriteId(), SpriteNames::Intern("pop_1")) << where;
        EXPECT_EQ(body->localPosition(), (Vec2{1, 0})) << where;
        EXPECT_FALSE(std::signbit(body->localPosition().y)) << where;
    }
};

TEST_F(AnimatorRest, AClipHeldAtItsEndRestsInItsLastPoseAndFiresItsEndOnce) {
    Frames(4);  // 0, 0.125, 0.25, 0.375 s
    EXPECT_FALSE(animator->resting());
    Frames(1);  // 0.5 s: the end
    EXPECT_TRUE(animator->resting());
    ExpectPopped("at the end");
    Frames(30);
    ExpectPopped("long after");
    EXPECT_EQ(events->popped, 1);
    EXPECT_EQ(animator->normalizedTime(), 1.0f);
}

// Whatever changes what a resting clip holds is put back at the next animation step, and the
// animator rests again.
TEST_F(AnimatorRest, AWriteToWhatARestingClipHoldsIsPutBackNextFrame) {
    const struct {
        const char* what;
        std::function<void(AnimatorRest&)> write;
        bool writes_at_once = true;  // a tween writes at the next step
    } cases[] = {
        {"scale", [](AnimatorRest& t) { t.hero->SetLocalScale({3, 3}); }},
        {"world position of a target", [](AnimatorRest& t) { t.body->SetPosition({7, 7}); }},
        {"local position, -0 for 0", [](AnimatorRest& t) { t.body->SetLocalPosition({1, -0.0f}); }},
        {"alpha", [](AnimatorRest& t) { t.sprite->SetAlpha(0.25f); }},
        {"colour", [](AnimatorRest& t) { t.sprite->SetColor({1, 0, 0, 0}); }},
        {"sprite by name", [](AnimatorRest& t) { t.sprite->SetSprite("pop_0"); }},
        {"sprite by id", [](AnimatorRest& t) { t.sprite->AssignSprite(SpriteNames::Intern("other")); }},
        {"a tween", [](AnimatorRest& t) { t.scene.tweens().Scale(t.hero, {4, 4}, 0.25f); }, false},
    };
    Frames(5);
    for (const auto& c : cases) {
        ASSERT_TRUE(animator->resting()) << c.what;
        c.write(*this);
        if (c.writes_at_once) {
            EXPECT_FALSE(animator->resting()) << c.what << ": the write wakes it";
        }
        Frames(1);
        ExpectPopped(c.what);
        Frames(2);  // a tween may still be running: the animator wins over it each frame
        ExpectPopped(c.what);
        scene.tweens().KillTarget(hero);
        Frames(1);
        EXPECT_TRUE(animator->resting()) << c.what;
    }
    EXPECT_EQ(events->popped, 1) << "putting the pose back fires nothing";
}

// A track past its last key while the clip still moves, and game code writing every frame to
// what the animator holds: the animator wins every frame, as it did when it wrote every track.
TEST_F(AnimatorRest, ATrackThatStoppedMovingStillWinsOverGameCode) {
    auto* meddler = scene.CreateObject("meddler")->AddComponent<Meddler>();
    meddler->write = [this] {
        body->SetLocalPosition({9, 9});
        sprite->SetAlpha(0.5f);
    };
    Frames(3);  // 0.25 s: the body's place and the alpha hold, the scale still moves
    EXPECT_EQ(body->localPosition(), (Vec2{1, 0}));
    EXPECT_EQ(sprite->alpha(), 1.0f);
    Frames(10);
    ExpectPopped("game code writing every frame");
}

TEST_F(AnimatorRest, AStateChangeShowsItsPoseAtOnceAndReplayingStartsOver) {
    Frames(5);
    ASSERT_TRUE(animator->resting());
    animator->Play("still");
    EXPECT_FALSE(animator->resting());
    Frames(1);
    EXPECT_EQ(hero->localScale(), (Vec2{2, 2}));
    EXPECT_FALSE(animator->resting()) << "its tracks rest, its time still runs to the end";
    Frames(1);
    EXPECT_TRUE(animator->resting());
    body->SetLocalRotation(45.0f);
    Frames(1);
    EXPECT_EQ(body->localRotation(), 0.0f);

    animator->Play("pop");
    Frames(1);
    EXPECT_EQ(hero->localScale(), (Vec2{0.5f, 0.5f})) << "the start of the clip again";
    EXPECT_EQ(sprite->sprite(), "pop_0");
    EXPECT_EQ(body->localPosition(), (Vec2{0, 0}));
    Frames(4);
    ExpectPopped("played again");
    EXPECT_EQ(events->popped, 2);
}

TEST_F(AnimatorRest, SpeedZeroRestsAndSpeedWakesIt) {
    animator->Play("spin");
    Frames(3);  // 0.25 s
    EXPECT_FLOAT_EQ(hero->localRotation(), 90.0f);
    animator->SetSpeed(0.0f);
    Frames(1);
    EXPECT_TRUE(animator->resting());
    Frames(5);
    EXPECT_FLOAT_EQ(hero->localRotation(), 90.0f);
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0.25f);
    animator->SetSpeed(1.0f);
    EXPECT_FALSE(animator->resting());
    Frames(2);
    EXPECT_FLOAT_EQ(hero->localRotation(), 180.0f);
    EXPECT_FALSE(animator->resting()) << "a looping clip at speed never rests";
}

// The tree below a resting animator changes: the new target takes the pose, one taken away is
// no longer watched (writing to it after its old animator is gone touches nothing freed).
TEST_F(AnimatorRest, ATargetReplacedWhileRestingTakesThePose) {
    Frames(5);
    ASSERT_TRUE(animator->resting());
    SceneObject* old_body = body;
    old_body->SetName("old body");
    body = scene.CreateObject("body", hero);
    Frames(1);
    ExpectPopped("a new body");
    old_body->SetParent(nullptr);
    Frames(1);
    scene.Destroy(hero);
    Frames(1);
    old_body->SetLocalPosition({3, 3});
    EXPECT_EQ(old_body->localPosition(), (Vec2{3, 3}));
}

// Two animators on one target: the later in the frame wins every frame, as before.
TEST_F(AnimatorRest, TwoAnimatorsOnOneTargetKeepTheirOrder) {
    auto* second = body->AddComponent<Animator>();  // made after the hero's: it writes later
    second->Configure({"popper", 1.0f, false});
    second->Play("still");
    Frames(8);
    EXPECT_EQ(body->localRotation(), 0.0f);
    EXPECT_EQ(body->localPosition(), (Vec2{1, 0})) << "the hero's clip places the body";
    EXPECT_EQ(body->localScale(), (Vec2{2, 2})) << "the body's own clip scales it";
    body->SetLocalScale({5, 5});
    body->SetLocalPosition({5, 5});
    Frames(1);
    EXPECT_EQ(body->localScale(), (Vec2{2, 2}));
    EXPECT_EQ(body->localPosition(), (Vec2{1, 0}));
}

}  // namespace
}  // namespace platform
