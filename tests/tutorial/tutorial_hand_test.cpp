// The tutorial hand: the tap loop (two presses per 1.5 s) and the drag loop (a press, a 0.6 s
// drag, 1.25 s a loop), both on unscaled time; a new Tap or Drag restarts from its own position,
// and Hide stops the loop so the next showing builds a fresh one.
#include <gtest/gtest.h>

#include "guide_scene.h"
#include "platform/animator.h"

namespace nightwall::tutorialtest {
namespace {

using TutorialHandTest = GuideScene;

const platform::Vec2 kDown{0.0f, 0.2f};

void ExpectAt(const TutorialHand& hand, platform::Vec2 world, const std::string& when) {
    EXPECT_NEAR(hand.WorldPosition().x, world.x, kNear) << when;
    EXPECT_NEAR(hand.WorldPosition().y, world.y, kNear) << when;
}

TEST_F(TutorialHandTest, TapShowsTheHandLargeAndClearThenPressesTwicePerLoop) {
    const platform::Vec2 at = Cell(3, 6) - kDown;
    hand()->Tap(at);
    ASSERT_TRUE(hand()->IsShowing());
    ExpectAt(*hand(), at, "shown");
    EXPECT_FLOAT_EQ(hand()->Scale(), 1.3f);
    EXPECT_EQ(hand()->Alpha(), 0.0f);
    EXPECT_TRUE(hand()->anim->IsInState("Guide_hand"));
    StartTweens();

    struct Check {
        float at;
        bool before;  // the frame just before `at`, else just after
        int presses;
        float scale;  // below 0: not checked
        float alpha;
    };
    const Check checks[] = {
        {0.2f, true, 0, 1.3f, 0.0f},   // the pause, as large and clear as it started
        {0.5f, true, 0, 1.0f, 1.0f},   // shrunk and faded in...
        {0.5f, false, 1, -1, 1.0f},    // ...the first press as the shrink ends
        {0.85f, true, 1, 1.0f, 1.0f},
        {0.85f, false, 2, -1, 1.0f},   // the second press
        {1.5f, true, 2, 1.25f, 0.0f},  // grown and faded out: the loop's end
        {1.5f, false, 2, 1.3f, 0.0f},  // the loop starts again from its own start
        {2.0f, false, 3, -1, 1.0f},
        {2.35f, false, 4, -1, 1.0f},
    };
    for (const Check& c : checks) {
        c.before ? JustBefore(c.at) : JustAfter(c.at);
        const std::string when = (c.before ? "just before " : "just after ") + std::to_string(c.at);
        EXPECT_EQ(hand()->PressCount(), c.presses) << when;
        if (c.scale > 0) {
            EXPECT_NEAR(hand()->Scale(), c.scale, 0.01f) << when;
        }
        EXPECT_NEAR(hand()->Alpha(), c.alpha, 0.02f) << when;
        ExpectAt(*hand(), at, when + ": a tap never moves");
    }
}

TEST_F(TutorialHandTest, DragPressesAtTheFirstCellAndSlidesToTheSecondEveryLoop) {
    const platform::Vec2 p1 = Cell(3, 2) - kDown;
    const platform::Vec2 p2 = Cell(4, 2) - kDown;
    hand()->Drag(p1, p2);
    ExpectAt(*hand(), p1, "shown");
    EXPECT_FLOAT_EQ(hand()->Scale(), 1.2f);
    EXPECT_EQ(hand()->Alpha(), 0.0f);
    StartTweens();

    JustBefore(0.4f);
    EXPECT_EQ(hand()->PressCount(), 0);
    EXPECT_NEAR(hand()->Scale(), 1.0f, 0.01f);
    EXPECT_NEAR(hand()->Alpha(), 1.0f, 0.02f);
    ExpectAt(*hand(), p1, "the press is at the first cell");
    JustAfter(0.4f);
    EXPECT_EQ(hand()->PressCount(), 1);

    JustAfter(0.7f);
    EXPECT_GT(hand()->WorldPosition().x, p1.x + 0.1f) << "on its way";
    EXPECT_LT(hand()->WorldPosition().x, p2.x - 0.1f);

    JustAfter(1.0f);
    ExpectAt(*hand(), p2, "the drag has arrived");
    JustBefore(1.1f);
    ExpectAt(*hand(), p2, "it lingers");
    EXPECT_NEAR(hand()->Scale(), 1.0f, 1e-4f);
    EXPECT_NEAR(hand()->Alpha(), 1.0f, 1e-4f);
    JustBefore(1.25f);
    EXPECT_NEAR(hand()->Scale(), 1.2f, 0.01f) << "grown...";
    EXPECT_NEAR(hand()->Alpha(), 0.0f, 0.02f) << "...and faded out at the second cell";
    ExpectAt(*hand(), p2, "the loop ends at the second cell");

    JustAfter(1.25f);
    ExpectAt(*hand(), p1, "and starts again from the first");
    EXPECT_NEAR(hand()->Scale(), 1.2f, 1e-4f);
    EXPECT_EQ(hand()->Alpha(), 0.0f);
    EXPECT_EQ(hand()->PressCount(), 1);
    JustAfter(1.65f);
    EXPECT_EQ(hand()->PressCount(), 2);
}

TEST_F(TutorialHandTest, ANewTapOrDragWhileAnimatingRestartsFromTheNewPosition) {
    struct Case {
        const char* what;
        void (*again)(TutorialHand&, platform::Vec2);
        float scale;
        float first_press;
    };
    const Case cases[] = {
        {"tap over a drag", [](TutorialHand& h, platform::Vec2 p) { h.Tap(p); }, 1.3f, 0.5f},
        {"drag over a drag", [](TutorialHand& h, platform::Vec2 p) { h.Drag(p, p + platform::Vec2{0, -1}); }, 1.2f,
         0.4f},
    };
    for (const Case& c : cases) {
        hand()->Drag(Cell(2, 4), Cell(1, 4));
        StartTweens();
        JustAfter(0.7f);  // half way through the slide
        const int presses = hand()->PressCount();
        const platform::Vec2 there = Cell(3, 6);
        c.again(*hand(), there);
        ExpectAt(*hand(), there, c.what);
        EXPECT_FLOAT_EQ(hand()->Scale(), c.scale) << c.what;
        EXPECT_EQ(hand()->Alpha(), 0.0f) << c.what;
        StartTweens();
        JustBefore(c.first_press);
        EXPECT_EQ(hand()->PressCount(), presses) << c.what << ": the old loop is gone";
        ExpectAt(*hand(), there, c.what);
        JustAfter(c.first_press);
        EXPECT_EQ(hand()->PressCount(), presses + 1) << c.what << ": the new loop's first press";
        hand()->Hide();
    }
}

TEST_F(TutorialHandTest, HideOnlyDeactivatesAndTheNextShowingBuildsAFreshLoop) {
    hand()->Tap(Cell(3, 6));
    StartTweens();
    JustAfter(0.5f);
    ASSERT_EQ(hand()->PressCount(), 1);
    hand()->Hide();
    EXPECT_FALSE(hand()->IsShowing());
    EXPECT_FALSE(hand()->IsAnimating());
    Seconds(3.0f);
    EXPECT_EQ(hand()->PressCount(), 1) << "a hidden hand does not press";

    hand()->Tap(Cell(3, 6));
    EXPECT_TRUE(hand()->IsShowing());
    EXPECT_FLOAT_EQ(hand()->Scale(), 1.3f);
    StartTweens();
    JustBefore(0.5f);
    EXPECT_EQ(hand()->PressCount(), 1);
    JustAfter(0.5f);
    EXPECT_EQ(hand()->PressCount(), 2) << "from the start of a fresh loop";
}

}  // namespace
}  // namespace nightwall::tutorialtest
