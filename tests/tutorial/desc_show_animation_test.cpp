// The explanation's typewriter and the "next" button that follows it: the 0.2 s wait, every text
// written within 0.5 s with the unwritten characters laid out transparent, a new Init or a Reset
// clearing at once, and the button that cannot be pressed during its first second. All of it
// with the game paused (time scale 0), as during a lesson.
#include <gtest/gtest.h>

#include <string>

#include "guide_scene.h"
#include "platform/fade_group.h"
#include "platform/ui_text.h"
#include "services/locale.h"
#include "tutorial/desc_show_animation.h"

namespace nightwall::tutorialtest {
namespace {

// Binds one typewriter to the panel's explanation text. The base constructor has built the panel
// by the time the typewriter is made, and a derived member is destroyed before the base's members,
// so the typewriter goes while the scene and its text still exist.
class DescShowAnimationTest : public GuideScene {
protected:
    // The locale is state shared by the whole process, so it is reset both before and after each
    // test; a language left by one test would change the texts of the next.
    DescShowAnimationTest() : typewriter(panel->desc_text()) { VESK::Locale::ResetForTests(); }
    ~DescShowAnimationTest() override { VESK::Locale::ResetForTests(); }

    const std::string& shown() const { return panel->desc_text()->text(); }

    /// The writing on screen while typing: the first `VisibleCount()` characters, then the rest
    /// of the text, whole, inside the transparent colour; all of it in the text's format. Nothing
    /// during the wait.
    void ExpectMarkedWriting() const {
        // A count of zero stands for the wait, when the screen must be empty rather than hold the
        // whole text in the transparent colour.
        if (typewriter.VisibleCount() == 0) {
            EXPECT_EQ(shown(), "") << "waiting, at " << Elapsed() << " s";
            return;
        }
        std::string visible;
        std::string rest;
        // DescList holds one entry per character, so the split falls between characters even where
        // one takes several bytes. With two visible, the first text reads "Sw", then "ipe to merge
        // them!" inside the colour tag.
        for (int i = 0; i < static_cast<int>(typewriter.DescList.size()); ++i)
            (i < typewriter.VisibleCount() ? visible : rest) += typewriter.DescList[i];
        std::string expected = typewriter.GetFormat();
        // The format must contain {0}: without it find returns npos and replace throws.
        expected.replace(expected.find("{0}"), 3, visible + "<color=#ffffff00>" + rest + "</color>");
        EXPECT_EQ(shown(), expected) << "at " << Elapsed() << " s";
    }

    /// Frames until the writing ends, checking every frame's writing; the seconds it took.
    float TypeToTheEnd() {
        int last_visible = typewriter.VisibleCount();
        // Elapsed counts from the last Mark, so call Mark right after Show. The 5 s limit ends the
        // loop if the writing never does; the caller's checks on text and time then fail.
        while (typewriter.IsPlaying() && Elapsed() < 5.0f) {
            Frames(1);
            // On the frame that ends the writing the text is already plain, without the colour
            // tag, so the marked form must not be checked there.
            if (!typewriter.IsPlaying()) break;
            EXPECT_GE(typewriter.VisibleCount(), last_visible);
            last_visible = typewriter.VisibleCount();
            ExpectMarkedWriting();
        }
        return Elapsed();
    }

