// The UI raycast: which graphic is on top (drawing order, nested canvases), which pass hits
// through (fade groups, raycast targets, collapsed panels), the answer to "is the pointer over the
// UI" that the board asks, and the pointer events a touch sends.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fade_group.h"
#include "platform/ui_button.h"
#include "platform/ui_pointer_events.h"
#include "platform/ui_raycaster.h"
#include "ui_test_canvas.h"

namespace platform::uitest {
namespace {

using Lines = std::vector<std::string>;

TEST(UiRaycast, TheGraphicDrawnLastIsOnTopAndANestedCanvasWithItsOwnOrderBeatsIt) {
    UiCanvasScene s;
    // A flying icon on a canvas of its own, first among the canvas's children: drawn first.
    SceneObject* fly = s.Element("Fly", {100, 0}, {50, 50});
    // Until sorting is overridden, the nested canvas takes its turn in the hierarchy like any
    // sibling, so Fly stays beneath Back and Front, which were created later.
    auto* own = fly->AddComponent<Canvas>();
    UiImage* icon = fly->AddComponent<UiImage>();
    UiImage* back = s.Image("Back", {0, 0}, {600, 600});
    UiImage* front = s.Image("Front", {100, 0}, {200, 200});
    // The point (100, 0) lies in all three rectangles. (-200, 0) is left of Front, which starts at
    // x = 0, so only Back is hit there, and (0, 500) is above Back's upper edge at 300.
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({100, 0})), front);
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({-200, 0})), back);
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({0, 500})), nullptr);

    // The override flag and the order work together: with both set, the icon's canvas is sorted by
    // 5001 and no longer by its place among the siblings.
    own->SetOverrideSorting(true);
    own->SetSortingOrder(5001);
    std::vector<UiRaycastHit> hits;
    UiRaycaster::RaycastAll(s.scene, s.Screen({100, 0}), hits);
    // An assertion rather than an expectation, because the lines below index the vector. The hits
    // are ordered from the topmost down.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].graphic, icon);
    EXPECT_EQ(hits[0].sorting_order, 5001);
    EXPECT_EQ(hits[1].graphic, front);
    EXPECT_EQ(hits[2].graphic, back);
}

TEST(UiRaycast, WhatLetsAHitThroughToTheElementBelow) {
    struct Case {
        const char* what;
        // A plain function pointer is enough since the lambdas capture nothing; the scene and the
        // cover reach them as arguments.
        void (*set_up)(UiCanvasScene&, SceneObject* cover, UiImage* cover_image);
        bool cover_takes_it;
    };
    // Visibility and interactability do not decide a hit. Alpha 0 and a non-interactable group
    // still stop the pointer, while the raycast flags, a zero scale and an inactive object let it
    // through.
    const Case cases[] = {
        {"an open cover", [](UiCanvasScene&, SceneObject*, UiImage*) {}, true},
        {"a clear cover still blocks", [](UiCanvasScene&, SceneObject*, UiImage* i) { i->SetAlpha(0.0f); }, true},
        {"a non-interactable cover still blocks",
         [](UiCanvasScene&, SceneObject* c, UiImage*) { c->AddComponent<FadeGroup>()->SetInteractable(false); }, true},
        {"a cover whose group does not block raycasts",
         [](UiCanvasScene&, SceneObject* c, UiImage*) { c->AddComponent<FadeGroup>()->SetBlocksRaycasts(false); }, false},
        {"a cover that is no raycast target", [](UiCanvasScene&, SceneObject*, UiImage* i) { i->SetRaycastTarget(false); },
         false},
        {"a cover scaled to nothing", [](UiCanvasScene&, SceneObject* c, UiImage*) { c->SetLocalScale({0, 0}); }, false},
        {"an inactive cover", [](UiCanvasScene&, SceneObject* c, UiImage*) { c->SetActive(false); }, false},
    };
    for (const Case& c : cases) {
        // Each row gets its own scene, as the set-up changes the cover for good.
        UiCanvasScene s;
        UiImage* below = s.Image("Below", {0, 0}, {400, 400});
        // Created after Below under the same root, so it is drawn on top, and it fills the whole
        // reference canvas.
        UiImage* cover = s.Image("Cover", {0, 0}, {1080, 1920});
        c.set_up(s, &cover->object(), cover);
        EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({0, 0})), c.cover_takes_it ? cover : below) << c.what;
    }
}

