// The fuzz targets' scratch folder under the system's temporary folder, one per process so that
// parallel fuzzing jobs never share a file.
#include "fuzz_scratch.h"

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/log.h"

namespace nightwall::fuzz {
namespace {

std::filesystem::path MakeDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "nightwall-fuzz-XXXXXX").string();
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
