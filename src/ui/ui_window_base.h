// The base of every full-screen window (MainMenu, IngamePage, ChestPage). A window shows and hides
// through its fade group and its optional animation (IWindownAnim on its own object), calling its
// hooks and the caller's callbacks in a fixed order.
// Rule: a dismissing window takes no more input (its group turns non-interactable at once) and is
// deactivated only when its dismiss animation ends; the hooks get the dictionary the show or
// dismiss was given. Windows override the hooks (and Init, Show) and call the base first.
#pragma once

#include <string>

#include "platform/component.h"
#include "ui/parameter_dictionary.h"

namespace platform {
class FadeGroup;
}

namespace nightwall {

class IWindownAnim;

class UIWindowBase : public platform::Component {
public:
    /// Fetches the fade group (adding one when the object has none) and the animation of the
    /// window's own object; marks the window initialised.
    virtual void Init();
    /// Hook beforeShow, callback; activate, interactable; animation (or at once) then hook
    /// afterShow, callback.
    virtual void Show(const ParameterDictionary& parameter, UiAction beforeShowCallback = {},
                      UiAction afterShowCallback = {});
    /// Hook beforeDismiss, callback; non-interactable; animation (or at once) then deactivate,
    /// hook afterDismiss, callback.
    virtual void Dismiss(const ParameterDictionary& parameter, UiAction beforeDismissCallback = {},
                         UiAction afterDismissCallback = {});

    /// Dismisses at once: the dismiss hooks with no parameters, no animation, no callbacks; its
    /// group's fades stop (the manager's Reset).
    void DismissNow();

    bool isInit() const { return _isInit; }
    const std::string& name() const;
    platform::FadeGroup* canvasGroup() const { return _canvasGroup; }
    IWindownAnim* anim() const { return _anim; }

    /// Registers the "UIWindowBase" template type: a window with the base behaviour only.
    static void RegisterType();

protected:
    virtual void beforeShow(const ParameterDictionary& /*parameter*/) {}
    virtual void afterShow(const ParameterDictionary& /*parameter*/) {}
    virtual void beforeDismiss(const ParameterDictionary& /*parameter*/) {}
    virtual void afterDismiss(const ParameterDictionary& /*parameter*/) {}

    bool _isInit = false;
    platform::FadeGroup* _canvasGroup = nullptr;
    IWindownAnim* _anim = nullptr;
};

}  // namespace nightwall
