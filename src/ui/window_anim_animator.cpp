// Window animation through the animator and its events.
#include "ui/window_anim_animator.h"

#include <string>

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/log.h"
#include "ui/animation_action.h"

namespace nightwall {

void WindowAnimAnimator::Awake() {
    animator_ = object().GetComponent<platform::Animator>();
    action_ = object().GetComponent<AnimationAction>();
}

void WindowAnimAnimator::DoShowAnim(platform::FadeGroup* /*group*/, UiAction afterShow) {
    Run("show", "show_end", std::move(afterShow));
}

void WindowAnimAnimator::DoDismissAnim(platform::FadeGroup* /*group*/, UiAction afterDismiss) {
    Run("dismiss", "dismiss_end", std::move(afterDismiss));
}

void WindowAnimAnimator::Run(const char* state, const char* end_event, UiAction callback) {
    if (!animator_ || !action_) Awake();  // not yet woken: its object was never active
    if (!animator_ || !action_) {
        // Without its animator the window would never finish the switch; finish it at once.
        platform::Log::Error("WindowAnimAnimator on " + object().name() + " needs an Animator and an AnimationAction");
        if (callback) callback();
        return;
    }
    pending_ = std::move(callback);
    const std::string awaited = end_event;
    action_->SetHandler([this, awaited](const std::string& evt) {
        if (evt != awaited || !pending_) return;
        UiAction done = std::move(pending_);
        pending_ = nullptr;
        done();
    });
    animator_->Play(state);
}

void WindowAnimAnimator::RegisterType() {
    platform::RegisterDefaultComponent<WindowAnimAnimator>("WindowAnimAnimator");
}

}  // namespace nightwall
