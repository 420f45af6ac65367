// Effects by name: requests and returns through the template marker, the named effects of the
// board, and played effects going back to the pool after their main duration, or being dropped
// safely when their scene or root goes first.
#include "core/effect_particle_pool.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/effect_template_marker.h"
#include "core/pool_test_templates.h"
#include "platform/particle_system.h"
#include "platform/scene.h"

namespace nightwall {
namespace {

using platform::ObjectTemplate;
using platform::ParticleSystem;
using platform::Scene;
using platform::SceneObject;
using test::EffectTemplate;

// Runs an EffectParticlePool against a scene that moves only when a test steps it, so effect
// durations turn into exact frame counts. Effects are asked for by name or by template; a
// requested one stays with the caller until Return, while a played one goes back by itself once
// its duration has been stepped through. The tests follow instances through the pool's idle and
// playing counts and through searches of the scene. An active scene is set before each test.
constexpr float kFrame = 1.0f / 60.0f;

class EffectParticlePoolTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetActive(scene.get()); }
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) scene->Step(kFrame);
    }

    // The pool is given the addresses of these templates, so they are declared before it and, with
    // members destroyed in reverse order, outlive it.
    ObjectTemplate smoke = EffectTemplate("DisappearObjectSmoke", 0.5f);
    ObjectTemplate merge_before = EffectTemplate("Merge_before", 2.0f);
    ObjectTemplate merge_after = EffectTemplate("Merge_after", 0.25f);
    ObjectTemplate splash = EffectTemplate("Splash_effect", 1.0f);
    EffectParticlePool pool{"effects", {&smoke, &merge_before, &merge_after, &splash}};
    // Declared last, so at teardown the scene goes before the pool. The pool is therefore also
    // constructed while this fixture has no scene yet.
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(EffectParticlePoolTest, RequestByNameMarksTheInstanceWithItsTemplate) {
    ParticleSystem* eff = pool.Request("DisappearObjectSmoke");
    ASSERT_NE(eff, nullptr);
    const auto* marker = eff->object().GetComponent<EffectTemplateMarker>();
    ASSERT_NE(marker, nullptr);
    // The marker holds the template's address, which is how Return(eff) finds the right queue
    // without being told the template.
    EXPECT_EQ(marker->template_, &smoke);
    EXPECT_TRUE(eff->isPlaying()) << "plays on activation";

    pool.Return(eff);
    EXPECT_FALSE(eff->object().activeSelf());
    EXPECT_EQ(pool.IdleCount(&smoke), 1);
    // The same pointer coming back shows that the idle instance was reused rather than a second
    // one made.
    EXPECT_EQ(pool.Request("DisappearObjectSmoke"), eff);
}

TEST_F(EffectParticlePoolTest, UnknownNameYieldsNoneAndPlaysNothing) {
    EXPECT_EQ(pool.Request("NoSuchEffect"), nullptr);
    pool.PlayEffect("NoSuchEffect", {1, 1});
    EXPECT_EQ(pool.PlayingCount(), 0);
    EXPECT_EQ(scene->FindObjectOfType<ParticleSystem>(true), nullptr);
}

TEST_F(EffectParticlePoolTest, ReturnOfAnInstanceWithoutMarkerDestroysIt) {
    // Instantiated straight from the template, not through the pool, so it carries no marker.
    // Return cannot tell which queue it belongs to and destroys it, and the idle count stays 0.
    SceneObject* stray = scene->Instantiate(smoke);
    pool.Return(stray->GetComponent<ParticleSystem>());
    EXPECT_TRUE(stray->IsPendingDestroy());
    EXPECT_EQ(pool.IdleCount(&smoke), 0);
}

