// Finding the content folders from the running executable's own path.
#include "platform/content_dirs.h"

#include <cstdlib>
#include <system_error>

namespace platform {

namespace fs = std::filesystem;

fs::path ContentDirs::InstalledRoot(const fs::path& executable) {
    const fs::path bin = executable.parent_path();
    if (bin.filename() != "bin") return {};
    const fs::path root = bin.parent_path() / "share" / "nightwall";
    std::error_code ec;
    return fs::is_directory(root, ec) ? root : fs::path();
}

const fs::path& ContentDirs::Installed() {
    static const fs::path root = [] {
        std::error_code ec;
        // Linux names the running executable here, with its symlinks resolved.
        const fs::path self = fs::read_symlink("/proc/self/exe", ec);
        return ec ? fs::path() : InstalledRoot(self);
    }();
    return root;
}

fs::path ContentDirs::Find(const char* env_name, const char* installed_name, const fs::path& build_dir) {
    if (const char* env = std::getenv(env_name); env && *env) return env;
    if (!Installed().empty()) return Installed() / installed_name;
    return build_dir;
}

}  // namespace platform
