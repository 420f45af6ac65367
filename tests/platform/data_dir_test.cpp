// Choosing the data folder: the precedence of option, environment and defaults, and making the
// folder without throwing when it cannot be made.
#include "platform/data_dir.h"

#include <gtest/gtest.h>

#include <fstream>

#include "prefs_test_support.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using testing_support::ScratchDir;

struct ChoiceCase {
    const char* name;
    // No value means the option was not given. An empty path is a separate case, and the table
    // expects it to be passed over too.
    std::optional<fs::path> option;
    DataDirEnv env;
    std::optional<fs::path> expected;
};

// GoogleTest finds this by its name and prints the case name in failures instead of the raw bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// Has all three sources set, so a row using it shows which one wins. It is defined before
// kChoices, which copies it during start-up.
const DataDirEnv kFullEnv{"/env/nw", "/xdg", "/home/p"};

// Rows take away the stronger sources one by one. The option and the first environment value are
// used as they stand, while the other two get a nightwall folder added. A relative path is kept as
// an option but passed over as the XDG value.
const ChoiceCase kChoices[] = {
    {"OptionWinsOverEverything", "/opt/dir", kFullEnv, "/opt/dir"},
    {"RelativeOptionKeptAsGiven", "saves", kFullEnv, "saves"},
    {"EnvironmentOverrideBeforeXdg", std::nullopt, kFullEnv, "/env/nw"},
    {"XdgDataHomeBeforeHome", std::nullopt, {std::nullopt, "/xdg", "/home/p"}, "/xdg/nightwall"},
    {"HomeLast", std::nullopt, {std::nullopt, std::nullopt, "/home/p"},
     "/home/p/.local/share/nightwall"},
    {"EmptyOptionIgnored", fs::path(), {std::nullopt, std::nullopt, "/home/p"},
     "/home/p/.local/share/nightwall"},
    {"EmptyEnvironmentOverrideIgnored", std::nullopt, {"", "/xdg", "/home/p"}, "/xdg/nightwall"},
    {"EmptyXdgIgnored", std::nullopt, {std::nullopt, "", "/home/p"},
     "/home/p/.local/share/nightwall"},
    {"RelativeXdgIgnored", std::nullopt, {std::nullopt, "rel/xdg", "/home/p"},
     "/home/p/.local/share/nightwall"},
    {"NothingKnown", std::nullopt, {std::nullopt, std::nullopt, std::nullopt}, std::nullopt},
    {"EmptyHomeIsNothing", std::nullopt, {std::nullopt, std::nullopt, ""}, std::nullopt},
};

class DataDirChoice : public ::testing::TestWithParam<ChoiceCase> {};

TEST_P(DataDirChoice, FollowsThePrecedence) {
    EXPECT_EQ(DataDir::Choose(GetParam().option, GetParam().env), GetParam().expected);
}

// Test names come from the name field, so each must be unique and made only of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(DataDir, DataDirChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DataDir, PrefsFileIsInsideTheFolder) {
    EXPECT_EQ(DataDir::PrefsFile("/data/nightwall"), fs::path("/data/nightwall/prefs.sqlite3"));
}

TEST(DataDir, ResolveMakesTheFolderAndItsParents) {
    ScratchDir dir;
    // The scratch folder stands in for the home folder, so the default is chosen and several
    // missing levels have to be made.
    DataDirResult result = DataDir::Resolve(std::nullopt, {std::nullopt, std::nullopt,
                                                           dir.path().string()});
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.dir, dir.path() / ".local/share/nightwall");
    EXPECT_TRUE(fs::is_directory(result.dir));
    EXPECT_TRUE(DataDir::Resolve(result.dir, {}).ok) << "an existing folder is fine";
}

TEST(DataDir, ResolveReportsFailureWithoutThrowing) {
    ScratchDir dir;
    std::ofstream(dir / "file") << "x";
    // A plain file blocks both paths: one is the file itself, the other would lie beneath it.
    // Unlike missing permissions, this fails for every user.
    for (const fs::path& blocked : {dir / "file", dir / "file" / "below"}) {
        DataDirResult result;
        EXPECT_NO_THROW(result = DataDir::Resolve(blocked, {}));
        EXPECT_FALSE(result.ok) << blocked;
        // The chosen folder is reported even on failure, so a caller can say which one could not
        // be used.
        EXPECT_EQ(result.dir, blocked);
        EXPECT_NE(result.error.find(blocked.string()), std::string::npos) << result.error;
    }
    // With no source at all there is no folder to name, so dir stays empty and only the error is
    // set.
    DataDirResult none = DataDir::Resolve(std::nullopt, {});
    EXPECT_FALSE(none.ok);
    EXPECT_TRUE(none.dir.empty());
    EXPECT_FALSE(none.error.empty());
}

}  // namespace
}  // namespace platform
