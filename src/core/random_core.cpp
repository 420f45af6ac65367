// The subtractive generator (55-entry table, MBIG = int max, MSEED = 161803398) and the seed source.
#include "core/random_core.h"

#include <limits>
#include <random>
#include <utility>

namespace nightwall {
namespace {

constexpr std::int32_t kMbig = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMseed = 161803398;

std::uint64_t Mix64(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// The published generator relies on 32-bit wrap-around: for large seeds the raw first entry is
// negative and the mixing passes overflow. Done here on unsigned values, where it is defined.
std::int32_t WrapSub(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) - static_cast<std::uint32_t>(b));
}

std::function<int()>& SeedSource() {
    static std::function<int()> source;
    return source;
}

}  // namespace

RandomCore::Subtractive::Subtractive(int seed) {
    const std::int32_t subtraction =
        seed == std::numeric_limits<int>::min() ? kMbig : (seed < 0 ? -seed : seed);
    std::int32_t mj = kMseed - subtraction;
    table_[55] = mj;
    std::int32_t mk = 1;
    for (int i = 1; i < 55; ++i) {
        const int ii = (21 * i) % 55;
        table_[ii] = mk;
        mk = WrapSub(mj, mk);
        if (mk < 0) mk += kMbig;
        mj = table_[ii];
    }
    for (int k = 1; k < 5; ++k) {
        for (int i = 1; i < 56; ++i) {
            table_[i] = WrapSub(table_[i], table_[1 + (i + 30) % 55]);
            if (table_[i] < 0) table_[i] += kMbig;
        }
    }
}

std::int32_t RandomCore::Subtractive::Next() {
    if (++inext_ >= 56) inext_ = 1;
    if (++inextp_ >= 56) inextp_ = 1;
    std::int32_t value = WrapSub(table_[inext_], table_[inextp_]);
    if (value == kMbig) --value;
    if (value < 0) value += kMbig;
    table_[inext_] = value;
    return value;
}

double RandomCore::Subtractive::Sample() { return Next() * (1.0 / kMbig); }

double RandomCore::Subtractive::SampleForLargeRange() {
    std::int64_t value = Next();
    if (Next() % 2 == 0) value = -value;
    double d = static_cast<double>(value) + (kMbig - 1.0);
    d /= 2.0 * static_cast<double>(kMbig) - 1.0;
    return d;
}

RandomCore::RandomCore(int seed) : random_seed(seed), random(seed) {}

int RandomCore::Range(int min, int max) {
    if (max <= min) return min;
    const std::int64_t span = std::int64_t{max} - min;
    const double r = span <= kMbig ? random.Sample() : random.SampleForLargeRange();
    const auto offset = static_cast<std::int64_t>(r * static_cast<double>(span));
    // r < 1 keeps the offset below span; the clamp only guards the last rounding step.
    return static_cast<int>(min + (offset < span ? offset : span - 1));
}

float RandomCore::Range(float min, float max) {
    const double r = random.Sample();
    return static_cast<float>(r * (static_cast<double>(max) - min) + min);
}

int RandomCore::GenerateSeed() {
    if (SeedSource()) return SeedSource()();
    // Deliberately outside the replayable sources: every new run gets a new board.
    std::random_device device;
    std::uint64_t high = (std::uint64_t{device()} << 32) | device();
    std::uint64_t low = (std::uint64_t{device()} << 32) | device();
    const std::uint64_t hash = Mix64(high ^ Mix64(low));
    return static_cast<int>(static_cast<std::uint32_t>(hash ^ (hash >> 32)));
}

void RandomCore::SetSeedSource(std::function<int()> source) { SeedSource() = std::move(source); }

}  // namespace nightwall
