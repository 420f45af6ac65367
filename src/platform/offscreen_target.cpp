// The software-rendered picture and its PNG.
#include "platform/offscreen_target.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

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
    // stb's own file writer ignores what fwrite and fclose say, so a full disk gave a truncated
    // PNG reported as written: the picture is made in memory and its writing checked here.
    std::vector<unsigned char> png;
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<unsigned char>*>(context);
        const auto* bytes = static_cast<const unsigned char*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, width_, height_, 4, surface_->pixels, surface_->pitch)) {
        error = "cannot encode the picture";
        return false;
    }
    std::FILE* out = std::fopen(file.c_str(), "wb");
    if (!out) {
        error = "cannot write " + file.string() + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(png.data(), 1, png.size(), out) == png.size() && std::fflush(out) == 0;
    const int write_errno = errno;
    const bool closed = std::fclose(out) == 0;
    if (!written || !closed) {
        error = "cannot write " + file.string() + ": " + std::strerror(written ? errno : write_errno);
        return false;
    }
    return true;
}

}  // namespace platform
