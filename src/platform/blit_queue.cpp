// Holding blits back and drawing them round what covers them.
#include "platform/blit_queue.h"

#include <algorithm>
#include <cstring>

namespace platform {
namespace {

// The first tile from `t` to `last` whose bit is clear (`want_set` false) or set (true), or
// last + 1 when there is none.
int NextTile(const std::uint64_t* row, int t, int last, bool want_set) {
    while (t <= last) {
        std::uint64_t word = row[t >> 6];
        if (!want_set) word = ~word;
        word &= ~std::uint64_t{0} << (t & 63);
        if (word != 0) return std::min(last + 1, (t & ~63) + __builtin_ctzll(word));
        t = (t & ~63) + 64;
    }
    return last + 1;
}

void SetTiles(std::uint64_t* row, int a, int e) {
    for (int t = a; t <= e;) {
        const int bit = t & 63, n = std::min(64 - bit, e - t + 1);
        const std::uint64_t ones = n == 64 ? ~std::uint64_t{0} : ((std::uint64_t{1} << n) - 1) << bit;
        row[t >> 6] |= ones;
        t += n;
    }
}

}  // namespace

void BlitQueue::Begin(const SurfaceBlitter& out, bool hold) {
    out_ = &out;
    hold_ = hold;
    blits_.clear();
    area_ = drawn_ = skipped_ = 0;
    if (hold_) FitTiles();
}

void BlitQueue::FitTiles() {
    const SDL_Rect& b = out_->bounds();
    tiles_x_ = (b.w + kTile - 1) / kTile;
    tiles_y_ = (b.h + kTile - 1) / kTile;
    words_ = (tiles_x_ + 63) / 64;
    const std::size_t size = static_cast<std::size_t>(tiles_y_) * static_cast<std::size_t>(words_);
    if (covered_.size() < size) covered_.resize(size);
    if (row_.size() < static_cast<std::size_t>(words_)) row_.resize(static_cast<std::size_t>(words_));
    // Room for half a blit and two parts a tile: the busiest night holds about a third and one
    // and a half.
    const std::size_t tiles = static_cast<std::size_t>(tiles_x_) * static_cast<std::size_t>(tiles_y_);
    blits_.reserve(tiles / 2);
    parts_.reserve(tiles * 2);
}

void BlitQueue::Copy(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst) { Add(from, src, dst, false); }

void BlitQueue::Blend(const PixelView& from, const SDL_Rect& src, const SDL_Rect& dst) { Add(from, src, dst, true); }

void BlitQueue::Add(const PixelView& from, const SDL_Rect& src_rect, const SDL_Rect& dst_rect, bool blend) {
    if (!out_) return;
    SDL_Rect src{src_rect.x, src_rect.y, dst_rect.w, dst_rect.h}, dst = dst_rect;
    if (!out_->Clip(from, src, dst)) return;
    if (!hold_) {
        drawn_ += static_cast<std::int64_t>(dst.w) * dst.h;
        if (blend) out_->Blend(from, src, dst);
        else out_->Copy(from, src, dst);
        return;
    }
    blits_.push_back({from, src, dst, blend});
    area_ += static_cast<std::int64_t>(dst.w) * dst.h;
}

void BlitQueue::Run() {
    if (blits_.empty()) return;
    const SDL_Rect& bounds = out_->bounds();
    if (area_ < min_layers_ * static_cast<std::int64_t>(bounds.w) * bounds.h) {
        // Too few layers for the bookkeeping to pay: drawn as they came.
        for (const Blit& b : blits_) {
            if (b.blend) out_->Blend(b.from, b.src, b.dst);
            else out_->Copy(b.from, b.src, b.dst);
        }
        drawn_ += area_;
        blits_.clear();
        area_ = 0;
        return;
    }
    std::fill(covered_.begin(), covered_.begin() + static_cast<std::ptrdiff_t>(tiles_y_) * words_, 0);
    parts_.clear();
    for (auto b = blits_.rbegin(); b != blits_.rend(); ++b) Sift(*b);
    for (const Blit& b : blits_)
        for (int i = b.first_part; i < b.first_part + b.parts; ++i) Draw(b, parts_[static_cast<std::size_t>(i)]);
    blits_.clear();
    area_ = 0;
}

void BlitQueue::Sift(Blit& b) {
    const int x0 = b.dst.x, x1 = b.dst.x + b.dst.w, y0 = b.dst.y, y1 = b.dst.y + b.dst.h;
    const int tx0 = x0 / kTile, tx1 = (x1 - 1) / kTile, ty0 = y0 / kTile, ty1 = (y1 - 1) / kTile;
    // The tiles wholly inside the blit: the only ones it can cover, or be found clear over.
    const int cx0 = (x0 + kTile - 1) / kTile, cx1 = x1 / kTile - 1;
    const int cy0 = (y0 + kTile - 1) / kTile, cy1 = y1 / kTile - 1;
    // What a blended blit lays over a tile is known only from its source's blocks.
    const bool known = !b.blend || b.from.blocks;
    b.first_part = static_cast<int>(parts_.size());
    b.parts = 0;
    std::int64_t shown = 0;
    bool previous_single = false;
    std::uint64_t* const draw = row_.data();
    for (int ty = ty0; ty <= ty1; ++ty) {
        std::uint64_t* cover = covered_.data() + static_cast<std::ptrdiff_t>(ty) * words_;
        // The tiles to draw: not covered by the blits after this one, and not all clear.
        for (int w = tx0 >> 6; w <= tx1 >> 6; ++w) draw[w] = ~cover[w];
        if (known && ty >= cy0 && ty <= cy1 && cx0 <= cx1) {
            if (!b.blend) {
                SetTiles(cover, cx0, cx1);
            } else {
                const std::uint8_t* blocks = b.from.blocks + static_cast<std::ptrdiff_t>(b.src.y + ty * kTile - b.dst.y) * b.from.stride +
                                             (b.src.x - b.dst.x);
                for (int w = cx0 >> 6; w <= cx1 >> 6; ++w) {
                    // This word's tiles within cx0..cx1 still to draw, one at a time.
                    const int lo = std::max(cx0 - w * 64, 0), hi = std::min(cx1 - w * 64, 63);
                    std::uint64_t bits = draw[w] & (~std::uint64_t{0} << lo) & (~std::uint64_t{0} >> (63 - hi));
                    for (; bits != 0; bits &= bits - 1) {
                        const int t = w * 64 + __builtin_ctzll(bits);
                        const std::uint8_t kind = blocks[t * kTile];
                        if (kind == PixelView::kAllOpaque) cover[w] |= std::uint64_t{1} << (t & 63);
                        else if (kind == PixelView::kAllClear) draw[w] &= ~(std::uint64_t{1} << (t & 63));
                    }
                }
            }
        }
        // Its runs, one part each.
        bool any = false, single = true;
        for (int t = NextTile(draw, tx0, tx1, true); t <= tx1;) {
            const int e = NextTile(draw, t, tx1, false) - 1;
            const int next = NextTile(draw, e + 1, tx1, true);
            single = !any && next > tx1;
            any = true;
            AddPart(b, ty, t, e, single && previous_single);
            shown += static_cast<std::int64_t>(std::min(x1, (e + 1) * kTile) - std::max(x0, t * kTile)) *
                     (std::min(y1, (ty + 1) * kTile) - std::max(y0, ty * kTile));
            t = next;
        }
        previous_single = any && single;
    }
    drawn_ += shown;
    skipped_ += static_cast<std::int64_t>(b.dst.w) * b.dst.h - shown;
}

void BlitQueue::AddPart(Blit& b, int ty, int a, int e, bool below_single) {
    const Part part{static_cast<std::int16_t>(std::max(b.dst.x, a * kTile)),
                    static_cast<std::int16_t>(std::max(b.dst.y, ty * kTile)),
                    static_cast<std::int16_t>(std::min(b.dst.x + b.dst.w, (e + 1) * kTile)),
                    static_cast<std::int16_t>(std::min(b.dst.y + b.dst.h, (ty + 1) * kTile))};
    // A row's only run under the row above's only run, over the same columns, makes that part
    // taller: a blit covered nowhere stays one rectangle.
    if (below_single && b.parts > 0) {
        Part& last = parts_.back();
        if (last.x0 == part.x0 && last.x1 == part.x1 && last.y1 == part.y0) {
            last.y1 = part.y1;
            return;
        }
    }
    parts_.push_back(part);
    ++b.parts;
}

void BlitQueue::Draw(const Blit& b, const Part& p) const {
    // Within the blit, which was clipped as it came.
    const int w = p.x1 - p.x0;
    const std::uint32_t* in = b.from.pixels + static_cast<std::ptrdiff_t>(b.src.y + p.y0 - b.dst.y) * b.from.stride +
                              (b.src.x + p.x0 - b.dst.x);
    std::uint32_t* out = out_->Row(p.y0) + p.x0;
    const std::ptrdiff_t out_stride = out_->stride();
    for (int y = p.y0; y < p.y1; ++y, in += b.from.stride, out += out_stride) {
        if (b.blend) SurfaceBlitter::BlendRow(in, out, w);
        else std::memcpy(out, in, static_cast<std::size_t>(w) * 4);
    }
}

}  // namespace platform
