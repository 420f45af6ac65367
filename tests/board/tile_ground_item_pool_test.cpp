// The board item pools over the real item templates: an item comes back as it went in but for
// its fade, lookups by type and level (and by item type for castle shooters), and what happens
// to pairs the pool has no template for.
#include <gtest/gtest.h>

#include <vector>

#include "board/sprite_renderer_sorter.h"
#include "board/tile_ground_item.h"
#include "board/tile_ground_item_pool.h"
#include "board/tile_other_item.h"
#include "board/tile_other_item_pool.h"
#include "board_presentation_fixture.h"
#include "data/log_capture.h"
#include "platform/log.h"

namespace nightwall::presentation_test {
namespace {

using Item = VESK::TileGroundItem;

// The base scene is constructed before the pool member, so the templates can already be looked up
// in the pool's initialiser. The pool gets all 25 pairs of types 0 to 4 and levels 0 to 4.
struct TileGroundItemPool : testing::PresentationScene {
    std::vector<const platform::ObjectTemplate*> AllItems() const {
        std::vector<const platform::ObjectTemplate*> out;
        for (int t = 0; t < 5; ++t)
            for (int l = 0; l < 5; ++l) out.push_back(&Template("Item_" + std::to_string(t) + "_" + std::to_string(l)));
        return out;
    }
    ::nightwall::TileGroundItemPool pool{"ground_item_pool", AllItems()};
};

TEST_F(TileGroundItemPool, ReturnedItemComesBackTheSameObjectActiveWithItsFadeReset) {
    Item* item = pool.Request(2, 3);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->object().activeInHierarchy());
    EXPECT_EQ(item->Type(), 2);
    EXPECT_EQ(item->Level(), 3);
    // The fade is changed so that the second request can prove it was reset.
    item->SetFade({-1, 0}, 0.3f);
    pool.Return(item);
    EXPECT_FALSE(item->object().activeSelf());
    // A returned item is switched off and parked under the pool's root, ready to be handed out
    // again.
    EXPECT_EQ(item->object().parent(), pool.PoolRoot());

