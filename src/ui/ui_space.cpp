// Board world ↔ canvas world.
#include "ui/ui_space.h"

#include "platform/canvas.h"
#include "platform/scene.h"

namespace nightwall {

// Maps points between board world and canvas world by way of the screen, each function undoing the
// other's steps. With no canvas above the object, the point comes back unchanged.
platform::Vec2 BoardToCanvas(const platform::SceneObject& ui_object, platform::Vec2 board_world) {
    platform::Canvas* canvas = platform::Canvas::Of(ui_object);
    if (!canvas) return board_world;
    const platform::Vec2 screen = ui_object.scene().camera().WorldToScreen(board_world);
    return canvas->rootCanvas()->ScreenToWorld(screen);
}

platform::Vec2 CanvasToBoard(const platform::SceneObject& ui_object, platform::Vec2 canvas_world) {
    platform::Canvas* canvas = platform::Canvas::Of(ui_object);
    if (!canvas) return canvas_world;
    platform::Canvas* root = canvas->rootCanvas();
    // CanvasToScreen takes a point local to the root canvas, hence the inverse transform first.
    const platform::Vec2 screen = root->CanvasToScreen(root->object().InverseTransformPoint(canvas_world));
    return ui_object.scene().camera().ScreenToWorld(screen);
}

}  // namespace nightwall
