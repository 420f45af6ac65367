// Finding the content: an installed executable takes <prefix>/share/nightwall beside its bin
// folder; one run from a build folder takes the build's own paths.
#include "platform/content_dirs.h"

#include <gtest/gtest.h>

#include "prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

TEST(ContentDirs, AnInstalledExecutableFindsItsShareFolder) {
    testing_support::ScratchDir root;
    fs::create_directories(root / "usr/bin");
    fs::create_directories(root / "usr/share/nightwall/assets");
    fs::create_directories(root / "build/app");
    fs::create_directories(root / "opt/bin");
    struct Case {
        fs::path executable;
        fs::path found;
    };
    const Case cases[] = {
        {root / "usr/bin/nightwall-headless", root / "usr/share/nightwall"},
        {root / "build/app/nightwall-headless", {}},  // a build folder
        {root / "opt/bin/nightwall", {}},             // a bin folder with no share folder beside it
        {"nightwall", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(ContentDirs::InstalledRoot(c.executable), c.found) << c.executable;
}

}  // namespace
}  // namespace platform
