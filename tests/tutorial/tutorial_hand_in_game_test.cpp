// The hand in the real first run: it comes up 0.6 s after a step with a scripted move starts,
// never while the finger is down on the scripted cell, and 2.6 s after the finger lets go; it
// drags from the step's first cell to its second, 0.2 world units below their centres.
#include <gtest/gtest.h>

#include "board/tile_position_calculator.h"
#include "support/game_harness.h"
#include "tutorial/tutorial.h"
#include "tutorial/tutorial_hand.h"
#include "tutorial/tutorial_next_button.h"
#include "tutorial/tutorial_panel.h"

namespace nightwall::testing {
namespace {

constexpr float kGameFrame = HeadlessGame::kFrameSeconds;

class TutorialHandInGame : public ::testing::Test {
protected:
    TutorialHandInGame() {
        h.StartRun(false);
        tutorial = Tutorial::Instance();
    }

    TutorialHand* hand() const { return tutorial->Panel()->tutorial_hand(); }

    /// Frames until the hand shows (at most `limit` seconds); the seconds it took.
    float SecondsUntilHandShows(float limit) {
        int frames = 0;
        while (!hand()->IsShowing() && frames * kGameFrame < limit) {
            h.game().Frame();
            ++frames;
        }
        return frames * kGameFrame;
    }

    /// Past step 0: waits for the "next" button to come in and presses it.
    void ToStepOne() {
        ASSERT_NE(tutorial, nullptr);
        ASSERT_EQ(tutorial->TutorialStep(), 0);
        EXPECT_FALSE(tutorial->Panel()->CanPressNext());
        h.game().Frames(62);  // the button's first second, and a frame to spare
        ASSERT_TRUE(tutorial->Panel()->next_button()->Press());
        ASSERT_EQ(tutorial->TutorialStep(), 1);
    }

    GameHarness h;
    Tutorial* tutorial = nullptr;
};

TEST_F(TutorialHandInGame, ComesUpSixTenthsAfterTheStepStartsAndDragsTheScriptedSwipe) {
    ToStepOne();
    EXPECT_FALSE(hand()->IsShowing());
    const float took = SecondsUntilHandShows(5.0f);
    EXPECT_NEAR(took, 0.6f, 1.5f * kGameFrame);
    const float t = h.manager().TileSize();
    const platform::Vec2 from = TilePositionCalculator::ConverRangeToPosition(3, 2, t) - platform::Vec2{0.0f, 0.2f};
    EXPECT_NEAR(hand()->WorldPosition().x, from.x, 1e-3f);
    EXPECT_NEAR(hand()->WorldPosition().y, from.y, 1e-3f);
    EXPECT_TRUE(hand()->IsAnimating());
}

TEST_F(TutorialHandInGame, NeverShowsWhileTheFingerIsDownAndComesBackTwoSixAfterRelease) {
    ToStepOne();
    ASSERT_GT(SecondsUntilHandShows(5.0f), 0.0f);
    h.game().PointerDown({3.0f, 2.0f});
    h.game().Frame();
    EXPECT_FALSE(hand()->IsShowing()) << "a finger on the scripted cell hides the hand";
    for (int i = 0; i < 240; ++i) {
        h.game().Frame();
        ASSERT_FALSE(hand()->IsShowing()) << "held " << i << " frames";
    }
    h.game().PointerUp();
    h.game().Frame();
    EXPECT_EQ(tutorial->TutorialStep(), 1) << "a release without a swipe keeps the step";
    // Counted from the release frame; the script's timer adds frame times until it is past its
    // mark, so the hand may come a frame or two after the exact moment.
    const float took = SecondsUntilHandShows(10.0f) + kGameFrame;
    EXPECT_NEAR(took, 2.6f, 2.5f * kGameFrame);
}

}  // namespace
}  // namespace nightwall::testing
