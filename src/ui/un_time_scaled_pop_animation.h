// The popup animation on unscaled time, for the popups that stop the game (time scale 0): they
// would never finish a scaled animation. Show: not interactable; opacity 0.8 then fade to 1 over
// 0.2 s; wrap from 0.4 to 1 over 0.2 s (out-back); at the end interactable again and the
// callback; the popup-show sound. Dismiss: not interactable; wrap to 0.4 over 0.2 s (in-back),
// then the callback, wrap scale 1, interactable; in parallel fade to 0.4 over 0.2 s; the
// popup-hide sound.
// Rule: a popup takes no clicks while it animates; each start stops the running tweens it
// replaces without completing them.
#pragma once

#include "platform/component.h"
#include "ui/i_popup_anim.h"

namespace nightwall {

class UnTimeScaledPopAnimation : public platform::Component, public IPopupAnim {
public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kShowStartAlpha = 0.8f;
    static constexpr float kSmallScale = 0.4f;
    static constexpr float kDismissAlpha = 0.4f;

    void DoShowAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterShow) override;
    void DoDismissAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterDismiss) override;

    /// Registers the "UnTimeScaledPopAnimation" template type (no fields).
    static void RegisterType();
};

}  // namespace nightwall
