// Registers with the template loader every component the window and popup templates carry: the
// engine's UI components and the framework's own. Rule: call it before loading content; calling
// it again only re-registers the same parsers.
#pragma once

namespace nightwall {

/// platform::RegisterUiTypes(), then UIWindowBase, PlainPopup, WinddowAnimSimpleFade,
/// WindowAnimAnimator, PopupAnimSimpleScale, UnTimeScaledPopAnimation, PopupAnimAnimator,
/// AnimationAction, WindowManger, PopupManager.
void RegisterUiFrameworkTypes();

}  // namespace nightwall
