// A picture in memory drawn by SDL's software renderer: what `screenshot` and the picture tests
// draw into, with no display and no graphics driver.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include <SDL.h>

namespace platform {

class OffscreenTarget {
public:
    /// `format`: the picture's pixels; a window's are mostly SDL_PIXELFORMAT_ARGB8888 (a test
    /// draws as a window would), PNGs are written from RGBA bytes (the default).
    OffscreenTarget(int width, int height, std::uint32_t format = SDL_PIXELFORMAT_ABGR8888);
    ~OffscreenTarget();
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;

    bool ok() const { return renderer_ != nullptr; }
    SDL_Renderer* renderer() const { return renderer_; }
    int width() const { return width_; }
    int height() const { return height_; }

    /// The picture `renderer` draws into, if it is one of these (null otherwise).
    static SDL_Surface* SurfaceOf(SDL_Renderer* renderer);

    /// Finishes the drawing so the pixels can be read.
    void Flush();
    /// RGBA of the pixel at (x, y), y downwards from the top.
    std::array<std::uint8_t, 4> Pixel(int x, int y) const;
    /// Writes the picture (of RGBA bytes) as a PNG; false with `error` set when it cannot.
    bool SavePng(const std::filesystem::path& file, std::string& error) const;

private:
    int width_;
    int height_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace platform
