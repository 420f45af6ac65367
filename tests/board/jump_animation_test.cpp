// The hint's hop: the parabola in hop time, the lowered peak after each hop, the frame that keeps
// its position at a hop's end, and a restart that keeps the peak.
#include "board/jump_animation.h"

#include <gtest/gtest.h>

#include <cmath>

namespace nightwall::VESK {
namespace {

using platform::Vec2;

void ExpectNear(Vec2 a, Vec2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
}

TEST(JumpAnimation, RisesToItsPeakHalfwayAndReturnsAtTheEnd) {
    const Vec2 start{1, 1}, aim{3, 5};
    JumpAnimation j(start, aim, 0.27f, 0.8f);
    EXPECT_EQ(j.current(), start);
    EXPECT_EQ(j.cal_p(), aim);
    ExpectNear(j.PositionAt(0.0f), start);
    ExpectNear(j.PositionAt(0.135f), aim);
    ExpectNear(j.PositionAt(0.27f), start);
    // f(s) = 2s/h - s^2/h^2 with h = 0.135: a quarter of the hop in is 3/4 of the way.
    ExpectNear(j.PositionAt(0.0675f), Vec2::Lerp(start, aim, 0.75f));
}

TEST(JumpAnimation, EachHopPeaksLowerAndTheHopEndKeepsItsPosition) {
    const Vec2 start{0, 0}, aim{0, 10};
    JumpAnimation j(start, aim, 0.27f, 0.8f);
    j.Update(0.1f);
    ExpectNear(j.current(), j.PositionAt(0.1f));
    const Vec2 before_end = j.current();
    j.Update(0.2f);  // 0.3 >= 0.27: the hop ends
    EXPECT_EQ(j.jump_cnt(), 1);
    EXPECT_NEAR(j.spend(), 0.03f, 1e-6f);
    EXPECT_EQ(j.current(), before_end) << "no new position on the frame a hop ends";
    ExpectNear(j.cal_p(), Vec2{0, 8});
    j.Update(0.105f);  // 0.135: the second hop's peak
    ExpectNear(j.current(), Vec2{0, 8});
    j.Update(0.2f);
    EXPECT_EQ(j.jump_cnt(), 2);
    ExpectNear(j.cal_p(), Vec2{0, 6.4f});
}

TEST(JumpAnimation, RestartGoesBackToTheStartAndKeepsThePeak) {
    JumpAnimation j({0, 0}, {10, 0}, 0.27f, 0.8f);
    j.Update(0.2f);
    j.Update(0.1f);
    ASSERT_EQ(j.jump_cnt(), 1);
    j.Restart();
    EXPECT_EQ(j.jump_cnt(), 0);
    EXPECT_FLOAT_EQ(j.spend(), 0.0f);
    EXPECT_EQ(j.current(), (Vec2{0, 0}));
    ExpectNear(j.cal_p(), Vec2{8, 0});
}

}  // namespace
}  // namespace nightwall::VESK
