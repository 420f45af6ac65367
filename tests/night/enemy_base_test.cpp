// A dragon's health and mark, the mother's health bar, the knock-back and the way back into the
// line, the ice slowing and its look, the icy death, and the drawing order.
#include "night/enemy_base.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

// Hides the class of the same name within these tests. The order of the members matters: the base
// builds the scene that MakeDragon uses, and anim is looked up on the dragon made just before it.
struct EnemyBase : NightFixture {
    Dragon* dragon = MakeDragon();
    platform::Animator* anim = dragon->object().GetComponent<platform::Animator>();
};

TEST_F(EnemyBase, InitFormsSetLineHealthMarkAndIce) {
    // The arguments are the line's two ends, the vertical range, the speed, the starting point and
    // the full health.
    dragon->Init({1.0f, 2.0f}, 4.2f, 0.9f, {1.5f, -6.0f}, 6);
    EXPECT_EQ(dragon->Position(), (Vec2{1.5f, -6.0f}));
    EXPECT_EQ(dragon->GetXRange(), (Dragon::XRange{1.0f, 2.0f}));
    EXPECT_EQ(dragon->YRange(), 4.2f);
    EXPECT_EQ(dragon->Speed(), 0.9f);
    EXPECT_EQ(dragon->Hp(), 6);
    EXPECT_EQ(dragon->MarkHp(), 6);
    EXPECT_FALSE(dragon->IsFreeze());

    // The mark and the health are lowered by different amounts, to 2 and 1, so the next Init has
    // to restore both.
    dragon->MarkHit(4);
    dragon->OnHit(5);
    dragon->Init({1.0f, 2.0f}, 4.2f, 0.9f, {1.5f, -6.0f});
    EXPECT_EQ(dragon->Hp(), 6) << "the four-argument form keeps the full health it had";
    EXPECT_EQ(dragon->MarkHp(), 6);

    // A bool in fifth place picks the form that sets the ice flag, where an int such as 6 above
    // sets the health.
    dragon->Init({1.0f, 2.0f}, 4.2f, 0.9f, {1.5f, 0.0f}, true);
    EXPECT_TRUE(dragon->IsFreeze()) << "a baby landing in ice keeps its flag";
    EXPECT_TRUE(anim->IsInState("freeze_fly")) << "and shows the icy flight it is flagged with";
    dragon->Init({1.0f, 2.0f}, 4.2f, 0.9f, {1.5f, 0.0f}, false);
    EXPECT_TRUE(anim->IsInState("fly"));
}

TEST_F(EnemyBase, IdleStartsAtARandomPointOfTheBeat) {
    // The two values are drawn first to learn them, then the same seed is set again so that the
    // dragons draw them. This holds only while each Fly takes exactly one value and MakeDragon
    // takes none.
    platform::GlobalRandom::Seed(99);
    const float first = platform::GlobalRandom::Value();
    const float second = platform::GlobalRandom::Value();
    platform::GlobalRandom::Seed(99);
    Fly(dragon, {0, -6});
    Dragon* other = MakeDragon();
    Fly(other, {0, -6});
    EXPECT_TRUE(anim->IsInState("fly"));
    EXPECT_FLOAT_EQ(anim->normalizedTime(), first);
    EXPECT_FLOAT_EQ(other->object().GetComponent<platform::Animator>()->normalizedTime(), second);
}

TEST_F(EnemyBase, MarkCountsLaunchesAndHealthCountsHits) {
    Fly(dragon, {0, -6});
    // The dragon has 6 health, so a first mark of 3 leaves it worth shooting at and the second
    // brings the mark to zero, while the health itself is still full.
    dragon->MarkHit(3);
    EXPECT_FALSE(dragon->IsMarkDead());
    dragon->MarkHit(3);
    EXPECT_TRUE(dragon->IsMarkDead()) << "enough damage is on its way";
    EXPECT_FALSE(dragon->IsDead()) << "but none has landed";
    dragon->OnHit(6);
    EXPECT_TRUE(dragon->IsDead());
}

