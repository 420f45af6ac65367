// The data folder's single-instance lock: one holder at a time, free again when the holder goes.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>

#include "prefs_test_support.h"

namespace platform {
namespace {

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    testing_support::ScratchDir dir;
    {
        InstanceLock first;
        ASSERT_EQ(first.Acquire(dir.path()), InstanceLock::Outcome::Held) << first.error();
        InstanceLock second;
        EXPECT_EQ(second.Acquire(dir.path()), InstanceLock::Outcome::HeldElsewhere);
        EXPECT_NE(second.error().find(InstanceLock::kFileName), std::string::npos) << second.error();
        EXPECT_FALSE(second.held());
    }
    InstanceLock again;
    EXPECT_EQ(again.Acquire(dir.path()), InstanceLock::Outcome::Held) << "the lock outlived its holder";
    InstanceLock nowhere;
    EXPECT_EQ(nowhere.Acquire(dir / "missing"), InstanceLock::Outcome::Unavailable);
    EXPECT_FALSE(nowhere.error().empty());
}

}  // namespace
}  // namespace platform
