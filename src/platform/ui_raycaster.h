// The UI raycast: which graphics lie under a screen point, which one is on top, which object a
// press there reaches, and whether the pointer is over the UI at all (the question the board asks
// before it takes a press).
// Rule: drawing order decides the top: a higher canvas sorting order first, then the graphic drawn
// later (depth-first order below its root canvas). Nothing allocates: the walks visit the live
// tree in place, and RaycastAll fills a buffer the caller keeps.
#pragma once

#include <vector>

#include "platform/vec2.h"

namespace platform {

class Scene;
class SceneObject;
class UiButton;
class UiGraphic;

struct UiRaycastHit {
    UiGraphic* graphic = nullptr;
    int sorting_order = 0;
    int depth = 0;  // drawing position: later is drawn over earlier
};

class UiRaycaster {
public:
    /// Every graphic under the point that takes hits, topmost first; `out` is cleared first.
    static void RaycastAll(const Scene& scene, Vec2 screen, std::vector<UiRaycastHit>& out);
    /// The topmost graphic under the point, or null.
    static UiGraphic* Raycast(const Scene& scene, Vec2 screen);
    /// Any graphic that takes hits is under the point.
    static bool IsPointerOverUi(const Scene& scene, Vec2 screen);

    /// The first object at or above `from` with an active, enabled component implementing
    /// `Handler` (a pointer-event interface), or null.
    template <class Handler>
    static SceneObject* HandlerObject(SceneObject* from);
    /// The object a click at the point goes to (the click handler at or above the top hit).
    static SceneObject* ClickTargetAt(const Scene& scene, Vec2 screen);
    /// The interactable button a click at the point would press, or null (nothing there, a blocker
    /// on top, or the button or a fade group above it not interactable).
    static UiButton* ButtonAt(const Scene& scene, Vec2 screen);

    /// Whether the object is still in an active root canvas tree of the scene (pointer targets
    /// kept across frames are checked with it before use).
    static bool IsLiveUiObject(const Scene& scene, const SceneObject* object);
};

}  // namespace platform

#include "platform/component.h"
#include "platform/scene_object.h"

template <class Handler>
platform::SceneObject* platform::UiRaycaster::HandlerObject(SceneObject* from) {
    for (SceneObject* o = from; o; o = o->parent())
        for (const auto& c : o->components())
            if (dynamic_cast<Handler*>(c.get()) && c->isActiveAndEnabled()) return o;
    return nullptr;
}
