// UI raycast: walking the root canvases in drawing order.
#include "platform/ui_raycaster.h"

#include <algorithm>

#include "platform/canvas.h"
#include "platform/scene.h"
#include "platform/ui_button.h"
#include "platform/ui_graphic.h"

namespace platform {
namespace {

// Visits every hit graphic below the scene's root canvases in drawing order; a visit returning
// false ends the walk.
template <class Visit>
bool Walk(const SceneObject& node, Vec2 world, int order, int& depth, Visit& visit) {
    // True means carry on: an inactive node cuts off its own branch while its siblings are still
    // visited.
    if (!node.activeInHierarchy()) return true;
    // `order` is a by-value copy, so a nested canvas changes it for its own subtree only.
    if (const Canvas* nested = node.GetComponent<Canvas>()) order = nested->EffectiveSortingOrder();
    if (node.HasKind(ComponentKind::UiGraphic)) {
        for (const auto& c : node.components()) {
            auto* g = ComponentCast<UiGraphic>(c.get());
            if (!g) continue;
            // Counted before the hit test, so depth is a drawing position, not a hit count: of
            // three graphics where the middle one is missed, the hits get 0 and 2.
            const int d = depth++;
            if (g->TakesHitAt(world) && !visit(UiRaycastHit{g, order, d})) return false;
        }
    }
    for (const SceneObject* child : node.children())
        if (!Walk(*child, world, order, depth, visit)) return false;
    return true;
}

template <class Visit>
void WalkScene(const Scene& scene, Vec2 screen, Visit visit) {
    // One counter spans the root canvases, so at equal sorting order the canvas walked later wins.
    int depth = 0;
    for (Canvas* canvas : Canvas::ActiveRootCanvases()) {
        if (&canvas->scene() != &scene) continue;
        if (!Walk(canvas->object(), canvas->ScreenToWorld(screen), canvas->sortingOrder(), depth, visit)) return;
    }
}

// Sorting order outranks depth: order 5, depth 0 lies above order 2, depth 40.
bool Above(const UiRaycastHit& a, const UiRaycastHit& b) {
    if (a.sorting_order != b.sorting_order) return a.sorting_order > b.sorting_order;
    return a.depth > b.depth;
}

// Compares addresses without ever dereferencing `wanted`, so a pointer kept after its object was
// destroyed can still be tested.
bool Contains(const SceneObject& node, const SceneObject* wanted) {
    if (!node.activeInHierarchy()) return false;
    if (&node == wanted) return true;
    for (const SceneObject* child : node.children())
        if (Contains(*child, wanted)) return true;
    return false;
}

}  // namespace

void UiRaycaster::RaycastAll(const Scene& scene, Vec2 screen, std::vector<UiRaycastHit>& out) {
    out.clear();
    WalkScene(scene, screen, [&](const UiRaycastHit& hit) {
        out.push_back(hit);
        return true;
    });
    // Walk order is not enough, as a nested canvas can carry a different sorting order from the
    // graphics around it.
    std::sort(out.begin(), out.end(), Above);
}

UiGraphic* UiRaycaster::Raycast(const Scene& scene, Vec2 screen) {
    UiRaycastHit best;
    WalkScene(scene, screen, [&](const UiRaycastHit& hit) {
        // Every hit has to be seen, since a later one may rank higher.
        if (!best.graphic || Above(hit, best)) best = hit;
        return true;
    });
    return best.graphic;
}

bool UiRaycaster::IsPointerOverUi(const Scene& scene, Vec2 screen) {
    bool any = false;
    WalkScene(scene, screen, [&](const UiRaycastHit&) {
        any = true;
        // One hit settles the answer, so the walk ends here.
        return false;
    });
    return any;
}

SceneObject* UiRaycaster::ClickTargetAt(const Scene& scene, Vec2 screen) {
    UiGraphic* top = Raycast(scene, screen);
    // Only the top graphic's ancestors are searched, so one with no click handler at or above it
    // blocks whatever lies beneath.
    return top ? HandlerObject<UiPointerClickHandler>(&top->object()) : nullptr;
}

UiButton* UiRaycaster::ButtonAt(const Scene& scene, Vec2 screen) {
    SceneObject* target = ClickTargetAt(scene, screen);
    // The click target may handle clicks through another component, which gives null here.
    UiButton* button = target ? target->GetComponent<UiButton>() : nullptr;
    return button && button->IsInteractable() ? button : nullptr;
}

bool UiRaycaster::IsLiveUiObject(const Scene& scene, const SceneObject* object) {
    if (!object) return false;
    for (Canvas* canvas : Canvas::ActiveRootCanvases())
        if (&canvas->scene() == &scene && Contains(canvas->object(), object)) return true;
    return false;
}

}  // namespace platform
