// Window base: show and dismiss with their hooks, callbacks and optional animation.
#include "ui/ui_window_base.h"

#include "platform/default_component_part.h"
#include "platform/fade_group.h"
#include "platform/scene_object.h"
#include "ui/i_windown_anim.h"

namespace nightwall {

// Runs a window's show and dismissal as hook, callback, optional animation, hook, callback. Show,
// Dismiss and DismissNow call Init on first use, so no separate setup step is needed. Without an
// animation component the closing steps run before the call returns; with one they wait for the
// animation to end.
const std::string& UIWindowBase::name() const { return object().name(); }

void UIWindowBase::Init() {
    _isInit = true;
    _canvasGroup = object().GetComponent<platform::FadeGroup>();
    if (!_canvasGroup) _canvasGroup = object().AddComponent<platform::FadeGroup>();
    _anim = object().GetComponent<IWindownAnim>();
}

void UIWindowBase::Show(const ParameterDictionary& parameter, UiAction beforeShowCallback, UiAction afterShowCallback) {
    if (!_isInit) Init();
    beforeShow(parameter);
    if (beforeShowCallback) beforeShowCallback();
    object().SetActive(true);
    _canvasGroup->SetInteractable(true);
    if (!_anim) {
        afterShow(parameter);
        if (afterShowCallback) afterShowCallback();
        return;
    }
    // The parameters are copied into the callback because it may run after the caller's dictionary
    // is gone.
    _anim->DoShowAnim(_canvasGroup, [this, parameter, afterShowCallback] {
        afterShow(parameter);
        if (afterShowCallback) afterShowCallback();
    });
}

void UIWindowBase::Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback,
                           UiAction afterDismissCallback) {
    if (!_isInit) Init();
    beforeDismiss(parameter);
    if (beforeDismissCallback) beforeDismissCallback();
    // Cleared before the animation starts, so the flag is already off while the window leaves; the
    // next Show sets it again.
    _canvasGroup->SetInteractable(false);
    auto finish = [this, parameter, afterDismissCallback] {
        object().SetActive(false);
        afterDismiss(parameter);
        if (afterDismissCallback) afterDismissCallback();
    };
    if (_anim) {
        _anim->DoDismissAnim(_canvasGroup, finish);
    } else {
        finish();
    }
}

void UIWindowBase::DismissNow() {
    if (!_isInit) Init();
    const ParameterDictionary none;
    // No open or hidden state is kept here, so both hooks run even for a window that is already
    // inactive.
    beforeDismiss(none);
    _canvasGroup->KillTweens();
    _canvasGroup->SetInteractable(false);
    object().SetActive(false);
    afterDismiss(none);
}

void UIWindowBase::RegisterType() { platform::RegisterDefaultComponent<UIWindowBase>("UIWindowBase"); }

}  // namespace nightwall
