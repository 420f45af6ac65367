// Building and submitting batches.
#include "platform/draw_list.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/blit_queue.h"
#include "platform/sprite_copies.h"

namespace platform {
namespace {

// Our blits into the output, through a queue that may hold them back. SDL queues what it is
// asked to draw: it must have drawn that before we draw over it, and we must have drawn what we
// hold before SDL draws over it.
class Output {
public:
    Output(SDL_Renderer* renderer, BlitQueue& queue) : renderer_(renderer), queue_(queue) {}
    void Queued() { queued_ = true; }
    BlitQueue& Ours() {
        if (queued_) SDL_RenderFlush(renderer_);
        queued_ = false;
        return queue_;
    }
    /// The output's pixels to write into straight away: what is held is drawn first.
    const SurfaceBlitter& Now() {
        Ours().Run();
        return queue_.out();
    }
    /// Before anything is given to SDL to draw.
    void BeforeSdl() { queue_.Run(); }
    const SDL_Rect& bounds() const { return queue_.out().bounds(); }
    bool Within(const SDL_Rect& r) const {
        const SDL_Rect& b = bounds();
        return r.x >= b.x && r.y >= b.y && r.x + r.w <= b.x + b.w && r.y + r.h <= b.y + b.h;
    }

private:
    SDL_Renderer* renderer_;
    BlitQueue& queue_;
    bool queued_ = true;
};

// A one-to-one blended blit whose `core` (a rectangle of `dst`, all opaque) is copied without
// blending: the same pixels, blended only round the rim.
void BlitAroundCore(BlitQueue& out, const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst,
                    const SDL_Rect& core) {
    SDL_Rect in{};
    // A held blit whose blocks are known covers by them, and is drawn whole: in five pieces it
    // would cost the queue five times the bookkeeping.
    if ((from.blocks && out.holding()) || !SDL_IntersectRect(&dst, &core, &in)) {
        out.Blend(from, src, dst);
        return;
    }
    // dst's rows above and below the core whole, beside it in the core's rows.
    auto part = [&](int x0, int y0, int x1, int y1, bool blend) {
        if (x1 <= x0 || y1 <= y0) return;
        const SDL_Rect at{src.x + x0 - dst.x, src.y + y0 - dst.y, x1 - x0, y1 - y0};
        const SDL_Rect to{x0, y0, x1 - x0, y1 - y0};
        if (blend) out.Blend(from, at, to);
        else out.Copy(from, at, to);
    };
    const int dx1 = dst.x + dst.w, dy1 = dst.y + dst.h, ix1 = in.x + in.w, iy1 = in.y + in.h;
    part(dst.x, dst.y, dx1, in.y, true);
    part(dst.x, iy1, dx1, dy1, true);
    part(dst.x, in.y, in.x, iy1, true);
    part(ix1, in.y, dx1, iy1, true);
    part(in.x, in.y, ix1, iy1, false);
}

// The box around a quad's corners.
struct Bounds {
    float x0, y0, x1, y1;
};
Bounds BoundsOf(const Vec2 c[4]) {
    Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
    for (int k = 1; k < 4; ++k) {
        b.x0 = std::min(b.x0, c[k].x);
        b.x1 = std::max(b.x1, c[k].x);
        b.y0 = std::min(b.y0, c[k].y);
        b.y1 = std::max(b.y1, c[k].y);
    }
    return b;
}

// Whether a quad's corners lie wholly outside `view`, by a pixel to spare (a blit rounds its
// corners, a triangle covers the pixels it touches).
bool Outside(const Vec2 c[4], const SDL_Rect& view) {
    const Bounds b = BoundsOf(c);
    return b.x1 < static_cast<float>(view.x) - 1.0f || b.y1 < static_cast<float>(view.y) - 1.0f ||
           b.x0 > static_cast<float>(view.x + view.w) + 1.0f || b.y0 > static_cast<float>(view.y + view.h) + 1.0f;
}

// The quad drawn by us, if it can be: true when it was.
bool DrawOurselves(Output& out, SpriteCopies& copies, SDL_Texture* texture, const PixelView& page, const SDL_Rect& src,
                   SDL_Rect to, bool flip_x, bool flip_y, SDL_Color col, bool opaque, bool plain) {
    PixelView copy{};
    SDL_Rect from = src, core{};
    if (opaque) {
        // The background: copied as it is, or (tinted as the light fades, or scaled) from a copy
        // made so once.
        if (plain) {
            out.Ours().Copy(page, src, to);
            return true;
        }
        if (flip_x || flip_y || to.w <= 0 || to.h <= 0) return false;
        // Only the part on the output is copied (a background wider than a portrait window);
        // scaled, SDL would sample a clipped blit elsewhere, so that goes to SDL.
        if (out.Within(to) && SpriteCopies::Stretched(src, to.w, to.h) &&
            copies.Stretch(texture, src, to, false, false, col, false, out.Now()))
            return true;
        if (!out.Within(to)) {
            if (src.w != to.w || src.h != to.h) {
                // Scaled, SDL filters it (and a clipped blit samples elsewhere): its drawing of
                // the whole is kept, and the part drawn again copied from it.
                if ((col.r & col.g & col.b & col.a) != 255 || !copies.Backdrop(texture, src, to, out.bounds(), copy))
                    return false;
                SDL_Rect whole{};
                if (SDL_IntersectRect(&to, &out.bounds(), &whole)) out.Ours().Copy(copy, whole, whole);
                return true;
            }
            const SDL_Rect& b = out.bounds();
            const int x0 = std::max(to.x, b.x), y0 = std::max(to.y, b.y);
            const int x1 = std::min(to.x + to.w, b.x + b.w), y1 = std::min(to.y + to.h, b.y + b.h);
            if (x1 <= x0 || y1 <= y0) return true;
            from = {src.x + x0 - to.x, src.y + y0 - to.y, x1 - x0, y1 - y0};
            to = {x0, y0, x1 - x0, y1 - y0};
        }
        SDL_Rect at{};
        if (!copies.Solid(texture, from, to.w, to.h, col, copy, at)) return false;
        out.Ours().Copy(copy, at, to);
        return true;
    }
    // Anything scaled, flipped, tinted or faded is blitted from a copy made that way once; a
    // plain sprite from its page, without its clear margins. Their opaque middles are copied.
    if (plain) {
        if (!copies.Trim(texture, from, to, &core)) return false;
        if (to.w > 0 && to.h > 0) BlitAroundCore(out.Ours(), page, from, to, core);
        return true;
    }
    if (SpriteCopies::Stretched(src, to.w, to.h) && copies.Stretch(texture, src, to, flip_x, flip_y, col, true, out.Now()))
        return true;
    if (!copies.Copy(texture, src, to, flip_x, flip_y, col, copy, from, &core)) return false;
    if (to.w > 0 && to.h > 0) BlitAroundCore(out.Ours(), copy, from, to, core);
    return true;
}

}  // namespace

DrawList::DrawList() {
    vertices_.reserve(4096);
    indices_.reserve(6144);
    batches_.reserve(64);
    opaque_.reserve(1024);
}

void DrawList::Clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    opaque_.clear();
}

