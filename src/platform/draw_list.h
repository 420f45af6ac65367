// One frame's drawing as plain data: vertices and indices grouped into batches by texture, in
// drawing order. The renderer fills it, a backend submits it (SDL_RenderGeometry), tests read it.
// Rule: clearing keeps the storage, so after the first busy frame no frame allocates.
#pragma once

#include <cstdint>
#include <vector>

#include <SDL.h>

#include "platform/vec2.h"

namespace platform {

class BlitQueue;
class SpriteCopies;
class SurfaceBlitter;

struct DrawBatch {
    SDL_Texture* texture = nullptr;  // null: untextured
    int first_index = 0;
    int index_count = 0;
};

class DrawList {
public:
    /// Quads larger than this on screen are drawn as a grid of smaller ones.
    static constexpr float kMaxQuadPixels = 384.0f;

    DrawList();
    void Clear();

    /// A quad of corners in screen pixels (y down) a, b, c, d in order round the edge, with the
    /// texture coordinates u0..u1, v0..v1 over it (a = (u0, v1) bottom left ... as laid out).
    /// `opaque`: every texel it shows is fully opaque and so is the colour, so the software
    /// renderer copies it without blending.
    void AddQuad(SDL_Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], SDL_Color color,
                 bool opaque = false);
    /// An axis-aligned rectangle in screen pixels with its texture rectangle.
    void AddRect(SDL_Texture* texture, float x0, float y0, float x1, float y1, float u0, float v0, float u1,
                 float v1, SDL_Color color);

    const std::vector<SDL_Vertex>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    const std::vector<DrawBatch>& batches() const { return batches_; }
    int quadCount() const { return static_cast<int>(vertices_.size() / 4); }

    /// Sends every batch to the renderer, one SDL_RenderGeometry call per batch; with
    /// `blit_rectangles` (SDL's software renderer) axis-aligned quads go as blits instead, and
    /// with `copies` and `direct` (the output's pixels) the sprites of the copies' sources are
    /// blitted by us: plain ones from their page, scaled, flipped, tinted and rotated ones from copies,
    /// and (`cull`) quads wholly outside the part drawn are skipped, and with `queue` our blits
    /// are held back and drawn together, round what the opaque ones among them cover.
    void Submit(SDL_Renderer* renderer, bool blit_rectangles = false, SpriteCopies* copies = nullptr,
                const SurfaceBlitter* direct = nullptr, bool cull = true, BlitQueue* queue = nullptr) const;
    /// The same drawing, quad for quad (an unchanged screen need not be drawn again).
    bool SameAs(const DrawList& other) const;
    /// Where this drawing differs from `other` of the same make-up (the same batches, quads
    /// only moved, recoloured or retextured within their batch): the bounds of every changed quad,
    /// before and after, in whole pixels. False when the make-up differs.
    bool ChangedArea(const DrawList& other, SDL_Rect& area) const;
    /// The first quad is opaque and covers the whole of a w x h output (no clear is needed).
    bool OpaqueFirstCovers(int w, int h) const;
    /// The quad's corners and texture coordinates both run along the axes.
    static bool IsAxisAligned(const Vec2 corners[4], const Vec2 uvs[4]);

private:
    void Extend(SDL_Texture* texture);

    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<DrawBatch> batches_;
    std::vector<std::uint8_t> opaque_;  // per quad
};

}  // namespace platform
