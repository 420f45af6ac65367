// The data folder's files, opened with O_NOFOLLOW and O_NONBLOCK and checked with fstat.
#include "platform/data_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace platform {
namespace {

std::string Refused(const std::filesystem::path& path, const char* what) { return path.string() + " " + what; }

// Sockets and devices get the general wording at the end.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "is a folder, not a file";
    if (S_ISFIFO(mode)) return "is a FIFO, not a file";
    if (S_ISLNK(mode)) return "is a symbolic link, not a file";
    return "is not a regular file";
}

}  // namespace

DataFile::Opened DataFile::Open(const std::filesystem::path& path, int flags, mode_t mode) {
    Opened result;
    // O_NONBLOCK: opening a FIFO must not wait for its other end; it is refused right after.
    const int fd = ::open(path.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, mode);
    if (fd < 0) {
        // Saved first, because the lstat below may overwrite errno.
        const int e = errno;
        struct stat st {};
        // With O_CREAT, ENOENT means something else, such as a missing parent folder, so it is
        // reported as an error.
        if (e == ENOENT && !(flags & O_CREAT)) {
            result.missing = true;
        } else if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
            // O_NOFOLLOW makes open fail on a symlink; lstat looks at the link itself, so the
            // message can name the real reason.
            result.error = Refused(path, KindOf(st.st_mode));
        } else {
            result.error = "cannot open " + path.string() + ": " + std::strerror(e);
        }
        return result;
    }
    struct stat st {};
    // A folder opened read-only gets this far. Asking the descriptor rather than the path ties the
    // check to the very file that will be read or written, even if the name is replaced meanwhile.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = Refused(path, KindOf(st.st_mode));
        ::close(fd);
        return result;
    }
    // Regular files never block; the flag only mattered for the open.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    result.fd = fd;
    return result;
}

// An empty file gives an empty string, not nullopt. Both out-parameters are overwritten on each
// call.
std::optional<std::string> DataFile::Read(const std::filesystem::path& path, std::size_t limit,
                                          bool& missing, std::string& error) {
    Opened opened = Open(path, O_RDONLY);
    missing = opened.missing;
    error = opened.error;
    if (opened.fd < 0) return std::nullopt;
    std::string text;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(opened.fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = "cannot read " + path.string() + ": " + std::strerror(errno);
            break;
        }
        if (n == 0) break;
        // Counts bytes as they arrive, so a file growing during the read is caught too. Exactly
        // `limit` bytes pass: with 256, a 257th fails.
        if (text.size() + static_cast<std::size_t>(n) > limit) {
            error = path.string() + " is larger than " + std::to_string(limit) + " bytes";
            break;
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(opened.fd);
    // A non-empty error marks failure; the loop breaks instead of returning so that the descriptor
    // is closed first, and partial text is dropped.
    if (!error.empty()) return std::nullopt;
    return text;
}

// Leaves `fd` open for the caller. A size of 0 succeeds without a write.
bool DataFile::WriteAll(int fd, const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, bytes + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        // Zero counts as failure too, since retrying without progress could loop for ever.
        if (n <= 0) return false;
        // After a short write the next one resumes here: 20 of 33 bytes taken leaves 13 from
        // offset 20.
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// symlink_status does not follow links, and the error_code form makes a missing or unreadable path
// false instead of throwing.
bool DataFile::IsRegular(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

}  // namespace platform