TEST(UiRaycast, AScaledAndRotatedPanelTakesHitsWhereItIsDrawn) {
    UiCanvasScene s;
    SceneObject* wrap = s.Element("Wrap", {0, 0}, {400, 100});
    UiImage* image = wrap->AddComponent<UiImage>();
    // Half scale leaves 200 × 50, so the panel reaches 100 units to either side. x = 90 is inside;
    // x = 150 is outside, though the unscaled rectangle would reach to 200.
    wrap->SetLocalScale({0.5f, 0.5f});
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({90, 0})), image);
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({150, 0})), nullptr) << "outside the shrunk panel";
    // After the quarter turn the long side is vertical: the panel reaches 25 units sideways and
    // 100 up and down, which swaps the answers for (0, 90) and (90, 0).
    wrap->SetLocalRotation(90.0f);
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({0, 90})), image);
    EXPECT_EQ(UiRaycaster::Raycast(s.scene, s.Screen({90, 0})), nullptr);
}

TEST(UiRaycast, TheInputAsksWhetherThePointerIsOverTheUi) {
    UiCanvasScene s;
    SceneObject* popup = s.Element("Popup", {0, 0}, {1080, 1920});
    auto* group = popup->AddComponent<FadeGroup>();
    popup->AddComponent<UiImage>()->SetColor({0, 0, 0, 0.6f});
    popup->SetActive(false);
    s.Image("PauseButton", {440, 860}, {160, 160});

    // The pause button covers x from 360 to 520 and y from 780 to 940. The board point is far
    // outside it, so only the popup can cover that point.
    const Vec2 board{0, -300}, pause{440, 860};
    struct Case {
        const char* what;
        Vec2 at;
        bool popup_open, popup_blocks, over;
    };
    const Case cases[] = {
        {"over the board, nothing open", board, false, true, false},
        {"over the pause button", pause, false, true, true},
        {"over the board under an open popup", board, true, true, true},
        {"under a popup that lets hits through", board, true, false, false},
    };
    // The rows share one scene, so each sets both the popup's active state and its blocking and
    // depends on nothing left by the row before.
    for (const Case& c : cases) {
        popup->SetActive(c.popup_open);
        group->SetBlocksRaycasts(c.popup_blocks);
        // Feed alone, with no frame stepped: the input's answer must already hold for the position
        // just fed. The raycaster is asked about the same pixel and has to agree.
        s.scene.input().Feed(true, s.Screen(c.at));
        EXPECT_EQ(s.scene.input().IsPointerOverUi(), c.over) << c.what;
        EXPECT_EQ(UiRaycaster::IsPointerOverUi(s.scene, s.Screen(c.at)), c.over) << c.what;
    }
    s.events->SetEnabled(false);
    EXPECT_FALSE(s.scene.input().IsPointerOverUi()) << "no event system, no answer";
}

TEST(UiRaycast, AButtonUnderABlockerOrANonInteractableGroupIsNotPressable) {
    UiCanvasScene s;
    UiImage* image = s.Image("Button", {0, 0}, {200, 200});
    auto* button = image->object().AddComponent<UiButton>();
    EXPECT_EQ(UiRaycaster::ButtonAt(s.scene, s.Screen({0, 0})), button);
    // The group sits on the button's own object. The image still takes the hit, but the button
    // found there does not count as pressable.
    image->object().AddComponent<FadeGroup>()->SetInteractable(false);
    EXPECT_EQ(UiRaycaster::ButtonAt(s.scene, s.Screen({0, 0})), nullptr);
    // Switched back on, so that the blocker alone accounts for the two empty answers below.
    image->object().GetComponent<FadeGroup>()->SetInteractable(true);
    // The blocker is the top hit and has neither a button nor a click handler. The search does not
    // go on to the graphic beneath it.
    s.Image("Blocker", {0, 0}, {1080, 1920});
    EXPECT_EQ(UiRaycaster::ButtonAt(s.scene, s.Screen({0, 0})), nullptr);
    EXPECT_EQ(UiRaycaster::ClickTargetAt(s.scene, s.Screen({0, 0})), nullptr);
}

