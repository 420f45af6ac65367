// The panel template: every part the script drives is found, only the "next" button takes
// presses, and an indicator's rectangle lands where the indicator stands on screen.
#include <gtest/gtest.h>

#include "guide_scene.h"
#include "platform/animator.h"
#include "platform/fade_group.h"
#include "platform/ui_graphic.h"
#include "platform/ui_image.h"

namespace nightwall::tutorialtest {
namespace {

using TutorialPanelTest = GuideScene;

TEST_F(TutorialPanelTest, TheTemplateHoldsEveryPartAndOnlyTheNextButtonTakesPresses) {
    EXPECT_NE(panel->mask_group(), nullptr);
    EXPECT_NE(panel->tips_anim(), nullptr);
    EXPECT_NE(panel->desc_text(), nullptr);
    EXPECT_NE(panel->step_rect_trans(), nullptr);
    EXPECT_NE(panel->day_rect_trans(), nullptr);
    EXPECT_NE(panel->head_guid_trans(), nullptr);
    EXPECT_NE(panel->head_arrow(), nullptr);
    EXPECT_NE(panel->next_button(), nullptr);
    EXPECT_NE(panel->arrow_group(), nullptr);
    EXPECT_NE(panel->tutorial_hand(), nullptr);
    EXPECT_NE(panel->canvas_group(), nullptr);
    // A new panel must come up quiet: neither mask nor hand may show before a lesson asks for it.
    EXPECT_FALSE(panel->mask_group()->IsShowing());
    EXPECT_FALSE(panel->tutorial_hand()->IsShowing());

    // The second argument asks for inactive objects too. The blocker is inactive at this point, so
    // without it the loop would miss the blocker and its check below would not run.
    std::vector<platform::UiGraphic*> graphics;
    panel->object().GetComponentsInChildren(graphics, true);
    // Besides "next", only the lesson blocker takes presses, and it is off until a lesson shows.
    for (platform::UiGraphic* g : graphics) {
        const bool blocker = g->object().name() == TutorialPanel::kBlockerName;
        // The expected value is true for the next button, matched by object address, and for the
        // blocker, matched by name. For any other graphic it is false, so a picture that would
        // swallow presses fails here and is named.
        EXPECT_EQ(g->raycastTarget(), &g->object() == panel->next_trans() || blocker) << g->object().name();
        if (blocker) {
            EXPECT_FALSE(g->object().activeSelf());
        }
    }
    EXPECT_FALSE(panel->BlocksBoard());
}

TEST_F(TutorialPanelTest, AnIndicatorRectangleStandsOverTheIndicatorWithTheMovesIndicatorsSize) {
    for (platform::RectTransform* indicator : {panel->step_rect_trans(), panel->day_rect_trans()}) {
        const Rect r = panel->IndicatorRect(indicator);
        EXPECT_EQ(r.size, panel->step_rect_trans()->size());
        // Clears the cube of the previous pass, so that index 0 below is meant to be this
        // indicator's cube.
        panel->mask_group()->Recycle();
        panel->mask_group()->ShowCube({r});
        // The rectangle's own position has to fall inside the hole cut in the mask, or the
        // indicator would stay covered.
        EXPECT_TRUE(panel->mask_group()->LetsThrough(r.position)) << indicator->object().name();
        EXPECT_NEAR(panel->mask_group()->ShownImages()[0]->object().position().x, indicator->object().position().x, kNear);
        EXPECT_NEAR(panel->mask_group()->ShownImages()[0]->object().position().y, indicator->object().position().y, kNear);
    }
}

TEST_F(TutorialPanelTest, ThePlayedExplanationRunsOnUnscaledTime) {
    panel->PlayExplanation();
    Seconds(0.5f);
    EXPECT_TRUE(panel->tips_anim()->IsInState(TutorialPanel::kExplanationShow));
    // Normalized time counts in clip lengths, so 1 or more after half a second means the clip has
    // reached its end. The state check before it makes sure that the time read belongs to the
    // explanation.
    EXPECT_GE(panel->tips_anim()->normalizedTime(), 1.0f) << "played through while paused";
}

}  // namespace
}  // namespace nightwall::tutorialtest