TEST_F(EnemyBase, MotherReportsHerHealthAfterEveryHitEvenBelowZero) {
    std::vector<std::pair<int, int>> bar;
    EventManager::OnDragonMotherHitEvent.Add([&](int hp, int max_hp) { bar.emplace_back(hp, max_hp); });
    Dragon* mother = MakeDragon(EnemyType::MotherDragon);
    Fly(mother, {0, -6}, 0.8f, 97);
    // The third hit takes 17 down to -23, and the listener gets that value as it is, not cut off
    // at zero.
    for (int attack : {40, 40, 40}) mother->OnHit(attack);
    EXPECT_EQ(bar, (std::vector<std::pair<int, int>>{{57, 97}, {17, 97}, {-23, 97}}));

    Fly(dragon, {0, -6});
    dragon->OnHit(2);
    EXPECT_EQ(bar.size(), 3u) << "only the mother has a health bar";
}

TEST_F(EnemyBase, MotherIsNeverPushed) {
    Dragon* mother = MakeDragon(EnemyType::MotherDragon);
    Fly(mother, {0, -6}, 0.8f, 97);
    // A push on the mother is dropped at once, not stored for later: nothing is pending
    // afterwards, and the next frame moves her by her flight alone.
    mother->HitMove({0.02f, 0.0f});
    mother->HitMove({0.0f, -0.02f});
    EXPECT_EQ(mother->HitSave(), (Vec2{}));
    mother->MoveUpdate(kFrame, 0.0f);
    EXPECT_EQ(mother->Position().x, 0.0f);
    EXPECT_FLOAT_EQ(mother->Position().y, -6.0f + 0.8f * kFrame);
}

TEST_F(EnemyBase, SmallPushesLandWithinOneFrame) {
    struct Case {
        const char* shooter;
        Vec2 push;
    };
    // A frame can take 0.1 of a sideways push, and of a vertical one 1.5 times the speed, here 1.5
    // * 0.9 / 60 = 0.0225. A push of 0.02 is under both, so it is used up in a single frame.
    for (Case c : {Case{"cannon", {0.02f, 0}}, Case{"cannon left", {-0.02f, 0}}, Case{"castle arrow", {0, -0.02f}},
                   Case{"catapult", {0, 0.02f}}}) {
        Fly(dragon, {0, -6});
        dragon->HitMove(c.push);
        dragon->MoveUpdate(kFrame, 0.0f);
        EXPECT_FLOAT_EQ(dragon->Position().x, c.push.x) << c.shooter;
        EXPECT_FLOAT_EQ(dragon->Position().y, -6.0f + 0.9f * kFrame + c.push.y) << c.shooter;
        EXPECT_EQ(dragon->HitSave(), (Vec2{})) << c.shooter;
    }
}

TEST_F(EnemyBase, LargePushesAreSpreadOverFrames) {
    Fly(dragon, {0, -6}, 0.6f);
    dragon->HitMove({0.25f, -0.04f});
    const float k = 1.5f * 0.6f * kFrame;  // the largest vertical push in a frame: 0.015
    dragon->MoveUpdate(kFrame, 0.0f);
    // Sideways the limit is 0.1 a frame whatever the speed, so 0.15 of the 0.25 is still waiting.
    EXPECT_FLOAT_EQ(dragon->Position().x, 0.1f);
    EXPECT_FLOAT_EQ(dragon->HitSave().x, 0.15f);
    EXPECT_FLOAT_EQ(dragon->HitSave().y, -0.04f + k);
    dragon->MoveUpdate(kFrame, 0.0f);
    dragon->MoveUpdate(kFrame, 0.0f);
    EXPECT_EQ(dragon->HitSave(), (Vec2{})) << "0.1, 0.1 and 0.05 sideways; 0.015, 0.015 and 0.01 down";
    EXPECT_FLOAT_EQ(dragon->Position().x, 0.25f);
    // Three frames of flight add 0.03 and the push takes away its whole 0.04, so spreading it out
    // loses nothing.
    EXPECT_FLOAT_EQ(dragon->Position().y, -6.0f + 3 * 0.6f * kFrame - 0.04f);
}

TEST_F(EnemyBase, OutsideItsLineItStepsBackAtMostAFrameStep) {
    struct Case {
        float start_x;
        std::vector<float> xs;  // after each frame
    };
    // The line ends at 0.49 on either side and the step back is at most 0.05 a frame. From 0.61
    // that gives 0.56, then 0.51, and the last step is only the 0.02 that remains, so the dragon
    // never passes the end.
    const Case cases[] = {
        {0.52f, {0.49f}},                // 0.03 out: onto the end at once
        {-0.53f, {-0.49f}},
        {0.61f, {0.56f, 0.51f, 0.49f}},  // 0.12 out: 0.05 a frame, then onto the end
        {-0.61f, {-0.56f, -0.51f, -0.49f}},
        {0.2f, {0.2f}},                  // inside: untouched
    };
    for (const Case& c : cases) {
        Fly(dragon, {c.start_x, -6});
        for (float x : c.xs) {
            dragon->MoveUpdate(kFrame, 0.0f);
            EXPECT_NEAR(dragon->Position().x, x, 1e-6f) << "from " << c.start_x;
        }
    }
}

