// The run's seeded generator: lays out a fresh board, one draw per ground cell in column-major
// order, then one for the first mother-dragon column. Rule: a given seed always yields the same
// sequence on every machine (integer arithmetic only until the final scaling); nothing else in the
// game draws from it.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

namespace nightwall {

class RandomCore {
public:
    explicit RandomCore(int seed);

    /// Uniform integer in [min, max); min when max <= min.
    int Range(int min, int max);
    /// r × (max − min) + min with r uniform in [0, 1).
    float Range(float min, float max);
    int GetSeed() const { return random_seed; }

    /// A fresh, unpredictable seed for a new run: the hash of a newly drawn random 128-bit
    /// identifier. The only draw in the game that is meant not to replay.
    static int GenerateSeed();
    /// Replaces where GenerateSeed takes its value from (the headless driver draws seeds from
    /// the replayable global generator); an empty source restores the random identifier.
    static void SetSeedSource(std::function<int()> source);

private:
    // Knuth's subtractive generator in its published seeded form.
    class Subtractive {
    public:
        explicit Subtractive(int seed);
        /// Next value in [0, int max).
        std::int32_t Next();
        /// Next real in [0, 1).
        double Sample();
        /// Next real in [0, 1) with the resolution of a 32-bit span, for ranges wider than int.
        double SampleForLargeRange();

    private:
        std::array<std::int32_t, 56> table_{};
        int inext_ = 0;
        int inextp_ = 21;
    };

    int random_seed;
    Subtractive random;
};

}  // namespace nightwall
