// Carrying points between the board's world (the camera's units) and the canvas tree's world
// (the space UI element transforms use), through the screen.
#pragma once

#include "platform/vec2.h"

namespace platform {
class SceneObject;
}

namespace nightwall {

/// Where a board-world point lies in the canvas tree of `ui_object`.
platform::Vec2 BoardToCanvas(const platform::SceneObject& ui_object, platform::Vec2 board_world);
/// Where a point of `ui_object`'s canvas tree lies in the board's world.
platform::Vec2 CanvasToBoard(const platform::SceneObject& ui_object, platform::Vec2 canvas_world);

}  // namespace nightwall
