// Components found by kind: the engine's parts that per-frame walks look for are found by the
// kind bits they mark, through their bases too, and a class derived from one (the game's own) is
// still found both as itself and as the part it derives from.
#include <gtest/gtest.h>

#include "platform/canvas.h"
#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/sprite_renderer.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace platform {
namespace {

struct BadgeImage : UiImage {};  // a game class on top of an engine part
struct Plain : Component {};

TEST(ComponentKind, PartsAreFoundByKindThroughTheirBasesAndDerivedClassesToo) {
    Scene scene;
    SceneObject* image_object = scene.CreateObject("image");
    SceneObject* text_object = scene.CreateObject("text");
    SceneObject* badge_object = scene.CreateObject("badge");
    SceneObject* plain_object = scene.CreateObject("plain");
    image_object->AddComponent<Plain>();
    auto* image = image_object->AddComponent<UiImage>();
    auto* text = text_object->AddComponent<UiText>();
    auto* badge = badge_object->AddComponent<BadgeImage>();
    plain_object->AddComponent<Plain>();

    EXPECT_EQ(image_object->GetComponent<UiGraphic>(), image);
    EXPECT_EQ(image_object->GetComponent<UiImage>(), image);
    EXPECT_EQ(image_object->GetComponent<UiText>(), nullptr);
    EXPECT_EQ(text_object->GetComponent<UiGraphic>(), text);
    EXPECT_EQ(text_object->GetComponent<UiImage>(), nullptr);
    EXPECT_EQ(badge_object->GetComponent<UiImage>(), badge);
    EXPECT_EQ(badge_object->GetComponent<BadgeImage>(), badge);
    EXPECT_EQ(image_object->GetComponent<BadgeImage>(), nullptr) << "an image is not every derived class";
    for (SceneObject* o : {image_object, text_object, badge_object, plain_object}) {
        EXPECT_EQ(o->GetComponent<SpriteRenderer>(), nullptr) << o->name();
        EXPECT_EQ(o->GetComponent<Canvas>(), nullptr) << o->name();
        EXPECT_EQ(o->GetComponent<FadeGroup>(), nullptr) << o->name();
        EXPECT_EQ(o->GetComponent<RectTransform>(), nullptr) << o->name();
    }
    EXPECT_EQ(plain_object->GetComponent<UiGraphic>(), nullptr);
    EXPECT_EQ(scene.FindObjectOfType<UiText>(), text);
    EXPECT_EQ(scene.FindObjectsOfType<UiImage>().size(), 2u);
}

TEST(ComponentKind, TheCanvasAboveAnElementIsTheNearest) {
    Scene scene;
    SceneObject* root = scene.CreateObject("root");
    auto* root_canvas = root->AddComponent<Canvas>();
    SceneObject* panel = scene.CreateObject("panel", root);
    SceneObject* nested = scene.CreateObject("nested", panel);
    auto* nested_canvas = nested->AddComponent<Canvas>();
    SceneObject* leaf = scene.CreateObject("leaf", nested);
    EXPECT_EQ(Canvas::Of(*panel), root_canvas);
    EXPECT_EQ(Canvas::Of(*leaf), nested_canvas);
    EXPECT_EQ(Canvas::Of(*scene.CreateObject("loose")), nullptr);
    EXPECT_TRUE(root_canvas->isRootCanvas());
    EXPECT_FALSE(nested_canvas->isRootCanvas());
    EXPECT_EQ(nested_canvas->rootCanvas(), root_canvas);
}

}  // namespace
}  // namespace platform
