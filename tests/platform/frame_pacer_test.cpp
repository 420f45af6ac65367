// Window pacing: one fixed step per 1/60 s of real time, at most four per displayed frame (a
// stall is dropped, not caught up), time without focus never stepped, and the sleep that caps an
// idle loop at 60 frames a second.
#include <gtest/gtest.h>

#include "platform/frame_pacer.h"

namespace platform {
namespace {

TEST(FramePacer, StepsFollowRealTimeAtMostFourAFrameAndNeverCatchUpAStall) {
    FramePacer p;
    const double s = FramePacer::kStep;
    EXPECT_EQ(p.StepsDue(10.0), 1);  // the first frame shows a stepped scene
    EXPECT_EQ(p.StepsDue(10.0 + s), 1);
    EXPECT_EQ(p.StepsDue(10.0 + 1.5 * s), 0);
    EXPECT_EQ(p.StepsDue(10.0 + 3 * s), 2);  // the half step carried over
    EXPECT_EQ(p.StepsDue(12.0), 4);          // a two-second stall: four steps, the rest dropped
    EXPECT_EQ(p.StepsDue(12.0 + s), 1);
    p.Pause(20.0);  // focus lost at 12, back at 20
    EXPECT_EQ(p.StepsDue(20.0 + s), 1);
}

TEST(FramePacer, AnIdleLoopSleepsToTheNextSixtiethOfASecond) {
    FramePacer p;
    p.Displayed(5.0);
    EXPECT_NEAR(p.SleepBefore(5.002), FramePacer::kStep - 0.002, 1e-9);
    p.Displayed(5.0 + FramePacer::kStep);
    EXPECT_NEAR(p.SleepBefore(5.0 + FramePacer::kStep), FramePacer::kStep, 1e-9);
    p.Displayed(9.0);  // after a stall the cadence starts again from now
    EXPECT_NEAR(p.SleepBefore(9.0), FramePacer::kStep, 1e-9);
    EXPECT_EQ(p.SleepBefore(9.5), 0.0);
}

}  // namespace
}  // namespace platform
