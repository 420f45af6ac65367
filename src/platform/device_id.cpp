// Reading, making and keeping the device id.
#include "platform/device_id.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <optional>
#include <random>
#include <system_error>

#include "platform/data_file.h"
#include "platform/log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr std::size_t kIdLength = 32;

std::string MakeId() {
    std::random_device device;
    char text[kIdLength + 1];
    for (int i = 0; i < 4; ++i) std::snprintf(text + i * 8, 9, "%08x", static_cast<unsigned>(device()));
    return std::string(text, kIdLength);
}

std::optional<std::string> ReadId(const fs::path& file) {
    bool missing = false;
    std::string error;
    std::optional<std::string> text = DataFile::Read(file, 256, missing, error);
    if (!text) {
        if (!missing) Log::Warning("device id: " + error + "; making a new one");
        return std::nullopt;
    }
    const std::size_t end = text->find_last_not_of(" \t\r\n");
    text->resize(end == std::string::npos ? 0 : end + 1);
    if (!DeviceId::IsWellFormed(*text)) return std::nullopt;
    return text;
}

// Written beside the file and renamed over its name: a rename replaces whatever stood there (a
// symlink, a FIFO) without opening it, and a killed process leaves the old id or the new one.
bool KeepId(const fs::path& file, const std::string& id) {
    fs::path temp = file;
    temp += ".tmp";
    std::error_code ec;
    fs::remove(temp, ec);  // a stale one from a killed run; removes a link, not its target
    const DataFile::Opened opened = DataFile::Open(temp, O_WRONLY | O_CREAT | O_EXCL);
    if (opened.fd < 0) return false;
    const std::string line = id + '\n';
    const bool written = DataFile::WriteAll(opened.fd, line.data(), line.size());
    const bool closed = ::close(opened.fd) == 0;
    if (written && closed) fs::rename(temp, file, ec);
    if (!written || !closed || ec) {
        fs::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

bool DeviceId::IsWellFormed(std::string_view id) {
    if (id.size() != kIdLength) return false;
    for (char c : id)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

std::string DeviceId::LoadOrMake(const fs::path& dir) {
    if (dir.empty()) return MakeId();
    const fs::path file = dir / kFileName;
    if (std::optional<std::string> id = ReadId(file)) return *id;
    std::string id = MakeId();
    if (!KeepId(file, id)) Log::Warning("device id: cannot keep it in " + file.string() + "; a new one for this run only");
    return id;
}

}  // namespace platform