TEST_F(EnemyBase, PushOutOfTheLineIsDrawnBackNextFrames) {
    Fly(dragon, {0.48f, -6});
    // The push is applied before the line is checked: 0.48 + 0.02 = 0.50, and the 0.01 too much is
    // taken back within the same update.
    dragon->HitMove({0.02f, 0});
    dragon->MoveUpdate(kFrame, 0.0f);
    EXPECT_FLOAT_EQ(dragon->Position().x, 0.49f) << "0.01 out after the push: back onto the end in the same frame";
}

// Knock-back and the way back into the line are per second of scaled time: the same game time
// moves a dragon as far at 30 as at 60 frames a second, and a paused night (time scale 0, so a
// frame of no game time) moves it not at all.
TEST_F(EnemyBase, KnockBackAndTheWayBackCoverTheSameDistanceAtAnyFrameRateAndNoneWhenPaused) {
    struct Case {
        const char* what;
        float start_x;
        Vec2 push;
    };
    const Case cases[] = {
        {"knock-back sideways", 0.0f, {0.3f, 0.0f}},
        {"knock-back to the left", 0.0f, {-0.3f, 0.0f}},
        {"way back into the line", 0.69f, {0.0f, 0.0f}},
        {"knock-back out of the line, then back", 0.4f, {0.25f, 0.0f}},
    };
    // Two frames at 30 a second or four at 60.
    const float game_time = 4.0f / 60.0f;
    for (const Case& c : cases) {
        float x_at[2] = {};
        for (int fps : {30, 60}) {
            // No flight speed, so only the knock-back and the way back can move the dragon.
            Fly(dragon, {c.start_x, -6}, 0.0f);
            dragon->HitMove(c.push);
            // The added half rounds to the nearest whole number; without it a product just below 4
            // would be cut to 3 frames.
            const int frames = static_cast<int>(game_time * static_cast<float>(fps) + 0.5f);
            for (int i = 0; i < frames; ++i) dragon->MoveUpdate(1.0f / static_cast<float>(fps), 0.0f);
            // The comparison serves as the index: 0 for 30 frames a second, 1 for 60.
            x_at[fps == 60] = dragon->Position().x;
        }
        EXPECT_NEAR(x_at[0], x_at[1], 1e-5f) << c.what;
        // Two dragons that never moved would also agree, so each case must show a real distance.
        EXPECT_GT(std::fabs(x_at[1] - c.start_x), 0.05f) << c.what << ": the case must move the dragon";

        // This time the dragon has a flight speed, so the paused frames must stop its flight as
        // well as the knock-back and the way back.
        Fly(dragon, {c.start_x, -6}, 0.9f);
        dragon->HitMove(c.push);
        for (int i = 0; i < 10; ++i) dragon->MoveUpdate(0.0f, 0.0f);
        EXPECT_EQ(dragon->Position(), (Vec2{c.start_x, -6.0f})) << c.what << ": paused";
        EXPECT_EQ(dragon->HitSave(), c.push) << c.what << ": the knock-back waits for the game to go on";
    }
}

