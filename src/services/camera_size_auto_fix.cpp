// Scene camera fit for tall screens.
#include "services/camera_size_auto_fix.h"

#include "platform/camera.h"
#include "platform/object_template.h"
#include "platform/scene.h"

namespace nightwall {

// Raises a camera's half-height on tall screens and otherwise hands back the size it already has.
// Apply takes the aspect from the scene's main camera, runs it through FitSize, and stores the
// result both in the fitted camera and in AutoOrthographicSize. RegisterType reads that field's
// starting value from data.
float CameraSizeAutoFix::FitSize(float authored, float current, float aspect) {
    if (aspect <= 0.0f || authored <= 0.0f) return current;
    // An aspect of 0.5 inverts to 2, past the 1.8 limit, so an authored 9.6 gives 5.4 / 1 / 0.5 =
    // 10.8.
    if (1.0f / aspect >= 1.8f) return 5.4f / (authored / 9.6f) / aspect;
    return current;
}

void CameraSizeAutoFix::Apply() {
    platform::Camera& camera = camera_ ? *camera_ : scene().camera();
    // The aspect is the main camera's, which is the screen's.
    const platform::Camera& main = scene().camera();
    if (main.screenHeight() <= 0) return;
    const float aspect = static_cast<float>(main.screenWidth()) / static_cast<float>(main.screenHeight());
    const float size = FitSize(AutoOrthographicSize, camera.orthographicSize(), aspect);
    camera.SetOrthographicSize(size);
    AutoOrthographicSize = size;
}

void CameraSizeAutoFix::RegisterType() {
    platform::ComponentRegistry::Register(
        "CameraSizeAutoFix", [](const platform::FieldReader& r) -> std::unique_ptr<platform::ComponentSpec> {
            CameraSizeAutoFixConfig c;
            c.AutoOrthographicSize = r.Float("AutoOrthographicSize", 9.6f);
            if (c.AutoOrthographicSize <= 0.0f) r.Fail("AutoOrthographicSize", "must be above 0");
            return std::make_unique<platform::ConfiguredSpec<CameraSizeAutoFix, CameraSizeAutoFixConfig>>(c);
        });
}

}  // namespace nightwall
