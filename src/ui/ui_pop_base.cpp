// Popup base: show and dismiss with their hooks, callbacks and animation or built-in pop.
#include "ui/ui_pop_base.h"

#include "platform/fade_group.h"
#include "platform/rect_transform.h"
#include "platform/scene.h"
#include "platform/scene_object.h"
#include "platform/tween_manager.h"
#include "ui/built_in_pop.h"
#include "ui/i_popup_anim.h"
#include "ui/popup_manager.h"

namespace nightwall {

// Moves a popup through its four states. Show sets Showing and the end of the animation sets
// Shown; Dismiss sets Dismissing and the end of its animation sets Hidden and deactivates the
// object. Init must have run first, because both pass on the fade group and wrap it fetched.
const std::string& UIPopBase::name() const { return object().name(); }

bool UIPopBase::DismissSelf(ParameterDictionary parameter, UiAction beforeDismissCallback,
                            UiAction afterDismissCallback) {
    return PopupManager::DismissPop(name(), std::move(parameter), std::move(beforeDismissCallback),
                                    std::move(afterDismissCallback));
}

void UIPopBase::Init() {
    popupAnim = object().GetComponent<IPopupAnim>();
    canvasGroup = object().GetComponent<platform::FadeGroup>();
    if (!canvasGroup) canvasGroup = object().AddComponent<platform::FadeGroup>();
    const auto& children = object().children();
    // A popup without children has no wrap, which is why DismissNow tests for null.
    wrap = children.empty() ? nullptr : children.front()->GetComponent<platform::RectTransform>();
}

void UIPopBase::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    shown_parameter_ = parameter;
    state_ = PopState::Showing;
    beforeShow(parameter);
    if (beforeShowCallback) beforeShowCallback();
    object().SetActive(true);
    // Captures its own copy of the parameters, since the caller's dictionary may be gone when the
    // animation ends. If a new animation stops this one, the state is left to the newer call.
    UiAction done = [this, parameter, afterShowCallback] {
        state_ = PopState::Shown;
        afterShow(parameter);
        if (afterShowCallback) afterShowCallback();
    };
    if (popupAnim) {
        popupAnim->DoShowAnim(canvasGroup, wrap, std::move(done));
    } else {
        BuiltInPop::Show(canvasGroup, wrap, std::move(done));
    }
}

void UIPopBase::Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback,
                        UiAction afterDismissCallback) {
    state_ = PopState::Dismissing;
    beforeDismiss(parameter);
    if (beforeDismissCallback) beforeDismissCallback();
    UiAction done = [this, parameter, afterDismissCallback] {
        // Hidden and inactive come before the hook and callback, so either may show the popup
        // again without this dismissal switching it off afterwards.
        state_ = PopState::Hidden;
        object().SetActive(false);
        afterDismiss(parameter);
        if (afterDismissCallback) afterDismissCallback();
    };
    if (popupAnim) {
        popupAnim->DoDismissAnim(canvasGroup, wrap, std::move(done));
    } else {
        BuiltInPop::Dismiss(canvasGroup, wrap, std::move(done));
    }
}

void UIPopBase::DismissNow() {
    if (state_ == PopState::Hidden) return;
    const ParameterDictionary none;
    // A dismissal already under way has run this hook, so it is not repeated when the animation is
    // cut short.
    if (state_ != PopState::Dismissing) beforeDismiss(none);
    if (canvasGroup) canvasGroup->KillTweens();
    if (wrap) {
        scene().tweens().KillTarget(&wrap->object());
        // A pop stopped midway would otherwise leave the panel at an in-between scale.
        wrap->object().SetLocalScale({1.0f, 1.0f});
    }
    state_ = PopState::Hidden;
    object().SetActive(false);
    afterDismiss(none);
}

void UIPopBase::SetTimeScale(float scale) { scene().time().setTimeScale(scale); }

}  // namespace nightwall
