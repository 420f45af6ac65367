// Small value types of the engine layer: 2D vectors and colours, with the few helpers games need.
#pragma once

#include <algorithm>
#include <cmath>

namespace platform {

/// A point or direction in the plane, in world units or screen pixels depending on use.
struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    constexpr float SqrLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float len = Length();
        return len > 1e-6f ? Vec2{x / len, y / len} : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    /// Exactly `a` at t = 0 and exactly `b` at t = 1, whatever the coordinates (a + (b - a) * t
    /// can miss `b` by a rounding step, and an item would then never sit exactly on its cell).
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a * (1.0f - t) + b * t; }
    /// Moves `from` towards `to` by at most `max_step`, never past it.
    static Vec2 MoveTowards(Vec2 from, Vec2 to, float max_step) {
        Vec2 d = to - from;
        float len = d.Length();
        if (len <= max_step || len < 1e-9f) return to;
        return from + d / len * max_step;
    }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

/// A colour with opacity, each channel in [0, 1].
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Clear() { return {1, 1, 1, 0}; }
};

namespace math {
constexpr float kPi = 3.14159265358979f;
constexpr float kDeg2Rad = kPi / 180.0f;
constexpr float kRad2Deg = 180.0f / kPi;

constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }
inline float MoveTowards(float from, float to, float max_step) {
    if (std::fabs(to - from) <= max_step) return to;
    return from + (to > from ? max_step : -max_step);
}
}  // namespace math

}  // namespace platform
