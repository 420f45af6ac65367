// How a window animates in and out: a component on the window's own object that implements this
// (WinddowAnimSimpleFade, WindowAnimAnimator). Without one a window switches at once.
// Rule: the callback runs exactly once, when the animation has ended; an animation stopped by a
// new one never calls it.
#pragma once

#include "ui/parameter_dictionary.h"

namespace platform {
class FadeGroup;
}

namespace nightwall {

class IWindownAnim {
public:
    virtual ~IWindownAnim() = default;
    virtual void DoShowAnim(platform::FadeGroup* group, UiAction afterShow) = 0;
    virtual void DoDismissAnim(platform::FadeGroup* group, UiAction afterDismiss) = 0;
};

}  // namespace nightwall
