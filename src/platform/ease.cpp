// Easing curves. The In/Out/InOut variants of each family are built from one "in" curve so the
// three always agree; the endpoints are returned exactly so a finished tween lands on its value.
#include "platform/ease.h"

#include <array>
#include <cmath>
#include <utility>

#include "platform/vec2.h"

namespace platform {
namespace {

// Turns linear progress into eased progress. ApplyEase settles the endpoints, Linear and InOutBack
// itself, then finds the family of the requested curve and lets Shaped derive the variant from
// that family's "in" function. EaseFromName is a separate lookup from text to enumerator. The
// tables and Shape depend on the order of the Ease enumerators, so these have to change together.
constexpr float kHalfPi = math::kPi * 0.5f;
constexpr float kElasticPeriod = 0.3f;  // the usual period: three wobbles over the curve

float InSine(float t) { return 1.0f - std::cos(t * kHalfPi); }
float InQuad(float t) { return t * t; }
float InCubic(float t) { return t * t * t; }
float InQuart(float t) { return t * t * t * t; }
float InQuint(float t) { return t * t * t * t * t; }
// Without the guard the curve would start at 2^-10, about 0.001, instead of 0.
float InExpo(float t) { return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f)); }
float InCirc(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
float InBack(float t) { return t * t * ((kBackOvershoot + 1.0f) * t - kBackOvershoot); }
float InElastic(float t) {
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    const float s = kElasticPeriod / 4.0f;
    // The sine is shifted by a quarter period so that at t = 1 it is sin(-pi/2) = -1, which the
    // leading minus turns into exactly the end value 1.
    const float u = t - 1.0f;
    return -std::pow(2.0f, 10.0f * u) * std::sin((u - s) * (2.0f * math::kPi) / kElasticPeriod);
}
float OutBounce(float t) {
    // Four parabolas of equal steepness. As n = d * d, each one meets the next at height 1: the
    // first reaches 7.5625 / 7.5625 at t = 1/d, the second dips to 0.75 at 1.5/d and is back at 1
    // at 2/d.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}
float InBounce(float t) { return 1.0f - OutBounce(1.0f - t); }

using Curve = float (*)(float);
// The order is used as an offset from a family's In enumerator, so it must match the order within
// Ease.
enum class Shape { In, Out, InOut };

// Out and InOut mirror the "in" curve: out(t) = 1 - in(1 - t).
float Shaped(Curve in, Shape shape, float t) {
    switch (shape) {
        case Shape::In: return in(t);
        case Shape::Out: return 1.0f - in(1.0f - t);
        case Shape::InOut:
            // Each half runs the curve at double speed and half height. InQuad at 0.75 gives 1 -
            // 0.5 * 0.25 = 0.875, and both halves meet at 0.5.
            return t < 0.5f ? 0.5f * in(2.0f * t) : 1.0f - 0.5f * in(2.0f - 2.0f * t);
    }
    return t;
}

// InOutBack widens the overshoot as the usual curve does (1.70158 * 1.525 on each half).
float InOutBack(float t) {
    const float s = kBackOvershoot * 1.525f;
    if (t < 0.5f) {
        const float u = 2.0f * t;
        return 0.5f * (u * u * ((s + 1.0f) * u - s));
    }
    // Here u runs from -1 to 0; at t = 0.5 the result is 0.5 * (-1 + 2) = 0.5, joining the first
    // half.
    const float u = 2.0f * t - 2.0f;
    return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
}

struct Family {
    Curve in;
    Ease first;  // the In member; Out and InOut follow it in the enumeration
};

constexpr std::array<Family, 10> kFamilies{{
    {InSine, Ease::InSine}, {InQuad, Ease::InQuad}, {InCubic, Ease::InCubic}, {InQuart, Ease::InQuart},
    {InQuint, Ease::InQuint}, {InExpo, Ease::InExpo}, {InCirc, Ease::InCirc}, {InElastic, Ease::InElastic},
    {InBack, Ease::InBack}, {InBounce, Ease::InBounce},
}};

// Linear plus ten families of three. A new curve needs a row here too, or authored content cannot
// name it.
constexpr std::array<std::pair<std::string_view, Ease>, 31> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine}, {"OutSine", Ease::OutSine}, {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad}, {"OutQuad", Ease::OutQuad}, {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic}, {"OutCubic", Ease::OutCubic}, {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart}, {"OutQuart", Ease::OutQuart}, {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint}, {"OutQuint", Ease::OutQuint}, {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo}, {"OutExpo", Ease::OutExpo}, {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc}, {"OutCirc", Ease::OutCirc}, {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic}, {"OutElastic", Ease::OutElastic}, {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack}, {"OutBack", Ease::OutBack}, {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce}, {"OutBounce", Ease::OutBounce}, {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float ApplyEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    if (ease == Ease::Linear) return t;
    // Must come before the loop, where the InBack family would match it at offset 2 and use the
    // narrower overshoot.
    if (ease == Ease::InOutBack) return InOutBack(t);
    for (const Family& f : kFamilies) {
        // OutQuad lies 4 past InSine, so that family is skipped, and 1 past InQuad, which selects
        // Shape::Out: at t = 0.25 the result is 1 - 0.75 * 0.75 = 0.4375.
        const int offset = static_cast<int>(ease) - static_cast<int>(f.first);
        if (offset >= 0 && offset <= 2) return Shaped(f.in, static_cast<Shape>(offset), t);
    }
    return t;
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const auto& [n, e] : kNames)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace platform
