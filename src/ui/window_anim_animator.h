// A window animated by its animator: show plays the controller state "show" and ends on the clip
// event "show_end"; dismiss plays "dismiss" and ends on "dismiss_end". Events other than the
// awaited one are ignored. Time follows the animator (scaled unless it runs unscaled).
// Rule: each start replaces every handler of the object's AnimationAction with its own, and the
// callback runs once even if the event comes again.
#pragma once

#include "platform/component.h"
#include "ui/i_windown_anim.h"

namespace platform {
class Animator;
}

namespace nightwall {

class AnimationAction;

class WindowAnimAnimator : public platform::Component, public IWindownAnim {
public:
    void DoShowAnim(platform::FadeGroup* group, UiAction afterShow) override;
    void DoDismissAnim(platform::FadeGroup* group, UiAction afterDismiss) override;

    /// Registers the "WindowAnimAnimator" template type (no fields; the object carries an Animator
    /// and an AnimationAction).
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Run(const char* state, const char* end_event, UiAction callback);

    platform::Animator* animator_ = nullptr;
    AnimationAction* action_ = nullptr;
    UiAction pending_;
};

}  // namespace nightwall
