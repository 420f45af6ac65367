// Reading the packed art: the description is checked field by field, the pages decoded with
// stb_image.
#include "platform/texture_atlas.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/content_dirs.h"
#include "platform/object_template.h"

namespace platform {
namespace {

// Builds a sprite table from JSON and then fills in page pixels one image at a time. FromJson
// checks what the description alone can prove, and LoadDescription adds the folder that page files
// are read from. LoadNextPage decodes the next page in list order, and only then can sprite
// rectangles be checked against the real page size and tested for opacity. DropPixels frees the
// pixels but keeps the page entries, whose number also marks how far loading has come. Bad data
// ends in Refuse, which throws, while DecodePage and Find report failure by an empty or null
// result.
[[noreturn]] void Refuse(const std::string& where, const std::string& what) {
    throw ContentError(where + ": " + what);
}

// The key is tested before it is read, because indexing a const JSON object with a missing key is
// undefined. Callers that want whole pixels cast the float, which drops any fraction.
float Number(const nlohmann::json& node, const char* key, const std::string& where) {
    if (!node.contains(key) || !node[key].is_number()) Refuse(where, std::string("'") + key + "' must be a number");
    return node[key].get<float>();
}

AtlasSprite ReadSprite(const nlohmann::json& node, int page_count, const std::string& where) {
    if (!node.is_object()) Refuse(where, "must be an object");
    AtlasSprite s;
    s.page = static_cast<int>(Number(node, "page", where));
    s.x = static_cast<int>(Number(node, "x", where));
    s.y = static_cast<int>(Number(node, "y", where));
    s.w = static_cast<int>(Number(node, "w", where));
    s.h = static_cast<int>(Number(node, "h", where));
    // Only the page index and the sign of the rectangle can be judged here. Whether the right and
    // bottom edges fit waits for LoadNextPage, which knows the image size.
    if (s.page < 0 || s.page >= page_count) Refuse(where, "'page' names no page");
    if (s.w <= 0 || s.h <= 0 || s.x < 0 || s.y < 0) Refuse(where, "has an empty or negative rectangle");
    // Pivot and border are optional: without them the sprite keeps its centred pivot and zero
    // borders.
    if (node.contains("pivot")) {
        const auto& p = node["pivot"];
        if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
            Refuse(where, "'pivot' must be [x, y]");
        s.pivot = {p[0].get<float>(), p[1].get<float>()};
    }
    if (node.contains("border")) {
        const auto& b = node["border"];
        if (!b.is_array() || b.size() != 4) Refuse(where, "'border' must be [left, bottom, right, top]");
        for (int i = 0; i < 4; ++i) {
            if (!b[i].is_number()) Refuse(where, "'border' must hold numbers");
            s.border[i] = b[i].get<float>();
        }
    }
    return s;
}

}  // namespace

TextureAtlas TextureAtlas::FromJson(std::string_view json_text, const std::string& where) {
    // Exceptions are switched off for the parse, so malformed text comes back as a discarded value
    // and is refused with the file's name like other errors.
    nlohmann::json doc = nlohmann::json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) Refuse(where, "is not a JSON object");
    TextureAtlas atlas;
    if (doc.contains("pixels_per_unit")) atlas.pixels_per_unit_ = Number(doc, "pixels_per_unit", where);
    // Tested outside the branch above, though a missing key passes with the default of 100.
    if (atlas.pixels_per_unit_ <= 0.0f) Refuse(where, "'pixels_per_unit' must be above 0");
    if (!doc.contains("pages") || !doc["pages"].is_array()) Refuse(where, "'pages' must be an array");
    for (const auto& page : doc["pages"]) {
        if (!page.is_string()) Refuse(where, "'pages' must hold file names");
        atlas.page_files_.push_back(page.get<std::string>());
    }
    if (!doc.contains("sprites") || !doc["sprites"].is_object()) Refuse(where, "'sprites' must be an object");
    // Pages are read before sprites because each sprite's page index is checked against this
    // count.
    const int pages = static_cast<int>(atlas.page_files_.size());
    // The sprite's name joins the location, so a message reads like "atlas.json: sprite 'coin':
    // 'page' names no page".
    for (const auto& [name, node] : doc["sprites"].items())
        atlas.sprites_.emplace(name, ReadSprite(node, pages, where + ": sprite '" + name + "'"));
    return atlas;
}

