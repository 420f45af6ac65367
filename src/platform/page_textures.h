// The atlas's pages as one renderer keeps them: a texture a page, a copy of each in the night's
// light (software renderer only) and a grey copy of a page once a disabled image shows.
// Rule: a page's pixels are held once. With SDL's software renderer our own blits read them, so
// they live in the texture itself (a streaming texture, locked once: SDL's software texture is
// plain memory), in the output's channel order; with a graphics card the texture is all there
// is, and the atlas may drop its decoded pixels as soon as the textures exist. The night copies
// are made while the light leaves day and dropped when it is day again.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <SDL.h>

#include "platform/texture_atlas.h"

namespace platform {

class PageTextures {
public:
    /// `format`: the textures' pixels, SDL_PIXELFORMAT_ABGR8888 (RGBA bytes) or ARGB8888 (BGRA).
    PageTextures(SDL_Renderer* renderer, bool software, std::uint32_t format);
    ~PageTextures();
    PageTextures(const PageTextures&) = delete;
    PageTextures& operator=(const PageTextures&) = delete;

    int count() const { return static_cast<int>(day_.size()); }
    /// The texture of the atlas's next page, from its decoded pixels (which the atlas may drop
    /// afterwards).
    void Add(const AtlasPage& page);
    SDL_Texture* Day(int page) const { return Get(day_, page).texture; }
    /// A page's pixels in the textures' order (software renderer only; null otherwise).
    const std::uint8_t* DayPixels(int page) const { return Get(day_, page).pixels; }

    /// Makes the night copy (`light` multiplied in, as SDL's colour modulation rounds it) of the
    /// first page without one; false when every page has one. Software renderer only.
    bool MakeNextNight(Color light);
    bool nightComplete() const { return !day_.empty() && night_.size() == day_.size(); }
    bool hasNight() const { return !night_.empty(); }
    void DropNight();
    SDL_Texture* Night(int page) const { return Get(night_, page).texture; }
    const std::uint8_t* NightPixels(int page) const { return Get(night_, page).pixels; }

    /// The page in grey (luminance, alpha kept), made the first time it is asked for: from the
    /// page's own pixels, or decoded again from `atlas` where the texture holds them alone.
    SDL_Texture* Grey(int page, const TextureAtlas& atlas);

private:
    struct Page {
        SDL_Texture* texture = nullptr;
        std::uint8_t* pixels = nullptr;  // the texture's own (software renderer)
        int width = 0, height = 0;
    };
    using Fill = std::function<void(std::uint8_t* out)>;

    static const Page& Get(const std::vector<Page>& pages, int page);
    /// A texture whose pixels `fill` writes, width * 4 bytes a row.
    Page Make(int width, int height, const Fill& fill) const;
    static void Destroy(std::vector<Page>& pages);

    SDL_Renderer* renderer_;
    bool software_;
    std::uint32_t format_;
    bool bgra_;
    std::vector<Page> day_;
    std::vector<Page> night_;
    std::vector<Page> grey_;  // by page; an empty texture: not made yet
};

}  // namespace platform
