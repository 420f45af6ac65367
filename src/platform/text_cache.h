// Texts drawn by SDL2_ttf into textures, one texture per shown text, redrawn only when what it
// shows changes (its string, size, face, colour, outline or wrap width). A string with rich-text
// tags (bold, italic, colour; see rich_text.h) is drawn run by run in their styles.
// Rule: a text not drawn for a while gives its texture back, so a long session keeps only what
// the screen shows.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <unordered_map>

#include <SDL.h>
#include <SDL_ttf.h>

#include "platform/ui_text.h"

namespace platform {

/// The two faces' files.
struct FontFiles {
    std::filesystem::path title;  // rounded bold
    std::filesystem::path body;   // plain
    /// The faces this build copies in (NIGHTWALL_FONTS_DIR), overridable by NIGHTWALL_FONTS.
    static FontFiles Default();
};

/// What a text looks like on screen, in pixels.
struct TextLook {
    int pixel_size = 0;
    int outline_px = 0;
    int wrap_px = 0;
    UiFont font = UiFont::Body;
    UiTextAlign align = UiTextAlign::Center;
    SDL_Color color{255, 255, 255, 255};
    bool operator==(const TextLook& o) const {
        return pixel_size == o.pixel_size && outline_px == o.outline_px && wrap_px == o.wrap_px && font == o.font &&
               align == o.align && color.r == o.color.r && color.g == o.color.g && color.b == o.color.b;
    }
};

class TextCache {
public:
    /// Opens the faces; `ok()` is false (and texts are not drawn) when they cannot be read.
    TextCache(SDL_Renderer* renderer, const FontFiles& fonts);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    bool ok() const { return ok_; }
    const std::string& error() const { return error_; }

    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
    };
    /// The texture of `owner`'s text in this look, drawn again only when it changed. Null texture
    /// for an empty string or when the faces are missing.
    const Entry& Get(const void* owner, const std::string& text, const TextLook& look);
    /// Call once per drawn frame: frees the textures of texts not drawn for a few seconds.
    void EndFrame();
    int redrawCount() const { return redraws_; }

private:
    struct Slot {
        std::string text;
        TextLook look;
        Entry entry;
        std::int64_t last_frame = 0;
    };
    TTF_Font* Face(UiFont font, int pixel_size, int outline);
    SDL_Surface* Render(const std::string& plain, const TextLook& look);
    /// A text with rich-text tags: styled runs laid out word by word, wrapped at the look's width;
    /// the letters of a fully transparent run keep their place but draw nothing.
    SDL_Surface* RenderRich(const std::string& markup, const TextLook& look);

    SDL_Renderer* renderer_;
    FontFiles files_;
    bool ok_ = false;
    std::string error_;
    std::unordered_map<const void*, Slot> slots_;
    std::unordered_map<std::uint64_t, TTF_Font*> faces_;
    std::int64_t frame_ = 0;
    int redraws_ = 0;
};

}  // namespace platform
