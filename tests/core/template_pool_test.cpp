// The template-keyed pool: its lazily built queues, prewarming once, first-in-first-out reuse (the
// instances made in advance last), unknown templates, recycling, its root, and outliving the scene
// its root lived in.
#include "core/template_pool.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/pool_test_templates.h"
#include "data/log_capture.h"
#include "platform/scene.h"

namespace nightwall {
namespace {

using platform::LogLevel;
using platform::ObjectTemplate;
using platform::Scene;
using platform::SceneObject;
using test::Probe;
using test::TemplateWith;

// Tests TemplatePool, which keeps one queue of idle instances per template and hangs them,
// switched off, under a root object in the scene. Prewarm fills the queues in advance, Request
// takes an instance out and activates it, and Return needs the same template again to find the
// queue. Destruction in the scene takes effect at the next step, so tests step it before counting
// what is left. Several tests remove the root or the scene behind the pool's back, and the pool
// must notice by itself.
constexpr float kFrame = 1.0f / 60.0f;

class TemplatePoolTest : public ::testing::Test {
protected:
    void SetUp() override { Scene::SetActive(scene.get()); }

    // The pool refers to templates by address, so these come before it and outlive it.
    ObjectTemplate a = TemplateWith<Probe>("A");
    ObjectTemplate b = TemplateWith<Probe>("B");
    ObjectTemplate stranger = TemplateWith<Probe>("Stranger");
    // Declared before the scene: the pool outlives it, as content outlives scenes.
    TemplatePool<Probe> pool{"probes", {&a, &b, &a, nullptr}};
    std::unique_ptr<Scene> scene = std::make_unique<Scene>();
};

TEST_F(TemplatePoolTest, DictionaryHoldsOneEmptyQueuePerDistinctTemplate) {
    auto& dic = pool.pool_dic();
    // The pool was given a, b, a again and a null: the repeat and the null add no queue, and the
    // order of first appearance is kept.
    ASSERT_EQ(dic.size(), 2u);
    EXPECT_EQ(dic[0].tmpl, &a);
    EXPECT_EQ(dic[1].tmpl, &b);
    EXPECT_TRUE(dic[0].idle.Empty());
}

TEST_F(TemplatePoolTest, PrewarmTwiceWarnsOnceAndAddsNothingTheSecondTime) {
    testing::LogCapture log;
    pool.Prewarm(3);
    pool.Prewarm(5);
    EXPECT_TRUE(pool.HasBeenPrewarmed());
    // The second call asked for 5, yet the count stays at 3 instead of becoming 5 or 8.
    EXPECT_EQ(pool.IdleCount(&a), 3);
    EXPECT_EQ(pool.IdleCount(&b), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Has(LogLevel::Warning, "Pool probes has already been prewarmed."));
}

TEST_F(TemplatePoolTest, InstancesMadeInAdvanceGoOutOnlyWhenNoneGivenBackWaits) {
    pool.Prewarm(2);
    Probe* used = pool.Request(&a);
    ASSERT_NE(used, nullptr);
    // The queue now holds one instance that was never handed out and this one. The returned one
    // goes ahead of the unused one, so the next Request gets it back.
    pool.Return(&a, used);
    EXPECT_EQ(pool.IdleCount(&a), 2);
    EXPECT_EQ(pool.Request(&a), used) << "the instance given back first, as if none had been made in advance";
    Probe* unused = pool.Request(&a);
    ASSERT_NE(unused, nullptr);
    EXPECT_NE(unused, used);
    EXPECT_EQ(pool.IdleCount(&a), 0);
    // Both instances have now been handed out once, so neither counts as made in advance and the
    // order of return alone decides.
    pool.Return(&a, unused);
    pool.Return(&a, used);
    EXPECT_EQ(pool.Request(&a), unused) << "then first in, first out";
}

TEST_F(TemplatePoolTest, IdleInstancesWaitInactiveUnderTheRootNamedAfterThePool) {
    pool.Prewarm(2);
    SceneObject* root = pool.PoolRoot();
    EXPECT_EQ(root->name(), "probes");
    EXPECT_EQ(root->parent(), nullptr);
    // Two for each of the two templates.
    ASSERT_EQ(root->children().size(), 4u);
    for (SceneObject* child : root->children()) EXPECT_FALSE(child->activeSelf());
}

TEST_F(TemplatePoolTest, RequestHandsOutTheOldestIdleInstanceActivated) {
    pool.Prewarm(2);
    Probe* first = pool.Request(&a);
    Probe* second = pool.Request(&a);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->object().activeSelf());
    EXPECT_EQ(pool.IdleCount(&a), 0);