TEST_F(EnemyBase, IceHalvesTheFlightAndSlowsTheBeatWithoutRestartingIt) {
    Fly(dragon, {0, -6});
    // Takes the wing beat away from its start, so that a clip restarted from zero would be
    // noticed.
    Frames(10);
    const float nt = anim->normalizedTime();
    // normalizedTime also counts the loops already played; only the fraction says where in the
    // beat the wings are.
    const float beat = nt - std::floor(nt);
    dragon->MoveUpdate(kFrame, 0.5f);
    EXPECT_FLOAT_EQ(dragon->Position().y, -6.0f + 0.45f * kFrame);
    EXPECT_TRUE(dragon->IsFreeze());
    EXPECT_TRUE(anim->IsInState("freeze_fly"));
    EXPECT_FLOAT_EQ(anim->speed(), 0.75f);
    EXPECT_NEAR(anim->normalizedTime(), beat, 1e-5f) << "the wing beat continues where it was";

    Frames(7);
    const float icy_nt = anim->normalizedTime();
    dragon->MoveUpdate(kFrame, 0.5f);
    EXPECT_TRUE(anim->IsInState("freeze_fly")) << "staying in ice changes nothing";
    // Entering ice changes the clip and sets its time, so a repeat on every icy frame would hold
    // back the beat. The full time is compared here, loops included, to show that it was left
    // alone.
    EXPECT_FLOAT_EQ(anim->normalizedTime(), icy_nt);

    dragon->MoveUpdate(kFrame, 0.0f);
    EXPECT_FALSE(dragon->IsFreeze());
    EXPECT_TRUE(anim->IsInState("fly"));
    EXPECT_FLOAT_EQ(anim->speed(), 1.0f);
    EXPECT_NEAR(anim->normalizedTime(), icy_nt - std::floor(icy_nt), 1e-5f);
}

TEST_F(EnemyBase, TheKnockBackIgnoresTheIce) {
    Fly(dragon, {0, -6});
    dragon->HitMove({0, 0.02f});
    dragon->MoveUpdate(kFrame, 0.5f);
    // The push lands whole although the flight is halved. Its limit must also come from the full
    // speed: 0.0225 lets 0.02 through, while half of that, 0.01125, would leave some for the next
    // frame.
    EXPECT_FLOAT_EQ(dragon->Position().y, -6.0f + 0.45f * kFrame + 0.02f);
}

TEST_F(EnemyBase, DeathPlaysTheStateOfItsIceAndCallsBackWhenTheClipEnds) {
    struct Case {
        float freeze_rate;
        const char* state;
    };
    for (Case c : {Case{0.0f, "die"}, Case{0.5f, "freeze_die"}}) {
        Fly(dragon, {0, -6});
        dragon->MoveUpdate(kFrame, c.freeze_rate);
        // Slowed by hand in both cases, so the speed of 1 below has to come from PlayDie, even for
        // the dragon outside the ice.
        anim->SetSpeed(0.75f);
        int calls = 0;
        dragon->PlayDie([&calls] { ++calls; });
        EXPECT_TRUE(anim->IsInState(c.state));
        EXPECT_FLOAT_EQ(anim->speed(), 1.0f) << "a death in ice is not slowed";
        Frames(24);  // the entry frame shows the first pose, then 23 frames: 0.383 s
        EXPECT_EQ(calls, 0) << c.state;
        Frames(1);
        EXPECT_EQ(calls, 1) << c.state;
        Frames(30);
        EXPECT_EQ(calls, 1) << c.state << ": once";
    }
}

TEST_F(EnemyBase, ANewLifeStartsWithoutTheLastOnesKnockBackOrIcyPace) {
    Fly(dragon, {0, -6});
    dragon->MoveUpdate(kFrame, 0.5f);  // struck the wall inside an ice zone, pushed and slowed
    dragon->HitMove({0.3f, 0});
    // No update ran after the push, so all 0.3 of it is still pending and the icy clip is still
    // playing; starting the new flight has to clear both.
    Fly(dragon, {0, -6});
    EXPECT_EQ(dragon->HitSave(), (Vec2{}));
    EXPECT_TRUE(anim->IsInState("fly"));
    EXPECT_FLOAT_EQ(anim->speed(), 1.0f);
}

TEST_F(EnemyBase, SortingOrderReachesEverySpriteOnlyWhenItChanges) {
    auto* body = dragon->object().FindChild("body")->GetComponent<platform::SpriteRenderer>();
    dragon->SetSortingOrder(2503);
    EXPECT_EQ(dragon->SortingOrder(), 2503);
    EXPECT_EQ(body->sortingOrder(), 2503);
    // Changed behind the dragon's back as a tell-tale: if setting 2503 again wrote to the sprites,
    // this 1 would be overwritten.
    body->SetSortingOrder(1);
    dragon->SetSortingOrder(2503);
    EXPECT_EQ(body->sortingOrder(), 1) << "the same order again does nothing";
    dragon->SetSortingOrder(2504);
    EXPECT_EQ(body->sortingOrder(), 2504);
}

}  // namespace
}  // namespace nightwall::night_test
