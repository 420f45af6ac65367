// The engine's UI component types, registered in one call.
#include "platform/ui_types.h"

#include "platform/canvas.h"
#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/ui_button.h"
#include "platform/ui_event_system.h"
#include "platform/ui_image.h"
#include "platform/ui_text.h"

namespace platform {

void RegisterUiTypes() {
    RectTransform::RegisterType();
    Canvas::RegisterType();
    FadeGroup::RegisterType();
    UiImage::RegisterType();
    UiText::RegisterType();
    UiButton::RegisterType();
    UiEventSystem::RegisterType();
}

}  // namespace platform