void DrawList::Extend(SDL_Texture* texture) {
    if (batches_.empty() || batches_.back().texture != texture)
        batches_.push_back({texture, static_cast<int>(indices_.size()), 0});
    const int base = static_cast<int>(vertices_.size()) - 4;
    for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
    batches_.back().index_count += 6;
}

void DrawList::AddQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color,
                       bool opaque) {
    // SDL's software rasteriser works in fixed point and overflows on very large triangles (a
    // full-screen background at 1080 x 1920 shows a wrong half), so big quads go as a grid of
    // smaller ones; for the affine quads drawn here the split is exact.
    const Bounds b = BoundsOf(corners);
    // Axis-aligned quads never need it: the software renderer blits them instead (Submit).
    const bool aligned = IsAxisAligned(corners, uvs);
    const int nx = aligned ? 1 : std::clamp(static_cast<int>((b.x1 - b.x0) / kMaxQuadPixels) + 1, 1, 16);
    const int ny = aligned ? 1 : std::clamp(static_cast<int>((b.y1 - b.y0) / kMaxQuadPixels) + 1, 1, 16);
    auto at = [&](const Vec2 v[4], float u, float w) {
        // Bilinear over a (0,0), b (1,0), c (1,1), d (0,1).
        return v[0] * ((1 - u) * (1 - w)) + v[1] * (u * (1 - w)) + v[2] * (u * w) + v[3] * ((1 - u) * w);
    };
    for (int j = 0; j < ny; ++j) {
        for (int i = 0; i < nx; ++i) {
            const float u0 = static_cast<float>(i) / nx, u1 = static_cast<float>(i + 1) / nx;
            const float w0 = static_cast<float>(j) / ny, w1 = static_cast<float>(j + 1) / ny;
            const float us[4] = {u0, u1, u1, u0}, ws[4] = {w0, w0, w1, w1};
            for (int k = 0; k < 4; ++k) {
                Vec2 p = at(corners, us[k], ws[k]);
                const Vec2 t = at(uvs, us[k], ws[k]);
                // Pieces meet on whole pixels, so the rasteriser leaves no seam between them.
                if (nx > 1 || ny > 1) p = {std::round(p.x), std::round(p.y)};
                vertices_.push_back(SDL_Vertex{{p.x, p.y}, color, {t.x, t.y}});
            }
            opaque_.push_back(opaque && color.a == 255 ? 1 : 0);
            Extend(texture);
        }
    }
}

