// Easing curves: the standard Penner set, each mapping progress in [0, 1] to eased progress with
// f(0) = 0 and f(1) = 1 (Back and Elastic overshoot in between). Pure functions, no state.
#pragma once

#include <optional>
#include <string_view>

namespace platform {

enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InElastic, OutElastic, InOutElastic,
    InBack, OutBack, InOutBack,
    InBounce, OutBounce, InOutBounce,
};

/// The overshoot of the Back curves, as every tween library uses it.
constexpr float kBackOvershoot = 1.70158f;

/// Eased progress for `t` in [0, 1]; values outside are clamped first.
float ApplyEase(Ease ease, float t);

/// The curve named like the enumerator ("OutQuad"), for authored content; none when unknown.
std::optional<Ease> EaseFromName(std::string_view name);

}  // namespace platform