    DescShowAnimation typewriter;
};

TEST_F(DescShowAnimationTest, WritesTheLocalizedTextAfterAWaitAndWithinHalfASecond) {
    ASSERT_EQ(scene.time().timeScale(), 0.0f) << "a lesson pauses the game";
    typewriter.Init("Swipe to merge them!");
    EXPECT_EQ(typewriter.Desc, "Swipe to merge them!");
    ASSERT_TRUE(typewriter.HasDesc());
    typewriter.Show();
    Mark();

    // 0.2 s is 12.8 frames: this stops at frame 12 (0.1875 s) and the JustAfter below at frame 13
    // (0.203 s), one frame on either side of the end of the wait.
    JustBefore(0.2f);
    EXPECT_EQ(shown(), "") << "nothing during the 0.2 s wait";
    EXPECT_TRUE(typewriter.IsPlaying());
    JustAfter(0.2f);
    EXPECT_EQ(typewriter.VisibleCount(), 1) << "the first character on the first frame";
    ExpectMarkedWriting();

    const float took = TypeToTheEnd();
    EXPECT_EQ(shown(), "Swipe to merge them!");
    EXPECT_EQ(typewriter.VisibleCount(), 20);
    // 20 characters at 0.0125 s each: 0.25 s of writing.
    EXPECT_GE(took, 0.2f + 0.25f - kFrame);
    // The end is seen at whole frames and the plain text can follow the last character by a frame,
    // hence two frames of slack above 0.45 s and one below.
    EXPECT_LE(took, 0.2f + 0.25f + 2 * kFrame);
}

TEST_F(DescShowAnimationTest, AnyTextIsWrittenWithinHalfASecondAfterTheWait) {
    const std::string long_text(120, 'w');  // no entry: the key is its own text
    typewriter.Init(long_text);
    // At the 0.0125 s pace of the 20-character text, 120 characters would take 1.5 s. The pace is
    // shortened to about 0.0042 s, less than a frame, so one frame has to write several
    // characters.
    EXPECT_FLOAT_EQ(typewriter.EachSeconds(), 0.5f / 120.0f);
    typewriter.Show();
    Mark();
    JustBefore(0.2f + 0.45f);
    EXPECT_TRUE(typewriter.IsPlaying());
    ExpectMarkedWriting();
    const float took = TypeToTheEnd();
    EXPECT_EQ(shown(), long_text);
    EXPECT_LE(took, 0.2f + 0.5f + 2 * kFrame);
}

TEST_F(DescShowAnimationTest, ATextOfOneCharacterIsWholeOnTheFirstFrameAfterTheWait) {
    typewriter.Init("A");
    typewriter.Show();
    Mark();
    JustBefore(0.2f);
    EXPECT_EQ(shown(), "");
    JustAfter(0.2f);
    EXPECT_EQ(typewriter.VisibleCount(), 1);
    // The last character still comes with an empty colour tag; the plain text and the end of
    // playing follow one frame later.
    EXPECT_EQ(shown(), "A<color=#ffffff00></color>") << "every character visible, nothing hidden";
    Frames(1);
    EXPECT_EQ(shown(), "A");
    EXPECT_FALSE(typewriter.IsPlaying());
}

TEST_F(DescShowAnimationTest, ANewInitOrAResetWhileWritingStopsItAndClearsAtOnce) {
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas capture nothing; the typewriter
        // is handed in as the argument.
        void (*interrupt)(DescShowAnimation&);
    };
    const Case cases[] = {
        {"Reset", [](DescShowAnimation& t) { t.Reset(); }},
        {"Init", [](DescShowAnimation& t) { t.Init("Cannon shoots left and right!"); }},
    };
    for (const Case& c : cases) {
        typewriter.Init("Defend your Castle by merging resources!");
        typewriter.Show();
        Mark();
        // Frame 20, 0.3125 s, is past the wait but well before the end: 40 characters at 0.0125 s
        // run until about 0.7 s.
        JustAfter(0.3f);
        ASSERT_TRUE(typewriter.IsPlaying()) << c.what;
        ASSERT_NE(shown(), "") << c.what;
        c.interrupt(typewriter);
        EXPECT_EQ(shown(), "") << c.what;
        EXPECT_FALSE(typewriter.IsPlaying()) << c.what;
        // One more second passes the moment the old writing would have ended. In the Init case it
        // also shows that new text stays off the screen until Show is called.
        Seconds(1.0f);
        EXPECT_EQ(shown(), "") << c.what << ": the stopped writing never comes back";
    }
}

TEST_F(DescShowAnimationTest, EveryWritingGoesIntoTheTextsFormat) {
    typewriter.SetFormat("<b>{0}</b>");
    typewriter.Init("Ice wall slows down the dragons!");
    typewriter.Show();
    Mark();
    JustAfter(0.3f);
    // rfind from position 0 is a starts-with test. Together with the ending checked below, it
    // shows the half-written text and its colour tag sitting inside the format.
    EXPECT_EQ(shown().rfind("<b>", 0), 0u) << shown();
    EXPECT_EQ(shown().substr(shown().size() - 4), "</b>");
    TypeToTheEnd();
    EXPECT_EQ(shown(), "<b>Ice wall slows down the dragons!</b>");
}

TEST_F(DescShowAnimationTest, CharactersAreWholeCodePointsSoTheMarkNeverSplitsOne) {
    typewriter.Init("Olá, dragões!");
    // The text has 13 characters but 15 bytes in UTF-8, since á and õ take two each; a split by
    // bytes would give 15 entries.
    EXPECT_EQ(typewriter.DescList.size(), 13u);
    typewriter.Show();
    Mark();
    TypeToTheEnd();  // checks every frame's writing against whole characters
    EXPECT_EQ(shown(), "Olá, dragões!");
}

TEST_F(DescShowAnimationTest, HasDescOnlyForAtLeastOneCharacter) {
    typewriter.Init("");
    EXPECT_FALSE(typewriter.HasDesc());
    typewriter.Init("!");
    EXPECT_TRUE(typewriter.HasDesc());
}

TEST_F(DescShowAnimationTest, TheNextButtonCannotBePressedDuringItsFirstSecond) {
    int came_in = 0;
    int pressed = 0;
    TutorialNextButton* next = panel->next_button();
    next->SetOnClick([&pressed] { ++pressed; });
    panel->ShowNextTrans([&came_in] { ++came_in; });
    EXPECT_TRUE(panel->next_trans()->activeSelf());
    EXPECT_EQ(panel->next_trans()->localScale(), (platform::Vec2{0.0f, 0.0f}));
    EXPECT_FALSE(panel->canvas_group()->interactable());
    // Tweens begin on the next frame's step, so time is counted from that frame; counting from
    // ShowNextTrans would put every moment below one frame off.
    StartTweens();

    // JustBefore(kFrame) steps no frame at all, so the first check falls on the very frame the
    // tweens start. The last one stops at frame 63, just short of the full second.
    for (float at : {kFrame, 0.5f, 0.8f, 0.9f, 1.0f}) {
        JustBefore(at);
        EXPECT_FALSE(panel->CanPressNext()) << "at " << Elapsed();
        EXPECT_FALSE(next->Press()) << "at " << Elapsed();
        if (at <= 0.8f) {
            EXPECT_EQ(panel->next_trans()->localScale().x, 0.0f) << "it waits 0.8 s, at " << Elapsed();
        }
    }
    EXPECT_EQ(came_in, 0);
    EXPECT_EQ(pressed, 0);

    JustAfter(1.0f);
    EXPECT_EQ(panel->next_trans()->localScale(), (platform::Vec2{1.0f, 1.0f}));
    EXPECT_EQ(came_in, 1);
    EXPECT_TRUE(panel->canvas_group()->interactable());
    EXPECT_TRUE(panel->CanPressNext());
    EXPECT_TRUE(next->Press());
    EXPECT_EQ(pressed, 1);
}

TEST_F(DescShowAnimationTest, TheNextButtonGrowsPastItsSizeOnTheWayIn) {
    panel->ShowNextTrans(nullptr);
    StartTweens();
    float largest = 0.0f;
    // The scale settles at exactly 1, so the end state cannot reveal the overshoot; the largest
    // value has to be sampled frame by frame.
    while (Elapsed() < 1.0f) {
        Frames(1);
        largest = std::max(largest, panel->next_trans()->localScale().x);
    }
    EXPECT_GT(largest, 1.0f) << "an out-back growth overshoots";
}

TEST_F(DescShowAnimationTest, HidingTheNextButtonWhileItComesInLeavesThePanelLocked) {
    int came_in = 0;
    panel->ShowNextTrans([&came_in] { ++came_in; });
    StartTweens();
    // At half a second the button is still in its 0.8 s wait at scale 0. The two seconds after
    // Hide run past the moment it would have come in, so a callback left alive would be counted.
    JustAfter(0.5f);
    panel->next_button()->Hide();
    Seconds(2.0f);
    EXPECT_EQ(came_in, 0);
    EXPECT_FALSE(panel->next_trans()->activeSelf());
    EXPECT_FALSE(panel->CanPressNext());
}

}  // namespace
}  // namespace nightwall::tutorialtest
