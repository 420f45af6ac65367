// The UI framework's component types, registered in one call.
#include "ui/ui_framework_types.h"

#include "platform/ui_types.h"
#include "ui/animation_action.h"
#include "ui/plain_popup.h"
#include "ui/popup_anim_animator.h"
#include "ui/popup_anim_simple_scale.h"
#include "ui/popup_manager.h"
#include "ui/ui_window_base.h"
#include "ui/un_time_scaled_pop_animation.h"
#include "ui/winddow_anim_simple_fade.h"
#include "ui/window_anim_animator.h"
#include "ui/window_manger.h"

namespace nightwall {

// Makes the component types known to the template loader, the engine's UI types first, then
// windows, popups, their animations and the two managers. Each RegisterType ties a type name to
// the way its component is built, and a new framework component needs its own call in this list.
void RegisterUiFrameworkTypes() {
    platform::RegisterUiTypes();
    UIWindowBase::RegisterType();
    PlainPopup::RegisterType();
    WinddowAnimSimpleFade::RegisterType();
    WindowAnimAnimator::RegisterType();
    PopupAnimSimpleScale::RegisterType();
    UnTimeScaledPopAnimation::RegisterType();
    PopupAnimAnimator::RegisterType();
    AnimationAction::RegisterType();
    WindowManger::RegisterType();
    PopupManager::RegisterType();
}

}  // namespace nightwall
