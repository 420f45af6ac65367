// Scaled-time popup pop.
#include "ui/popup_anim_simple_scale.h"

#include "platform/default_component_part.h"
#include "ui/built_in_pop.h"

namespace nightwall {

// Hands both halves of the animation straight to BuiltInPop and keeps no state of its own. A popup
// carrying it goes through the popupAnim branch of UIPopBase but ends in the same BuiltInPop
// calls.
void PopupAnimSimpleScale::DoShowAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterShow) {
    BuiltInPop::Show(group, wrap, std::move(afterShow));
}

void PopupAnimSimpleScale::DoDismissAnim(platform::FadeGroup* group, platform::RectTransform* wrap,
                                         UiAction afterDismiss) {
    BuiltInPop::Dismiss(group, wrap, std::move(afterDismiss));
}

void PopupAnimSimpleScale::RegisterType() {
    platform::RegisterDefaultComponent<PopupAnimSimpleScale>("PopupAnimSimpleScale");
}

}  // namespace nightwall
