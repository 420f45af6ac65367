// The fuzz targets' scratch folder, one per process so that parallel fuzzing jobs never share a
// file: in memory (/dev/shm) where there is one, as a target writes a file or two every input (a
// preferences database on disk costs six times the runs), else in the system's temporary folder.
#include "fuzz_scratch.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/log.h"

namespace nightwall::fuzz {
namespace {

std::filesystem::path Base() {
    std::error_code ec;
    if (std::filesystem::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

std::filesystem::path MakeDir() {
    std::string pattern = (Base() / "nightwall-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    return pattern;
}

}  // namespace

const std::filesystem::path& FuzzScratch::Dir() {
    static const std::filesystem::path dir = MakeDir();
    static const bool cleanup = [] {
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Dir(), ignored);
        });
        return true;
    }();
    (void)cleanup;
    return dir;
}

std::filesystem::path FuzzScratch::Write(std::string_view name, std::string_view bytes) {
    const std::filesystem::path file = Dir() / name;
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return file;
}

void FuzzScratch::Quiet() { platform::Log::SetEnabled(false); }

}  // namespace nightwall::fuzz