TextureAtlas TextureAtlas::LoadDescription(const std::filesystem::path& dir) {
    const auto file = dir / "atlas.json";
    std::ifstream in(file);
    if (!in) Refuse(file.string(), "cannot be read (was the art built?)");
    std::stringstream text;
    text << in.rdbuf();
    TextureAtlas atlas = FromJson(text.str(), file.string());
    // FromJson leaves the folder empty, and DecodePage returns nothing for such an atlas.
    atlas.dir_ = dir;
    return atlas;
}

namespace {

// Looks at the alpha byte of each pixel in the rectangle and stops at the first below 255. In a
// page 100 wide, pixel (2, 1) has its alpha at (1 * 100 + 2) * 4 + 3 = 411. The rectangle must
// already be known to lie inside the page, as nothing is checked here.
bool IsOpaque(const AtlasPage& page, const AtlasSprite& s) {
    for (int y = s.y; y < s.y + s.h; ++y)
        for (int x = s.x; x < s.x + s.w; ++x)
            if (page.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(page.width) + static_cast<std::size_t>(x)) * 4 + 3] != 255)
                return false;
    return s.w > 0 && s.h > 0;
}

}  // namespace

bool TextureAtlas::LoadNextPage() {
    if (pages_.size() >= page_files_.size()) return false;
    const int index = static_cast<int>(pages_.size());
    const auto path = dir_ / page_files_[static_cast<std::size_t>(index)];
    int w = 0, h = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the offsets in IsOpaque fit greyscale
    // and RGB images too.
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) Refuse(path.string(), "is not a readable PNG");
    AtlasPage page;
    page.width = w;
    page.height = h;
    page.rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    pages_.push_back(std::move(page));
    const AtlasPage& loaded = pages_.back();
    for (auto& [name, s] : sprites_) {
        if (s.page != index) continue;
        // On a page 256 wide, a sprite at x 200 may be 56 wide, ending exactly at 256; at 60 it is
        // refused. This must come before IsOpaque, which would otherwise read past the pixels.
        if (s.x + s.w > w || s.y + s.h > h) Refuse(path.string(), "sprite '" + name + "' lies outside its page");
        s.opaque = IsOpaque(loaded, s);
    }
    return true;
}

void TextureAtlas::DropPixels() {
    // Swapping with an empty temporary releases the memory, whereas clear() would keep the
    // capacity. The page entries stay, so LoadNextPage still carries on with the next file.
    for (AtlasPage& page : pages_) std::vector<std::uint8_t>().swap(page.rgba);
#ifdef __GLIBC__
    // The decoder's buffers and the pages, freed, may sit in the heap's middle: given back now,
    // so the game does not hold its load's leftovers.
    malloc_trim(0);
#endif
}

std::vector<std::uint8_t> TextureAtlas::DecodePage(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= page_files_.size() || dir_.empty()) return {};
    const auto path = dir_ / page_files_[static_cast<std::size_t>(index)];
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) return {};
    std::vector<std::uint8_t> out;
    // A page loaded before must still have its old size, or the sprite rectangles would no longer
    // fit the new pixels; a mismatch gives an empty result. A page not yet loaded has nothing to
    // compare with and is accepted.
    const bool same = static_cast<std::size_t>(index) >= pages_.size() ||
                      (pages_[static_cast<std::size_t>(index)].width == w && pages_[static_cast<std::size_t>(index)].height == h);
    if (same) out.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    stbi_image_free(pixels);
    return out;
}

TextureAtlas TextureAtlas::Load(const std::filesystem::path& dir) {
    TextureAtlas atlas = LoadDescription(dir);
    // The work happens in the condition: each call loads one page until none is left, and a page
    // that fails throws out of the loop.
    while (atlas.LoadNextPage()) {
    }
    return atlas;
}

std::filesystem::path TextureAtlas::DefaultDir() {
#ifdef NIGHTWALL_ART_DIR
    return ContentDirs::Find("NIGHTWALL_ART", "art", NIGHTWALL_ART_DIR);
#else
    return ContentDirs::Find("NIGHTWALL_ART", "art", "art");
#endif
}

// The pointer leads into the atlas's own table, so it must not outlive the atlas. Taken before the
// sprite's page is loaded, it will show the opaque flag once LoadNextPage sets it.
const AtlasSprite* TextureAtlas::Find(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace platform
