// The find-or-make singleton base: adopting the one live instance, resolving copies with the
// quoted error, making a fresh object, and never keeping a pointer to a freed instance.
#include "core/singleton.h"

#include <gtest/gtest.h>

#include "data/log_capture.h"
#include "platform/scene.h"

namespace nightwall {
namespace {

using platform::LogLevel;
using platform::Scene;

// Gives the Singleton base a concrete type to manage, with no behaviour of its own. Instance()
// returns the known instance if it is still alive; otherwise it searches the active scene, adopts
// a single match, or makes a new object when there is none or when several had to be destroyed.
class SafeAreaProbe : public Singleton<SafeAreaProbe> {};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance pointer is static while each test has its own scene, so it is reset before
        // the new scene becomes active.
        SafeAreaProbe::ResetStaticsForTest();
        Scene::SetActive(&scene);
    }
    Scene scene;
};

TEST_F(SingletonTest, NoneLiveMakesAnObjectNamedAfterTheType) {
    SafeAreaProbe* s = SafeAreaProbe::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->object().name(), "SafeAreaProbe");
    EXPECT_EQ(s->object().parent(), nullptr);
    EXPECT_EQ(SafeAreaProbe::Instance(), s);
}

TEST_F(SingletonTest, TheOneLiveInstanceIsAdoptedAndRenamed) {
    auto* existing = scene.CreateObject("canvas helper")->AddComponent<SafeAreaProbe>();
    EXPECT_EQ(SafeAreaProbe::Instance(), existing);
    // Adoption renames the whole object after the type, whatever it was called before.
    EXPECT_EQ(existing->object().name(), "SafeAreaProbe");
}

TEST_F(SingletonTest, CopiesAreAllDestroyedAndAFreshOneMade) {
    auto* one = scene.CreateObject("one")->AddComponent<SafeAreaProbe>();
    auto* two = scene.CreateObject("two")->AddComponent<SafeAreaProbe>();
    testing::LogCapture log;
    SafeAreaProbe* s = SafeAreaProbe::Instance();
    EXPECT_TRUE(log.Has(LogLevel::Error,
                        "Class SafeAreaProbe exists multiple times in violation of singleton pattern. "
                        "Destroying all copies"));
    // Neither copy is kept. Both are only marked at this point and still exist, so their pointers
    // can be compared with the new instance below.
    EXPECT_TRUE(one->object().IsPendingDestroy());
    EXPECT_TRUE(two->object().IsPendingDestroy());
    ASSERT_NE(s, nullptr);
    EXPECT_NE(s, one);
    EXPECT_NE(s, two);
    // The step carries out the pending destruction, after which only the fresh instance is left to
    // find.
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(scene.FindObjectsOfType<SafeAreaProbe>().size(), 1u);
}

TEST_F(SingletonTest, FreedInstanceIsLookedForAgain) {
    SafeAreaProbe* first = SafeAreaProbe::Instance();
    // Frees the object at once, leaving first dangling. The new instance is not compared with it,
    // since the allocator may reuse the address.
    scene.DestroyImmediate(&first->object());
    SafeAreaProbe* second = SafeAreaProbe::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(scene.FindObjectsOfType<SafeAreaProbe>().size(), 1u);
}

TEST_F(SingletonTest, SetterReplacesTheInstance) {
    SafeAreaProbe::Instance();
    auto* other = scene.CreateObject("other")->AddComponent<SafeAreaProbe>();
    // From here on Instance() must return the one set by hand, although another had already been
    // made.
    SafeAreaProbe::SetInstance(other);
    EXPECT_EQ(SafeAreaProbe::Instance(), other);
}

}  // namespace
}  // namespace nightwall
