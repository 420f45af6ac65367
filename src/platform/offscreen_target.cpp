// The software-rendered picture and its PNG.
#include "platform/offscreen_target.h"

#include <cstring>
#include <utility>

#include <stb/stb_image_write.h>

namespace platform {
namespace {

// The pictures alive, so that a renderer's own pixels can be found from it (SDL keeps a software
// renderer's surface to itself). Only the main thread draws.
constexpr int kMaxTargets = 8;
std::array<std::pair<SDL_Renderer*, SDL_Surface*>, kMaxTargets> targets{};

}  // namespace

OffscreenTarget::OffscreenTarget(int width, int height, std::uint32_t format) : width_(width), height_(height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (!renderer_) return;
    for (auto& t : targets)
        if (!t.first) {
            t = {renderer_, surface_};
            break;
        }
}

SDL_Surface* OffscreenTarget::SurfaceOf(SDL_Renderer* renderer) {
    for (const auto& t : targets)
        if (renderer && t.first == renderer) return t.second;
    return nullptr;
}

OffscreenTarget::~OffscreenTarget() {
    for (auto& t : targets)
        if (t.first == renderer_) t = {nullptr, nullptr};
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

void OffscreenTarget::Flush() {
    if (renderer_) SDL_RenderFlush(renderer_);
}

std::array<std::uint8_t, 4> OffscreenTarget::Pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return {0, 0, 0, 0};
    const auto* row = static_cast<const std::uint8_t*>(surface_->pixels) + static_cast<std::ptrdiff_t>(y) * surface_->pitch;
    std::uint32_t value = 0;
    std::memcpy(&value, row + x * 4, sizeof(value));
    std::array<std::uint8_t, 4> rgba{};
    SDL_GetRGBA(value, surface_->format, &rgba[0], &rgba[1], &rgba[2], &rgba[3]);
    return rgba;
}

bool OffscreenTarget::SavePng(const std::filesystem::path& file, std::string& error) const {
    if (!surface_ || surface_->format->format != SDL_PIXELFORMAT_ABGR8888) {
        error = "no picture of RGBA bytes to save";
        return false;
    }
    if (!stbi_write_png(file.string().c_str(), width_, height_, 4, surface_->pixels, surface_->pitch)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace platform
