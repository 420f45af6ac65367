// The highlight mask: which cells its cubes let through, how ShowCube adds and Recycle gives the
// cubes back to the pool, and the unscaled fade-out that a new ShowCube cuts short.
#include <gtest/gtest.h>

#include <vector>

#include "guide_scene.h"
#include "platform/fade_group.h"
#include "platform/ui_image.h"
#include "ui/mask_group.h"

namespace nightwall::tutorialtest {
namespace {

using MaskGroupTest = GuideScene;

// Drives the tutorial panel's mask directly and checks what it shows, what it lets through and how
// it fades. The tests run on the GuideScene fixture, which supplies the panel, the cube template
// and a clock stepped by hand with game time stopped. Each test lights cells through ShowCube and
// reads the result back by world position, by count or from the cube images. ShowCube adds to what
// is already lit, so a test that wants a fresh highlight calls Recycle first.
constexpr platform::Vec2 kCube{150.0f, 150.0f};

// Positions are world units but sizes are not: a 150 by 150 cube covers about one cell, whose side
// is 1 in the world.
std::vector<Rect> CellRects(std::initializer_list<std::pair<int, int>> cells) {
    std::vector<Rect> out;
    for (auto [x, y] : cells) out.push_back({Cell(x, y), kCube});
    return out;
}

TEST_F(MaskGroupTest, LetsThroughExactlyTheCellsItWasGiven) {
    mask()->ShowCube(CellRects({{3, 2}, {4, 2}, {5, 2}, {6, 2}}));
    ASSERT_TRUE(mask()->IsShowing());
    ASSERT_EQ(mask()->ShownCount(), 4);
    struct Case {
        int x, y;
        bool through;
    };
    // The lit row runs from x 3 to 6 at y 2. The blocked cells include its left neighbour (2,2)
    // and cells one row to either side, so a cube that spilled over by a whole cell would be
    // caught.
    const Case cases[] = {{3, 2, true}, {4, 2, true}, {5, 2, true}, {6, 2, true},
                          {2, 2, false}, {1, 2, false}, {3, 1, false}, {4, 3, false}, {6, 6, false}};
    for (const Case& c : cases)
        EXPECT_EQ(mask()->LetsThrough(Cell(c.x, c.y)), c.through) << "cell (" << c.x << "," << c.y << ")";
}

TEST_F(MaskGroupTest, ShownRectsAreTheGivenRectanglesWithScaleOne) {
    // The third rectangle is two cubes wide, so a mask that gave every cube the same size would
    // fail.
    const std::vector<Rect> given = {{Cell(1, 3), kCube}, {Cell(2, 4), kCube}, {{0.0f, 7.0f}, {300.0f, 150.0f}}};
    mask()->ShowCube(given);
    const std::vector<Rect> shown = mask()->ShownRects();
    ASSERT_EQ(shown.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        // Positions get a tolerance because they are carried through the screen and back; sizes
        // must match exactly.
        EXPECT_NEAR(shown[i].position.x, given[i].position.x, kNear) << i;
        EXPECT_NEAR(shown[i].position.y, given[i].position.y, kNear) << i;
        EXPECT_EQ(shown[i].size, given[i].size) << i;
        // With scale one the size is held by the rectangle itself, not by a stretched cube.
        EXPECT_EQ(mask()->ShownImages()[i]->object().localScale(), (platform::Vec2{1.0f, 1.0f})) << i;
        EXPECT_EQ(mask()->ShownImages()[i]->object().parent(), &mask()->object()) << i;
    }
}

// A highlight standing alone glows softly round its edge; cubes that meet (a row of cells, a
// square) leave their rims off, or the glow would draw lines across the cells they light.
TEST_F(MaskGroupTest, OnlyAHighlightStandingAloneShowsItsSoftRim) {
    // One flag per shown cube, in the order of ShownImages(). A cube with no rim child counts as
    // off, just like one whose rim is inactive.
    auto rims = [this] {
        std::vector<bool> on;
        for (platform::UiImage* image : mask()->ShownImages()) {
            platform::SceneObject* rim = image->object().FindChild(MaskGroup::kRimName);
            on.push_back(rim && rim->activeSelf());
        }
        return on;
    };
    mask()->ShowCube(CellRects({{3, 2}}));
    EXPECT_EQ(rims(), std::vector<bool>({true}));
    // This adds to the cell already lit, so the earlier cube must also lose the rim it had when it
    // stood alone.
    mask()->ShowCube(CellRects({{4, 2}}));
    EXPECT_EQ(rims(), std::vector<bool>({false, false})) << "two neighbours";
    mask()->ShowCube(CellRects({{6, 6}}));
    EXPECT_EQ(rims(), std::vector<bool>({false, false, true})) << "a cell apart from the pair";
    mask()->Recycle();
    // Cell (4,2) was lit without a rim a moment ago; once recycled and alone, its cube must not
    // keep that state.
    mask()->ShowCube(CellRects({{4, 2}}));
    EXPECT_EQ(rims(), std::vector<bool>({true})) << "a cube taken again shows its rim again";
}

TEST_F(MaskGroupTest, ShowCubeAddsAndRecycleGivesEveryCubeBackForReuse) {
    mask()->ShowCube(CellRects({{1, 1}, {2, 1}}));
    mask()->ShowCube(CellRects({{6, 6}}));
    EXPECT_EQ(mask()->ShownCount(), 3);
    EXPECT_TRUE(mask()->LetsThrough(Cell(1, 1)));
    EXPECT_TRUE(mask()->LetsThrough(Cell(6, 6)));

    mask()->Recycle();
    EXPECT_EQ(mask()->ShownCount(), 0);
    EXPECT_FALSE(mask()->LetsThrough(Cell(1, 1)));
    EXPECT_TRUE(mask()->IsShowing()) << "Recycle empties the mask but leaves it up";

    // Counted after Recycle and before three cubes are asked for, the same number as were given
    // back, so a newly created cube would raise the count.
    const int objects = scene.ObjectCount();
    mask()->ShowCube(CellRects({{3, 3}, {4, 4}, {5, 5}}));
    EXPECT_EQ(scene.ObjectCount(), objects) << "the three cubes come back out of the pool";
    EXPECT_TRUE(mask()->LetsThrough(Cell(4, 4)));
    EXPECT_FALSE(mask()->LetsThrough(Cell(1, 1))) << "a recycled cube does not stay where it was";
}

TEST_F(MaskGroupTest, HideRecyclesAndDeactivates) {
    mask()->ShowCube(CellRects({{3, 6}}));
    mask()->Hide();
    EXPECT_FALSE(mask()->IsShowing());
    EXPECT_EQ(mask()->ShownCount(), 0);
    EXPECT_FALSE(mask()->LetsThrough(Cell(3, 6)));
}

// The fade runs although the time scale is 0. With 1/64 s frames, JustBefore(0.6) stops at frame
// 38 (0.594 s) and JustAfter(0.6) at frame 39 (0.609 s), so the hiding must fall between these
// two.
TEST_F(MaskGroupTest, DOHideFadesOutOverSixTenthsOfUnscaledTimeThenHides) {
    mask()->ShowCube(CellRects({{3, 6}}));
    mask()->DOHide();
    // Needed before any timed check: the tween's time 0 is the frame run here, and the later
    // moments are counted from it.
    StartTweens();
    JustAfter(0.3f);
    EXPECT_TRUE(mask()->IsShowing());
    EXPECT_GT(mask()->canvasGroup()->alpha(), 0.0f);
    EXPECT_LT(mask()->canvasGroup()->alpha(), 1.0f) << "fading while the game is paused";
    // The cube stays in use during the fade and is given back only at the end.
    EXPECT_EQ(mask()->ShownCount(), 1);
    JustBefore(0.6f);
    EXPECT_TRUE(mask()->IsShowing()) << "not before 0.6 s";
    JustAfter(0.6f);
    EXPECT_FALSE(mask()->IsShowing());
    EXPECT_EQ(mask()->ShownCount(), 0);
}

TEST_F(MaskGroupTest, ShowCubeAfterDOHideHasBegunStopsTheFadeAndShowsOpaque) {
    mask()->ShowCube(CellRects({{2, 5}, {3, 5}}));
    mask()->DOHide();
    StartTweens();
    // 0.4 s rounds to 26 frames, about 0.406 s, so the 0.6 s fade is still under way when it is
    // interrupted.
    Seconds(0.4f);
    ASSERT_LT(mask()->canvasGroup()->alpha(), 1.0f);

    // ShowCube alone would add to the two old cells, and (2,5) would still be let through at the
    // end.
    mask()->Recycle();
    mask()->ShowCube(CellRects({{3, 6}}));
    EXPECT_EQ(mask()->canvasGroup()->alpha(), 1.0f);
    // One more second goes well past the 0.6 s mark at which the first fade would have hidden the
    // mask, so a tween left running would show up here.
    Seconds(1.0f);
    EXPECT_TRUE(mask()->IsShowing()) << "the cut-short fade never hides the new mask";
    EXPECT_EQ(mask()->canvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(mask()->LetsThrough(Cell(3, 6)));
    EXPECT_FALSE(mask()->LetsThrough(Cell(2, 5)));
}

// ShowCube alone must reactivate the mask and leave it opaque; the test makes no separate call to
// show it.
TEST_F(MaskGroupTest, ShowCubeBringsBackAHiddenMask) {
    mask()->Hide();
    mask()->ShowCube(CellRects({{1, 4}}));
    EXPECT_TRUE(mask()->IsShowing());
    EXPECT_EQ(mask()->canvasGroup()->alpha(), 1.0f);
    EXPECT_TRUE(mask()->LetsThrough(Cell(1, 4)));
}

TEST_F(MaskGroupTest, WithoutACubeTemplateShowsNothing) {
    // Takes away the template that the fixture had set.
    mask()->SetCubeTemplate(nullptr);
    // The content's name cannot be looked up without a run driver: nothing to show, no crash.
    mask()->ShowCube(CellRects({{1, 1}}));
    EXPECT_EQ(mask()->ShownCount(), 0);
}

}  // namespace
}  // namespace nightwall::tutorialtest
