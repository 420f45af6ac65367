// xoshiro256** seeded through splitmix64: fast, well spread and the same on every machine.
#include "platform/global_random.h"

#include <chrono>

namespace platform {
namespace {
std::uint64_t g_state[4];
bool g_seeded = false;

// Advances `x` in place, so repeated calls on one variable give a series. Distinct inputs give
// distinct outputs, so Seed can never leave all four state words zero, a state xoshiro could not
// get out of.
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// `k` must be 1 to 63, since a shift by 64 is undefined.
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void EnsureSeeded() {
    // An explicit Seed before the first draw sets the flag, so the clock is then never used.
    if (g_seeded) return;
    GlobalRandom::Seed(static_cast<std::uint64_t>(
        std::chrono::steady_clock::now().time_since_epoch().count()));
}
}  // namespace

void GlobalRandom::Seed(std::uint64_t seed) {
    for (auto& s : g_state) s = SplitMix(seed);
    g_seeded = true;
}

std::uint64_t GlobalRandom::Next() {
    EnsureSeeded();
    const std::uint64_t result = Rotl(g_state[1] * 5, 7) * 9;
    // Saved before g_state[1] changes below; the updates build on one another, so their order
    // fixes the sequence.
    const std::uint64_t t = g_state[1] << 17;
    g_state[2] ^= g_state[0];
    g_state[3] ^= g_state[1];
    g_state[1] ^= g_state[2];
    g_state[0] ^= g_state[3];
    g_state[2] ^= t;
    g_state[3] = Rotl(g_state[3], 45);
    return result;
}

int GlobalRandom::Range(int min, int max) {
    // An empty range returns without a draw, so the sequence does not advance.
    if (max <= min) return min;
    // Widened before subtracting, because max - min can overflow an int.
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift keeps the draw unbiased enough for spans far below 2^32.
    const std::uint64_t r = (Next() >> 32) * span >> 32;
    // For Range(10, 16) the span is 6; upper draw bits of 0x80000000 scale to 3, giving 13.
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

int GlobalRandom::RangeApart(int min, int max) {
    EnsureSeeded();
    if (max <= min) return min;
    // Only this local copy is advanced, so repeating the call between draws gives the same answer.
    std::uint64_t x = g_state[0] ^ Rotl(g_state[2], 29) ^ 0xD1B54A32D192ED03ull;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    const std::uint64_t r = (SplitMix(x) >> 32) * span >> 32;
    return static_cast<int>(min + static_cast<std::int64_t>(r));
}

float GlobalRandom::Value() {
    // 24 random bits: every value is exactly representable and strictly below 1.
    return static_cast<float>(Next() >> 40) * (1.0f / 16777216.0f);
}

float GlobalRandom::Range(float min, float max) { return Value() * (max - min) + min; }

}  // namespace platform
