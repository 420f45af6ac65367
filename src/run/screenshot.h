// A picture of the game as it stands, drawn offscreen by the same renderer the window uses and
// written as a PNG: what the driver's `screenshot FILE` and the screen tests take.
// Rule: drawing only reads the scene; nothing of the game changes by taking a picture.
#pragma once

#include <filesystem>
#include <string>

namespace nightwall {

class HeadlessGame;

class Screenshot {
public:
    /// Draws the game at its screen size into `file`; an empty string on success, else why not.
    static std::string Take(HeadlessGame& game, const std::filesystem::path& file);
};

}  // namespace nightwall
