// Making the pages' textures and their night and grey copies.
#include "platform/page_textures.h"

#include <cmath>
#include <cstring>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {
namespace {

int Channel(float v) { return static_cast<int>(std::lround(math::Clamp01(v) * 255.0f)); }

// SDL's arithmetic for a grey pixel; alike in either channel order once made.
std::uint8_t Luma(int r, int g, int b) { return static_cast<std::uint8_t>((77 * r + 150 * g + 29 * b + 128) >> 8); }

}  // namespace

PageTextures::PageTextures(SDL_Renderer* renderer, bool software, std::uint32_t format)
    : renderer_(renderer), software_(software), format_(format), bgra_(format == SDL_PIXELFORMAT_ARGB8888) {}

PageTextures::~PageTextures() {
    Destroy(day_);
    Destroy(night_);
    Destroy(grey_);
}

void PageTextures::Destroy(std::vector<Page>& pages) {
    for (const Page& p : pages)
        if (p.texture) SDL_DestroyTexture(p.texture);
    pages.clear();
}

const PageTextures::Page& PageTextures::Get(const std::vector<Page>& pages, int page) {
    static const Page kNone{};
    return page >= 0 && static_cast<std::size_t>(page) < pages.size() ? pages[static_cast<std::size_t>(page)] : kNone;
}

PageTextures::Page PageTextures::Make(int width, int height, const Fill& fill) const {
    Page page{nullptr, nullptr, width, height};
    const int access = software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC;
    page.texture = SDL_CreateTexture(renderer_, format_, access, width, height);
    if (!page.texture) return page;
    SDL_SetTextureBlendMode(page.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(page.texture, SDL_ScaleModeLinear);
    void* locked = nullptr;
    int pitch = 0;
    // SDL's software texture is a surface in memory that stays where it is: the pixels are
    // written there once and read there by our blits ever after.
    if (software_ && SDL_LockTexture(page.texture, nullptr, &locked, &pitch) == 0) {
        if (pitch == width * 4) {
            fill(static_cast<std::uint8_t*>(locked));
            page.pixels = static_cast<std::uint8_t*>(locked);
        }
        SDL_UnlockTexture(page.texture);
        if (page.pixels) return page;
    }
    // A graphics card's texture (or, should SDL lay a software one out otherwise, a plain
    // upload): the pixels pass through once.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    fill(pixels.data());
    SDL_UpdateTexture(page.texture, nullptr, pixels.data(), width * 4);
    return page;
}

void PageTextures::Add(const AtlasPage& page) {
    const std::size_t bytes = static_cast<std::size_t>(page.width) * static_cast<std::size_t>(page.height) * 4;
    if (page.rgba.size() < bytes) {
        day_.push_back({nullptr, nullptr, page.width, page.height});  // its pixels were dropped before
        return;
    }
    const std::uint8_t* rgba = page.rgba.data();
    const bool bgra = bgra_;
    day_.push_back(Make(page.width, page.height, [rgba, bytes, bgra](std::uint8_t* out) {
        if (!bgra) {
            std::memcpy(out, rgba, bytes);
            return;
        }
        for (std::size_t i = 0; i < bytes; i += 4) {
            out[i] = rgba[i + 2];
            out[i + 1] = rgba[i + 1];
            out[i + 2] = rgba[i];
            out[i + 3] = rgba[i + 3];
        }
    }));
}

bool PageTextures::MakeNextNight(Color light) {
    if (!software_ || night_.size() >= day_.size()) return false;
    const Page& day = day_[night_.size()];
    if (!day.pixels) {
        night_.push_back({nullptr, nullptr, day.width, day.height});
        return true;
    }
    // In the textures' channel order; as SDL's colour modulation rounds it, so a sprite looks
    // the same from either copy.
    int k[3] = {Channel(light.r), Channel(light.g), Channel(light.b)};
    if (bgra_) std::swap(k[0], k[2]);
    const std::uint8_t* in = day.pixels;
    const std::size_t bytes = static_cast<std::size_t>(day.width) * static_cast<std::size_t>(day.height) * 4;
    night_.push_back(Make(day.width, day.height, [in, bytes, k](std::uint8_t* out) {
        for (std::size_t i = 0; i < bytes; i += 4) {
            for (int c = 0; c < 3; ++c)
                out[i + static_cast<std::size_t>(c)] = static_cast<std::uint8_t>(in[i + static_cast<std::size_t>(c)] * k[c] / 255);
            out[i + 3] = in[i + 3];
        }
    }));
    return true;
}

void PageTextures::DropNight() {
    if (night_.empty()) return;
    Destroy(night_);
#ifdef __GLIBC__
    // Pages this large may have come from the middle of the heap, which is given back to the
    // system only when asked: a day after a night should cost what a day costs.
    malloc_trim(0);
#endif
}

SDL_Texture* PageTextures::Grey(int page, const TextureAtlas& atlas) {
    if (page < 0 || page >= count()) return nullptr;
    if (grey_.size() < day_.size()) grey_.resize(day_.size());
    Page& grey = grey_[static_cast<std::size_t>(page)];
    if (grey.texture) return grey.texture;
    const Page& day = day_[static_cast<std::size_t>(page)];
    // Where the texture holds the only copy, the page is decoded again, once.
    std::vector<std::uint8_t> decoded;
    const std::uint8_t* in = day.pixels;
    bool bgra = bgra_;
    if (!in) {
        const std::vector<AtlasPage>& pages = atlas.pages();
        const std::size_t bytes = static_cast<std::size_t>(day.width) * static_cast<std::size_t>(day.height) * 4;
        if (static_cast<std::size_t>(page) < pages.size() && pages[static_cast<std::size_t>(page)].rgba.size() >= bytes) {
            in = pages[static_cast<std::size_t>(page)].rgba.data();
        } else {
            decoded = atlas.DecodePage(page);
            if (decoded.size() < bytes) return nullptr;
            in = decoded.data();
        }
        bgra = false;
    }
    const std::size_t bytes = static_cast<std::size_t>(day.width) * static_cast<std::size_t>(day.height) * 4;
    const int r = bgra ? 2 : 0, b = bgra ? 0 : 2;
    grey = Make(day.width, day.height, [in, bytes, r, b](std::uint8_t* out) {
        for (std::size_t i = 0; i < bytes; i += 4) {
            out[i] = out[i + 1] = out[i + 2] = Luma(in[i + static_cast<std::size_t>(r)], in[i + 1], in[i + static_cast<std::size_t>(b)]);
            out[i + 3] = in[i + 3];
        }
    });
    return grey.texture;
}

}  // namespace platform
