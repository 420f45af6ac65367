// The data folder's lock file.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/data_file.h"

namespace platform {
namespace {

// No lock file and a folder that takes no new file: nothing can be saved there either, so a
// second copy could not overwrite anything.
bool FolderTakesNoFiles(const std::filesystem::path& dir, const std::filesystem::path& file) {
    struct stat st {};
    if (::lstat(file.c_str(), &st) == 0 || errno != ENOENT) return false;
    if (::access(dir.c_str(), W_OK) == 0) return false;
    return errno == EROFS || errno == EACCES;
}

}  // namespace

InstanceLock::Outcome InstanceLock::Acquire(const std::filesystem::path& dir) {
    if (fd_ >= 0) return Outcome::Held;
    const std::filesystem::path file = dir / kFileName;
    // Never through a symlink (it would create or lock a file elsewhere) and never a FIFO or a
    // folder under the name: those would let a second copy in unseen.
    DataFile::Opened opened = DataFile::Open(file, O_RDWR | O_CREAT);
    // A lock file this process may not write (a folder made read-only after a game was played
    // there) is still locked: flock needs only a descriptor, so another copy is still seen.
    if (opened.fd < 0 && DataFile::IsRegular(file)) opened = DataFile::Open(file, O_RDONLY);
    if (opened.fd < 0) {
        error_ = opened.error;
        return FolderTakesNoFiles(dir, file) ? Outcome::ReadOnlyFolder : Outcome::Unavailable;
    }
    if (::flock(opened.fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(opened.fd);
        if (e == EWOULDBLOCK) {
            error_ = "another process holds " + file.string();
            return Outcome::HeldElsewhere;
        }
        error_ = "cannot lock " + file.string() + ": " + std::strerror(e);
        return Outcome::Unavailable;
    }
    fd_ = opened.fd;
    error_.clear();
    return Outcome::Held;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next start
}

}  // namespace platform
