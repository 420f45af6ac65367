// The ice wall: the slowing zone (both ends excluded), the authored rates of the four levels, and
// the content the loader refuses.
#include <gtest/gtest.h>

#include "night/freeze_wall.h"
#include "night_shooter_fixture.h"
#include "platform/object_template.h"

namespace nightwall::night_test {
namespace {

// Builds wall items by name through the scene fixture and reads the component off them, so the
// authored numbers themselves are tested. The refusal cases skip the scene and hand raw JSON
// fields to the component registry, where a bad set must throw. Authored yields null for an item
// without the component, so callers assert before they dereference.
struct FreezeWall : testing::NightShooterScene {
    ::nightwall::FreezeWall* Authored(int level) {
        return Make("Item_3_" + std::to_string(level))->GetComponent<::nightwall::FreezeWall>();
    }
};

TEST_F(FreezeWall, ADragonIsSlowedFromEnteringTheCellUntilJustPastItsMiddle) {
    const ::nightwall::FreezeWall* wall = Authored(1);
    ASSERT_NE(wall, nullptr);
    struct Case {
        float d;
        bool slowed;
    };
    // Both bounds are compared exactly: -0.5 and 0.1 are outside, while -0.49 and 0.099 are just
    // inside.
    for (Case c : {Case{-0.7f, false}, Case{-0.5f, false}, Case{-0.49f, true}, Case{0.0f, true}, Case{0.099f, true},
                   Case{0.1f, false}, Case{0.3f, false}, Case{0.5f, false}})
        EXPECT_EQ(wall->IsFreezeRange(c.d), c.slowed) << "d = " << c.d;
}

TEST_F(FreezeWall, EveryLevelSlowsMoreAndNoneStopsADragon) {
    // Starting from zero makes the strict comparison demand a positive rate at level 1 too.
    float last = 0.0f;
    for (int level = 1; level <= 4; ++level) {
        const ::nightwall::FreezeWall* wall = Authored(level);
        ASSERT_NE(wall, nullptr) << level;
        EXPECT_GT(wall->FreezeRate(), last) << level;
        EXPECT_LT(wall->FreezeRate(), 1.0f) << level;
        EXPECT_FLOAT_EQ(wall->FreezeYMin(), -0.5f) << level;
        EXPECT_FLOAT_EQ(wall->FreezeYMax(), 0.1f) << level;
        last = wall->FreezeRate();
    }
    EXPECT_EQ(Make("Item_3_0")->GetComponent<::nightwall::FreezeWall>(), nullptr) << "plain resources do not freeze";
}

TEST_F(FreezeWall, ContentThatWouldHoldADragonForEverIsRefused) {
    // A rate must be given and lie from 0 up to, but not including, 1; the fourth entry fails
    // because its minimum 0.2 lies above its maximum 0.1.
    const nlohmann::json refused[] = {
        {{"freeze_rate", 1.0}},
        {{"freeze_rate", 1.5}},
        {{"freeze_rate", -0.1}},
        {{"freeze_rate", 0.3}, {"freeze_y_min", 0.2}, {"freeze_y_max", 0.1}},
        nlohmann::json::object(),
    };
    for (const nlohmann::json& fields : refused)
        EXPECT_THROW(platform::ComponentRegistry::Parse("FreezeWall", platform::FieldReader(fields, "test")),
                     platform::ContentError)
            << fields.dump();
    // A rate of exactly 0 is still valid, and the upper bound may be left out.
    EXPECT_NO_THROW(platform::ComponentRegistry::Parse(
        "FreezeWall", platform::FieldReader({{"freeze_rate", 0.0}, {"freeze_y_min", -0.3}}, "test")));
}

}  // namespace
}  // namespace nightwall::night_test
