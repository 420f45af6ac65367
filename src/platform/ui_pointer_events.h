// The pointer events the UI event system sends to the components of UI objects: one small
// interface per event, so a component takes only the events it implements (a press-feedback
// component takes down, up and exit; a button takes click).
//
// A touch, in order: enter (the pointer lands on an element), down, then while it moves exit and
// enter as it crosses elements, then up (to the object that took the down), click (only when the
// release is over that same object), exit.
#pragma once

#include "platform/vec2.h"

namespace platform {

class SceneObject;

struct UiPointerEvent {
    Vec2 screen_position{};
    /// The object the event was sent to (the first at or above the hit that handles it).
    SceneObject* target = nullptr;
};

class UiPointerDownHandler {
public:
    virtual ~UiPointerDownHandler() = default;
    virtual void OnPointerDown(const UiPointerEvent& event) = 0;
};

class UiPointerUpHandler {
public:
    virtual ~UiPointerUpHandler() = default;
    virtual void OnPointerUp(const UiPointerEvent& event) = 0;
};

class UiPointerClickHandler {
public:
    virtual ~UiPointerClickHandler() = default;
    virtual void OnPointerClick(const UiPointerEvent& event) = 0;
};

class UiPointerEnterHandler {
public:
    virtual ~UiPointerEnterHandler() = default;
    virtual void OnPointerEnter(const UiPointerEvent& event) = 0;
};

class UiPointerExitHandler {
public:
    virtual ~UiPointerExitHandler() = default;
    virtual void OnPointerExit(const UiPointerEvent& event) = 0;
};

}  // namespace platform
