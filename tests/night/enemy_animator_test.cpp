// The dragon's animation wrapper: empty state names, the death callback run once at the end of
// the clip, and the wing beat carried between the normal and the icy flight.
#include "night/enemy_animator.h"

#include <gtest/gtest.h>

#include "data/log_capture.h"
#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

// Checks how a dragon's wrapper steers the platform animator. The play methods start a state at a
// given point of its clip, and a death also stores a callback that waits for the DieAction
// message. That message runs the callback and lets it go, so a dragon can die again later with a
// new one. The tests either send the message by hand or run frames until the clip sends it.
struct EnemyAnimator : NightFixture {
    Dragon* dragon = MakeDragon();
    ::nightwall::EnemyAnimator* wrapper = dragon->object().GetComponent<::nightwall::EnemyAnimator>();
    platform::Animator* anim = dragon->object().GetComponent<platform::Animator>();
};

TEST_F(EnemyAnimator, AnEmptyStateNamePlaysNothingAndWarns) {
    // The names after the first are flight, icy flight, death and icy death; the two icy ones are
    // left empty.
    wrapper->Configure({".", "fly", "", "die", ""});
    wrapper->PlayFly(0.25f);
    // Begun after the PlayFly that works, so the log holds just the two warnings.
    testing::LogCapture log;
    wrapper->PlayFreezeFly(0.0f);
    int calls = 0;
    wrapper->PlayFreezeDie([&calls] { ++calls; }, 0.0f);
    EXPECT_EQ(log.Texts(), (std::vector<std::string>{"play anim empty!!!", "play anim empty!!!"}));
    EXPECT_TRUE(anim->IsInState("fly"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.25f);
}

TEST_F(EnemyAnimator, DieActionRunsOnceAndIsForgotten) {
    int calls = 0;
    wrapper->PlayDie([&calls] { ++calls; }, 0.0f);
    EXPECT_TRUE(wrapper->HasDieAction());
    wrapper->DieAction();
    wrapper->DieAction();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(wrapper->HasDieAction());
}

TEST_F(EnemyAnimator, ACallbackThatStartsTheNextDeathKeepsIt) {
    int second = 0;
    // The first callback stores a second while it is running. Clearing the stored one after the
    // call would wipe out the new one, so the old one has to be let go before it runs.
    wrapper->PlayDie([this, &second] { wrapper->PlayDie([&second] { ++second; }, 0.0f); }, 0.0f);
    wrapper->OnMessage("DieAction");
    EXPECT_TRUE(wrapper->HasDieAction()) << "the next life's callback survives the first one finishing";
    wrapper->OnMessage("DieAction");
    EXPECT_EQ(second, 1);
}

TEST_F(EnemyAnimator, OtherMessagesLeaveTheCallbackAlone) {
    int calls = 0;
    wrapper->PlayDie([&calls] { ++calls; }, 0.0f);
    wrapper->OnMessage("Footstep");
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(wrapper->HasDieAction());
}

TEST_F(EnemyAnimator, TheDeathClipsEndEventGivesTheDragonBack) {
    // The night driver's callback returns the dragon to its pool, which deactivates it.
    wrapper->PlayDie([this] { dragon->object().SetActive(false); }, 0.0f);
    // The first frame only enters the clip, so 24 frames play 23/60 = 0.383 s and the 25th brings
    // it to 0.4 s, by which time the end event has fired.
    Frames(24);
    EXPECT_TRUE(dragon->object().activeSelf());
    Frames(1);
    EXPECT_FALSE(dragon->object().activeSelf());
    EXPECT_FALSE(wrapper->HasDieAction());
}

TEST_F(EnemyAnimator, ChangingFlightCarriesTheBeatOverOrStartsAtZero) {
    wrapper->PlayFly(0.3f);
    wrapper->ChangeFreezeFly(0.6f);
    EXPECT_TRUE(anim->IsInState("freeze_fly"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.3f);
    EXPECT_FLOAT_EQ(wrapper->Speed(), 0.6f);

    // A death at 0.5 is not a flight, so its point must not be taken over.
    wrapper->PlayDie(nullptr, 0.5f);
    wrapper->ChangeNormalFly(1.0f);
    EXPECT_TRUE(anim->IsInState("fly"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.0f) << "no icy flight to carry over from";

    wrapper->PlayFly(2.75f);  // a beat far into a long flight
    wrapper->ChangeFreezeFly(1.0f);
    EXPECT_FLOAT_EQ(anim->normalizedTime(), 0.75f) << "only the place within the beat";
}

}  // namespace
}  // namespace nightwall::night_test
