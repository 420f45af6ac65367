// The packed art: the atlas description (atlas.json) and its pages' pixels, looked up by sprite
// name. Pure data, no graphics device: the renderer turns the pages into textures.
// Rule: a broken or missing atlas is refused with a ContentError naming the file; a sprite name the
// atlas does not hold is simply not found (the caller decides, nothing is drawn in its place).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/vec2.h"

namespace platform {

/// Where one sprite lies in its page, and how it stands.
struct AtlasSprite {
    int page = 0;
    int x = 0;  // top-left in the page, pixels, y downwards
    int y = 0;
    int w = 0;
    int h = 0;
    Vec2 pivot{0.5f, 0.5f};  // fractions of the size, from the left and from the bottom
    float border[4] = {0, 0, 0, 0};  // nine-slice borders, pixels: left, bottom, right, top
    bool opaque = false;  // every pixel fully opaque (known once its page is loaded): drawn without blending
};

/// One page's pixels: RGBA, straight alpha, rows top to bottom (empty once the renderer holds
/// them and the atlas dropped its own).
struct AtlasPage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class TextureAtlas {
public:
    /// Loads `dir`/atlas.json and its pages. Throws ContentError.
    static TextureAtlas Load(const std::filesystem::path& dir);
    /// Reads `dir`/atlas.json only; the pages follow one by one with LoadPage (a loading screen
    /// shows them as progress). Throws ContentError.
    static TextureAtlas LoadDescription(const std::filesystem::path& dir);
    int pageCount() const { return static_cast<int>(page_files_.size()); }
    /// Decodes the next page not yet loaded; false when all are. Throws ContentError.
    bool LoadNextPage();
    /// Drops the decoded pixels of the pages loaded so far, keeping their sizes and what was
    /// learnt of the sprites: once a renderer made its textures it holds the only copy it needs.
    void DropPixels();
    /// The page's pixels decoded afresh from its file (empty when it cannot be read): the rare
    /// look made from a page after its pixels were dropped.
    std::vector<std::uint8_t> DecodePage(int index) const;
    /// Parses the description only (pages left empty), for tests and tools.
    static TextureAtlas FromJson(std::string_view json_text, const std::string& where);
    /// The folder this build packs its art into (NIGHTWALL_ART_DIR), overridable by NIGHTWALL_ART.
    static std::filesystem::path DefaultDir();

    float pixelsPerUnit() const { return pixels_per_unit_; }
    /// Null when the atlas holds no sprite of that name.
    const AtlasSprite* Find(const std::string& name) const;
    bool Has(const std::string& name) const { return Find(name) != nullptr; }
    int spriteCount() const { return static_cast<int>(sprites_.size()); }
    const std::vector<AtlasPage>& pages() const { return pages_; }
    const std::vector<std::string>& pageFiles() const { return page_files_; }

private:
    float pixels_per_unit_ = 100.0f;
    std::unordered_map<std::string, AtlasSprite> sprites_;
    std::vector<std::string> page_files_;
    std::vector<AtlasPage> pages_;
    std::filesystem::path dir_;
};

}  // namespace platform