// Writes every pointer event it takes, with its object's name.
class PointerProbe : public Component,
                     public UiPointerDownHandler,
                     public UiPointerUpHandler,
                     public UiPointerClickHandler,
                     public UiPointerEnterHandler,
                     public UiPointerExitHandler {
public:
    // Belongs to the test. It must be set before the first event arrives, because Add writes
    // through it unchecked.
    Lines* lines = nullptr;
    void OnPointerDown(const UiPointerEvent&) override { Add("down"); }
    void OnPointerUp(const UiPointerEvent&) override { Add("up"); }
    void OnPointerClick(const UiPointerEvent&) override { Add("click"); }
    void OnPointerEnter(const UiPointerEvent&) override { Add("enter"); }
    void OnPointerExit(const UiPointerEvent&) override { Add("exit"); }

private:
    // Uses the name of the object that holds the probe, not of the graphic that was hit, so a
    // touch on A's label is written as A.
    void Add(const char* e) { lines->push_back(std::string(e) + ":" + object().name()); }
};

TEST(UiRaycast, ATouchSendsEnterDownExitUpAndClickOnlyBackOnThePressedObject) {
    UiCanvasScene s;
    Lines lines;
    // A covers x from -300 to -100 and B from 100 to 300, so the gap between them belongs to
    // neither.
    for (auto [name, x] : {std::pair{"A", -200.0f}, std::pair{"B", 200.0f}}) {
        SceneObject* o = s.Element(name, {x, 0}, {200, 200});
        o->AddComponent<UiImage>();
        o->AddComponent<PointerProbe>()->lines = &lines;
    }
    // A child graphic reaches its parent's handlers.
    s.Image("Label", {0, 0}, {50, 50}, s.root->FindChild("A"));

    s.Pointer(true, {-200, 0});
    s.Pointer(true, {-210, 0});  // moves within A
    s.Pointer(true, {200, 0});   // slides onto B
    s.Pointer(true, {-200, 10});  // back onto A's label
    s.Pointer(false, {-200, 10});
    // Sliding off sends A an exit but no up: the press stays with A, and B gets enter and exit
    // without a down. As the finger is back on A at the release, up is followed by click, and the
    // end of the touch adds the last exit.
    EXPECT_EQ(lines, (Lines{"enter:A", "down:A", "exit:A", "enter:B", "exit:B", "enter:A", "up:A", "click:A", "exit:A"}));

    lines.clear();
    s.Pointer(true, {-200, 0});
    s.Pointer(false, {200, 0});
    // The pointer jumps to B in the same frame in which it is released. The up still goes to the
    // pressed A, and B is sent nothing, not even an enter.
    EXPECT_EQ(lines, (Lines{"enter:A", "down:A", "up:A", "exit:A"})) << "released over B: no click";
    EXPECT_EQ(s.events->pressedObject(), nullptr);
}

TEST(UiRaycast, APressedObjectDestroyedBeforeTheReleaseGetsNoEvent) {
    UiCanvasScene s;
    Lines lines;
    SceneObject* a = s.Element("A", {0, 0}, {200, 200});
    a->AddComponent<UiImage>();
    a->AddComponent<PointerProbe>()->lines = &lines;
    s.Pointer(true, {0, 0});
    // Destroyed while held. Neither the next held frame nor the release may reach the probe, so
    // the exit, up and click that would normally follow are absent.
    s.scene.Destroy(a);
    s.Pointer(true, {0, 0});
    s.Pointer(false, {0, 0});
    EXPECT_EQ(lines, (Lines{"enter:A", "down:A"}));
}

}  // namespace
}  // namespace platform::uitest
