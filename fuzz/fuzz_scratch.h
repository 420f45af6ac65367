// What the fuzz targets share: a scratch folder of their own for readers that take a file, and a
// quiet log (a reader's warnings on every input would bury the fuzzer's own report).
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

namespace nightwall::fuzz {

class FuzzScratch {
public:
    /// The process's scratch folder, made at the first call and removed at exit.
    static const std::filesystem::path& Dir();
    /// Writes `bytes` to Dir()/`name` and returns its path.
    static std::filesystem::path Write(std::string_view name, std::string_view bytes);
    /// Switches the game's log off (once).
    static void Quiet();
    static std::string_view Text(const std::uint8_t* data, std::size_t size) {
        return {reinterpret_cast<const char*>(data), size};
    }
};

}  // namespace nightwall::fuzz
