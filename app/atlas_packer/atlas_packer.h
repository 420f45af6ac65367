// Packs rasterised sprites into atlas pages (at most 2048 x 2048, 2 px of padding filled by
// extruding each sprite's edge pixels, so linear filtering never bleeds a neighbour in) and writes
// the pages and atlas.json. Each sprite's size must be the one its SVG declares. Sprites marked
// stretched (a small gradient a template magnifies across the screen) get the last pages to
// themselves, listed in atlas.json's "stretched_pages", so a build that makes pages smaller with
// a palette can leave exactly those in full colour.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace nightwall::art {

struct SpriteSource {
    std::string name;
    std::filesystem::path png;
    std::filesystem::path svg;
};

/// The sprite's root <svg> attributes the atlas keeps: size, pivot, nine-slice border, and
/// whether it is drawn stretched (data-stretched="1").
struct SvgHeader {
    int width = 0;
    int height = 0;
    std::array<float, 2> pivot{0.5f, 0.5f};
    std::array<int, 4> border{0, 0, 0, 0};
    bool stretched = false;
};

class AtlasPacker {
public:
    static constexpr int kMaxPage = 2048;
    static constexpr int kPadding = 2;

    /// Reads the root element of an SVG; false with a message when the size is missing or bad.
    static bool ReadSvgHeader(const std::filesystem::path& svg, SvgHeader& out, std::string& error);

    /// Loads, packs and writes everything into `out_dir`; false with messages in errors().
    bool Pack(const std::vector<SpriteSource>& sources, const std::filesystem::path& out_dir);
    const std::vector<std::string>& errors() const { return errors_; }

private:
    std::vector<std::string> errors_;
};

}  // namespace nightwall::art
