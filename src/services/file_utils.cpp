// File operations that fail with a log line and a false or empty result, never an exception:
// every filesystem call takes an error_code.
#include "services/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/data_file.h"
#include "platform/log.h"

namespace nightwall::VESK {
namespace fs = std::filesystem;
namespace {

// Keeps file access within one data folder and maps plain names to cache and stream paths.
// SetRoots has to run first, because without a data root the guarded operations refuse. A cache
// call turns its key into a path with GetCachePath, then goes through Read or Write, which test
// the path with IsInsideData before DataFile opens anything. Write fills a temporary file beside
// the target and renames it, so a failure part way leaves the old content in place.
constexpr std::uintmax_t kMaxRead = std::uintmax_t{2} << 30;  // 2 GiB

struct Roots {
    fs::path data;
    fs::path stream;
};

Roots& TheRoots() {
    static Roots roots;
    return roots;
}

// Makes the path absolute and folds "." and ".." by text alone, without looking at the disk:
// /d/cache/../x becomes /d/x. IsUnder relies on this form.
fs::path Normal(const fs::path& p) { return fs::absolute(p).lexically_normal(); }

// Returns false so that a caller can log and fail in one statement.
bool Refuse(const fs::path& path, const char* what) {
    platform::Log::Error(std::string("FileUtils: ") + what + " refused outside the data folder: " + path.string());
    return false;
}

fs::path CacheDir() { return TheRoots().data / "cache"; }

// `path` is `root` or lies below it, both absolute and normal.
bool IsUnder(const fs::path& path, const fs::path& root) {
    // Compares whole path elements, not characters, so /data/save2 is not taken to lie under
    // /data/save.
    auto r = root.begin();
    auto q = path.begin();
    for (; r != root.end(); ++r, ++q) {
        if (r->empty()) continue;  // a trailing separator
        if (q == path.end() || *q != *r) return false;
    }
    return true;
}

bool ReadAll(int fd, FileUtils::Bytes& data) {
    std::size_t done = 0;
    while (done < data.size()) {
        // A read may deliver fewer bytes than asked for, so the loop continues from the count so
        // far. An interrupted call is retried; an end of file before the buffer is full counts as
        // failure.
        const ssize_t n = ::read(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

void ListInto(const fs::path& dir, std::vector<fs::path>& out) {
    std::error_code ec;
    std::vector<fs::path> folders, files;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // A symlink is not followed: it may lead out of the folder, or round in a loop.
        std::error_code kind;
        const fs::file_status status = it->symlink_status(kind);
        if (fs::is_directory(status)) folders.push_back(it->path());
        else if (fs::is_regular_file(status)) files.push_back(it->path());
    }
    // The order of a directory listing is the filesystem's; sorted, it is the same everywhere.
    std::sort(files.begin(), files.end());
    std::sort(folders.begin(), folders.end());
    // A folder's own files come before those of its subfolders, which follow in name order, depth
    // first.
    out.insert(out.end(), files.begin(), files.end());
    for (const fs::path& folder : folders) ListInto(folder, out);
}

}  // namespace

void FileUtils::SetRoots(fs::path data_dir, fs::path stream_dir) {
    // An empty root stays empty instead of being made absolute, since IsInsideData and
    // GetCachePath read an empty data root as not set.
    TheRoots() = {data_dir.empty() ? fs::path() : Normal(data_dir), stream_dir.empty() ? fs::path() : Normal(stream_dir)};
}

const fs::path& FileUtils::DataDir() { return TheRoots().data; }

// Accepts a single path element only, so joining it to a root cannot climb out or add a level:
// "a.json" passes, "../a" and "a/b" do not.
bool FileUtils::IsSafeName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == '\0') return false;
    return !fs::path(std::string(name)).is_absolute();
}

bool FileUtils::IsInsideData(const fs::path& path) {
    const fs::path& root = TheRoots().data;
    if (root.empty() || path.empty()) return false;
    if (!IsUnder(Normal(path), root)) return false;
    // The text alone is not enough: a symlink inside the folder (a planted data/cache pointing
    // elsewhere) leads outside it. Resolved as far as the path exists, it must still be inside.
    std::error_code ec;
    const fs::path real_root = fs::weakly_canonical(root, ec);
    if (ec) return false;
    // The weak form also resolves a path whose last parts do not exist yet, which Write and
    // MakeDirectory need for new files and folders.
    const fs::path real = fs::weakly_canonical(Normal(path), ec);
    return !ec && IsUnder(real, real_root);
}

std::string FileUtils::GetStreamPath(std::string_view fileName) {
    return IsSafeName(fileName) ? (TheRoots().stream / std::string(fileName)).string() : std::string();
}

std::string FileUtils::GetStreamUrl(std::string_view fileName) {
    const std::string path = GetStreamPath(fileName);
    return path.empty() ? path : "file://" + path;
}

std::string FileUtils::GetCachePath(std::string_view fileName) {
    if (!IsSafeName(fileName) || TheRoots().data.empty()) return {};
    return (CacheDir() / std::string(fileName)).string();
}

std::string FileUtils::GetCacheUrl(std::string_view fileName) {
    const std::string path = GetCachePath(fileName);
    return path.empty() ? path : "file://" + path;
}

std::string FileUtils::PathCombine(const std::vector<std::string>& parts) {
    fs::path out;
    // An absolute part discards what came before it: "a" followed by "/b" gives "/b".
    for (const std::string& part : parts) out /= part;
    return out.string();
}

bool FileUtils::FileExists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool FileUtils::MakeDirectory(const fs::path& path) {
    if (!IsInsideData(path)) return Refuse(path, "MakeDirectory");
    std::error_code ec;
    fs::create_directories(path, ec);
    // The outcome is judged by what is on disk, so a folder that already existed counts as
    // success.
    return fs::is_directory(path, ec);
}

bool FileUtils::MakeParentDirectory(const fs::path& path) { return MakeDirectory(Normal(path).parent_path()); }

// Empties the folder but keeps the folder itself. An entry that cannot be removed does not stop
// the others, yet makes the result false; so does a folder that cannot be listed.
bool FileUtils::CleanDirectory(const fs::path& path) {
    if (!IsInsideData(path)) return Refuse(path, "CleanDirectory");
    std::error_code ec;
    bool ok = true;
    for (fs::directory_iterator it(path, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code rm;
        fs::remove_all(it->path(), rm);
        ok = ok && !rm;
    }
    return ok && !ec;
}

std::optional<FileUtils::Bytes> FileUtils::GetCache(std::string_view key) {
    const std::string path = GetCachePath(key);
    if (path.empty()) return std::nullopt;
    return Read(path);
}

bool FileUtils::CacheExists(std::string_view key) {
    const std::string path = GetCachePath(key);
    return !path.empty() && IsInsideData(path) && platform::DataFile::IsRegular(path);
}

bool FileUtils::SaveCache(std::string_view key, const Bytes& data, long long /*ttl*/) {
    const std::string path = GetCachePath(key);
    if (path.empty()) {
        platform::Log::Error("FileUtils: cache key refused: " + std::string(key));
        return false;
    }
    return Write(path, data);
}

bool FileUtils::Write(const fs::path& fullpath, const Bytes& data) {
    if (!IsInsideData(fullpath)) return Refuse(fullpath, "Write");
    if (!MakeParentDirectory(fullpath)) return false;
    const fs::path target = Normal(fullpath);
    fs::path temp = target;
    // The temporary file sits in the target's own folder, and so normally on the same filesystem,
    // which a rename requires.
    temp += ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);  // a stale one of a killed run; a link planted there goes, not its target
    // O_EXCL makes the open fail if the name exists again after the removal, so an existing file
    // is never written into.
    const platform::DataFile::Opened opened = platform::DataFile::Open(temp, O_WRONLY | O_CREAT | O_EXCL);
    if (opened.fd < 0) {
        platform::Log::Error("FileUtils: write failed: " + target.string() + ": " + opened.error);
        return false;
    }
    const bool written = platform::DataFile::WriteAll(opened.fd, data.data(), data.size());
    // The close comes first in the test so that it runs even after a failed write. Its own error
    // counts as well, since a delayed write error can surface there.
    if (::close(opened.fd) != 0 || !written) {
        fs::remove(temp, ec);
        platform::Log::Error("FileUtils: write failed: " + target.string());
        return false;
    }
    // The rename replaces the name itself: whatever stood there (a symlink too) is not opened.
    fs::rename(temp, target, ec);
    if (ec) {
        platform::Log::Error("FileUtils: write failed: " + target.string() + ": " + ec.message());
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

std::optional<FileUtils::Bytes> FileUtils::Read(const fs::path& fullpath) {
    if (!IsInsideData(fullpath)) {
        Refuse(fullpath, "Read");
        return std::nullopt;
    }
    const platform::DataFile::Opened opened = platform::DataFile::Open(fullpath, O_RDONLY);
    if (opened.fd < 0) {
        // A missing file is an ordinary cache miss and stays quiet; other open errors are logged.
        if (!opened.missing) platform::Log::Error("FileUtils: " + opened.error);
        return std::nullopt;
    }
    struct stat st {};
    std::optional<Bytes> result;
    // The size is taken from the open descriptor, so it belongs to the very file being read even
    // if the name is replaced meanwhile.
    if (::fstat(opened.fd, &st) != 0) {
        platform::Log::Error("FileUtils: cannot read " + fullpath.string());
    } else if (static_cast<std::uintmax_t>(st.st_size) > kMaxRead) {
        platform::Log::Error("FileUtils: file over 2 GiB: " + fullpath.string());
    } else {
        Bytes data(static_cast<std::size_t>(st.st_size));
        // A short or failed read leaves result empty, so partial data is not returned. The
        // branches all fall through to the single close below.
        if (ReadAll(opened.fd, data)) result = std::move(data);
    }
    ::close(opened.fd);
    return result;
}

std::vector<fs::path> FileUtils::RecursiveListFiles(const fs::path& directory) {
    std::vector<fs::path> out;
    ListInto(directory, out);
    return out;
}

}  // namespace nightwall::VESK
