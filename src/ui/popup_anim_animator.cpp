// Popup animation through the animator and its "end" event.
#include "ui/popup_anim_animator.h"

#include <string>

#include "platform/animator.h"
#include "platform/default_component_part.h"
#include "platform/log.h"
#include "ui/animation_action.h"

namespace nightwall {

void PopupAnimAnimator::Awake() {
    animator_ = object().GetComponent<platform::Animator>();
    action_ = object().GetComponent<AnimationAction>();
}

void PopupAnimAnimator::DoShowAnim(platform::FadeGroup*, platform::RectTransform*, UiAction afterShow) {
    Run("show", std::move(afterShow));
}

void PopupAnimAnimator::DoDismissAnim(platform::FadeGroup*, platform::RectTransform*, UiAction afterDismiss) {
    Run("dismiss", std::move(afterDismiss));
}

void PopupAnimAnimator::Run(const char* state, UiAction callback) {
    if (!animator_ || !action_) Awake();  // not yet woken: its object was never active
    if (!animator_ || !action_) {
        // Without its animator the popup would stay half shown for ever; finish at once.
        platform::Log::Error("PopupAnimAnimator on " + object().name() + " needs an Animator and an AnimationAction");
        if (callback) callback();
        return;
    }
    pending_ = std::move(callback);
    action_->SetHandler([this](const std::string& evt) {
        if (evt != "end" || !pending_) return;
        UiAction done = std::move(pending_);
        pending_ = nullptr;
        done();
    });
    animator_->Play(state);
}

void PopupAnimAnimator::RegisterType() { platform::RegisterDefaultComponent<PopupAnimAnimator>("PopupAnimAnimator"); }

}  // namespace nightwall
