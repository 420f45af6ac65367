// The software-rendered picture and its PNG.
#include "platform/offscreen_target.h"

#include <stb/stb_image_write.h>

namespace platform {

OffscreenTarget::OffscreenTarget(int width, int height) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
}

OffscreenTarget::~OffscreenTarget() {
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

std::array<std::uint8_t, 4> OffscreenTarget::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    const std::uint8_t* p = row + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!surface_) {
        error = "no picture to save";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, surface_->pixels, surface_->pitch)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform
