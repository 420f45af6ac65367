// The component singleton: the first instance wins and a copy is switched off, the hooks run once
// per process, Instance after destruction, the trace-line format behind PrintTrace, and its
// A/B variant holder; the adopted-only lookup of the scene's managers (never made on demand, a
// copy destroyed, the next one after a destruction adopted).
#include "core/component_singleton.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "data/ab_test_utils.h"
#include "data/application_model.h"
#include "data/log_capture.h"
#include "platform/global_random.h"
#include "platform/memory_prefs_store.h"
#include "platform/scene.h"

namespace nightwall {
namespace {

using platform::LogLevel;
using platform::Scene;
using platform::SceneObject;

// Checks the base that keeps one instance per component type, and ABTestUtils, which is reached
// through the same kind of Instance call. The singleton state is static and outlives a scene, so
// the tests call ResetStaticsForTest before they build on a new one. A component wakes when it is
// added to an active object, or when its inactive parent is switched on; the start hook and
// deferred destruction need a scene.Step. Tracker counts its hooks in static counters, so a hook
// run by a copy would show up as well.
class Tracker : public ComponentSingleton<Tracker> {
public:
    static inline int awakened = 0, started = 0, destroyed = 0;

protected:
    void SingletonAwakened() override { ++awakened; }
    void SingletonStarted() override { ++started; }
    void SingletonDestroyed() override { ++destroyed; }
};

class ComponentSingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Without this, a destroyed instance from an earlier test would make Instance return none
        // here.
        Tracker::ResetStaticsForTest();
        Tracker::awakened = Tracker::started = Tracker::destroyed = 0;
        Scene::SetActive(&scene);
    }
    // A tracker whose PrintTrace is set before it wakes, as the editor would set it.
    Tracker* TracedTracker(const char* name) {
        // A component added under an inactive parent does not wake yet, which leaves time to set
        // PrintTrace. Switching the shelf on then wakes it, and its first trace line is already
        // printed.
        SceneObject* shelf = scene.CreateObject("shelf");
        shelf->SetActive(false);
        Tracker* t = scene.CreateObject(name, shelf)->AddComponent<Tracker>();
        t->PrintTrace = true;
        shelf->SetActive(true);
        return t;
    }
    Scene scene;
};

// With AdoptedOnly, Instance returns a component that has woken in a scene, or nullptr; it does
// not create an object.
class SceneManager : public ComponentSingleton<SceneManager, SingletonLookup::AdoptedOnly> {};

TEST_F(ComponentSingletonTest, AdoptedOnlyIsNeverMadeAndItsCopyGoesAndItsSuccessorIsAdopted) {
    // The state is kept per type, so the reset of Tracker in SetUp does not cover this class.
    SceneManager::ResetStaticsForTest();
    EXPECT_EQ(SceneManager::Instance(), nullptr);
    EXPECT_TRUE(scene.FindObjectsOfType<SceneManager>().empty()) << "asking made nothing";
    SceneManager* first = scene.CreateObject("first")->AddComponent<SceneManager>();
    SceneObject* copy = scene.CreateObject("copy");
    copy->AddComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance(), first);
    // The default lookup just disables a copy; this one marks the copy's whole object for
    // destruction.
    EXPECT_TRUE(copy->IsPendingDestroy());
    scene.Destroy(&first->object());
    // Destroy is deferred, so a step has to carry it out before a successor is added.
    scene.Step(1.0f / 60.0f);
    EXPECT_EQ(SceneManager::Instance(), nullptr);
    SceneManager* next = scene.CreateObject("next")->AddComponent<SceneManager>();
    EXPECT_EQ(SceneManager::Instance(), next);
    // The successor lives in this test's scene, so the static state must not keep pointing at it
    // once the scene is gone.
    SceneManager::ResetStaticsForTest();
}

TEST_F(ComponentSingletonTest, FirstInstanceWinsAndHooksRunOncePerProcess) {
    Tracker* first = scene.CreateObject("first")->AddComponent<Tracker>();
    Tracker* copy = scene.CreateObject("copy")->AddComponent<Tracker>();
    EXPECT_EQ(Tracker::Instance(), first);
    EXPECT_TRUE(Tracker::IsAwakened());
    EXPECT_FALSE(Tracker::IsStarted());
    EXPECT_FALSE(copy->enabled()) << "the copy is switched off";
    // The first step runs the start hook; the second shows that it does not run again.
    scene.Step(1.0f / 60.0f);
    scene.Step(1.0f / 60.0f);
    EXPECT_TRUE(Tracker::IsStarted());
    EXPECT_EQ(Tracker::awakened, 1);
    EXPECT_EQ(Tracker::started, 1);

    scene.DestroyImmediate(&copy->object());
    EXPECT_FALSE(Tracker::IsDestroyed()) << "only the adopted instance counts";
    EXPECT_EQ(Tracker::Instance(), first);
}

