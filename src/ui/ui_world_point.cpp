// Board world ↔ canvas world, through the main camera's screen.
#include "ui/ui_world_point.h"

#include "platform/canvas.h"
#include "platform/scene.h"
#include "platform/scene_object.h"

namespace nightwall {
namespace {
// Converts points between the main camera's world and the root canvas's world, with the screen as
// the common ground. Both directions resolve the root canvas through this helper, whose null makes
// them return the point untouched.
platform::Canvas* RootOf(const platform::SceneObject& ui) {
    platform::Canvas* canvas = platform::Canvas::Of(ui);
    return canvas ? canvas->rootCanvas() : nullptr;
}
}  // namespace

platform::Vec2 UiWorldPoint::ToCanvas(const platform::SceneObject& ui, platform::Vec2 world) {
    platform::Canvas* root = RootOf(ui);
    if (!root) return world;
    return root->ScreenToWorld(ui.scene().camera().WorldToScreen(world));
}

platform::Vec2 UiWorldPoint::ToWorld(const platform::SceneObject& ui, platform::Vec2 canvas_world) {
    platform::Canvas* root = RootOf(ui);
    if (!root) return canvas_world;
    // The canvas-world point is made local to the root before CanvasToScreen; ToCanvas needs no
    // matching step.
    const platform::Vec2 screen = root->CanvasToScreen(root->object().InverseTransformPoint(canvas_world));
    return ui.scene().camera().ScreenToWorld(screen);
}

}  // namespace nightwall
