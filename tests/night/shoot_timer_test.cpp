// The shooter's cycle timing: phase lengths from the cycle and animation lengths, the begin and
// finish calls of each phase with the carried (overshooting) time, and phases a long frame skips.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "night/shoot_timer.h"

namespace nightwall::night_test {
namespace {

// Records every begin and finish call ("begin Wait", "finish Shoot") and the fractions begun with.
struct ShootTimer : ::testing::Test {
    std::vector<std::string> calls;
    std::vector<float> fractions;
    ::nightwall::ShootTimer timer;

    static const char* Name(ShootState s) {
        switch (s) {
            case ShootState::Init: return "Init";
            case ShootState::Shoot: return "Shoot";
            case ShootState::Wait: return "Wait";
            case ShootState::Reload: return "Reload";
        }
        return "?";
    }
    void Make(float d, float s, float r) {
        timer = ::nightwall::ShootTimer(
            d, s, r,
            [this](ShootState st, float t) {
                calls.push_back(std::string("begin ") + Name(st));
                fractions.push_back(t);
            },
            [this](ShootState st) { calls.push_back(std::string("finish ") + Name(st)); });
    }
};

TEST_F(ShootTimer, PhaseLengthsFillTheCycleWithTheReloadAtItsEnd) {
    struct Case {
        float d, s, r;
        float shoot, wait, reload;
    };
    const Case cases[] = {
        {1.0f, 0.3f, 0.5f, 0.3f, 0.2f, 0.5f},  // both animations fit: the wait fills the gap
        {0.5f, 0.3f, 0.5f, 0.3f, 0.0f, 0.2f},  // they overlap: the reload is cut short
        {0.2f, 0.3f, 0.5f, 0.2f, 0.0f, 0.0f},  // the shoot animation alone is longer than the cycle
        {0.8f, 0.0f, 0.0f, 0.0f, 0.8f, 0.0f},  // no animations: the whole cycle is a wait
    };
    for (const Case& c : cases) {
        const ::nightwall::ShootTimer t(c.d, c.s, c.r);
        EXPECT_FLOAT_EQ(t.Duration(), c.d) << c.d << "/" << c.s << "/" << c.r;
        EXPECT_FLOAT_EQ(t.Shoot(), c.shoot) << c.d << "/" << c.s << "/" << c.r;
        EXPECT_NEAR(t.Wait(), c.wait, 1e-6f) << c.d << "/" << c.s << "/" << c.r;
        EXPECT_NEAR(t.Reload(), c.reload, 1e-6f) << c.d << "/" << c.s << "/" << c.r;
        EXPECT_NEAR(t.Shoot() + t.Wait() + t.Reload(), c.d, 1e-6f);
        EXPECT_EQ(t.State(), ShootState::Init) << "a new timer is idle";
    }
}

TEST_F(ShootTimer, EachPhaseBeginsWithTheTimeThatOvershotThePreviousOne) {
    Make(1.0f, 0.3f, 0.5f);
    timer.StartShoot();
    EXPECT_EQ(timer.State(), ShootState::Shoot);
    timer.Update(0.4f);  // 0.1 into the wait (0.2 long): half of it
    EXPECT_EQ(timer.State(), ShootState::Wait);
    timer.Update(0.4f);  // 0.3 past the wait: 0.3 into the reload (0.5 long)
    EXPECT_EQ(timer.State(), ShootState::Reload);
    timer.Update(0.4f);
    EXPECT_EQ(timer.State(), ShootState::Init);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Shoot", "finish Shoot", "begin Wait", "finish Wait",
                                               "begin Reload", "finish Reload", "finish Init"}));
    ASSERT_EQ(fractions.size(), 3u);
    EXPECT_FLOAT_EQ(fractions[0], 0.0f);
    EXPECT_NEAR(fractions[1], 0.5f, 1e-5f);
    EXPECT_NEAR(fractions[2], 0.6f, 1e-5f);
}

TEST_F(ShootTimer, AFrameLongerThanTheCycleEndsItWithoutWaitOrReloadCalls) {
    Make(1.0f, 0.3f, 0.5f);
    timer.StartShoot();
    timer.Update(1.5f);
    EXPECT_EQ(timer.State(), ShootState::Init);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Shoot", "finish Shoot", "finish Init"}));
}

TEST_F(ShootTimer, ACycleWithoutWaitGoesFromShootStraightToReload) {
    Make(0.5f, 0.3f, 0.5f);  // wait 0
    timer.StartShoot();
    timer.Update(0.35f);
    EXPECT_EQ(timer.State(), ShootState::Reload);
    EXPECT_NEAR(timer.CurrentReload(), 0.05f, 1e-5f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin Shoot", "finish Shoot", "begin Reload"}));
    EXPECT_NEAR(fractions.back(), 0.25f, 1e-5f);
}

TEST_F(ShootTimer, AnIdleTimerIgnoresTimeAndInitStatusStopsACycle) {
    Make(1.0f, 0.3f, 0.5f);
    timer.Update(5.0f);
    EXPECT_TRUE(calls.empty());
    EXPECT_FLOAT_EQ(timer.Current(), 0.0f);
    timer.StartShoot();
    timer.Update(0.4f);
    timer.InitStatus();
    EXPECT_EQ(timer.State(), ShootState::Init);
    EXPECT_FLOAT_EQ(timer.Current(), 0.0f);
    EXPECT_FLOAT_EQ(timer.CurrentShoot(), 0.0f);
    EXPECT_FLOAT_EQ(timer.CurrentWait(), 0.0f);
    calls.clear();
    timer.Update(1.0f);
    EXPECT_TRUE(calls.empty()) << "a stopped cycle does not resume";
}

// The shooter's reset inside a finish call (a target gone, the night over) must not be undone by
// the rest of the hand-over.
TEST_F(ShootTimer, AResetInsideAFinishCallStopsTheHandOver) {
    timer = ::nightwall::ShootTimer(1.0f, 0.3f, 0.5f, [this](ShootState, float) { calls.push_back("begin"); },
                       [this](ShootState st) {
                           calls.push_back("finish");
                           if (st == ShootState::Shoot) timer.InitStatus();
                       });
    timer.StartShoot();
    timer.Update(2.0f);
    EXPECT_EQ(calls, (std::vector<std::string>{"begin", "finish"}));
    EXPECT_EQ(timer.State(), ShootState::Init);
}

TEST_F(ShootTimer, CyclesAtSixtyFramesASecondLastTheirDurationToTheFrame) {
    Make(1.0f, 0.3f, 0.5f);
    timer.StartShoot();
    int frames = 0;
    while (timer.State() != ShootState::Init && frames < 1000) {
        timer.Update(1.0f / 60.0f);
        ++frames;
    }
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61) << "carried time keeps the cycle from growing a frame per phase";
}

}  // namespace
}  // namespace nightwall::night_test
