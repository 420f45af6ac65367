// The base of every popup (pause, settings, revive, game finish, prop buy, prop use, start tips):
// a dialog over the current window, shown and dismissed through its fade group, its panel (the
// "wrap", its first child) and its optional animation (IPopupAnim on its own object), or else the
// built-in pop.
// Rule: a popup is deactivated only when its dismiss animation ends, so one re-shown while it is
// still dismissing stops the running tweens and shows from where it stands. Popups are
// initialised at registration: Show does not call Init.
#pragma once

#include <string>

#include "platform/component.h"
#include "ui/parameter_dictionary.h"

namespace platform {
class FadeGroup;
class RectTransform;
}  // namespace platform

namespace nightwall {

class IPopupAnim;

/// Where a popup is: hidden, animating in, shown, or animating out.
enum class PopState { Hidden = 0, Showing = 1, Shown = 2, Dismissing = 3 };

class UIPopBase : public platform::Component {
public:
    /// Fetches the animation and the fade group of the popup's own object (adding a group when it
    /// has none) and the rectangle of its first child as the wrap.
    virtual void Init();
    /// Hook beforeShow, callback; activate; animation (or the built-in pop) then hook afterShow,
    /// callback.
    virtual void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {},
                      UiAction afterShowCallback = {});
    /// Hook beforeDismiss, callback; animation (or the built-in) then deactivate, hook
    /// afterDismiss, callback. The interactable flag is left as it is.
    virtual void Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback = {},
                         UiAction afterDismissCallback = {});

    const std::string& name() const;
    /// How a popup closes itself: PopupManager::DismissPop under its own object's name.
    bool DismissSelf(ParameterDictionary parameter = {}, UiAction beforeDismissCallback = {},
                     UiAction afterDismissCallback = {});
    PopState state() const { return state_; }
    /// Showing or shown: not yet asked to dismiss.
    bool IsOpen() const { return state_ == PopState::Showing || state_ == PopState::Shown; }
    /// The dictionary of the latest show (what the headless driver reads callbacks from).
    const ParameterDictionary& shownParameter() const { return shown_parameter_; }

    IPopupAnim* popupAnim = nullptr;
    platform::FadeGroup* canvasGroup = nullptr;
    platform::RectTransform* wrap = nullptr;

    /// Dismisses at once when not hidden: the dismiss hooks with no parameters, no animation and
    /// no callbacks; the running tweens stop and the wrap is back at scale 1 (the managers' Reset).
    void DismissNow();

protected:
    UIPopBase() = default;

    virtual void beforeShow(const ParameterDictionary& /*parameter*/) {}
    virtual void afterShow(const ParameterDictionary& /*parameter*/) {}
    virtual void beforeDismiss(const ParameterDictionary& /*parameter*/) {}
    virtual void afterDismiss(const ParameterDictionary& /*parameter*/) {}

    /// Sets the game's time scale (the popups that pause the game set 0, and 1 when dismissed).
    void SetTimeScale(float scale);

private:
    /// The show and the dismiss, each from its animation's start to its hooks and callbacks.
    platform::Routine Showing(ParameterDictionary parameter, UiAction afterShowCallback);
    platform::Routine Dismissing(ParameterDictionary parameter, UiAction afterDismissCallback);
    void playShowAnim(UiAction done);
    void playDismissAnim(UiAction done);
    void finishShow(const ParameterDictionary& parameter, const UiAction& afterShowCallback);
    void finishDismiss(const ParameterDictionary& parameter, const UiAction& afterDismissCallback);

    PopState state_ = PopState::Hidden;
    ParameterDictionary shown_parameter_;
};

}  // namespace nightwall
