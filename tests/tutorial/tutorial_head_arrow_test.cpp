// The head arrow: placed by the panel at an indicator, it bobs around its rest position on
// unscaled time, 2.5 s a loop (a 0.4 s lead-in, three rises and falls of 20 units in 0.9 s, a
// 1.2 s rest), exactly while it is shown, and always starts again from rest.
#include <gtest/gtest.h>

#include "guide_scene.h"
#include "platform/scene_object.h"

namespace nightwall::tutorialtest {
namespace {

using TutorialHeadArrowTest = GuideScene;

struct Bob {
    int rises = 0;
    float highest = -1e9f;
    bool always_at_rest = true;
};

// Watches the arrow frame by frame from `from` to `to` seconds since the mark.
Bob Watch(GuideScene& s, TutorialHeadArrow& arrow, float from, float to, void (GuideScene::*step)(float)) {
    Bob bob;
    (s.*step)(from);
    float last = arrow.object().localPosition().y;
    bool rising = false;
    while (s.Elapsed() < to) {
        s.Frames(1);
        const float y = arrow.object().localPosition().y;
        if (y > last && !rising) ++bob.rises;
        rising = y > last ? true : (y < last ? false : rising);
        bob.highest = std::max(bob.highest, y);
        if (std::fabs(y - arrow.start_pos.y) > 1e-4f || arrow.object().localPosition().x != arrow.start_pos.x)
            bob.always_at_rest = false;
        last = y;
    }
    return bob;
}

TEST_F(TutorialHeadArrowTest, ShownAtAnIndicatorItBobsThreeTimesThenRestsEveryLoop) {
    panel->ShowHeadArrowAt(panel->step_rect_trans());
    TutorialHeadArrow* arrow = panel->head_arrow();
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(arrow->IsBobbing());
    EXPECT_EQ(arrow->aim_pos, (arrow->start_pos + platform::Vec2{0.0f, 20.0f}));
    EXPECT_EQ(arrow->object().localPosition(), arrow->start_pos);
    EXPECT_NEAR(panel->head_guid_trans()->position().x, panel->step_rect_trans()->object().position().x, kNear);
    EXPECT_NEAR(panel->head_guid_trans()->position().y, panel->step_rect_trans()->object().position().y, kNear);
    StartTweens();

    for (float loop : {0.0f, 2.5f}) {
        const Bob lead = Watch(*this, *arrow, loop, loop + 0.4f - kFrame, &GuideScene::JustAfter);
        EXPECT_TRUE(lead.always_at_rest) << "the lead-in of the loop at " << loop;
        const Bob bob = Watch(*this, *arrow, loop + 0.4f, loop + 1.3f, &GuideScene::JustBefore);
        EXPECT_EQ(bob.rises, 3) << "loop at " << loop;
        EXPECT_NEAR(bob.highest, arrow->aim_pos.y, 1.0f) << "loop at " << loop;
        EXPECT_LE(bob.highest, arrow->aim_pos.y + 1e-3f);
        const Bob rest = Watch(*this, *arrow, loop + 1.3f, loop + 2.5f - kFrame, &GuideScene::JustAfter);
        EXPECT_TRUE(rest.always_at_rest) << "the rest of the loop at " << loop;
    }
}

TEST_F(TutorialHeadArrowTest, HidingStopsTheBobAndShowingAgainStartsFromRest) {
    panel->ShowHeadArrowAt(panel->day_rect_trans());
    TutorialHeadArrow* arrow = panel->head_arrow();
    StartTweens();
    JustAfter(0.5f);  // on its way up
    ASSERT_GT(arrow->object().localPosition().y, arrow->start_pos.y);

    panel->HideHeadArrow();
    EXPECT_FALSE(arrow->IsBobbing());
    const platform::Vec2 stopped = arrow->object().localPosition();
    Seconds(1.0f);
    EXPECT_EQ(arrow->object().localPosition(), stopped);

    panel->ShowHeadArrowAt(panel->step_rect_trans());
    EXPECT_TRUE(arrow->IsBobbing());
    EXPECT_EQ(arrow->object().localPosition(), arrow->start_pos);
    StartTweens();
    JustBefore(0.4f);
    EXPECT_EQ(arrow->object().localPosition(), arrow->start_pos) << "a fresh lead-in";
}

}  // namespace
}  // namespace nightwall::tutorialtest
