// A popup animated by its animator: show plays the controller state "show", dismiss plays
// "dismiss", and either ends on the clip event "end". Time follows the animator.
// Rule: each start replaces every handler of the object's AnimationAction with its own, and the
// callback runs once even if "end" comes again.
#pragma once

#include "platform/component.h"
#include "ui/i_popup_anim.h"

namespace platform {
class Animator;
}

namespace nightwall {

class AnimationAction;

class PopupAnimAnimator : public platform::Component, public IPopupAnim {
public:
    void DoShowAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterShow) override;
    void DoDismissAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterDismiss) override;

    /// Registers the "PopupAnimAnimator" template type (no fields; the object carries an Animator
    /// and an AnimationAction).
    static void RegisterType();

protected:
    void Awake() override;

private:
    void Run(const char* state, UiAction callback);

    platform::Animator* animator_ = nullptr;
    AnimationAction* action_ = nullptr;
    UiAction pending_;
};

}  // namespace nightwall
