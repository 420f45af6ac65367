// Where the game keeps its files (the preferences database): the first of the `--data-dir`
// option, NIGHTWALL_DATA_DIR, $XDG_DATA_HOME/nightwall and ~/.local/share/nightwall.
// Rule: choosing is a pure function of its inputs, so tests never touch the real environment;
// making the folder reports failure instead of throwing.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace platform {

/// The environment values the choice depends on; unset and empty mean the same.
struct DataDirEnv {
    std::optional<std::string> nightwall_data_dir;  // NIGHTWALL_DATA_DIR
    std::optional<std::string> xdg_data_home;       // XDG_DATA_HOME
    std::optional<std::string> home;                // HOME
};

struct DataDirResult {
    std::filesystem::path dir;  // empty when no folder could be chosen
    bool ok = false;            // the folder exists (made if needed) and is a directory
    std::string error;
};

class DataDir {
public:
    static constexpr const char* kPrefsFileName = "prefs.sqlite3";

    /// The folder to use, or nothing when not even HOME is known. Touches nothing.
    static std::optional<std::filesystem::path> Choose(
        const std::optional<std::filesystem::path>& override_dir, const DataDirEnv& env);
    /// Reads NIGHTWALL_DATA_DIR, XDG_DATA_HOME and HOME from the process environment.
    static DataDirEnv FromEnvironment();
    /// Chooses the folder and creates it (with its parents).
    static DataDirResult Resolve(const std::optional<std::filesystem::path>& override_dir,
                                 const DataDirEnv& env);
    /// Resolve() over the process environment.
    static DataDirResult Resolve(const std::optional<std::filesystem::path>& override_dir = {});
    /// The preferences database inside `dir`.
    static std::filesystem::path PrefsFile(const std::filesystem::path& dir);
};

}  // namespace platform
