// The run's seeded generator: same seed, same board; ranges stay inside their bounds.
#include "core/random_core.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace nightwall {
namespace {

// Draws numbers from RandomCore and checks their sequence and bounds. This helper builds a new
// generator on every call, so two calls with equal arguments start from the same state and whole
// sequences can be compared. The bound tests keep one generator and draw from it repeatedly. For
// ints the upper bound is excluded, while the float overload may reach it.
std::vector<int> Draws(int seed, int n, int min = 0, int max = 5) {
    RandomCore random(seed);
    std::vector<int> out;
    for (int i = 0; i < n; ++i) out.push_back(random.Range(min, max));
    return out;
}

TEST(RandomCore, SameSeedSameSequence) {
    EXPECT_EQ(Draws(12345, 200), Draws(12345, 200));
    // Neighbouring seeds must not give the same 200 draws.
    EXPECT_NE(Draws(12345, 200), Draws(12346, 200));
    EXPECT_EQ(RandomCore(77).GetSeed(), 77);
}

TEST(RandomCore, SeedSignDoesNotMatterAndExtremeSeedsWork) {
    // The published form seeds from the absolute value, with int min taken as int max.
    EXPECT_EQ(Draws(-987, 100), Draws(987, 100));
    // Int min cannot simply be negated: 2147483648 is one more than an int can hold.
    EXPECT_EQ(Draws(std::numeric_limits<int>::min(), 100),
              Draws(std::numeric_limits<int>::max(), 100));
    EXPECT_EQ(Draws(0, 5).size(), 5u);
}

TEST(RandomCore, RangeOfOneIsAlwaysItsMinimum) {
    RandomCore random(2024);
    for (int i = 0; i < 1000; ++i) ASSERT_EQ(random.Range(0, 1), 0);
    // With no value between the bounds, whether equal or reversed as in (9, 3), the minimum comes
    // back.
    EXPECT_EQ(random.Range(7, 7), 7);
    EXPECT_EQ(random.Range(9, 3), 9);
}

TEST(RandomCore, RangesStayInsideTheirBoundsAndCoverThem) {
    RandomCore random(31337);
    std::vector<int> seen(5, 0);
    for (int i = 0; i < 5000; ++i) {
        const int v = random.Range(0, 5);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 5);
        ++seen[static_cast<std::size_t>(v)];
    }
    // 5000 draws over 5 values average 1000 each. The seed is fixed, so the counts are the same on
    // every run and the margin cannot fail by chance.
    for (int count : seen) EXPECT_GT(count, 800);  // about 1000 each

    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    for (int i = 0; i < 1000; ++i) {
        // The width of this range is 2^32 - 1, which does not fit a signed int, so computing max -
        // min in int would overflow.
        const int wide = random.Range(kMin, kMax);
        ASSERT_LT(wide, kMax);
        const int negative = random.Range(-10, -2);
        ASSERT_GE(negative, -10);
        ASSERT_LT(negative, -2);
        const float f = random.Range(-1.5f, 2.5f);
        ASSERT_GE(f, -1.5f);
        ASSERT_LE(f, 2.5f);
    }
}

TEST(RandomCore, GeneratedSeedsAreFreshUnlessASourceIsSet) {
    // Two fresh 32-bit seeds agree once in 2^32 runs.
    EXPECT_NE(RandomCore::GenerateSeed(), RandomCore::GenerateSeed());
    RandomCore::SetSeedSource([] { return 42; });
    EXPECT_EQ(RandomCore::GenerateSeed(), 42);
    // The source is static and outlasts the test. Setting an empty one undoes the fixed 42, which
    // later callers would otherwise receive.
    RandomCore::SetSeedSource({});
}

}  // namespace
}  // namespace nightwall