void DrawList::AddRect(SDL_Texture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                       float v1, SDL_Color color) {
    // Rectangles that tile an area (the shade around a cut-out) meet on whole pixels.
    x0 = std::round(x0);
    y0 = std::round(y0);
    x1 = std::round(x1);
    y1 = std::round(y1);
    const Vec2 corners[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    const Vec2 uvs[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    AddQuad(texture, corners, uvs, color);
}

bool DrawList::SameAs(const DrawList& o) const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return same(vertices_, o.vertices_) && same(indices_, o.indices_) && same(batches_, o.batches_) &&
           same(opaque_, o.opaque_);
}

bool DrawList::ChangedArea(const DrawList& o, SDL_Rect& area) const {
    if (vertices_.size() != o.vertices_.size() || batches_.size() != o.batches_.size() ||
        std::memcmp(batches_.data(), o.batches_.data(), batches_.size() * sizeof(DrawBatch)) != 0 ||
        indices_.size() != o.indices_.size())
        return false;
    float x0 = 0, y0 = 0, x1 = -1, y1 = -1;
    auto grow = [&](const SDL_Vertex* v) {
        for (int k = 0; k < 4; ++k) {
            if (x1 < x0) {
                x0 = x1 = v[k].position.x;
                y0 = y1 = v[k].position.y;
            }
            x0 = std::min(x0, v[k].position.x);
            x1 = std::max(x1, v[k].position.x);
            y0 = std::min(y0, v[k].position.y);
            y1 = std::max(y1, v[k].position.y);
        }
    };
    for (std::size_t q = 0; q + 3 < vertices_.size(); q += 4) {
        const bool same = std::memcmp(&vertices_[q], &o.vertices_[q], 4 * sizeof(SDL_Vertex)) == 0 &&
                          opaque_[q / 4] == o.opaque_[q / 4];
        if (same) continue;
        grow(&vertices_[q]);
        grow(&o.vertices_[q]);
    }
    // A pixel round it: blits round their corners, triangles cover the pixels they touch.
    const int ax = static_cast<int>(std::floor(x0)) - 2, ay = static_cast<int>(std::floor(y0)) - 2;
    area = {ax, ay, static_cast<int>(std::ceil(x1)) + 2 - ax, static_cast<int>(std::ceil(y1)) + 2 - ay};
    if (x1 < x0) area = {0, 0, 0, 0};
    return true;
}

bool DrawList::OpaqueFirstCovers(int w, int h) const {
    if (opaque_.empty() || !opaque_[0] || batches_.empty() || !batches_[0].texture) return false;
    const SDL_Vertex* v = vertices_.data();
    const Vec2 c[4] = {{v[0].position.x, v[0].position.y}, {v[1].position.x, v[1].position.y},
                       {v[2].position.x, v[2].position.y}, {v[3].position.x, v[3].position.y}};
    const Vec2 t[4] = {{v[0].tex_coord.x, v[0].tex_coord.y}, {v[1].tex_coord.x, v[1].tex_coord.y},
                       {v[2].tex_coord.x, v[2].tex_coord.y}, {v[3].tex_coord.x, v[3].tex_coord.y}};
    if (!IsAxisAligned(c, t)) return false;
    return std::min(c[0].x, c[2].x) <= 0.0f && std::min(c[0].y, c[2].y) <= 0.0f &&
           std::max(c[0].x, c[2].x) >= static_cast<float>(w) && std::max(c[0].y, c[2].y) >= static_cast<float>(h);
}

bool DrawList::IsAxisAligned(const Vec2 c[4], const Vec2 t[4]) {
    return c[0].y == c[1].y && c[1].x == c[2].x && c[2].y == c[3].y && c[3].x == c[0].x && t[0].y == t[1].y &&
           t[1].x == t[2].x && t[2].y == t[3].y && t[3].x == t[0].x;
}

void DrawList::Submit(SDL_Renderer* renderer, bool blit_rectangles, SpriteCopies* copies,
                      const SurfaceBlitter* direct, bool cull, BlitQueue* queue) const {
    if (!blit_rectangles) {
        for (const DrawBatch& b : batches_)
            SDL_RenderGeometry(renderer, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data() + b.first_index, b.index_count);
        return;
    }
    // The copies are blitted by us, straight into the output (only with `copies` is `out` used).
    if (!direct || !direct->ok()) copies = nullptr;
    BlitQueue at_once;
    BlitQueue& held = queue && copies ? *queue : at_once;
    if (copies) {
        held.Begin(*direct, queue && cull);
        copies->SetPendingBlits(&held);
    }
    Output out(renderer, held);
    // What lies wholly outside the part drawn into is skipped before anything is made for it.
    const SDL_Rect* view = copies && cull ? &direct->clip() : nullptr;
    // The software rasteriser fills triangles pixel by pixel; blitters copy rectangles many
    // times faster. Axis-aligned quads (nearly all of them) go as blits, the rest as triangles.
    for (const DrawBatch& b : batches_) {
        int tw = 0, th = 0;
        if (b.texture) SDL_QueryTexture(b.texture, nullptr, nullptr, &tw, &th);
        PixelView page{};
        const bool source = copies && b.texture && copies->SourcePixels(b.texture, page);
        for (int i = b.first_index; i < b.first_index + b.index_count; i += 6) {
            const SDL_Vertex* v = &vertices_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(i)])];
            const Vec2 c[4] = {{v[0].position.x, v[0].position.y}, {v[1].position.x, v[1].position.y},
                               {v[2].position.x, v[2].position.y}, {v[3].position.x, v[3].position.y}};
            const Vec2 t[4] = {{v[0].tex_coord.x, v[0].tex_coord.y}, {v[1].tex_coord.x, v[1].tex_coord.y},
                               {v[2].tex_coord.x, v[2].tex_coord.y}, {v[3].tex_coord.x, v[3].tex_coord.y}};
            if (view && Outside(c, *view)) continue;
            if (!IsAxisAligned(c, t)) {
                PixelView copy{};
                SDL_Rect from{}, to{}, core{};
                if (source && copies->Rotated(b.texture, v, copy, from, to, &core)) {
                    if (to.w > 0 && to.h > 0) BlitAroundCore(out.Ours(), copy, from, to, core);
                    continue;
                }
                out.BeforeSdl();
                SDL_RenderGeometry(renderer, b.texture, vertices_.data(), static_cast<int>(vertices_.size()),
                                   indices_.data() + i, 6);
                out.Queued();
                continue;
            }
            const SDL_Color col = v[0].color;
            const float x0 = std::min(c[0].x, c[2].x), x1 = std::max(c[0].x, c[2].x);
            const float y0 = std::min(c[0].y, c[2].y), y1 = std::max(c[0].y, c[2].y);
            const SDL_Rect dst{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)),
                               static_cast<int>(std::lround(x1)) - static_cast<int>(std::lround(x0)),
                               static_cast<int>(std::lround(y1)) - static_cast<int>(std::lround(y0))};
            if (dst.w <= 0 || dst.h <= 0) continue;
            if (!b.texture) {
                out.BeforeSdl();
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                SDL_SetRenderDrawColor(renderer, col.r, col.g, col.b, col.a);
                SDL_RenderFillRect(renderer, &dst);
                out.Queued();
                continue;
            }
            // Which corner holds the smaller u and v tells the flips.
            const Vec2 left = c[0].x <= c[2].x ? t[0] : t[2], right = c[0].x <= c[2].x ? t[2] : t[0];
            const Vec2 top = c[0].y <= c[2].y ? t[0] : t[2], bottom = c[0].y <= c[2].y ? t[2] : t[0];
            const bool flip_x = left.x > right.x, flip_y = top.y > bottom.y;
            const float u0 = std::min(left.x, right.x), u1 = std::max(left.x, right.x);
            const float w0 = std::min(top.y, bottom.y), w1 = std::max(top.y, bottom.y);
            const int sx = static_cast<int>(std::lround(u0 * static_cast<float>(tw)));
            const int sy = static_cast<int>(std::lround(w0 * static_cast<float>(th)));
            SDL_Rect src{sx, sy, static_cast<int>(std::lround(u1 * static_cast<float>(tw))) - sx,
                         static_cast<int>(std::lround(w1 * static_cast<float>(th))) - sy};
            // A strip thinner than a texel (a shade's sliver between two cut-outs) still draws: it
            // copies the texel under its middle instead of rounding to nothing.
            if (src.w <= 0) src = {std::clamp(static_cast<int>((u0 + u1) * 0.5f * static_cast<float>(tw)), 0, tw - 1), src.y, 1, src.h};
            if (src.h <= 0) src = {src.x, std::clamp(static_cast<int>((w0 + w1) * 0.5f * static_cast<float>(th)), 0, th - 1), src.w, 1};
            if (tw <= 0 || th <= 0) continue;
            // A pixel of rounding is no reason for the stretching blitter (many times slower).
            SDL_Rect to = dst;
            if (std::abs(to.w - src.w) <= 1) to.w = src.w;
            if (std::abs(to.h - src.h) <= 1) to.h = src.h;
            // An opaque sprite (the background) is a plain copy: no blending, many times faster.
            const bool opaque = opaque_[static_cast<std::size_t>(indices_[static_cast<std::size_t>(i)] / 4)] != 0;
            const int flip = (flip_x ? SDL_FLIP_HORIZONTAL : 0) | (flip_y ? SDL_FLIP_VERTICAL : 0);
            const bool white = (col.r & col.g & col.b & col.a) == 255;
            const bool one_to_one = flip == 0 && to.w == src.w && to.h == src.h;
            if (source && DrawOurselves(out, *copies, b.texture, page, src, to, flip_x, flip_y, col, opaque,
                                        one_to_one && white))
                continue;
            out.BeforeSdl();
            SDL_SetTextureColorMod(b.texture, col.r, col.g, col.b);
            SDL_SetTextureAlphaMod(b.texture, col.a);
            if (opaque) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_NONE);
            // The software renderer's flipping copy goes through a temporary surface: only flips use it.
            if (flip == 0) SDL_RenderCopy(renderer, b.texture, &src, &to);
            else SDL_RenderCopyEx(renderer, b.texture, &src, &to, 0.0, nullptr, static_cast<SDL_RendererFlip>(flip));
            out.Queued();
            if (opaque) SDL_SetTextureBlendMode(b.texture, SDL_BLENDMODE_BLEND);
        }
        if (b.texture) {
            SDL_SetTextureColorMod(b.texture, 255, 255, 255);
            SDL_SetTextureAlphaMod(b.texture, 255);
        }
    }
    held.Run();
    if (copies) copies->SetPendingBlits(nullptr);
}

}  // namespace platform
