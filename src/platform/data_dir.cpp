// Choosing and making the data folder.
#include "platform/data_dir.h"

#include <cstdlib>
#include <system_error>

namespace platform {
namespace {

namespace fs = std::filesystem;

// Picks the data folder from an override and three environment values, then creates it on request.
// Choose returns the first usable candidate without touching the disk; Resolve takes that path,
// makes the folder and turns each failure into an error text with ok left false. The one-argument
// Resolve only adds the process environment.
constexpr const char* kAppFolder = "nightwall";

bool IsSet(const std::optional<std::string>& value) { return value && !value->empty(); }

// Copies the value, since the buffer getenv returns may change with later environment edits.
std::optional<std::string> Env(const char* name) {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
}

}  // namespace

std::optional<fs::path> DataDir::Choose(const std::optional<fs::path>& override_dir,
                                        const DataDirEnv& env) {
    // The override and NIGHTWALL_DATA_DIR name the folder itself, so no kAppFolder is appended;
    // XDG_DATA_HOME=/data gives /data/nightwall.
    if (override_dir && !override_dir->empty()) return *override_dir;
    if (IsSet(env.nightwall_data_dir)) return fs::path(*env.nightwall_data_dir);
    // The XDG rules ignore a relative XDG_DATA_HOME: it would move with the working folder.
    if (IsSet(env.xdg_data_home) && fs::path(*env.xdg_data_home).is_absolute())
        return fs::path(*env.xdg_data_home) / kAppFolder;
    if (IsSet(env.home)) return fs::path(*env.home) / ".local" / "share" / kAppFolder;
    return std::nullopt;
}

DataDirEnv DataDir::FromEnvironment() {
    return DataDirEnv{Env("NIGHTWALL_DATA_DIR"), Env("XDG_DATA_HOME"), Env("HOME")};
}

DataDirResult DataDir::Resolve(const std::optional<fs::path>& override_dir,
                               const DataDirEnv& env) {
    DataDirResult result;
    std::optional<fs::path> dir = Choose(override_dir, env);
    if (!dir) {
        result.error = "no data folder: none of --data-dir, NIGHTWALL_DATA_DIR, XDG_DATA_HOME, "
                       "HOME is set";
        return result;
    }
    result.dir = *dir;
    std::error_code ec;
    fs::create_directories(result.dir, ec);
    if (!ec) {
        // A clear error code alone is not taken as proof: the path must also be a directory before
        // ok is set.
        bool is_dir = fs::is_directory(result.dir, ec);
        if (!ec && !is_dir) ec = std::make_error_code(std::errc::not_a_directory);
    }
    if (ec) {
        // dir stays filled in on this failure, so callers must test ok, not dir.
        result.error = "cannot make data folder " + result.dir.string() + ": " + ec.message();
        return result;
    }
    result.ok = true;
    return result;
}

DataDirResult DataDir::Resolve(const std::optional<fs::path>& override_dir) {
    return Resolve(override_dir, FromEnvironment());
}

fs::path DataDir::PrefsFile(const fs::path& dir) { return dir / kPrefsFileName; }

}  // namespace platform
