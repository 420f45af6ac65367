// A board item on its real template: naming, the fade over water (tilt and opacity), drawing
// order for every sprite and listener, and the put-down starting where the lift stood.
#include <gtest/gtest.h>

#include <cmath>

#include "board/item_animator.h"
#include "board/sprite_renderer_sorter.h"
#include "board/tile_ground_item.h"
#include "board/tile_type.h"
#include "board_presentation_fixture.h"
#include "platform/animator.h"

namespace nightwall::presentation_test {
namespace {

using Item = VESK::TileGroundItem;

// The alias Item above is needed because this fixture shares its name with the class under test,
// so inside it the plain name TileGroundItem means the fixture. MakeItem builds the real template
// "Item_<type>_<level>", for example "Item_3_2", and hands back its component.
struct TileGroundItem : testing::PresentationScene {
    Item* MakeItem(int type, int level) {
        auto* object = Make("Item_" + std::to_string(type) + "_" + std::to_string(level));
        return object->GetComponent<Item>();
    }
    // Reads through the sorter's own sprite list, so the index follows that list's order. There is
    // no bounds check: the item must have a sorter and at least i + 1 sprites.
    static float Alpha(Item* item, std::size_t i) { return item->sorter()->Sprites()[i]->alpha(); }
};

TEST_F(TileGroundItem, FadeRateToAlpha) {
    struct Case {
        float rate;
        float alpha;
    };
    for (Case c : {Case{0.0f, 0.6f}, Case{0.25f, 0.7f}, Case{0.5f, 0.8f}, Case{0.75f, 0.85f}, Case{0.9999f, 0.9f},
                   Case{1.0f, 1.0f}, Case{1.5f, 1.0f}})
        EXPECT_NEAR(Item::fadeRateToAlpha(c.rate), c.alpha, 1e-4f) << "rate " << c.rate;
}

TEST_F(TileGroundItem, InitNamesTypeAndLevelAndSetsIdleAtItsEnd) {
    struct Case {
        int type, level;
        const char* name;
    };
    for (Case c : {Case{4, 0, "4_0"}, Case{0, 3, "0_3"}, Case{2, 4, "2_4"}}) {
        Item* item = MakeItem(c.type, c.level);
        // Leaves idle first, so the state check below can only pass if Init itself puts the
        // animator back.
        item->animator()->PlayUp(0.0f);
        item->Init();
        EXPECT_EQ(item->object().name(), c.name);
        platform::Animator* a = item->animator()->animator();
        EXPECT_TRUE(a->IsInState("idle"));
        // Normalized time 1 means idle is entered at its last frame, so a fresh item stands still
        // instead of playing the clip.
        EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
        // The merge id packs type and level as type * 100 + level: 4_0 gives 400, 0_3 gives 3 and
        // 2_4 gives 204. Levels must stay below 100 or ids of different types would collide.
        EXPECT_EQ(item->MergeId(), c.type * 100 + c.level);
    }
}

TEST_F(TileGroundItem, FadeTiltsAwayFromTheDragAndDimsEverySprite) {
    struct Case {
        platform::Vec2 dir;
        float rate;
        float degrees;
    };
    // The angle is 30 * (1 - rate) with the sign of dir.x, so rate 0.5 gives 15 degrees and rate 0
    // the full 30. Only the sign of x counts: 0.2 still tilts the full 30, while a purely vertical
    // drag does not tilt at all.
    for (Case c : {Case{{-1, 0}, 0.5f, -15.0f}, Case{{1, 0}, 0.5f, 15.0f}, Case{{0.2f, 1}, 0.0f, 30.0f},
                   Case{{0, 1}, 0.5f, 0.0f}, Case{{-1, 0}, 0.0f, -30.0f}}) {
        Item* item = MakeItem(0, 0);
        item->SetFade(c.dir, c.rate);
        EXPECT_FLOAT_EQ(item->FadeRate(), c.rate);
        EXPECT_NEAR(item->object().localRotation(), c.degrees, 1e-4f) << "dir.x " << c.dir.x << " rate " << c.rate;
        const float alpha = Item::fadeRateToAlpha(c.rate);
        EXPECT_FLOAT_EQ(Alpha(item, 0), alpha);
        EXPECT_FLOAT_EQ(Alpha(item, 1), alpha);
    }
}

TEST_F(TileGroundItem, ResetFadeBringsTheItemBackUprightAndOpaque) {
    Item* item = MakeItem(1, 0);
    // Taken before the fade, so the later comparison covers the red, green and blue parts as well
    // as the alpha.
    const platform::Color body = item->sorter()->Sprites()[1]->color();
    item->SetFade({1, 0}, 0.2f);
    item->ResetFade();
    EXPECT_FLOAT_EQ(item->FadeRate(), 1.0f);
    EXPECT_FLOAT_EQ(item->object().localRotation(), 0.0f);
    EXPECT_EQ(item->sorter()->Sprites()[1]->color(), body);
    EXPECT_FLOAT_EQ(Alpha(item, 0), 1.0f);
}

// ResetFade acts only on an item that is faded. Without that condition it would also wipe out a
// rotation that the fade did not set.
TEST_F(TileGroundItem, ResetFadeLeavesAnUnfadedItemAlone) {
    Item* item = MakeItem(1, 0);
    item->object().SetLocalRotation(7.0f);  // turned by something else (an authored pose)
    item->ResetFade();
    EXPECT_FLOAT_EQ(item->object().localRotation(), 7.0f);
}

TEST_F(TileGroundItem, SortingOrderReachesEverySpriteAndListener) {
    Item* item = MakeItem(3, 2);
    std::vector<int> heard;
    // The listener writes into a local by reference, so the vector has to outlive any order change
    // on this item.
    item->OnSortingOrderChange.push_back([&heard](int order) { heard.push_back(order); });
    item->SetSortingOrder(1200);
    // SetOrder and SetSortingOrder must both store the order, pass it to the sprites and notify,
    // which is why two entries are expected.
    item->SetOrder(453);
    EXPECT_EQ(item->SortingOrder(), 453);
    EXPECT_EQ(heard, (std::vector<int>{1200, 453}));
    for (platform::SpriteRenderer* sprite : item->sorter()->Sprites()) EXPECT_EQ(sprite->sortingOrder(), 453);
}

TEST_F(TileGroundItem, LiftAndDropSetTheOrderAfterTheirPose) {
    Item* item = MakeItem(2, 1);
    item->SetUp(1200);
    EXPECT_TRUE(item->animator()->animator()->IsInState("up"));
    EXPECT_EQ(item->SortingOrder(), 1200);
    item->SetDrop(333);
    EXPECT_TRUE(item->animator()->animator()->IsInState("drop"));
    EXPECT_EQ(item->SortingOrder(), 333);
}

TEST_F(TileGroundItem, PutDownStartsWhereTheLiftStood) {
    struct Case {
        float lifted_seconds;
        float down_from;
    };
    // The lift lasts 0.1 s; the first frame after a play shows its start.
    for (Case c : {Case{0.0f, 1.0f}, Case{0.05f, 0.5f}, Case{0.5f, 0.0f}}) {
        Item* item = MakeItem(0, 1);
        item->SetUp(1200);
        // Uses up the frame that only shows the start of the lift, so the seconds stepped next
        // count from progress 0.
        StepFrames(1);
        StepSeconds(c.lifted_seconds);
        item->SetDown(290);
        platform::Animator* a = item->animator()->animator();
        EXPECT_TRUE(a->IsInState("down"));
        EXPECT_NEAR(a->normalizedTime(), c.down_from, 0.02f) << "lifted " << c.lifted_seconds << " s";
        EXPECT_EQ(item->SortingOrder(), 290);
    }
}

TEST_F(TileGroundItem, PositionIsTheObjectsWorldPosition) {
    Item* item = MakeItem(4, 1);
    auto* parent = scene.CreateObject("board");
    // A parent away from the origin makes world and local positions differ. Setting world (-2.5,
    // 3.5) under (1, -2) must give local (-3.5, 5.5).
    parent->SetPosition({1.0f, -2.0f});
    item->object().SetParent(parent);
    item->SetPosition({-2.5f, 3.5f});
    EXPECT_EQ(item->Position(), (platform::Vec2{-2.5f, 3.5f}));
    EXPECT_EQ(item->object().localPosition(), (platform::Vec2{-3.5f, 5.5f}));
}

TEST_F(TileGroundItem, AnItemWithoutAnimatorOrSorterStillKeepsItsState) {
    // Added straight to an empty object, with no template behind it, so type and level come from
    // Configure. Name, order and tilt belong to the item and its object and must work without the
    // two helpers.
    auto* bare = scene.CreateObject("bare")->AddComponent<Item>();
    bare->Configure({2, 1});
    bare->Init();
    bare->SetUp(1200);
    bare->SetDown(300);
    bare->SetFade({-1, 0}, 0.5f);
    EXPECT_EQ(bare->object().name(), "2_1");
    EXPECT_EQ(bare->SortingOrder(), 300);
    EXPECT_FLOAT_EQ(bare->object().localRotation(), -15.0f);
}

}  // namespace
}  // namespace nightwall::presentation_test
