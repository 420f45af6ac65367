// Test helper for the engine's UI: a scene with a root canvas at the reference screen, and
// elements placed on it in canvas units (origin at the canvas centre).
#pragma once

#include <string>

#include "platform/canvas.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/ui_event_system.h"
#include "platform/ui_image.h"

namespace platform::uitest {

struct UiCanvasScene {
    UiCanvasScene() {
        Scene::SetActive(&scene);
        root = scene.CreateObject("Canvas");
        root->AddComponent<RectTransform>();
        canvas = root->AddComponent<Canvas>();
        events = root->AddComponent<UiEventSystem>();
    }
    ~UiCanvasScene() { Scene::SetActive(nullptr); }

    /// An element with a rectangle of `size` centred at `at` under `parent` (the canvas if null).
    SceneObject* Element(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent ? parent : root);
        auto* r = o->AddComponent<RectTransform>();
        r->SetSizeDelta(size);
        r->SetAnchoredPosition(at);
        return o;
    }
    /// An element that shows an image (a raycast target).
    UiImage* Image(const std::string& name, Vec2 at, Vec2 size, SceneObject* parent = nullptr) {
        return Element(name, at, size, parent)->AddComponent<UiImage>();
    }
    /// The screen pixel of a canvas point.
    Vec2 Screen(Vec2 canvas_point) const { return canvas->CanvasToScreen(canvas_point); }

    /// One frame with the pointer at a canvas point.
    void Pointer(bool pressed, Vec2 canvas_point) {
        scene.input().Feed(pressed, Screen(canvas_point));
        scene.Step(1.0f / 64.0f);
    }

    Scene scene;
    SceneObject* root = nullptr;
    Canvas* canvas = nullptr;
    UiEventSystem* events = nullptr;
};

}  // namespace platform::uitest
