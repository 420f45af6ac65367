// Window fade in and out.
#include "ui/winddow_anim_simple_fade.h"

#include "platform/default_component_part.h"
#include "platform/fade_group.h"

namespace nightwall {

// Fades a window's group in or out and calls back when the fade completes; without a group the
// callback runs at once, so the window's switch still finishes.
void WinddowAnimSimpleFade::DoShowAnim(platform::FadeGroup* group, UiAction afterShow) {
    if (!group) {
        if (afterShow) afterShow();
        return;
    }
    group->KillTweens();
    group->SetAlpha(0.0f);
    group->DoFade(1.0f, kDuration).OnComplete([afterShow = std::move(afterShow)] {
        if (afterShow) afterShow();
    });
}

void WinddowAnimSimpleFade::DoDismissAnim(platform::FadeGroup* group, UiAction afterDismiss) {
    if (!group) {
        if (afterDismiss) afterDismiss();
        return;
    }
    group->KillTweens();
    // The fade stops at 0.4 and the callback runs there; the opacity drops to 0 only afterwards,
    // so the group must still exist once the callback returns.
    group->DoFade(kDismissAlpha, kDuration).OnComplete([afterDismiss = std::move(afterDismiss), group] {
        if (afterDismiss) afterDismiss();
        group->SetAlpha(0.0f);
    });
}

void WinddowAnimSimpleFade::RegisterType() {
    platform::RegisterDefaultComponent<WinddowAnimSimpleFade>("WinddowAnimSimpleFade");
}

}  // namespace nightwall
