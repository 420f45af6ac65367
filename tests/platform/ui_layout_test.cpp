// UI layout: where anchors, pivot, size and anchored position put a rectangle; the canvas's mapping
// from screen pixels to canvas units; and elements keeping their anchored places when the screen
// or a parent changes size.
#include <gtest/gtest.h>

#include "platform/fade_group.h"
#include "platform/object_template.h"
#include "platform/ui_button.h"
#include "platform/ui_text.h"
#include "platform/ui_types.h"
#include "ui_test_canvas.h"

namespace platform::uitest {
namespace {

// An absolute tolerance in pixels or canvas units. The largest value compared is 2560, where
// neighbouring floats lie about 0.00024 apart, so this leaves room for a few rounding steps of the
// scale factor 1440/1080, which has no exact float.
constexpr float kEps = 1e-3f;

// Checks the axes separately and without aborting, so one run reports both. A failure is reported
// at the lines in here, not at the caller, so `what` has to name the step or table row.
void ExpectNear(Vec2 actual, Vec2 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, kEps) << what;
    EXPECT_NEAR(actual.y, expected.y, kEps) << what;
}

// A 1000 × 600 parent with a centred pivot: its rectangle runs from (-500, -300) to (500, 300).
TEST(UiRect, AnchorsPivotAndSizePlaceTheRectangle) {
    UiCanvasScene s;
    SceneObject* parent = s.Element("Parent", {0, 0}, {1000, 600});
    struct Case {
        const char* what;
        Vec2 anchor_min, anchor_max, pivot, size_delta, anchored;
        Vec2 size, local_position;
    };
    // The size is the anchor span times the parent's size plus size_delta: the inset row gives
    // 1000 - 80 by 600 - 80, the bottom strip 1 * 1000 + 0 by 0 * 600 + 120. The position is the
    // anchor's point in the parent plus the anchored offset: anchor (0, 1) is (-500, 300), and
    // adding (30, -30) gives (-470, 270).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {10, 20}, {100, 50}, {10, 20}},
        {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {1000, 600}, {0, 0}},
        {"stretched, inset 40", {0, 0}, {1, 1}, {0.5f, 0.5f}, {-80, -80}, {0, 0}, {920, 520}, {0, 0}},
        {"top-left corner, pivot top-left", {0, 1}, {0, 1}, {0, 1}, {200, 100}, {30, -30}, {200, 100}, {-470, 270}},
        {"bottom strip", {0, 0}, {1, 0}, {0.5f, 0}, {0, 120}, {0, 0}, {1000, 120}, {0, -300}},
        {"right edge, pivot right", {1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {160, 160}, {-160, 0}, {160, 160}, {340, 0}},
    };
    for (const Case& c : cases) {
        SceneObject* o = s.scene.CreateObject(c.what, parent);
        auto* r = o->AddComponent<RectTransform>();
        r->SetAnchors(c.anchor_min, c.anchor_max);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.size_delta);
        r->SetAnchoredPosition(c.anchored);
        ExpectNear(r->size(), c.size, c.what);
        // The local position is that of the element's pivot, not its centre, measured from the
        // parent's pivot. The bottom strip, with its pivot on its lower edge, therefore sits at y
        // = -300 and not at -240.
        ExpectNear(o->localPosition(), c.local_position, c.what);
        ExpectNear(r->anchoredPosition(), c.anchored, c.what);
        // rect() is relative to the element's own pivot, so its lower left corner is minus size
        // times pivot: (0, -100) for the 200 × 100 element with pivot (0, 1).
        ExpectNear(r->rect().min, -Vec2{c.size.x * c.pivot.x, c.size.y * c.pivot.y}, c.what);
    }
}

TEST(UiRect, AMoveOfTheObjectIsAMoveOfTheAnchoredPosition) {
    UiCanvasScene s;
    SceneObject* o = s.Element("Badge", {100, 100}, {50, 50});
    // The write goes to the transform only, and the anchored position has to follow: (100, 100)
    // plus (0, 80). With a centred anchor the two values are equal.
    o->SetLocalPosition(o->localPosition() + Vec2{0, 80});  // what a move tween does
    ExpectNear(o->GetComponent<RectTransform>()->anchoredPosition(), {100, 180}, "moved");
}

TEST(UiRect, AParentThatChangesSizeKeepsItsChildrenAtTheirAnchors) {
    UiCanvasScene s;
    SceneObject* panel = s.Element("Panel", {0, 0}, {800, 800});
    SceneObject* close = s.scene.CreateObject("Close", panel);
    auto* r = close->AddComponent<RectTransform>();
    r->SetAnchors({1, 1}, {1, 1});
    r->SetSizeDelta({100, 100});
    r->SetAnchoredPosition({-60, -60});
    // The panel's top right corner is half its size from the centre, (400, 400), and the offset
    // (-60, -60) leads to (340, 340).
    ExpectNear(close->localPosition(), {340, 340}, "before");
    // The corner moves to (500, 300), so the child lands on (440, 240). No frame is stepped in
    // between: the new place must be readable straight after the resize.
    panel->GetComponent<RectTransform>()->SetSizeDelta({1000, 600});
    ExpectNear(close->localPosition(), {440, 240}, "the corner button follows its corner");
    ExpectNear(r->anchoredPosition(), {-60, -60}, "anchored position held");
}

