// Paths and whole-file reads and writes in the app's storage: the data folder (with its cache
// folder) for what the game writes, the packed assets folder for what it only reads.
// Rule: no path leaves its folder. A cache key or file name is one plain name: a key that is
// empty, ".", "..", holds a slash, a backslash or a NUL, or is absolute is refused; a full path
// given to Write, Read and the folder operations must lie inside the data folder, by its text
// and as the filesystem resolves it (symlinks are never a way out), and files are opened without
// following a symlink.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nightwall::VESK {

class FileUtils {
public:
    using Bytes = std::vector<std::uint8_t>;

    /// The folders (set once by the executable; tests point them at a temporary folder).
    static void SetRoots(std::filesystem::path data_dir, std::filesystem::path stream_dir);
    static const std::filesystem::path& DataDir();

    /// A plain file name that stays in its folder.
    static bool IsSafeName(std::string_view name);
    /// Inside the data folder, lexically (after "." and ".." are resolved) and with the symlinks
    /// of the part that exists resolved.
    static bool IsInsideData(const std::filesystem::path& path);

    /// Empty when the name is refused.
    static std::string GetStreamPath(std::string_view fileName);
    static std::string GetStreamUrl(std::string_view fileName);
    static std::string GetCachePath(std::string_view fileName);
    static std::string GetCacheUrl(std::string_view fileName);
    static std::string PathCombine(const std::vector<std::string>& parts);

    static bool FileExists(const std::filesystem::path& path);
    static bool MakeDirectory(const std::filesystem::path& path);
    static bool MakeParentDirectory(const std::filesystem::path& path);
    static bool CleanDirectory(const std::filesystem::path& path);

    static std::optional<Bytes> GetCache(std::string_view key);
    static bool CacheExists(std::string_view key);
    /// The time-to-live is not used: cache files stay until cleaned.
    static bool SaveCache(std::string_view key, const Bytes& data, long long ttl = 0);

    /// Creates or replaces the file whole (written beside it, then renamed over it).
    static bool Write(const std::filesystem::path& fullpath, const Bytes& data);
    /// The whole file; nothing when it is missing, unreadable, outside or over 2 GiB.
    static std::optional<Bytes> Read(const std::filesystem::path& fullpath);
    /// Each file of the folder, then those of each subfolder, depth first.
    static std::vector<std::filesystem::path> RecursiveListFiles(const std::filesystem::path& directory);
};

}  // namespace nightwall::VESK
