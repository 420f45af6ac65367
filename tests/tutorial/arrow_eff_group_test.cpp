// The direction arrows: one kind at a time, placed over a shooter's cell; an unknown kind or
// Hide leaves none showing.
#include <gtest/gtest.h>

#include "guide_scene.h"
#include "platform/scene_object.h"

namespace nightwall::tutorialtest {
namespace {

using ArrowEffGroupTest = GuideScene;

// No Hide runs between the cases, so each Show has to switch off the arrow of the case before it.
// The kind doubles as the index into effLst: the entry at that index is active and the other two
// are not.
TEST_F(ArrowEffGroupTest, ShowActivatesOnlyTheKindAskedForOverTheCell) {
    ArrowEffGroup* arrows = panel->arrow_group();
    ASSERT_EQ(arrows->effLst.size(), 3u);
    struct Case {
        int kind;
        int x, y;
    };
    const Case cases[] = {{ArrowEffGroup::kCannon, 4, 2}, {ArrowEffGroup::kCatapult, 1, 3}, {ArrowEffGroup::kTower, 5, 5}};
    for (const Case& c : cases) {
        arrows->Show(Cell(c.x, c.y), c.kind);
        EXPECT_EQ(arrows->ShownIndex(), c.kind);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(arrows->effLst[i]->activeSelf(), i == c.kind) << c.kind << " " << i;
        EXPECT_NEAR(arrows->WorldPosition().x, Cell(c.x, c.y).x, kNear) << c.kind;
        EXPECT_NEAR(arrows->WorldPosition().y, Cell(c.x, c.y).y, kNear) << c.kind;
    }
}

TEST_F(ArrowEffGroupTest, HideAndAnUnknownKindLeaveNoArrows) {
    ArrowEffGroup* arrows = panel->arrow_group();
    arrows->Show(Cell(4, 2), ArrowEffGroup::kCannon);
    arrows->Hide();
    EXPECT_EQ(arrows->ShownIndex(), -1);
    // The catapult arrow is put up first so that the -1 expected after kind 3 proves a change.
    // Straight after Hide the index would be -1 already, and an ignored call would pass.
    arrows->Show(Cell(4, 2), ArrowEffGroup::kCatapult);
    arrows->Show(Cell(4, 2), 3);
    EXPECT_EQ(arrows->ShownIndex(), -1);
    arrows->Show(Cell(4, 2), -1);
    EXPECT_EQ(arrows->ShownIndex(), -1);
}

}  // namespace
}  // namespace nightwall::tutorialtest
