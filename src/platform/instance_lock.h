// The single-instance lock on a data folder: a lock file held (flock) for the life of the object,
// so that a second copy of the game on the same folder can tell that the first one is running
// and stop instead of overwriting its saves. The kernel drops the lock when the process ends,
// however it ends, so a crash never leaves the folder locked.
// Rule: Acquire never throws; it says whether another process holds the folder, why the lock
// could not be taken (then nobody can tell whether another copy runs), or that the folder takes
// no new file at all (then nothing will be saved there anyway).
#pragma once

#include <filesystem>
#include <string>

namespace platform {

class InstanceLock {
public:
    static constexpr const char* kFileName = "nightwall.lock";

    enum class Outcome { Held, HeldElsewhere, Unavailable, ReadOnlyFolder };

    /// Takes the lock of `dir`; Held on success, HeldElsewhere when another process has it,
    /// ReadOnlyFolder when there is no lock file and the folder refuses to take one, Unavailable
    /// (with `error` set) when the lock file cannot be made, opened or locked for any other reason
    /// (not a regular file, a symlink, one this process may not even read). A lock file it may
    /// read but not write is locked all the same.
    Outcome Acquire(const std::filesystem::path& dir);
    const std::string& error() const { return error_; }
    bool held() const { return fd_ >= 0; }

    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

private:
    int fd_ = -1;
    std::string error_;
};

}  // namespace platform
