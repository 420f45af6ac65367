// Carries points between the world the board is drawn in (the main camera's) and the world of the
// UI canvas tree, through the screen, so a guide drawn on the canvas lands over a board cell.
// Rule: an object that is not under a canvas, or a scene whose camera cannot map, takes the point
// unchanged, so guides built bare in a test still stand where they are told.
#pragma once

#include "platform/vec2.h"

namespace platform {
class SceneObject;
}

namespace nightwall {

class UiWorldPoint {
public:
    /// A board-world point as a point of the canvas world `ui` lives in.
    static platform::Vec2 ToCanvas(const platform::SceneObject& ui, platform::Vec2 world);
    /// A point of the canvas world `ui` lives in as a board-world point.
    static platform::Vec2 ToWorld(const platform::SceneObject& ui, platform::Vec2 canvas_world);
};

}  // namespace nightwall
