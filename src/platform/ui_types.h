// Registers the engine's UI components with the template loader, so UI templates load. Rule: call
// it before loading content; calling it again only re-registers the same parsers.
#pragma once

namespace platform {

/// RectTransform, Canvas, FadeGroup, UiImage, UiText, UiButton, UiEventSystem.
void RegisterUiTypes();

}  // namespace platform
