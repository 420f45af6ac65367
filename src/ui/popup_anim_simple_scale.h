// A popup that pops on scaled time: the built-in pop (built_in_pop.h) as an animation component.
#pragma once

#include "platform/component.h"
#include "ui/i_popup_anim.h"

namespace nightwall {

class PopupAnimSimpleScale : public platform::Component, public IPopupAnim {
public:
    void DoShowAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterShow) override;
    void DoDismissAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterDismiss) override;

    /// Registers the "PopupAnimSimpleScale" template type (no fields).
    static void RegisterType();
};

}  // namespace nightwall
