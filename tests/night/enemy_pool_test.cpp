// Dragons by kind: one template per kind (a later one of a kind replacing an earlier one), reuse
// of the same instances, the kinds without a template, and the dragons made in advance from the
// wave formulas' peaks.
#include "night/enemy_pool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "night_fixture.h"

namespace nightwall::night_test {
namespace {

// Checks that the pool sorts dragons by the kind written in their template's config. Request hands
// out an idle dragon of the kind or builds one, and Return switches it off, hangs it under the
// pool's root and files it under the template in charge of its kind. The templates differ only in
// name and kind, so the name shows which one a dragon came from.
platform::ObjectTemplate DragonTemplate(std::string name, EnemyType type) {
    platform::ObjectTemplate t;
    t.name = std::move(name);
    EnemyBaseConfig config;
    config.type = type;
    t.components.push_back(std::make_shared<platform::ConfiguredSpec<Dragon, EnemyBaseConfig>>(config));
    return t;
}

// The templates are declared before the pool because it works with pointers to them: members are
// built in this order and destroyed in reverse, so the templates outlive the pool.
struct EnemyPool : NightFixture {
    platform::ObjectTemplate normal = DragonTemplate("Dragon_Normal", EnemyType::Normal);
    platform::ObjectTemplate two_head_old = DragonTemplate("Dragon_TwoHead_old", EnemyType::TwoHead);
    platform::ObjectTemplate two_head = DragonTemplate("Dragon_TwoHead", EnemyType::TwoHead);
    ::nightwall::EnemyPool pool{"EnemyPool", {&normal, &two_head_old, &two_head}};
};

TEST_F(EnemyPool, RequestsByKindAndReusesWhatWasReturned) {
    Dragon* a = pool.Request(EnemyType::Normal);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Type(), EnemyType::Normal);
    EXPECT_TRUE(a->object().activeSelf());
    EXPECT_EQ(a->object().name(), "Dragon_Normal");

    pool.Return(a);
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_EQ(a->object().parent(), pool.PoolRoot());
    EXPECT_EQ(pool.IdleCount(&normal), 1);
    // Takes out the one idle dragon, so the request after it has to build another.
    EXPECT_EQ(pool.Request(EnemyType::Normal), a);
    EXPECT_NE(pool.Request(EnemyType::Normal), a) << "none idle: a new one";
}

TEST_F(EnemyPool, ALaterTemplateOfAKindReplacesAnEarlierOne) {
    EXPECT_EQ(pool.TemplateOf(EnemyType::TwoHead), &two_head);
    Dragon* d = pool.Request(EnemyType::TwoHead);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->object().name(), "Dragon_TwoHead");
    pool.Return(d);
    EXPECT_EQ(pool.IdleCount(&two_head), 1);
}

TEST_F(EnemyPool, AKindWithoutATemplateHasNoDragons) {
    // Null is the answer for a kind without a template, so a caller has to be ready for it.
    EXPECT_EQ(pool.Request(EnemyType::MotherDragon), nullptr);

    Dragon* stray = MakeTarget({0, 0}, 97, EnemyType::MotherDragon);
    pool.Return(stray);
    EXPECT_TRUE(stray->object().IsPendingDestroy()) << "nowhere to keep it: destroyed";
}

TEST_F(EnemyPool, KindIsReadFromTheTemplate) {
    EXPECT_EQ(::nightwall::EnemyPool::KindOf(two_head), EnemyType::TwoHead);
    // Without a dragon component there is no kind to read, and Normal is the fallback.
    platform::ObjectTemplate plain;
    EXPECT_EQ(::nightwall::EnemyPool::KindOf(plain), EnemyType::Normal);
}

// The busiest night of each kind: a mother's brood counts as ordinary dragons, and the
// two-headed nights begin after the last mother.
TEST(EnemyPoolPeaks, EachKindPeaksAtItsBusiestNight) {
    struct Case {
        EnemyType type;
        int last_wave;
        int peak;
    } const cases[] = {
        {EnemyType::Normal, 1, 4},        // ceil(2.6 + 1)
        {EnemyType::Normal, 10, 25},      // wave 9 beats the brood of 10 (10)
        {EnemyType::Normal, 60, 129},     // wave 49; the brood of 50 is 38
        {EnemyType::MotherDragon, 9, 0},
        {EnemyType::MotherDragon, 60, 1},
        {EnemyType::TwoHead, 50, 0},
        {EnemyType::TwoHead, 51, 55},     // floor(13 * 51 - 650 + 42.4)
        {EnemyType::TwoHead, 60, 172},
    };
    for (const Case& c : cases)
        EXPECT_EQ(::nightwall::EnemyPool::PeakOf(c.type, c.last_wave), c.peak)
            << "kind " << static_cast<int>(c.type) << " up to wave " << c.last_wave;
}

TEST_F(EnemyPool, MadeInAdvanceOnceAndHandedOutOnlyWhenNoneWasGivenBack) {
    pool.PrewarmForWaves(10);
    EXPECT_EQ(pool.IdleCount(&normal), 25);
    EXPECT_EQ(pool.IdleCount(&two_head), 0);
    pool.PrewarmForWaves(60);
    EXPECT_EQ(pool.IdleCount(&normal), 25) << "a second prewarm changes nothing";

    Dragon* first = pool.Request(EnemyType::Normal);
    Dragon* second = pool.Request(EnemyType::Normal);
    pool.Return(second);
    EXPECT_EQ(pool.Request(EnemyType::Normal), second) << "the one given back comes first";
    EXPECT_NE(pool.Request(EnemyType::Normal), first);
}

}  // namespace
}  // namespace nightwall::night_test
