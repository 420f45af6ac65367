// The frame step's lists: creation order kept, changes during a walk seen exactly as a walk over
// every component would see them, components made in a step waiting for the next, and what has
// no work (no Update of its own, an inactive pooled object, a stopped effect) left out.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/component.h"
#include "platform/particle_system.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace platform {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

std::vector<std::string>* g_log = nullptr;

// Logs its Start and Update; `on_update` runs after the log line (to change the scene mid-walk).
class Probe : public Component {
public:
    explicit Probe(std::string name) : name_(std::move(name)) {}
    std::function<void()> on_update;
    int updates = 0;

protected:
    void Start() override { g_log->push_back(name_ + ".start"); }
    void Update() override {
        ++updates;
        g_log->push_back(name_);
        if (on_update) on_update();
    }

private:
    std::string name_;
};

class Holder : public Component {};  // state only, like a sprite renderer

class AnimProbe : public Probe {
public:
    using Probe::Probe;
    UpdatePhase phase() const override { return UpdatePhase::Animation; }
};

struct SceneStepFixture : ::testing::Test {
    Scene scene;
    std::vector<std::string> log;
    SceneStepFixture() { g_log = &log; }
    ~SceneStepFixture() override { g_log = nullptr; }

    Probe* Add(const std::string& name) { return scene.CreateObject(name)->AddComponent<Probe>(name); }
    std::vector<std::string> Step() {
        log.clear();
        scene.Step(kFrame);
        return log;
    }
};

using Log = std::vector<std::string>;

TEST_F(SceneStepFixture, StartsThenUpdatesInCreationOrderWhateverWasEnabledWhen) {
    Probe* a = Add("a");
    Add("b");
    Probe* c = Add("c");
    a->SetEnabled(false);
    c->object().SetActive(false);
    EXPECT_EQ(Step(), (Log{"b.start", "b"}));
    c->object().SetActive(true);
    a->SetEnabled(true);  // enabled last, still updated first
    EXPECT_EQ(Step(), (Log{"a.start", "c.start", "a", "b", "c"}));
}

TEST_F(SceneStepFixture, ChangesDuringTheWalkAreSeenOnlyAheadOfIt) {
    Probe* a = Add("a");
    Probe* b = Add("b");
    Probe* c = Add("c");
    Probe* d = Add("d");
    Step();
    a->object().SetActive(false);
    d->object().SetActive(false);
    b->on_update = [&] {
        a->object().SetActive(true);   // behind the walk: next frame
        d->object().SetActive(true);   // ahead: this frame
        c->object().SetActive(false);  // ahead and gone: skipped
    };
    EXPECT_EQ(Step(), (Log{"b", "d"}));
    b->on_update = nullptr;
    c->object().SetActive(true);
    EXPECT_EQ(Step(), (Log{"a", "b", "c", "d"}));
}

TEST_F(SceneStepFixture, OneDisabledAndEnabledAgainInItsOwnUpdateRunsOncePerFrame) {
    Probe* a = Add("a");
    Add("b");
    Step();
    a->on_update = [&] {
        a->SetEnabled(false);
        a->SetEnabled(true);
    };
    EXPECT_EQ(Step(), (Log{"a", "b"}));
    EXPECT_EQ(Step(), (Log{"a", "b"}));
}

TEST_F(SceneStepFixture, MadeDuringAStepStartsAndUpdatesAtTheNext) {
    Probe* a = Add("a");
    Probe* made = nullptr;
    a->on_update = [&] {
        if (!made) made = Add("new");
    };
    EXPECT_EQ(Step(), (Log{"a.start", "a"}));
    EXPECT_EQ(Step(), (Log{"new.start", "a", "new"}));
}

TEST_F(SceneStepFixture, AnAnimatorMadeDuringTheGameUpdatesMovesInTheSameFrame) {
    Probe* a = Add("a");
    a->on_update = [&] {
        if (a->updates == 1) scene.CreateObject("anim")->AddComponent<AnimProbe>("anim");
    };
    EXPECT_EQ(Step(), (Log{"a.start", "a", "anim"}));
    EXPECT_EQ(Step(), (Log{"anim.start", "a", "anim"}));
}

TEST_F(SceneStepFixture, DestroyedObjectsLeaveTheWalkAtTheEndOfTheFrame) {
    Probe* a = Add("a");
    Probe* b = Add("b");
    Step();
    bool destroy = true;
    a->on_update = [&] {
        if (destroy) scene.Destroy(&b->object());
        destroy = false;
    };
    EXPECT_EQ(Step(), (Log{"a", "b"}));  // still there until the frame is over
    EXPECT_EQ(Step(), (Log{"a"}));
}

TEST_F(SceneStepFixture, StateOnlyComponentsAndStoppedEffectsStayOutOfTheWalk) {
    SceneObject* o = scene.CreateObject("effect");
    o->AddComponent<Holder>();
    auto* effect = o->AddComponent<ParticleSystem>();
    effect->Configure({0.05f, false, true});
    effect->Play();
    for (int i = 0; i < 5; ++i) scene.Step(kFrame);
    EXPECT_FALSE(effect->isPlaying());
    effect->Play();
    scene.Step(kFrame);
    EXPECT_TRUE(effect->isPlaying());
    EXPECT_NEAR(effect->playTime(), kFrame, 1e-6f);
    o->SetActive(false);
    o->SetActive(true);  // plays again on activation
    EXPECT_EQ(effect->playCount(), 4);
    scene.Step(kFrame);
    EXPECT_NEAR(effect->playTime(), kFrame, 1e-6f);
}

}  // namespace
}  // namespace platform
