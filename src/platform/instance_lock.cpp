// The data folder's lock file.
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {

InstanceLock::Outcome InstanceLock::Acquire(const std::filesystem::path& dir) {
    if (fd_ >= 0) return Outcome::Held;
    const std::filesystem::path file = dir / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) {
        error_ = "cannot open " + file.string() + ": " + std::strerror(errno);
        return Outcome::Unavailable;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int e = errno;
        ::close(fd);
        if (e == EWOULDBLOCK) {
            error_ = "another process holds " + file.string();
            return Outcome::HeldElsewhere;
        }
        error_ = "cannot lock " + file.string() + ": " + std::strerror(e);
        return Outcome::Unavailable;
    }
    fd_ = fd;
    error_.clear();
    return Outcome::Held;
}

InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);  // closing drops the lock; the file stays for the next start
}

}  // namespace platform
