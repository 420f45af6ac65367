// Camera fit.
#include "services/camera_auto_fix.h"

#include <string>

#include "platform/camera.h"
#include "platform/log.h"
#include "platform/scene.h"

namespace nightwall {

// Sets the scene camera's orthographic half-height from the screen's shape and reports the
// resulting view in world units. fixCamera turns pixels into an aspect and FitSize turns that into
// a size, while GetViewSize reads back whatever the camera holds now.
float CameraAutoFix::FitSize(float aspect) {
    if (aspect <= 0.0f) return DefaultHeight;
    // At aspect 0.5 the result is 5.4 / 0.5 = 10.8; at 0.5625 both branches meet at 9.6.
    return aspect >= DefaultAspect ? DefaultHeight : DefaultWidth / aspect;
}

void CameraAutoFix::fixCamera() {
    platform::Camera& camera = scene().camera();
    if (camera.screenHeight() <= 0 || camera.screenWidth() <= 0) return;
    const float aspect = static_cast<float>(camera.screenWidth()) / static_cast<float>(camera.screenHeight());
    const float size = FitSize(aspect);
    if (size == camera.orthographicSize()) return;
    camera.SetOrthographicSize(size);
    platform::Log::Info("camera.aspect : " + std::to_string(aspect) + ", orthographicSize: " + std::to_string(size));
}

platform::Vec2 CameraAutoFix::GetViewSize() const {
    const platform::Camera& camera = scene().camera();
    const float h = 2.0f * camera.orthographicSize();
    const float aspect =
        camera.screenHeight() > 0 ? static_cast<float>(camera.screenWidth()) / static_cast<float>(camera.screenHeight()) : 0.0f;
    return {h * aspect, h};
}

}  // namespace nightwall
