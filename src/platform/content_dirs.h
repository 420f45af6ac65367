// Where the game's read-only content lies: the authored assets, the packed art and the fonts.
// Run from a build folder they are the source tree's assets and the build's own art and fonts
// (paths the build compiles in). Installed (a package puts the executables in <prefix>/bin and
// the content in <prefix>/share/nightwall), they are found beside the executable, wherever the
// prefix is: /usr, /usr/local or a folder a package was unpacked into.
// Rule: an environment variable names a folder first (NIGHTWALL_ASSETS, NIGHTWALL_ART,
// NIGHTWALL_FONTS); an installed game then takes only its own share folder, never a build's.
#pragma once

#include <filesystem>

namespace platform {

class ContentDirs {
public:
    /// <prefix>/share/nightwall when `executable` is <prefix>/bin/NAME and that folder exists;
    /// empty otherwise.
    static std::filesystem::path InstalledRoot(const std::filesystem::path& executable);
    /// InstalledRoot of the running executable (read once).
    static const std::filesystem::path& Installed();
    /// The folder for one kind of content: $`env_name` when set, else the installed root's
    /// `installed_name`, else `build_dir`.
    static std::filesystem::path Find(const char* env_name, const char* installed_name,
                                      const std::filesystem::path& build_dir);
};

}  // namespace platform
