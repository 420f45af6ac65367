// UI event system: pointer events from the Input, and the over-the-UI answer.
#include "platform/ui_event_system.h"

#include "platform/default_component_part.h"
#include "platform/scene.h"
#include "platform/ui_graphic.h"
#include "platform/ui_pointer_events.h"
#include "platform/ui_raycaster.h"

namespace platform {
namespace {

// Sends the event to every active, enabled component of `target` that implements `Handler`.
template <class Handler, class Call>
void Send(SceneObject* target, Vec2 screen, Call call) {
    if (!target) return;
    const UiPointerEvent event{screen, target};
    const auto& components = target->components();
    // Indexing and reading the size again on each pass lets a handler add components to the target
    // during the loop.
    for (std::size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        // The enabled test runs just before each call, so a component disabled by an earlier
        // handler gets no event.
        if (auto* h = dynamic_cast<Handler*>(c); h && c->isActiveAndEnabled()) call(*h, event);
    }
}

SceneObject* HoverTarget(SceneObject* hit) {
    if (!hit) return nullptr;
    // An enter handler anywhere up the chain wins over a nearer exit-only object; that object
    // becomes the target only when no enter handler is found.
    if (SceneObject* o = UiRaycaster::HandlerObject<UiPointerEnterHandler>(hit)) return o;
    return UiRaycaster::HandlerObject<UiPointerExitHandler>(hit);
}

SceneObject* TopObject(const Scene& scene, Vec2 screen) {
    UiGraphic* top = UiRaycaster::Raycast(scene, screen);
    return top ? &top->object() : nullptr;
}

}  // namespace

void UiEventSystem::OnEnable() {
    Scene* scene_ptr = &scene();
    // The query captures the scene, not this component, as the answer needs no event system state.
    scene().input().SetPointerOverUiQuery([scene_ptr](Vec2 p) { return UiRaycaster::IsPointerOverUi(*scene_ptr, p); });
}

void UiEventSystem::OnDisable() {
    scene().input().SetPointerOverUiQuery(nullptr);
    // Both targets are dropped without an up or exit event.
    pressed_ = nullptr;
    hovered_ = nullptr;
}

void UiEventSystem::Update() {
    const Input& input = scene().input();
    const Vec2 p = input.pointerPosition();
    if (input.GetPointerDown()) {
        Press(p);
    } else if (input.GetPointer() && !(p == last_position_)) {
        // A press already updates the hover at its own point, so a move is handled only on other
        // frames.
        Hover(p);
    }
    // A separate test, not an else: a tap that goes down and up within one frame still gets both
    // its press and its release.
    if (input.GetPointerUp()) Release(p);
    last_position_ = p;
}

void UiEventSystem::Press(Vec2 screen) {
    SceneObject* hit = TopObject(scene(), screen);
    // Hover moves first so that enter arrives before down.
    MoveHover(HoverTarget(hit), screen);
    pressed_ = UiRaycaster::HandlerObject<UiPointerDownHandler>(hit);
    // The click handler is only a fallback, so that an object without a down handler can still be
    // remembered for the click.
    if (!pressed_) pressed_ = UiRaycaster::HandlerObject<UiPointerClickHandler>(hit);
    Send<UiPointerDownHandler>(pressed_, screen, [](auto& h, const auto& e) { h.OnPointerDown(e); });
}

void UiEventSystem::Hover(Vec2 screen) { MoveHover(HoverTarget(TopObject(scene(), screen)), screen); }

void UiEventSystem::Release(Vec2 screen) {
    SceneObject* pressed = Live(pressed_);
    // Cleared before any event goes out, so handlers already see no pressed object.
    pressed_ = nullptr;
    // The hit is taken before the up event, so graphics moved by an up handler do not change what
    // the release landed on.
    SceneObject* hit = TopObject(scene(), screen);
    Send<UiPointerUpHandler>(pressed, screen, [](auto& h, const auto& e) { h.OnPointerUp(e); });
    if (pressed && UiRaycaster::HandlerObject<UiPointerClickHandler>(hit) == pressed)
        Send<UiPointerClickHandler>(pressed, screen, [](auto& h, const auto& e) { h.OnPointerClick(e); });
    MoveHover(nullptr, screen);
}

void UiEventSystem::MoveHover(SceneObject* now, Vec2 screen) {
    SceneObject* before = Live(hovered_);
    if (now == before) return;
    // Set before the events, so a handler asking for the hovered object gets the new one.
    hovered_ = now;
    Send<UiPointerExitHandler>(before, screen, [](auto& h, const auto& e) { h.OnPointerExit(e); });
    Send<UiPointerEnterHandler>(now, screen, [](auto& h, const auto& e) { h.OnPointerEnter(e); });
}

SceneObject* UiEventSystem::Live(SceneObject* object) const {
    // The pointer is only compared with addresses in the live tree, so it may belong to an object
    // already destroyed.
    return UiRaycaster::IsLiveUiObject(scene(), object) ? object : nullptr;
}

void UiEventSystem::RegisterType() { RegisterDefaultComponent<UiEventSystem>("UiEventSystem"); }

}  // namespace platform