    // Returned in the opposite order to the one they were handed out in, so first in, first out
    // can be told apart from reuse in the original order.
    pool.Return(&a, second);
    pool.Return(&a, first);
    EXPECT_FALSE(first->object().activeSelf());
    EXPECT_EQ(pool.Request(&a), second) << "first in, first out";
    EXPECT_EQ(pool.Request(&a), first);
}

TEST_F(TemplatePoolTest, RequestOnAnEmptyQueueCreatesOneAndReturnPutsItUnderTheRoot) {
    Probe* item = pool.Request(&b);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->object().name(), "B");
    EXPECT_TRUE(item->object().activeInHierarchy());
    // A new instance is enabled on creation, switched off like an idle one, then enabled again on
    // its way out. Code in OnEnable therefore runs twice before the caller first sees it.
    EXPECT_EQ(item->enables, 2) << "once at creation, once when handed out";

    SceneObject* elsewhere = scene->CreateObject("board");
    // A caller may hang the instance elsewhere; Return must bring it back under the root, or it
    // would share the fate of its new parent.
    item->object().SetParent(elsewhere);
    pool.Return(&b, item);
    EXPECT_EQ(item->object().parent(), pool.PoolRoot());
    EXPECT_FALSE(item->object().activeSelf());
    EXPECT_EQ(pool.IdleCount(&b), 1);
}

TEST_F(TemplatePoolTest, UnknownTemplateIsRefusedOnRequestAndDestroyedOnReturn) {
    EXPECT_EQ(pool.Request(&stranger), nullptr);
    EXPECT_EQ(pool.Request(nullptr), nullptr);

    SceneObject* foreign = scene->Instantiate(stranger);
    // There is no queue for this template, so the pool destroys the instance rather than leave it
    // in the scene without an owner.
    pool.Return(&stranger, foreign->GetComponent<Probe>());
    EXPECT_TRUE(foreign->IsPendingDestroy());
    scene->Step(kFrame);
    EXPECT_EQ(scene->FindObjectOfType<Probe>(true), nullptr);
}

TEST_F(TemplatePoolTest, TemplateWithoutTheComponentYieldsNone) {
    ObjectTemplate bare;
    bare.name = "Bare";
    TemplatePool<Probe> bare_pool{"bare", {&bare}};
    testing::LogCapture log;
    EXPECT_EQ(bare_pool.Request(&bare), nullptr);
    EXPECT_TRUE(log.Has(LogLevel::Error, "Pool bare: template Bare has no Probe"));
    // The instance made for the failed request has to be gone after the step, so that no useless
    // child stays under the root.
    scene->Step(kFrame);
    EXPECT_EQ(bare_pool.PoolRoot()->children().size(), 0u);
}

TEST_F(TemplatePoolTest, RecycleDropsIdleInstancesButNotThoseHandedOut) {
    pool.Prewarm(2);
    Probe* held = pool.Request(&a);
    // Detached from the root, which Recycle destroys together with everything beneath it.
    held->object().SetParent(nullptr);
    SceneObject* old_root = pool.PoolRoot();
    pool.Recycle();
    EXPECT_FALSE(pool.HasBeenPrewarmed());
    EXPECT_TRUE(old_root->IsPendingDestroy());
    scene->Step(kFrame);
    EXPECT_EQ(scene->FindObjectsOfType<Probe>(true).size(), 1u);

    testing::LogCapture log;
    pool.Prewarm(1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << "a recycled pool can be prewarmed again";
    pool.Return(&a, held);
    // One from the new Prewarm plus the one handed out before the Recycle, which the pool still
    // accepts.
    EXPECT_EQ(pool.IdleCount(&a), 2);
    EXPECT_EQ(held->object().parent(), pool.PoolRoot());
}

TEST_F(TemplatePoolTest, SetParentHangsTheRootUnderItAndForgetsItWhenItGoes) {
    SceneObject* holder = scene->CreateObject("holder");
    pool.SetParent(holder);
    EXPECT_EQ(pool.PoolRoot()->parent(), holder);
    pool.Prewarm(1);

    // Only marks the holder, so the pool's root and its idle instances still exist when the next
    // Request comes.
    scene->Destroy(holder);
    // Within the frame the old root is going: the pool must not hand out what dies with it.
    Probe* item = pool.Request(&a);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->object().IsPendingDestroy());
    // The replacement root hangs at the top level: the holder is forgotten and not used again.
    EXPECT_EQ(pool.PoolRoot()->parent(), nullptr);
    scene->Step(kFrame);
    pool.Return(&a, item);
    // Only the returned instance counts; the one made in advance went with the holder.
    EXPECT_EQ(pool.IdleCount(&a), 1);
}

TEST_F(TemplatePoolTest, PoolOutlivesTheSceneOfItsRoot) {
    pool.Prewarm(2);
    // Frees the old scene, with the root and the idle instances in it, without telling the pool.
    scene = std::make_unique<Scene>();
    Scene::SetActive(scene.get());
    EXPECT_FALSE(pool.HasBeenPrewarmed()) << "the idle instances went with the old scene";
    EXPECT_EQ(pool.IdleCount(&a), 0);
    Probe* item = pool.Request(&a);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(&item->object().scene(), scene.get());
    EXPECT_EQ(pool.PoolRoot()->name(), "probes");
}

}  // namespace
}  // namespace nightwall
