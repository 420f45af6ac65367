// Fade groups: nested groups multiply their opacity and combine their interactable and
// blocks-raycasts flags up to a group that ignores its parents; fades are keyed by the group.
#include <gtest/gtest.h>

#include "platform/fade_group.h"
#include "platform/tween_manager.h"
#include "platform/ui_image.h"
#include "ui_test_canvas.h"

namespace platform::uitest {
namespace {

// The defaults describe a fully open group. The cases fill the fields in order, so {1, true,
// false} changes only blocks, and a new field put in the middle would shift their meaning.
struct GroupSpec {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks = true;
    bool ignore_parents = false;
    bool enabled = true;
};

TEST(FadeGroup, NestedGroupsCombineUpToOneThatIgnoresItsParents) {
    struct Case {
        const char* what;
        GroupSpec outer, inner;
        float alpha;
        bool interactable, raycasts;
    };
    // Opacities multiply, 0.5 * 0.4 = 0.2, while one closed group is enough to turn a flag off. An
    // inner group that ignores its parents gives 0.8, not 0.5 * 0.8 = 0.4, and drops the outer
    // flags as well.
    const Case cases[] = {
        {"both open", {}, {}, 1.0f, true, true},
        {"opacities multiply", {0.5f}, {0.4f}, 0.2f, true, true},
        {"outer not interactable", {1, false}, {}, 1.0f, false, true},
        {"inner lets no hits through", {}, {1, true, false}, 1.0f, true, false},
        {"inner ignores the closed outer", {0.5f, false, false}, {0.8f, true, true, true}, 0.8f, true, true},
        {"a disabled outer group counts for nothing", {0.1f, false, false, false, false}, {}, 1.0f, true, true},
    };
    for (const Case& c : cases) {
        UiCanvasScene s;
        SceneObject* outer = s.Element("Outer", {}, {500, 500});
        SceneObject* inner = s.Element("Inner", {}, {200, 200}, outer);
        // The leaf has no group of its own, so whatever the queries return for it comes from the
        // objects above.
        SceneObject* leaf = s.Element("Leaf", {}, {50, 50}, inner);
        for (auto [object, part] : {std::pair{outer, c.outer}, std::pair{inner, c.inner}}) {
            auto* g = object->AddComponent<FadeGroup>();
            g->SetAlpha(part.alpha);
            g->SetInteractable(part.interactable);
            g->SetBlocksRaycasts(part.blocks);
            g->SetIgnoreParentGroups(part.ignore_parents);
            g->SetEnabled(part.enabled);
        }
        EXPECT_FLOAT_EQ(FadeGroup::EffectiveAlpha(*leaf), c.alpha) << c.what;
        EXPECT_EQ(FadeGroup::AllowsInteraction(*leaf), c.interactable) << c.what;
        EXPECT_EQ(FadeGroup::AllowsRaycasts(*leaf), c.raycasts) << c.what;
    }
}

TEST(FadeGroup, AnImageIsDrawnWithTheOpacityOfEveryGroupAboveIt) {
    UiCanvasScene s;
    SceneObject* panel = s.Element("Panel", {}, {500, 500});
    panel->AddComponent<FadeGroup>()->SetAlpha(0.5f);
    UiImage* icon = s.Image("Icon", {}, {50, 50}, panel);
    icon->SetColor({1, 0, 0, 0.5f});
    // The colour's 0.5 times the group's 0.5 is exactly 0.25, so the colours can be compared with
    // ==; red, green and blue stay as they were.
    EXPECT_EQ(icon->DrawnColor(), (Color{1, 0, 0, 0.25f}));
}

TEST(FadeGroup, FadesFromWhereItStandsAndKillTweensStopsOnlyItsOwnFades) {
    UiCanvasScene s;
    SceneObject* panel = s.Element("Panel", {}, {500, 500});
    auto* g = panel->AddComponent<FadeGroup>();
    g->SetAlpha(0.2f);
    bool faded = false;
    g->DoFade(1.0f, 0.5f).OnComplete([&] { faded = true; });
    // Runs on the same object as the fade, to show that KillTweens goes by the group and not by
    // the object.
    TweenHandle grow = s.scene.tweens().Scale(panel, 2.0f, 0.5f);
    // Eight steps are 0.125 s, a quarter of the fade, so it is stopped while clearly under way.
    for (int i = 0; i < 8; ++i) s.scene.Step(1.0f / 64.0f);
    const float mid = g->alpha();
    EXPECT_GT(mid, 0.2f);
    EXPECT_LT(mid, 1.0f);
    // Returns how many tweens it stopped: the fade counts, the scale tween does not.
    EXPECT_EQ(g->KillTweens(), 1);
    // This brings the total to 48 steps, or 0.75 s. That is past the 0.5 s of both tweens, so a
    // fade still running would have reached 1 and called its handler by now.
    for (int i = 0; i < 40; ++i) s.scene.Step(1.0f / 64.0f);
    EXPECT_EQ(g->alpha(), mid) << "stopped where it stood";
    EXPECT_FALSE(faded) << "stopping does not complete";
    EXPECT_FALSE(s.scene.tweens().IsPlaying(grow));
    EXPECT_FLOAT_EQ(panel->localScale().x, 2.0f) << "the object's scale tween ran on";
}

}  // namespace
}  // namespace platform::uitest
