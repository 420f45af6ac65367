// The engine's global uniform random source. Unseeded in play (seeded from the clock at start),
// seeded by tests and the headless driver so that a run replays byte for byte.
// The draws are computed by hand, not by <random> distributions, so every standard library
// gives the same numbers.
#pragma once

#include <cstdint>

namespace platform {

class GlobalRandom {
public:
    /// Restarts the sequence from `seed`.
    static void Seed(std::uint64_t seed);
    /// Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Uniform real in [min, max).
    static float Range(float min, float max);
    /// Uniform real in [0, 1).
    static float Value();
    /// Next raw 64-bit draw.
    static std::uint64_t Next();
    /// Uniform integer in [min, max) from a stream apart, derived from where the sequence stands,
    /// that leaves the sequence as it was: for a choice made once (an install's A/B variant) that
    /// must not shift every later draw of a replay.
    static int RangeApart(int min, int max);
};

}  // namespace platform
