// The data folder's single-instance lock: one holder at a time, free again when the holder goes.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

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

// A folder played in and then made read-only keeps its lock file, which this copy may read but
// not write: the lock is taken all the same (the game starts, saving nothing) and a second copy
// is still told apart. It once refused to start there, as if nobody could tell.
TEST(InstanceLock, AReadOnlyLockFileInAReadOnlyFolderIsLockedAllTheSame) {
    namespace fs = std::filesystem;
    testing_support::ScratchDir dir;
    const fs::path file = dir / InstanceLock::kFileName;
    {
        InstanceLock played;
        ASSERT_EQ(played.Acquire(dir.path()), InstanceLock::Outcome::Held) << played.error();
    }
    constexpr fs::perms kRead = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr fs::perms kEnter = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    fs::permissions(file, kRead);
    fs::permissions(dir.path(), kRead | kEnter);
    testing_support::Unprivileged user;
    if (user.failed() || std::ofstream(file, std::ios::app).good())
        GTEST_SKIP() << "cannot make a file read-only for this process";
    InstanceLock first;
    EXPECT_EQ(first.Acquire(dir.path()), InstanceLock::Outcome::Held) << first.error();
    InstanceLock second;
    EXPECT_EQ(second.Acquire(dir.path()), InstanceLock::Outcome::HeldElsewhere) << second.error();
}

// A lock file that is not one (a folder, a FIFO, a symlink) once let a second copy run unseen,
// and a symlink had its target made or locked: each is refused, the target left as it was.
TEST(InstanceLock, ALockFileThatIsNoPlainFileIsRefused) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path& file, const std::filesystem::path& target)> make;
    };
    const Case cases[] = {
        {"folder", [](const auto& f, const auto&) { std::filesystem::create_directories(f); }},
        {"FIFO", [](const auto& f, const auto&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }},
        {"symlink", [](const auto& f, const auto& t) { std::filesystem::create_symlink(t, f); }},
        {"dangling symlink", [](const auto& f, const auto& t) { std::filesystem::create_symlink(t.string() + "-new", f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchDir dir;
        const std::filesystem::path target = dir / "target";
        std::ofstream(target) << "keep";
        c.make(dir / InstanceLock::kFileName, target);
        InstanceLock lock;
        EXPECT_EQ(lock.Acquire(dir.path()), InstanceLock::Outcome::Unavailable);
        EXPECT_FALSE(lock.held());
        EXPECT_NE(lock.error().find(InstanceLock::kFileName), std::string::npos) << lock.error();
        std::ifstream in(target);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "keep");
        EXPECT_FALSE(std::filesystem::exists(target.string() + "-new"));
    }
}

}  // namespace
}  // namespace platform
