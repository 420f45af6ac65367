// The item animation driver on real item templates and clips: the frozen drop pose, resuming at
// double speed, the lift's progress, and the warning for a state the template left unnamed.
#include <gtest/gtest.h>

#include "board/item_animator.h"
#include "board_presentation_fixture.h"
#include "data/log_capture.h"
#include "platform/animation_clip.h"
#include "platform/animator.h"
#include "platform/log.h"

namespace nightwall::presentation_test {
namespace {

// Sends play and pose requests to an item's animation driver and reads the outcome from the
// platform animator beneath it: current state, normalized time and speed. Speed is what carries
// over between calls: the drop pose sets it to 0, a later play of a named state raises a stopped
// or negative speed to 2, and a positive speed is kept. The fixture shares its name with the
// driver class, hence the full ::nightwall:: qualification.
struct ItemAnimator : testing::PresentationScene {
    ::nightwall::ItemAnimator* MakeDriver(const std::string& name) {
        return Make(name)->GetComponent<::nightwall::ItemAnimator>();
    }
    static platform::SceneObject* Body(::nightwall::ItemAnimator* driver) {
        return driver->object().FindChild("body");
    }
};

TEST_F(ItemAnimator, SetDropFreezesTheItemInItsFirstDropFrame) {
    auto* driver = MakeDriver("Item_1_0");
    StepFrames(2);
    driver->SetDrop();
    // Thirty frames pass at speed 0, so the time must still be 0 and the body must keep the scale
    // sampled at the clip's start.
    StepSeconds(0.5f);
    platform::Animator* a = driver->animator();
    EXPECT_TRUE(a->IsInState("drop"));
    EXPECT_FLOAT_EQ(a->speed(), 0.0f);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.0f);
    const platform::ClipTrack& scale = a->currentClip()->tracks[0];
    EXPECT_FLOAT_EQ(Body(driver)->localScale().x, scale.Sample(0.0f).x);
}

TEST_F(ItemAnimator, LandingAfterTheDropPosePlaysAtDoubleSpeed) {
    auto* driver = MakeDriver("Item_1_0");
    driver->SetDrop();
    StepFrames(3);
    driver->PlayDrop(0.0f);
    platform::Animator* a = driver->animator();
    EXPECT_FLOAT_EQ(a->speed(), ::nightwall::ItemAnimator::kResumeSpeed);
    StepFrames(1);  // shows the landing's first pose
    StepFrames(1);
    const float length = a->currentClip()->length;
    // The first frame shows time 0, so just the second one advances, by 2/60 s at double speed. A
    // clip 0.5 s long would stand at about 0.067.
    EXPECT_NEAR(a->normalizedTime(), 2.0f * testing::kFrame / length, 1e-4f);
}

TEST_F(ItemAnimator, PlayingLeavesARunningControllersSpeedAlone) {
    auto* driver = MakeDriver("Item_2_1");
    driver->animator()->SetSpeed(1.5f);
    driver->PlayUp(0.0f);
    EXPECT_FLOAT_EQ(driver->animator()->speed(), 1.5f);
    // A negative speed is treated like a stopped controller, so the shot resumes at 2.
    driver->animator()->SetSpeed(-1.0f);
    driver->PlayShoot(0, 0.0f);
    EXPECT_FLOAT_EQ(driver->animator()->speed(), 2.0f);
    EXPECT_TRUE(driver->animator()->IsInState("shoot"));
}

TEST_F(ItemAnimator, UpTimeIsTheLiftsProgressOnlyWhileLifting) {
    auto* driver = MakeDriver("Item_0_2");
    EXPECT_FLOAT_EQ(driver->GetUpTime(), 0.0f);
    driver->PlayUp(0.25f);
    EXPECT_NEAR(driver->GetUpTime(), 0.25f, 1e-5f);
    // Entering another state ends the lift, so its progress reads 0 again and not the last 0.25.
    driver->PlayMerge(0.0f);
    EXPECT_FLOAT_EQ(driver->GetUpTime(), 0.0f);
}

TEST_F(ItemAnimator, EachPlayEntersItsStateAtTheGivenTime) {
    struct Case {
        void (*play)(::nightwall::ItemAnimator*);
        const char* state;
        float normalized;
    };
    const Case cases[] = {
        {[](::nightwall::ItemAnimator* d) { d->PlayDown(0.4f); }, "down", 0.4f},
        {[](::nightwall::ItemAnimator* d) { d->PlayMerge(0.0f); }, "merge", 0.0f},
        {[](::nightwall::ItemAnimator* d) { d->SetIdle(); }, "idle", 1.0f},
        {[](::nightwall::ItemAnimator* d) { d->PlayIdle(0.5f); }, "idle", 0.5f},
        {[](::nightwall::ItemAnimator* d) { d->PlayShoot(1, 0.2f); }, "shoot_down", 0.2f},
        {[](::nightwall::ItemAnimator* d) { d->PlayReload(0, 0.0f); }, "reload_up", 0.0f},
    };
    for (const Case& c : cases) {
        // A new item for each case keeps the previous case's state from satisfying the check. No
        // frame is stepped, so the state and time must be in place as soon as the call returns.
        auto* driver = MakeDriver("Item_1_3");
        c.play(driver);
        EXPECT_TRUE(driver->animator()->IsInState(c.state)) << c.state;
        EXPECT_NEAR(driver->animator()->normalizedTime(), c.normalized, 1e-5f) << c.state;
    }
}

TEST_F(ItemAnimator, UnnamedStateOnlyWarns) {
    auto* driver = MakeDriver("Item_3_1");  // an ice wall: no shoot or reload states
    driver->object().SetName("3_1");
    driver->PlayIdle(0.0f);
    // Speed 0 makes an unwanted resume visible: a play that went ahead would have raised it to 2.
    driver->animator()->SetSpeed(0.0f);
    testing::LogCapture log;
    driver->PlayShoot(0, 0.0f);
    // Index -1 ends in the same warning as an index with no state behind it.
    driver->PlayReload(-1, 0.0f);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"3_1 play anim '' is empty!!!", "3_1 play anim '' is empty!!!"}));
    EXPECT_TRUE(driver->animator()->IsInState("idle"));
    EXPECT_FLOAT_EQ(driver->animator()->speed(), 0.0f);
}

}  // namespace
}  // namespace nightwall::presentation_test
