// The UI event system: each frame it reads the pointer from the scene's Input and sends pointer
// events (ui_pointer_events.h) to the UI objects under it; it also answers the Input's "is the
// pointer over the UI" question with the UI raycast.
// Rule: a touch, not a mouse: elements are entered only while the pointer is down, and a release
// exits them. Targets kept from an earlier frame are checked to be still live before they get an
// event. The pointer is tested only on frames it goes down, moves while held, or goes up, and
// nothing allocates after the first frames.
#pragma once

#include "platform/component.h"
#include "platform/vec2.h"

namespace platform {

class UiEventSystem : public Component {
public:
    /// The object that took the current press (null when the pointer is up).
    SceneObject* pressedObject() const { return pressed_; }
    /// The object the pointer is over and has entered (null when the pointer is up).
    SceneObject* hoveredObject() const { return hovered_; }

    /// Registers the "UiEventSystem" template type (no fields).
    static void RegisterType();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vec2 screen);
    void Hover(Vec2 screen);
    void Release(Vec2 screen);
    void MoveHover(SceneObject* now, Vec2 screen);
    SceneObject* Live(SceneObject* object) const;

    SceneObject* pressed_ = nullptr;
    SceneObject* hovered_ = nullptr;
    Vec2 last_position_{};
};

}  // namespace platform
