// A window that fades: in from opacity 0 to 1 over 0.2 s; out to 0.4 over 0.2 s, then the
// callback, then opacity 0. Scaled time.
// Rule: each starts by stopping the group's running fades without completing them, so a window
// re-shown while it fades out never runs the dismiss's callback (it is not deactivated).
#pragma once

#include "platform/component.h"
#include "ui/i_windown_anim.h"

namespace nightwall {

class WinddowAnimSimpleFade : public platform::Component, public IWindownAnim {
public:
    static constexpr float kDuration = 0.2f;
    static constexpr float kDismissAlpha = 0.4f;

    void DoShowAnim(platform::FadeGroup* group, UiAction afterShow) override;
    void DoDismissAnim(platform::FadeGroup* group, UiAction afterDismiss) override;

    /// Registers the "WinddowAnimSimpleFade" template type (no fields).
    static void RegisterType();
};

}  // namespace nightwall
