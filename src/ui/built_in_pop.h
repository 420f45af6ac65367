// The popup pop on scaled time: what a popup without an animation component runs, and what
// PopupAnimSimpleScale runs. Show: opacity 0 then fade to 1 over 0.2 s; the wrap to 1.08 over
// 8/90 s (out-sine), then to 1 over 1/9 s (in-sine); done. Dismiss: the wrap to 1.08 over 1/9 s
// (out-sine), then to 0.8 over 2/15 s (the default ease); done, then the wrap back to scale 1;
// in parallel the group fades to 0.4 over 0.24 s.
// Rule: each starts by stopping the running tweens it replaces (the wrap's, and on show the
// group's too), without completing them.
#pragma once

#include "ui/parameter_dictionary.h"

namespace platform {
class FadeGroup;
class RectTransform;
}  // namespace platform

namespace nightwall {

class BuiltInPop {
public:
    static constexpr float kShowFade = 0.2f;
    static constexpr float kShowGrow = 8.0f / 90.0f;
    static constexpr float kShowSettle = 1.0f / 9.0f;
    static constexpr float kDismissGrow = 1.0f / 9.0f;
    static constexpr float kDismissShrink = 2.0f / 15.0f;
    static constexpr float kDismissFade = 0.24f;

    static void Show(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction done);
    static void Dismiss(platform::FadeGroup* group, platform::RectTransform* wrap, UiAction done);
};

}  // namespace nightwall
