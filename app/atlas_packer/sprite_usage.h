// Which sprite names the authored content uses, and where: templates' sprite fields and the
// sprite keys of animation clips. The art build and its test both ask it, so a sprite that is used
// but never drawn is caught by name before anything shows a placeholder.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace nightwall::art {

class SpriteUsage {
public:
    /// Reads every JSON file under `assets_dir` (comments allowed). A file that does not parse is
    /// recorded in errors(), never thrown.
    static SpriteUsage Scan(const std::filesystem::path& assets_dir);

    /// Sprite name -> the first file (relative to the assets folder) that uses it.
    const std::map<std::string, std::string>& users() const { return users_; }
    const std::vector<std::string>& errors() const { return errors_; }

private:
    void Walk(const void* node, const std::string& file);
    void Use(const std::string& name, const std::string& file);

    std::map<std::string, std::string> users_;
    std::vector<std::string> errors_;
};

}  // namespace nightwall::art