TEST(UiCanvas, MapsScreenPixelsToCanvasUnitsAtTheReferenceScreenAndScaled) {
    UiCanvasScene s;
    ExpectNear(s.canvas->canvasSize(), {1080, 1920}, "reference");
    ExpectNear(s.canvas->ScreenToCanvas({540, 960}), {0, 0}, "centre");
    ExpectNear(s.canvas->ScreenToCanvas({0, 0}), {-540, -960}, "bottom left");
    // Screen size and scale factor are set separately. With both at 4/3 of the reference, 1440 and
    // 2560 pixels divide back to 1080 × 1920 units, and the top right pixel maps to (1440 - 720) /
    // (4/3) = 540 and (2560 - 1280) / (4/3) = 960.
    s.canvas->SetScreenSize({1440, 2560});
    s.canvas->SetScaleFactor(1440.0f / 1080.0f);
    ExpectNear(s.canvas->canvasSize(), {1080, 1920}, "same canvas on a bigger screen");
    ExpectNear(s.canvas->ScreenToCanvas({1440, 2560}), {540, 960}, "top right");
    ExpectNear(s.canvas->CanvasToScreen({540, 960}), {1440, 2560}, "and back");
    // The refused value is replaced by 1; the 4/3 set earlier is not kept.
    s.canvas->SetScaleFactor(0.0f);
    EXPECT_EQ(s.canvas->scaleFactor(), 1.0f) << "a factor of 0 would divide by zero";
}

TEST(UiCanvas, ATallerScreenKeepsTopAnchoredElementsAtTheTop) {
    UiCanvasScene s;
    SceneObject* head = s.scene.CreateObject("Head", s.root);
    auto* r = head->AddComponent<RectTransform>();
    r->SetAnchors({0.5f, 1}, {0.5f, 1});
    r->SetPivot({0.5f, 1});
    r->SetSizeDelta({1080, 200});
    r->SetAnchoredPosition({0, 0});
    ExpectNear(head->localPosition(), {0, 960}, "reference screen");
    // Only the screen changes and the factor stays 1, so the canvas grows to 2400 units. Its top
    // edge moves from 960 to 1200, and the head, with anchor and pivot both on that edge, moves
    // along without a frame being stepped.
    s.canvas->SetScreenSize({1080, 2400});
    ExpectNear(s.canvas->canvasSize(), {1080, 2400}, "taller canvas");
    ExpectNear(head->localPosition(), {0, 1200}, "still at the top");
}

TEST(UiTemplates, TheUiComponentsLoadFromATemplateWithTheirFields) {
    // Registration comes before parsing, as the recipe refers to the components by their type
    // names.
    RegisterUiTypes();
    const auto recipe = ObjectTemplate::FromJson(nlohmann::json::parse(R"({
        "name": "Hud", "components": [ { "type": "Canvas", "sorting_order": 3 }, { "type": "UiEventSystem" } ],
        "children": [ { "name": "Bar", "components": [
            { "type": "RectTransform", "anchor_min": [0, 1], "anchor_max": [1, 1], "pivot": [0.5, 1],
              "size": [0, 180], "anchored_position": [0, -20] },
            { "type": "FadeGroup", "alpha": 0.5, "interactable": false, "blocks_raycasts": false },
            { "type": "UiImage", "sprite": "bar", "color": [1, 0, 0, 0.5], "raycast_target": false },
            { "type": "UiButton", "interactable": false } ],
          "children": [ { "name": "Label", "components": [ { "type": "RectTransform" },
                                                           { "type": "UiText", "text": "Day 3" } ] } ] } ] })"),
                                                "test");
    Scene scene;
    SceneObject* hud = scene.Instantiate(recipe);
    EXPECT_EQ(hud->GetComponent<Canvas>()->sortingOrder(), 3);
    SceneObject* bar = hud->FindChild("Bar");
    // The anchors span the full width and no height, so the size is 1080 + 0 by 0 + 180.
    ExpectNear(bar->GetComponent<RectTransform>()->size(), {1080, 180}, "bar size");
    // The pivot is on the bar's top edge: 960 for the canvas's top, minus 20.
    ExpectNear(bar->localPosition(), {0, 940}, "bar under the top edge");
    EXPECT_EQ(bar->GetComponent<FadeGroup>()->alpha(), 0.5f);
    EXPECT_FALSE(bar->GetComponent<FadeGroup>()->blocksRaycasts());
    EXPECT_EQ(bar->GetComponent<UiImage>()->sprite(), "bar");
    EXPECT_FALSE(bar->GetComponent<UiImage>()->raycastTarget());
    EXPECT_FALSE(bar->GetComponent<UiButton>()->interactable());
    EXPECT_EQ(bar->FindChild("Label")->GetComponent<UiText>()->text(), "Day 3");

    // In content a factor of 0 is an error at load, unlike SetScaleFactor, which falls back to 1.
    // Only FromJson is inside the check, so the recipe must fail before anything is instantiated.
    EXPECT_THROW(ObjectTemplate::FromJson(nlohmann::json::parse(
                                              R"({ "name": "x", "components": [ { "type": "Canvas", "scale_factor": 0 } ] })"),
                                          "broken.json"),
                 ContentError);
}

}  // namespace
}  // namespace platform::uitest
