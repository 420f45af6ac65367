// The device id kept in the data folder: read back as it was, made afresh when the file is
// missing or wrong, and never written through whatever was planted under its name.
#include "platform/device_id.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DeviceId, IsKeptAndReadBackAsItWas) {
    testing_support::ScratchDir dir;
    const std::string id = DeviceId::LoadOrMake(dir.path());
    EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
    EXPECT_EQ(ReadBytes(dir / DeviceId::kFileName), id + "\n");
    EXPECT_EQ(DeviceId::LoadOrMake(dir.path()), id);
    EXPECT_NE(DeviceId::LoadOrMake({}), id) << "without a folder every run makes its own";
}

// A symlink once had its target overwritten with a hex id, a FIFO blocked the start for ever.
TEST(DeviceId, WhatIsPlantedUnderItsNameIsNeverWrittenThrough) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& file, const fs::path& target)> make;
        bool kept;  // the new id is kept in the folder
    };
    const Case cases[] = {
        {"symlink to a file", [](const fs::path& f, const fs::path& t) { fs::create_symlink(t, f); }, true},
        {"dangling symlink", [](const fs::path& f, const fs::path& t) { fs::create_symlink(t.string() + "-new", f); }, true},
        {"FIFO", [](const fs::path& f, const fs::path&) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); }, true},
        {"garbage", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "0123456789abcdef0123456789abcdeX\n"; }, true},
        {"folder", [](const fs::path& f, const fs::path&) { fs::create_directories(f / "inside"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testing_support::ScratchDir dir;
        const fs::path file = dir / DeviceId::kFileName, target = dir / "someone-elses";
        std::ofstream(target) << "0123456789abcdef0123456789abcdef\n";
        c.make(file, target);
        const std::string id = DeviceId::LoadOrMake(dir.path());
        EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
        EXPECT_NE(id, "0123456789abcdef0123456789abcdef") << "read through the symlink";
        EXPECT_EQ(ReadBytes(target), "0123456789abcdef0123456789abcdef\n");
        EXPECT_FALSE(fs::exists(target.string() + "-new"));
        EXPECT_EQ(fs::is_regular_file(fs::symlink_status(file)), c.kept);
        EXPECT_EQ(DeviceId::LoadOrMake(dir.path()) == id, c.kept);
    }
}

}  // namespace
}  // namespace platform