TEST_F(ComponentSingletonTest, InstanceMakesANamedObjectWhenNoneLives) {
    Tracker* t = Tracker::Instance();
    ASSERT_NE(t, nullptr);
    // The name is built from the type's name, which makes an object created on demand easy to tell
    // from a placed one.
    EXPECT_EQ(t->object().name(), "__Tracker (Singleton)");
    EXPECT_EQ(Tracker::awakened, 1);
}

TEST_F(ComponentSingletonTest, AfterTheInstanceIsDestroyedInstanceStaysNone) {
    Tracker* t = Tracker::Instance();
    scene.DestroyImmediate(&t->object());
    EXPECT_TRUE(Tracker::IsDestroyed());
    EXPECT_EQ(Tracker::destroyed, 1);
    // No replacement is made after a destruction, although the same call creates an object when
    // none has lived yet.
    EXPECT_EQ(Tracker::Instance(), nullptr);

    // The awakened hook ran for the first instance, so the late component leaves the count at 1.
    scene.CreateObject("late")->AddComponent<Tracker>();
    EXPECT_EQ(Tracker::awakened, 1) << "once per process";
}

TEST_F(ComponentSingletonTest, TraceLinesNeedPrintTraceAndKeepTheirFormat) {
    // The capture starts before the tracker exists, because the first line is printed while it
    // wakes.
    testing::LogCapture log;
    Tracker* t = TracedTracker("traced");
    EXPECT_TRUE(log.Has(LogLevel::Info, "<b>[0][TRACKER] Tracker awakened on traced </b>"));
    log.Clear();
    scene.Step(1.0f / 60.0f);
    // The number in the first brackets follows the frames stepped: 0 at waking, 1 after one step.
    EXPECT_TRUE(log.Has(LogLevel::Info, "<b>[1][TRACKER] Tracker started on traced </b>"));

    log.Clear();
    // Placeholders go by number and not by position: {1} takes "two" and {0} takes 3.
    t->PrintWarn("{1} of {0} left", 3, "two");
    t->PrintError("plain");
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"<b>[1][TRACKER] two of 3 left </b>",
                                                     "<b>[1][TRACKER] plain </b>"}));
    EXPECT_EQ(log.Count(LogLevel::Info), 2) << "every trace line is an ordinary line";

    log.Clear();
    t->PrintTrace = false;
    t->PrintLog("silent");
    EXPECT_TRUE(log.Texts().empty());
}

TEST_F(ComponentSingletonTest, RepeatedInstanceIsReportedByItsOwnTrace) {
    // The first instance is made before the capture begins, so the line comes from the second
    // tracker, whose own PrintTrace is on.
    Tracker::Instance();
    testing::LogCapture log;
    TracedTracker("second");
    EXPECT_TRUE(log.Has(LogLevel::Info, "<b>[0][TRACKER] Tracker already has an instance; the copy on second is "
                                        "repeated </b>"));
}

class ABTestUtilsTest : public ::testing::Test {
protected:
    // The stores are locals of the tests, so the model must not stay attached to one after the
    // test.
    void TearDown() override { ApplicationModel::Detach(); }
    // A fresh process and scene: the holder reads or draws its variant at its first frame.
    static ABTestUtils::Variant StartWith(platform::MemoryPrefsStore& store) {
        ABTestUtils::ResetStaticsForTest();
        ApplicationModel::Load(store);
        Scene scene;
        Scene::SetActive(&scene);
        ABTestUtils* ab = ABTestUtils::Instance();
        scene.Step(1.0f / 60.0f);
        // The variant is returned by value, since the holder goes away with this local scene.
        return ab->CurrentVariant();
    }
};

TEST_F(ABTestUtilsTest, StoredVariantIsKept) {
    platform::MemoryPrefsStore store;
    store.SetInt("variant_name", 2);
    EXPECT_EQ(StartWith(store), ABTestUtils::Variant::C);
    EXPECT_EQ(store.GetInt("variant_name", -1), 2);
}

TEST_F(ABTestUtilsTest, MissingOrInvalidVariantIsDrawnAsAOrBAndStored) {
    // -1 stands for nothing stored, while 3 and -7 are stored values outside the valid 0 to 2.
    for (int stored : {-1, 3, -7}) {
        // Several seeds give the draw a chance to show a wrong result. C is kept when stored, as
        // above, but must not come out of a draw.
        for (std::uint64_t seed : {1u, 2u, 3u, 4u}) {
            platform::GlobalRandom::Seed(seed);
            platform::MemoryPrefsStore store;
            if (stored != -1) store.SetInt("variant_name", stored);
            const int drawn = static_cast<int>(StartWith(store));
            EXPECT_TRUE(drawn == 0 || drawn == 1) << stored << " seed " << seed;
            // The draw is written back, so the next start reads the same variant.
            EXPECT_EQ(store.GetInt("variant_name", -1), drawn);
        }
    }
}

}  // namespace
}  // namespace nightwall
