// The sprite sorter: one order for all of an item's sprites, and fading that keeps each sprite's
// own tint.
#include <gtest/gtest.h>

#include "board/sprite_renderer_sorter.h"
#include "board_presentation_fixture.h"
#include "data/log_capture.h"
#include "platform/log.h"
#include "platform/sprite_renderer.h"

namespace nightwall::presentation_test {
namespace {

// Members are initialised in the order they are declared, so the root must stay first: the sprites
// and the sorter are all attached to it.
struct SpriteRendererSorter : testing::PresentationScene {
    platform::SceneObject* root = scene.CreateObject("item");
    platform::SpriteRenderer* red = AddSprite(root, {1, 0, 0, 1});
    // Starts half transparent, so a fade that multiplied alpha could be told from one that
    // replaces it.
    platform::SpriteRenderer* green = AddSprite(scene.CreateObject("glow", root), {0, 1, 0, 0.5f});
    // Left out of the sorter's paths on purpose, as the control that must not change.
    platform::SpriteRenderer* untouched = AddSprite(scene.CreateObject("mark", root), {1, 1, 1, 1});
    ::nightwall::SpriteRendererSorter* sorter = MakeSorter({".", "glow"});

    static platform::SpriteRenderer* AddSprite(platform::SceneObject* o, platform::Color c) {
        auto* s = o->AddComponent<platform::SpriteRenderer>();
        s->SetColor(c);
        return s;
    }
    ::nightwall::SpriteRendererSorter* MakeSorter(std::vector<std::string> paths) {
        // Adds a further sorter to the same root on each call, so a test can set up a second list
        // of paths beside the default one.
        auto* s = root->AddComponent<::nightwall::SpriteRendererSorter>();
        s->Configure({std::move(paths)});
        return s;
    }
};

TEST_F(SpriteRendererSorter, OrderGoesToEveryListedSprite) {
    sorter->OnSortingOrderChange(1200);
    EXPECT_EQ(sorter->SortingOrder(), 1200);
    EXPECT_EQ(red->sortingOrder(), 1200);
    EXPECT_EQ(green->sortingOrder(), 1200);
    EXPECT_EQ(untouched->sortingOrder(), 0);
}

TEST_F(SpriteRendererSorter, AlphaKeepsTheTintEachSpriteHadWhenFirstFaded) {
    sorter->SetAlpha(0.3f);
    EXPECT_EQ(red->color(), (platform::Color{1, 0, 0, 0.3f}));
    // The alpha is set, not scaled: 0.5 becomes 0.3 and not 0.15, while the red, green and blue
    // parts stay.
    EXPECT_EQ(green->color(), (platform::Color{0, 1, 0, 0.3f}));
    sorter->SetAlpha(1.0f);
    EXPECT_EQ(red->color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(green->color(), (platform::Color{0, 1, 0, 1}));
    EXPECT_EQ(untouched->color(), (platform::Color{1, 1, 1, 1}));
}

TEST_F(SpriteRendererSorter, AMissingSpriteIsReportedAndSkipped) {
    // Capturing starts before the sorter is made, so the report is caught whenever the path is
    // looked up.
    testing::LogCapture log;
    auto* other = MakeSorter({"glow", "nowhere"});
    other->OnSortingOrderChange(7);
    // The bad path leaves no null entry in the list, and the valid one still receives its order.
    EXPECT_EQ(other->Sprites().size(), 1u);
    EXPECT_EQ(green->sortingOrder(), 7);
    EXPECT_TRUE(log.Has(platform::LogLevel::Error, "item sorter has no sprite at 'nowhere'"));
}

}  // namespace
}  // namespace nightwall::presentation_test
