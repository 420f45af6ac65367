// The installation's device id: 32 random hex digits made once per data folder and kept there in
// "device_id", standing in for a phone's advertising identifier.
// Rule: the file is read and replaced only as the regular file it is (a symlink planted under the
// name is replaced, never written through); an id that cannot be kept lives for this run only.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

class DeviceId {
public:
    static constexpr const char* kFileName = "device_id";

    /// The id kept in `dir`, or a new one kept there (for this run only when `dir` is empty or
    /// cannot take it).
    static std::string LoadOrMake(const std::filesystem::path& dir);
    /// 32 lower-case hex digits.
    static bool IsWellFormed(std::string_view id);
};

}  // namespace platform