    Item* again = pool.Request(2, 3);
    EXPECT_EQ(again, item);
    EXPECT_TRUE(again->object().activeInHierarchy());
    EXPECT_FLOAT_EQ(again->FadeRate(), 1.0f);
}

TEST_F(TileGroundItemPool, FadedItemReturnedComesBackOpaqueAndUpright) {
    Item* item = pool.Request(0, 0);
    // The colour is read before fading, as the value that must come back.
    const platform::Color body = item->sorter()->Sprites()[1]->color();
    item->SetFade({1, 0}, 0.0f);
    // The fade also tilts the item, so undoing it has to restore the rotation as well as the
    // colour.
    ASSERT_FLOAT_EQ(item->object().localRotation(), 30.0f);
    pool.Return(item);
    Item* again = pool.Request(0, 0);
    ASSERT_EQ(again, item);
    EXPECT_FLOAT_EQ(again->object().localRotation(), 0.0f);
    EXPECT_EQ(again->sorter()->Sprites()[1]->color(), body);
}

TEST_F(TileGroundItemPool, RequestedItemsKeepTheirNameAndPose) {
    Item* item = pool.Request(4, 0);
    item->Init();
    item->SetUp(1200);
    pool.Return(item);
    Item* again = pool.Request(4, 0);
    EXPECT_EQ(again->object().name(), "4_0");
    // Only the fade is reset. The old sorting order is still there, so code that requests an item
    // must set the order it needs.
    EXPECT_EQ(again->SortingOrder(), 1200);
}

TEST_F(TileGroundItemPool, EachTypeAndLevelGetsItsOwnTemplate) {
    for (int t = 0; t < 5; ++t)
        for (int l = 0; l < 5; ++l) {
            Item* item = pool.Request(t, l);
            ASSERT_NE(item, nullptr) << t << "_" << l;
            // The id is type * 100 + level, so type 3 level 2 gives 302 and no two of the 25 pairs
            // share one.
            EXPECT_EQ(item->MergeId(), t * 100 + l);
        }
}

// Covers a type past the last, a level past the last and a negative type. Each yields null and an
// error naming the pool and the pair.
TEST_F(TileGroundItemPool, UnknownTypeOrLevelYieldsNoneAndNamesThePair) {
    struct Case {
        int type, level;
        const char* message;
    };
    for (Case c : {Case{5, 0, "Pool ground_item_pool has no item template for type 5 level 0"},
                   Case{0, 5, "Pool ground_item_pool has no item template for type 0 level 5"},
                   Case{-1, 2, "Pool ground_item_pool has no item template for type -1 level 2"}}) {
        testing::LogCapture log;
        EXPECT_EQ(pool.Request(c.type, c.level), nullptr);
        EXPECT_TRUE(log.Has(platform::LogLevel::Error, c.message)) << c.message;
    }
}

TEST_F(TileGroundItemPool, ItemWithoutATemplateIsDestroyedOnReturn) {
    ::nightwall::TileGroundItemPool towers_only{"towers", {&Template("Item_0_0"), &Template("Item_0_1")}};
    Item* stray = pool.Request(3, 2);  // made by another pool
    // Created after the stray was requested, so the single error counted below comes from the
    // return alone.
    testing::LogCapture log;
    towers_only.Return(stray);
    // Destruction is deferred: the object is only marked here and can still be asked until the
    // next frame step.
    EXPECT_TRUE(stray->object().IsPendingDestroy());
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    StepFrames(1);
    // The pool did not adopt the stray item, so asking for that pair still finds nothing.
    EXPECT_EQ(towers_only.Request(3, 2), nullptr);
}

// The copy differs only in its name, yet it replaces the first, so the pool matches on the type
// and level the template holds and not on its name.
TEST_F(TileGroundItemPool, LaterTemplateOfTheSamePairReplacesTheEarlier) {
    platform::ObjectTemplate second = Template("Item_1_2");
    second.name = "Item_1_2_winter";
    ::nightwall::TileGroundItemPool twice{"twice", {&Template("Item_1_2"), &second}};
    Item* item = twice.Request(1, 2);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->object().name(), "Item_1_2_winter");
}

TEST_F(TileGroundItemPool, RecycleDropsIdleItemsAndBuildsAfresh) {
    Item* item = pool.Request(1, 1);
    pool.Return(item);
    pool.Recycle();
    // Lets the destruction of the dropped items finish before a new one is requested.
    StepFrames(1);
    Item* fresh = pool.Request(1, 1);
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->object().activeInHierarchy());
    EXPECT_EQ(fresh->object().parent(), pool.PoolRoot());
}

// Entries here are found by an item type string, with no level involved.
struct TileOtherItemPool : testing::PresentationScene {
    ::nightwall::TileOtherItemPool pool{"other_item_pool", {&Template("CastleTower")}};
};

TEST_F(TileOtherItemPool, FindsTheCastleTowerByItsItemType) {
    TileOtherItem* tower = pool.Request("CastleTower");
    ASSERT_NE(tower, nullptr);
    EXPECT_EQ(tower->ItemType(), "CastleTower");
    EXPECT_TRUE(tower->object().activeInHierarchy());
    pool.Return(tower);
    EXPECT_FALSE(tower->object().activeSelf());
    // The tower just returned is handed out again, not a second copy.
    EXPECT_EQ(pool.Request("CastleTower"), tower);
    EXPECT_EQ(pool.Request("Ground"), nullptr);
}

TEST_F(TileOtherItemPool, ReturnOfAnUnknownItemTypeDestroysIt) {
    auto* odd = scene.CreateObject("odd")->AddComponent<TileOtherItem>();
    // The pool's only template is the castle tower, so it has no place to keep this type and the
    // return destroys the object.
    odd->Configure({"Bridge", 0});
    pool.Return(odd);
    EXPECT_TRUE(odd->object().IsPendingDestroy());
}

}  // namespace
}  // namespace nightwall::presentation_test