TEST_F(EffectParticlePoolTest, NamedEffectsOfTheBoard) {
    // This one is requested, not played, so it stays active in the scene and has to be filtered
    // out of the list of playing effects below.
    ParticleSystem* held = pool.RequestMergeEff();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(held->object().name(), "Merge_before");
    pool.PlayMergeEndEff({1, 2});
    pool.PlayDropWater({3, 4});
    std::vector<std::string> playing;
    for (ParticleSystem* p : scene->FindObjectsOfType<ParticleSystem>())
        if (p != held) playing.push_back(p->object().name());
    EXPECT_EQ(playing, (std::vector<std::string>{"Merge_after", "Splash_effect"}));
}

TEST_F(EffectParticlePoolTest, PlayedEffectIsReturnedAfterItsMainDuration) {
    pool.PlayEffect("DisappearObjectSmoke", {2.0f, -1.0f});
    ParticleSystem* eff = scene->FindObjectOfType<ParticleSystem>();
    ASSERT_NE(eff, nullptr);
    EXPECT_EQ(eff->object().position(), (platform::Vec2{2.0f, -1.0f}));
    EXPECT_EQ(pool.PlayingCount(), 1);

    // At 60 frames a second, 0.5 s ends on frame 30: after 29 frames the effect must still be out,
    // and one more step sends it back.
    StepFrames(29);
    EXPECT_TRUE(eff->object().activeSelf()) << "0.5 s is 30 frames";
    StepFrames(1);
    EXPECT_FALSE(eff->object().activeSelf());
    EXPECT_EQ(pool.IdleCount(&smoke), 1);
    EXPECT_EQ(pool.PlayingCount(), 0);

    // Playing by template pointer draws on the same idle queue as playing by name.
    pool.PlayEffect(&smoke, {0, 0});
    EXPECT_EQ(scene->FindObjectOfType<ParticleSystem>(), eff) << "the same instance plays again";
}

TEST_F(EffectParticlePoolTest, EffectsDestroyedBeforeTheirReturnAreDroppedSafely) {
    struct Case {
        const char* what;
        std::function<void()> drop;
    };
    const Case cases[] = {
        {"recycled pool", [this] { pool.Recycle(); }},
        {"destroyed root", [this] { scene->Destroy(pool.PoolRoot()); }},
    };
    // Both cases run on the same pool, so the second also shows that the pool can play effects
    // again after a Recycle.
    for (const Case& c : cases) {
        pool.PlayEffect(&splash, {0, 0});
        pool.PlayEffect(&merge_after, {0, 0});
        c.drop();
        // 120 frames are 2 s, longer than both effects last (1 s and 0.25 s), so a return left
        // pending for a destroyed effect would come due here.
        StepFrames(120);
        EXPECT_EQ(pool.PlayingCount(), 0) << c.what;
        EXPECT_EQ(scene->FindObjectOfType<ParticleSystem>(true), nullptr) << c.what;
    }
}

TEST_F(EffectParticlePoolTest, SceneGoingFirstLeavesThePoolUsable) {
    pool.PlayEffect(&splash, {0, 0});
    // The assignment frees the old scene with the splash still playing. The active scene must then
    // be set again, because the earlier setting named the freed one.
    scene = std::make_unique<Scene>();
    Scene::SetActive(scene.get());
    // Checked before any step: the count drops as soon as the old scene is gone.
    EXPECT_EQ(pool.PlayingCount(), 0);
    pool.PlayEffect(&splash, {0, 0});
    StepFrames(60);
    EXPECT_EQ(pool.IdleCount(&splash), 1);
}

TEST_F(EffectParticlePoolTest, PoolGoingFirstCancelsItsPendingReturns) {
    // Held by pointer so it can be destroyed while the scene lives on, the reverse of the
    // fixture's own order.
    auto short_lived = std::make_unique<EffectParticlePool>("short", std::vector<const ObjectTemplate*>{&splash});
    short_lived->PlayEffect(&splash, {0, 0});
    short_lived.reset();
    StepFrames(120);  // a pending return into the freed pool would crash here
    EXPECT_EQ(scene->FindObjectOfType<ParticleSystem>(true), nullptr);
}

}  // namespace
}  // namespace nightwall
