// A handle to a tween: a slot index and the slot's generation, so a handle kept after its tween
// ended (and the slot was reused) names nothing and every call through it does nothing.
// Also the small types the tween API shares: loop kinds and the callable types.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/inplace_function.h"

namespace platform {

struct TweenHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0 = no tween
    explicit operator bool() const { return generation != 0; }
    bool operator==(const TweenHandle&) const = default;
};

/// How a looping tween starts its next cycle: from the beginning again, or back the way it came.
enum class LoopType { Restart, Yoyo };

/// Callback bytes held in place, so capturing `this` and a std::function still allocates nothing.
inline constexpr std::size_t kTweenCallbackCapacity = 48;
using TweenCallback = InplaceFunction<void(), kTweenCallbackCapacity>;
using TweenFloatSetter = InplaceFunction<void(float), kTweenCallbackCapacity>;

}  // namespace platform
