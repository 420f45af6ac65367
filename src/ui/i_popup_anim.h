// How a popup animates in and out: a component on the popup's own object that implements this
// (PopupAnimSimpleScale, UnTimeScaledPopAnimation, PopupAnimAnimator). Without one a popup runs
// the built-in pop. `wrap` is the popup's panel (its first child), the part that scales.
// Rule: the callback runs exactly once, when the animation has ended; an animation stopped by a
// new one never calls it.
#pragma once

#include "ui/parameter_dictionary.h"

namespace platform {
class FadeGroup;
class RectTransform;
}  // namespace platform

namespace nightwall {

class IPopupAnim {
public:
    virtual ~IPopupAnim() = default;
    virtual void DoShowAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterShow) = 0;
    virtual void DoDismissAnim(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction afterDismiss) = 0;
};

}  // namespace nightwall
