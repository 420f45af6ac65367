// Opening the data folder's own files (the store's companions, the lock, the device id, the
// analytics log, services.json). Anyone who can write the folder can plant a symlink or a FIFO
// under one of those names: a symlink would make us read or overwrite a file elsewhere, a FIFO
// would block the start for ever.
// Rule: a name is opened only as the regular file it is, never through a symlink and never
// blocking; anything else is refused with a reason the caller can show.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform {

class DataFile {
public:
    struct Opened {
        int fd = -1;           // owned by the caller; -1 when refused or missing
        bool missing = false;  // nothing of that name (and O_CREAT was not asked for)
        std::string error;     // why not, when fd is -1 and the file was not simply missing
    };

    /// open(2) of `path` with `flags` (O_CREAT makes a missing file with `mode`), refusing a
    /// symlink, a folder, a FIFO, a device or a socket. The descriptor is close-on-exec.
    static Opened Open(const std::filesystem::path& path, int flags, mode_t mode = 0644);

    /// The whole of a regular file of at most `limit` bytes. Nothing with `missing` set when
    /// there is no such file, nothing with `error` set when it was refused or is too large.
    static std::optional<std::string> Read(const std::filesystem::path& path, std::size_t limit,
                                           bool& missing, std::string& error);

    /// Whether `path` names a regular file itself (a symlink to one does not count).
    static bool IsRegular(const std::filesystem::path& path);

    /// Writes all `size` bytes to `fd`, going on after a short write or a signal; false on an error.
    static bool WriteAll(int fd, const void* data, std::size_t size);
};

}  // namespace platform
