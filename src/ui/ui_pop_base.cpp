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
    if (isActiveAndEnabled()) {
        StartRoutine(Showing(parameter, std::move(afterShowCallback)));
        return;
    }
    // Under a hidden parent no routine runs: the animation's end finishes the show instead.
    playShowAnim([this, parameter, afterShowCallback] { finishShow(parameter, afterShowCallback); });
}

void UIPopBase::playShowAnim(UiAction done) {
    if (popupAnim) {
        popupAnim->DoShowAnim(canvasGroup, wrap, std::move(done));
    } else {
        BuiltInPop::Show(canvasGroup, wrap, std::move(done));
    }
}

void UIPopBase::playDismissAnim(UiAction done) {
    if (popupAnim) {
        popupAnim->DoDismissAnim(canvasGroup, wrap, std::move(done));
    } else {
        BuiltInPop::Dismiss(canvasGroup, wrap, std::move(done));
    }
}

void UIPopBase::finishShow(const ParameterDictionary& parameter, const UiAction& afterShowCallback) {
    state_ = PopState::Shown;
    afterShow(parameter);
    if (afterShowCallback) afterShowCallback();
}

void UIPopBase::finishDismiss(const ParameterDictionary& parameter, const UiAction& afterDismissCallback) {
    state_ = PopState::Hidden;
    object().SetActive(false);
    afterDismiss(parameter);
    if (afterDismissCallback) afterDismissCallback();
}

// The animation (or the built-in pop) wakes the routine as it ends, so the hooks run inside its
// completion, as a completion callback would.
platform::Routine UIPopBase::Showing(ParameterDictionary parameter, UiAction afterShowCallback) {
    const platform::RoutineHandle self = platform::CurrentRoutine();
    playShowAnim([self] { self.Wake(); });
    co_await platform::WaitWoken{};
    finishShow(parameter, afterShowCallback);
}

void UIPopBase::Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback,
                        UiAction afterDismissCallback) {
    state_ = PopState::Dismissing;
    beforeDismiss(parameter);
    if (beforeDismissCallback) beforeDismissCallback();
    if (isActiveAndEnabled()) {
        StartRoutine(Dismissing(parameter, std::move(afterDismissCallback)));
        return;
    }
    // A popup dismissed while hidden runs no routine: the animation's end finishes the dismiss.
    playDismissAnim([this, parameter, afterDismissCallback] { finishDismiss(parameter, afterDismissCallback); });
}

// Deactivating the object stops this routine once it next waits; it waits no more, so the hooks
// after the deactivation still run.
platform::Routine UIPopBase::Dismissing(ParameterDictionary parameter, UiAction afterDismissCallback) {
    const platform::RoutineHandle self = platform::CurrentRoutine();
    playDismissAnim([self] { self.Wake(); });
    co_await platform::WaitWoken{};
    finishDismiss(parameter, afterDismissCallback);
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
