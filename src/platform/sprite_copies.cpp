// Making and finding the software renderer's sprite copies.
#include "platform/sprite_copies.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <sys/mman.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/blit_queue.h"

namespace platform {
namespace {

// The kept copies' room before the output's size is known (a test's copies).
constexpr int kFirstCacheSize = 1024;
// A sprite stretched to this many times its area, and this many pixels, is sampled straight
// into the output (a full-screen backdrop from a half-size or a tiny sprite).
constexpr std::int64_t kStretchedArea = 4;
constexpr std::int64_t kStretchedPixels = 1 << 16;
constexpr int kScratchWidth = 2048;
constexpr int kScratchHeight = 1024;


std::uint32_t Hash(const void* p, int a, int b, int c, int d, int e, int f, int g, std::uint32_t color) {
    std::uint64_t h = reinterpret_cast<std::uintptr_t>(p) * 0x9E3779B97F4A7C15ull;
    for (std::uint32_t v : {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(c),
                            static_cast<std::uint32_t>(d), static_cast<std::uint32_t>(e), static_cast<std::uint32_t>(f),
                            static_cast<std::uint32_t>(g), color})
        h = (h ^ v) * 0x100000001B3ull;
    return static_cast<std::uint32_t>(h ^ (h >> 29));
}

// A texel times the colour (packed alike), as SDL's modulating blitter rounds it (x * c / 255),
// for a whole row at once, four pixels at a time where SSE2 is there. For t = x * c up to
// 255 * 255, t / 255 is exactly (t + 1 + (t >> 8)) >> 8: no division.
class Modulator {
public:
    explicit Modulator(std::uint32_t c) : c_(c) {}
    void Row(std::uint32_t* p, int n) const {
        if (c_ == 0xFFFFFFFFu) return;
        int i = 0;
#if defined(__SSE2__)
        const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
        const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(c_)), zero);
        auto times = [&](__m128i v) {
            const __m128i t = _mm_mullo_epi16(v, c);
            return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
        };
        for (; i + 4 <= n; i += 4) {
            auto* at = reinterpret_cast<__m128i*>(p + i);
            const __m128i v = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_packus_epi16(times(_mm_unpacklo_epi8(v, zero)), times(_mm_unpackhi_epi8(v, zero))));
        }
#endif
        for (; i < n; ++i) {
            std::uint32_t out = 0;
            for (int k = 0; k < 32; k += 8) out |= (((p[i] >> k) & 0xFFu) * ((c_ >> k) & 0xFFu) / 255u) << k;
            p[i] = out;
        }
    }

private:
    std::uint32_t c_;
};

// Narrows [lo, hi) to the pixels i where lo_b <= a + i * da < hi_b.
void RowSpanIn(float a, float da, float lo_b, float hi_b, int& lo, int& hi) {
    if (hi_b <= lo_b) {
        hi = lo;
        return;
    }
    if (std::abs(da) < 1e-9f) {
        if (a < lo_b || a >= hi_b) hi = lo;
        return;
    }
    float first = (lo_b - a) / da, last = (hi_b - a) / da;  // where it enters and leaves
    if (da < 0.0f) std::swap(first, last);
    lo = std::max(lo, static_cast<int>(std::ceil(first)));
    // Up to, not including, where it reaches hi_b (or, falling, lo_b).
    hi = std::min(hi, static_cast<int>(std::ceil(last)));
}

// The bounds of the pixels whose alpha (the top byte in either order) is not zero.
SDL_Rect AlphaBounds(const std::uint32_t* pixels, int stride, int w, int h) {
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    for (int j = 0; j < h; ++j) {
        const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(j) * stride;
        int i = 0;
        while (i < w && (row[i] >> 24) == 0) ++i;
        if (i == w) continue;
        int k = w - 1;
        while ((row[k] >> 24) == 0) --k;
        x0 = std::min(x0, i);
        x1 = std::max(x1, k);
        y0 = std::min(y0, j);
        y1 = j;
    }
    if (x1 < 0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
}

// A big rectangle of fully opaque pixels: round the longest opaque run through the middle row,
// narrowed by a few widths and each grown up and down while its rows stay opaque, the biggest
// of those. Not the biggest there is, but sprites are mostly round shapes about their middle.
// Empty when it is too small to be worth a split blit.
SDL_Rect OpaqueCore(const std::uint32_t* pixels, int stride, int w, int h) {
    constexpr int kMinSide = 24;
    if (w < kMinSide || h < kMinSide) return {0, 0, 0, 0};
    auto opaque = [&](int x, int y) { return (pixels[static_cast<std::ptrdiff_t>(y) * stride + x] >> 24) == 0xFFu; };
    const int my = h / 2;
    int run_x = 0, run_w = 0;
    for (int x = 0; x < w;) {
        if (!opaque(x, my)) {
            ++x;
            continue;
        }
        int end = x;
        while (end < w && opaque(end, my)) ++end;
        if (end - x > run_w) {
            run_x = x;
            run_w = end - x;
        }
        x = end;
    }
    SDL_Rect best{0, 0, 0, 0};
    for (int tenths = 10; tenths >= 4; --tenths) {
        const int cw = run_w * tenths / 10, cx = run_x + (run_w - cw) / 2;
        if (cw < kMinSide) break;
        auto row_opaque = [&](int y) {
            for (int x = cx; x < cx + cw; ++x)
                if (!opaque(x, y)) return false;
            return true;
        };
        int y0 = my, y1 = my + 1;
        while (y0 > 0 && row_opaque(y0 - 1)) --y0;
        while (y1 < h && row_opaque(y1)) ++y1;
        if (y1 - y0 >= kMinSide && cw * (y1 - y0) > best.w * best.h) best = {cx, y0, cw, y1 - y0};
    }
    return best;
}

// A scaled blit of `src` to `dst` narrowed to `clip` as SDL narrows it before it samples: the
// source and destination parts, each then sampled afresh from its own corner. False when
// nothing of it is left.
bool ClippedAsSdl(const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& clip, SDL_Rect& part_src,
                  SDL_Rect& part_dst) {
    const double scale_w = static_cast<double>(dst.w) / src.w, scale_h = static_cast<double>(dst.h) / src.h;
    double sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
    double dx0 = dst.x - clip.x, dy0 = dst.y - clip.y, dx1 = dx0 + dst.w, dy1 = dy0 + dst.h;
    if (dx0 < 0) {
        sx0 -= dx0 / scale_w;
        dx0 = 0;
    }
    if (dx1 > clip.w) {
        sx1 -= (dx1 - clip.w) / scale_w;
        dx1 = clip.w;
    }
    if (dy0 < 0) {
        sy0 -= dy0 / scale_h;
        dy0 = 0;
    }
    if (dy1 > clip.h) {
        sy1 -= (dy1 - clip.h) / scale_h;
        dy1 = clip.h;
    }
    part_src = {static_cast<int>(std::round(sx0)), static_cast<int>(std::round(sy0)),
                static_cast<int>(std::round(sx1 - sx0)), static_cast<int>(std::round(sy1 - sy0))};
    const SDL_Rect d{static_cast<int>(std::round(dx0)) + clip.x, static_cast<int>(std::round(dy0)) + clip.y,
                     static_cast<int>(std::round(dx1 - dx0)), static_cast<int>(std::round(dy1 - dy0))};
    if (!SDL_IntersectRect(&clip, &d, &part_dst)) return false;
    return part_src.w > 0 && part_src.h > 0;
}

// The core of a region in output pixels: `dst` is where the region's top left lands.
SDL_Rect CoreAt(const SDL_Rect& dst, const SDL_Rect& core) { return {dst.x + core.x, dst.y + core.y, core.w, core.h}; }

void Narrow(SDL_Rect& dst, const SDL_Rect& trim) { dst = {dst.x + trim.x, dst.y + trim.y, trim.w, trim.h}; }

constexpr int kMinCoreSide = 8;  // a smaller opaque middle is not worth its split blit
constexpr int kTrimMark = -1;    // an entry that only holds a source rectangle's trim

// The texel a pixel of a scaled row samples, as SpriteCopies::Fill picks it (unflipped).
int Sample(int inc, int i) {
    return static_cast<int>(((static_cast<std::int64_t>(inc) >> 1) + static_cast<std::int64_t>(i) * inc) >> 16);
}

// The first of w pixels (or w) whose sample is t or beyond.
int FirstAtLeast(int inc, int w, int t) {
    if (t <= 0) return 0;
    const std::int64_t guess = ((static_cast<std::int64_t>(t) << 16) - (inc >> 1) + inc - 1) / inc;
    int k = static_cast<int>(std::clamp<std::int64_t>(guess, 0, w));
    while (k > 0 && Sample(inc, k - 1) >= t) --k;
    while (k < w && Sample(inc, k) < t) ++k;
    return k;
}

// The pixels [first, past) of w sampling a row of n texels (mirrored when `flip`) whose texels
// lie in [a, b).
void PixelsOver(int n, int w, bool flip, int a, int b, int& first, int& past) {
    const int inc = (n << 16) / w;
    first = FirstAtLeast(inc, w, flip ? n - b : a);
    past = FirstAtLeast(inc, w, flip ? n - a : b);
}

// The part of a copy (w x h, of a source rectangle n_w x n_h) that shows `r` of the source.
SDL_Rect PartOver(const SDL_Rect& r, int n_w, int n_h, int w, int h, bool flip_x, bool flip_y) {
    if (r.w <= 0 || r.h <= 0) return {0, 0, 0, 0};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    PixelsOver(n_w, w, flip_x, r.x, r.x + r.w, x0, x1);
    PixelsOver(n_h, h, flip_y, r.y, r.y + r.h, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {0, 0, 0, 0};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

bool SpriteCopies::Shelves::Place(int w, int h, SDL_Rect& at) {
    if (w > width || h > height) return false;
    if (x + w > width) {
        x = 0;
        y += row_h;
        row_h = 0;
    }
    if (y + h > height) return false;
    at = {x, y, w, h};
    x += w;
    row_h = std::max(row_h, h);
    return true;
}

SpriteCopies::SpriteCopies(std::uint32_t format)
    : bgra_(format == SDL_PIXELFORMAT_ARGB8888),
      cache_(0, 0),
      scratch_(0, 0),
      solid_(0, 0),
      format_(format),
      backdrop_(0, 0) {
}

SpriteCopies::~SpriteCopies() {
    Reset();
    if (backdrop_surface_) SDL_FreeSurface(backdrop_surface_);
}

std::uint32_t SpriteCopies::Pack(SDL_Color c) const {
    // Pixels are read as 32-bit words of bytes in memory order, little-endian.
    const std::uint32_t first = bgra_ ? c.b : c.r, third = bgra_ ? c.r : c.b;
    return first | static_cast<std::uint32_t>(c.g) << 8 | third << 16 | static_cast<std::uint32_t>(c.a) << 24;
}

void SpriteCopies::AddSource(SDL_Texture* texture, const std::uint8_t* rgba, int width, int height) {
    if (!texture || !rgba || source_count_ >= kMaxSources) return;
    // SDL only reads the pixels through the surface.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), width, height, 32,
                                                              width * 4, format_);
    if (surface) SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
    sources_[static_cast<std::size_t>(source_count_++)] = {texture, reinterpret_cast<const std::uint32_t*>(rgba),
                                                           width, height, surface};
}

void SpriteCopies::DrawPending() {
    if (pending_) pending_->Run();
}

void SpriteCopies::Reset() {
    DrawPending();
    for (int i = 0; i < source_count_; ++i)
        if (SDL_Surface*& s = sources_[static_cast<std::size_t>(i)].surface) {
            SDL_FreeSurface(s);
            s = nullptr;
        }
    source_count_ = 0;
    backdrop_key_ = {};
    ClearCache();
    // A solid's source may be gone too. A reset comes with a change of light or art (dusk, dawn,
    // a page loaded), after which a screen's copies are made again: until then their memory
    // (a night's fade fills most of it) is the system's.
    solid_count_ = 0;
    solid_shelves_.Clear();
    cache_.Release();
    scratch_.Release();
    solid_.Release();
    backdrop_.Release();
}

namespace {

// The whole pages within `bytes` from `at` given back to the system (read as zeros, which no
// copy reads before writing).
void GiveBack([[maybe_unused]] const void* at, [[maybe_unused]] std::size_t bytes) {
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = (reinterpret_cast<std::uintptr_t>(at) + page - 1) & ~(page - 1);
    const auto end = (reinterpret_cast<std::uintptr_t>(at) + bytes) & ~(page - 1);
    if (end > begin) madvise(reinterpret_cast<void*>(begin), end - begin, MADV_DONTNEED);
#endif
}

}  // namespace

void SpriteCopies::Buffer::Release() {
    const std::size_t texels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    GiveBack(pixels.get(), texels * 4);
    if (blocks) GiveBack(blocks.get(), texels);
}

namespace {

// b[i] &= b[i + kStep] along a row of n, the last kStep left alone; a constant step, so that the
// compiler takes many bytes a step.
template <int kStep>
void AndAhead(std::uint8_t* b, int n) {
    for (int i = 0; i + kStep < n; ++i) b[i] &= b[i + kStep];
}

void AndBelow(std::uint8_t* __restrict b, const std::uint8_t* __restrict below, int n) {
    for (int i = 0; i < n; ++i) b[i] &= below[i];
}

void KindsOf(const std::uint32_t* __restrict p, std::uint8_t* __restrict b, int n) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t a = p[i] >> 24;
        b[i] = static_cast<std::uint8_t>((a == 255u ? PixelView::kAllOpaque : 0) | (a == 0u ? PixelView::kAllClear : 0));
    }
}

}  // namespace

void SpriteCopies::Buffer::MarkBlocks(const SDL_Rect& at) {
    if (!blocks) return;
    constexpr int kBlock = BlitQueue::kTile;  // the queue asks of its tiles
    const int stride = width, w = at.w, h = at.h;
    std::uint8_t* const top = blocks.get() + static_cast<std::ptrdiff_t>(at.y) * stride + at.x;
    const std::uint32_t* const first = pixels.get() + static_cast<std::ptrdiff_t>(at.y) * stride + at.x;
    // Each texel's own kind, and-ed with its neighbours 1, 2 and 4 to the right (eight in all),
    // then the same downwards; where the eight would run past the copy, not known.
    for (int j = 0; j < h; ++j) {
        std::uint8_t* b = top + static_cast<std::ptrdiff_t>(j) * stride;
        KindsOf(first + static_cast<std::ptrdiff_t>(j) * stride, b, w);
        AndAhead<1>(b, w);
        AndAhead<2>(b, w);
        AndAhead<4>(b, w);
        if (w >= kBlock) std::memset(b + w - kBlock + 1, 0, kBlock - 1);
        else std::memset(b, 0, static_cast<std::size_t>(w));
    }
    for (int step = 1; step < kBlock; step *= 2)
        for (int j = 0; j + step < h; ++j)
            AndBelow(top + static_cast<std::ptrdiff_t>(j) * stride, top + static_cast<std::ptrdiff_t>(j + step) * stride, w);
    for (int j = std::max(0, h - kBlock + 1); j < h; ++j) std::memset(top + static_cast<std::ptrdiff_t>(j) * stride, 0, static_cast<std::size_t>(w));
}

bool SpriteCopies::Fits(const Source& source, const SDL_Rect& src) const {
    return src.w > 0 && src.h > 0 && src.x >= 0 && src.y >= 0 && src.x + src.w <= source.width &&
           src.y + src.h <= source.height;
}

void SpriteCopies::Fill(const Source& source, const SDL_Rect& src, int w, int h, bool flip_x, bool flip_y,
                        std::uint32_t c, void* pixels, int pitch) const {
    // Nearest texel from the middle of each step, as SDL's stretching blitter picks them.
    const int inc_x = (src.w << 16) / w, inc_y = (src.h << 16) / h;
    const Modulator tint(c);
    for (int j = 0; j < h; ++j) {
        int sy = ((inc_y >> 1) + j * inc_y) >> 16;
        if (flip_y) sy = src.h - 1 - sy;
        const std::uint32_t* from = source.pixels + static_cast<std::ptrdiff_t>(src.y + sy) * source.width + src.x;
        auto* to = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(pixels) + static_cast<std::ptrdiff_t>(j) * pitch);
        if (w == src.w && !flip_x) {
            std::memcpy(to, from, static_cast<std::size_t>(w) * 4);
        } else {
            for (int i = 0, pos = inc_x >> 1; i < w; ++i, pos += inc_x) {
                const int sx = pos >> 16;
                to[i] = from[flip_x ? src.w - 1 - sx : sx];
            }
        }
        tint.Row(to, w);
    }
}

bool SpriteCopies::Solid(SDL_Texture* texture, const SDL_Rect& src, int w, int h, SDL_Color color,
                         PixelView& out, SDL_Rect& out_src) {
    const Source* source = Find(texture);
    if (!source || !Fits(*source, src) || w <= 0 || h <= 0) return false;
    const Entry key{texture, src.x, src.y, src.w, src.h, w, h, 0, Pack(color), {}, {}, {}};
    for (int i = 0; i < solid_count_; ++i) {
        const Entry& e = solids_[static_cast<std::size_t>(i)];
        if (e.texture == key.texture && e.x == key.x && e.y == key.y && e.w == key.w && e.h == key.h &&
            e.dw == key.dw && e.dh == key.dh && e.color == key.color) {
            out = solid_.View();
            out_src = e.at;
            return true;
        }
    }
    SDL_Rect at{};
    MakeBuffers();
    if (solid_count_ >= kSolidSlots || !solid_shelves_.Place(w, h, at)) {
        // The light moved on: the copies in the old one are done with.
        DrawPending();
        solid_count_ = 0;
        solid_shelves_.Clear();
        if (!solid_shelves_.Place(w, h, at)) return false;
    }
    Fill(*source, src, w, h, false, false, key.color, solid_.At(at), solid_.width * 4);
    Entry& e = solids_[static_cast<std::size_t>(solid_count_++)];
    e = key;
    e.at = at;
    out = solid_.View();
    out_src = at;
    return true;
}

void SpriteCopies::ClearCache() {
    DrawPending();
    for (Entry& e : slots_) e.texture = nullptr;
    used_slots_ = 0;
    shelf_count_ = 0;
    if (cache_.height > 0) shelves_[static_cast<std::size_t>(shelf_count_++)] = {0, cache_.height, 0, 0};
    turned_count_ = 0;
    scratch_shelves_.Clear();
}

bool SpriteCopies::SourcePixels(SDL_Texture* texture, PixelView& out) const {
    const Source* source = Find(texture);
    if (!source) return false;
    out = {source->pixels, source->width, source->width, source->height};
    return true;
}

const SpriteCopies::Source* SpriteCopies::Find(SDL_Texture* texture) const {
    for (int i = 0; i < source_count_; ++i)
        if (sources_[static_cast<std::size_t>(i)].texture == texture) return &sources_[static_cast<std::size_t>(i)];
    return nullptr;
}

SpriteCopies::Entry* SpriteCopies::Lookup(const Entry& key) {
    std::uint32_t i = Hash(key.texture, key.x, key.y, key.w, key.h, key.dw, key.dh, key.flips, key.color) & (kSlots - 1);
    for (;; i = (i + 1) & (kSlots - 1)) {
        Entry& e = slots_[i];
        if (!e.texture) return &e;
        if (e.texture == key.texture && e.x == key.x && e.y == key.y && e.w == key.w && e.h == key.h &&
            e.dw == key.dw && e.dh == key.dh && e.flips == key.flips && e.color == key.color)
            return &e;
    }
}

SpriteCopies::Entry* SpriteCopies::Claim(Entry* slot, const Entry& key) {
    if (used_slots_ >= kSlots / 2) {
        MakeTableRoom();
        slot = Lookup(key);
    }
    *slot = key;
    ++used_slots_;
    return slot;
}

void SpriteCopies::MakeTableRoom() {
    // A full table drops the copies used least recently, shelf by shelf; one of only trims
    // starts again.
    while (used_slots_ >= kSlots / 2) {
        int oldest = -1;
        for (int i = 0; i < shelf_count_; ++i) {
            const Shelf& s = shelves_[static_cast<std::size_t>(i)];
            if (s.x > 0 && (oldest < 0 || s.used < shelves_[static_cast<std::size_t>(oldest)].used)) oldest = i;
        }
        if (oldest < 0) {
            ClearCache();
            return;
        }
        EmptyShelves(oldest, oldest);
    }
}

bool SpriteCopies::Trim(SDL_Texture* texture, SDL_Rect& src, SDL_Rect& dst, SDL_Rect* core) {
    const Source* source = Find(texture);
    if (!source || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > source->width ||
        src.y + src.h > source->height)
        return false;
    const Entry& e = TrimOf(*source, src);
    if (core) *core = CoreAt(dst, e.core);
    Narrow(dst, e.trim);
    src = {src.x + e.trim.x, src.y + e.trim.y, e.trim.w, e.trim.h};
    return true;
}

const SpriteCopies::Entry& SpriteCopies::TrimOf(const Source& source, const SDL_Rect& src) {
    const Entry key{source.texture, src.x, src.y, src.w, src.h, kTrimMark, kTrimMark, 0, 0, {}, {}, {}};
    Entry* e = Lookup(key);
    if (!e->texture) {
        e = Claim(e, key);
        const std::uint32_t* at = source.pixels + static_cast<std::ptrdiff_t>(src.y) * source.width + src.x;
        e->trim = AlphaBounds(at, source.width, src.w, src.h);
        e->core = OpaqueCore(at, source.width, src.w, src.h);
    }
    return *e;
}

bool SpriteCopies::Copy(SDL_Texture* texture, const SDL_Rect& src, SDL_Rect& dst, bool flip_x, bool flip_y,
                        SDL_Color color, PixelView& out, SDL_Rect& out_src, SDL_Rect* core) {
    const int w = dst.w, h = dst.h;
    const Source* source = Find(texture);
    if (!source || w <= 0 || h <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 ||
        src.x + src.w > source->width || src.y + src.h > source->height)
        return false;
    const std::uint32_t c = Pack(color);
    const Entry key{texture, src.x, src.y, src.w, src.h, w, h, (flip_x ? 1 : 0) | (flip_y ? 2 : 0), c, {}, {}, {}};
    Entry* e = Lookup(key);
    if (e->texture) {
        Touch(e->at.y);
        if (!e->blocks && shortcuts_) {
            cache_.MarkBlocks({e->at.x, e->at.y, w, h});
            e->blocks = true;
        }
    } else {
        if (cache_.height == 0) FitOutput(kFirstCacheSize, kFirstCacheSize);
        // The sprite's own trim first and the table's room next, so that neither can drop the
        // copy's shelf once it is placed.
        const Entry sprite = TrimOf(*source, src);
        MakeTableRoom();
        SDL_Rect at{};
        if (!PlaceCopy(w, h, at)) return false;
        Fill(*source, src, w, h, flip_x, flip_y, c, cache_.At(at), cache_.width * 4);
        ++copies_made_;
        e = Claim(Lookup(key), key);
        e->at = at;
        if (shortcuts_) {
            e->trim = PartOver(sprite.trim, src.w, src.h, w, h, flip_x, flip_y);
            // Opaque texels stay opaque only in an opaque colour.
            e->core = (c >> 24) == 0xFFu ? PartOver(sprite.core, src.w, src.h, w, h, flip_x, flip_y) : SDL_Rect{0, 0, 0, 0};
            if (e->core.w < kMinCoreSide || e->core.h < kMinCoreSide) e->core = {0, 0, 0, 0};
        } else {
            e->trim = AlphaBounds(cache_.At(at), cache_.width, w, h);
            e->core = OpaqueCore(cache_.At(at), cache_.width, w, h);
        }
    }
    out = cache_.View();
    if (!e->blocks) out.blocks = nullptr;
    out_src = {e->at.x + e->trim.x, e->at.y + e->trim.y, e->trim.w, e->trim.h};
    if (core) *core = CoreAt(dst, e->core);
    Narrow(dst, e->trim);
    return true;
}

void SpriteCopies::Make(Buffer& buffer, Shelves& shelves, int w, int h) {
    buffer = Buffer(w, h);
    shelves = {};
    shelves.width = w;
    shelves.height = h;
}

void SpriteCopies::MakeBuffers() {
    // The background copies follow the output's size: a background and its strips, twice over.
    if (solid_.height == 0) {
        Make(solid_, solid_shelves_, output_w_, output_h_ * 2 + output_h_ / 2);
        solid_count_ = 0;
    }
    if (scratch_.height == 0) Make(scratch_, scratch_shelves_, kScratchWidth, kScratchHeight);
}

void SpriteCopies::FitOutput(int w, int h) {
    const int width = std::max(kFirstCacheSize, (w + 63) / 64 * 64);
    const int height = std::max(kFirstCacheSize, h + h / 2);
    if (width != output_w_ || std::max(kFirstCacheSize, h) != output_h_) {
        DrawPending();
        output_w_ = width;
        output_h_ = std::max(kFirstCacheSize, h);
        solid_ = Buffer(0, 0);
    }
    MakeBuffers();
    if (width == cache_.width && height == cache_.height) return;
    DrawPending();
    cache_ = Buffer(width, height, true);
    if (row_.size() < static_cast<std::size_t>(width)) row_.resize(static_cast<std::size_t>(width));
    ClearCache();
}

bool SpriteCopies::PlaceCopy(int w, int h, SDL_Rect& at) {
    if (w > cache_.width || h > cache_.height) return false;
    // A shelf in use of about this height with room, else an empty one tall enough, else the
    // least recently used emptied.
    int found = -1;
    for (int i = 0; i < shelf_count_ && found < 0; ++i) {
        const Shelf& s = shelves_[static_cast<std::size_t>(i)];
        if (s.x > 0 && s.h >= h && s.h <= h + h / 4 + 2 && s.x + w <= cache_.width) found = i;
    }
    for (int i = 0; i < shelf_count_ && found < 0; ++i) {
        const Shelf& s = shelves_[static_cast<std::size_t>(i)];
        if (s.x == 0 && s.h >= h) found = i;
    }
    if (found < 0) {
        int first = 0, last = 0;
        if (!LeastRecentRun(h, first, last)) return false;
        EmptyShelves(first, last);
        found = first;
    }
    if (shelves_[static_cast<std::size_t>(found)].x == 0) SplitShelf(found, h + h / 8 + 1);
    Shelf& s = shelves_[static_cast<std::size_t>(found)];
    at = {s.x, s.y, w, h};
    s.x += w;
    s.used = ++tick_;
    return true;
}

bool SpriteCopies::LeastRecentRun(int h, int& first, int& last) const {
    bool any = false;
    std::uint64_t best = 0;
    for (int k = 0; k < shelf_count_; ++k) {
        int height = 0, m = k;
        std::uint64_t newest = 0;
        for (; m < shelf_count_ && height < h; ++m) {
            height += shelves_[static_cast<std::size_t>(m)].h;
            newest = std::max(newest, shelves_[static_cast<std::size_t>(m)].used);
        }
        if (height < h) break;
        if (!any || newest < best) {
            any = true;
            best = newest;
            first = k;
            last = m - 1;
        }
    }
    return any;
}

void SpriteCopies::EmptyShelves(int first, int last) {
    DrawPending();
    const int y0 = shelves_[static_cast<std::size_t>(first)].y;
    const Shelf& end = shelves_[static_cast<std::size_t>(last)];
    const int y1 = end.y + end.h;
    Rehash([&](const Entry& e) { return e.dw == kTrimMark || e.at.y < y0 || e.at.y >= y1; });
    shelves_[static_cast<std::size_t>(first)] = {y0, y1 - y0, 0, 0};
    const int gone = last - first;
    for (int i = first + 1; i + gone < shelf_count_; ++i)
        shelves_[static_cast<std::size_t>(i)] = shelves_[static_cast<std::size_t>(i + gone)];
    shelf_count_ -= gone;
}

void SpriteCopies::SplitShelf(int index, int h) {
    if (shelves_[static_cast<std::size_t>(index)].h <= h || shelf_count_ >= kMaxShelves) return;
    for (int i = shelf_count_; i > index + 1; --i) shelves_[static_cast<std::size_t>(i)] = shelves_[static_cast<std::size_t>(i - 1)];
    ++shelf_count_;
    Shelf& s = shelves_[static_cast<std::size_t>(index)];
    shelves_[static_cast<std::size_t>(index + 1)] = {s.y + h, s.h - h, 0, 0};
    s.h = h;
}

void SpriteCopies::Touch(int y) {
    // The shelves lie top to bottom: the last one starting at or above y holds it.
    if (shelf_count_ == 0) return;
    int lo = 0, hi = shelf_count_ - 1;
    while (lo < hi) {
        const int mid = (lo + hi + 1) / 2;
        if (shelves_[static_cast<std::size_t>(mid)].y <= y) lo = mid;
        else hi = mid - 1;
    }
    shelves_[static_cast<std::size_t>(lo)].used = ++tick_;
}

template <class Keep>
void SpriteCopies::Rehash(Keep keep) {
    rehash_ = slots_;
    for (Entry& e : slots_) e.texture = nullptr;
    used_slots_ = 0;
    for (const Entry& e : rehash_) {
        if (!e.texture || !keep(e)) continue;
        *Lookup(e) = e;
        ++used_slots_;
    }
}

bool SpriteCopies::Backdrop(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, const SDL_Rect& bounds,
                            PixelView& out) {
    const Source* source = Find(texture);
    if (!shortcuts_ || !source || !source->surface || !Fits(*source, src) || dst.w <= 0 || dst.h <= 0) return false;
    const Entry key{texture, src.x, src.y, src.w, src.h, dst.x, dst.y, dst.w, static_cast<std::uint32_t>(dst.h), {}, {}, {}};
    const bool same = backdrop_key_.texture == key.texture && backdrop_key_.x == key.x && backdrop_key_.y == key.y &&
                      backdrop_key_.w == key.w && backdrop_key_.h == key.h && backdrop_key_.dw == key.dw &&
                      backdrop_key_.dh == key.dh && backdrop_key_.flips == key.flips && backdrop_key_.color == key.color &&
                      backdrop_.width == bounds.w && backdrop_.height == bounds.h;
    if (!same) {
        DrawPending();
        if (backdrop_.width != bounds.w || backdrop_.height != bounds.h) {
            if (backdrop_surface_) SDL_FreeSurface(backdrop_surface_);
            backdrop_ = Buffer(bounds.w, bounds.h);
            backdrop_surface_ = SDL_CreateRGBSurfaceWithFormatFrom(backdrop_.pixels.get(), bounds.w, bounds.h, 32,
                                                                   bounds.w * 4, format_);
        }
        backdrop_key_ = {};
        // As the software renderer draws it into a surface the size of the output: clipped to
        // it, then filtered.
        SDL_Rect part_src{}, part_dst{};
        if (!backdrop_surface_ || !ClippedAsSdl(src, dst, bounds, part_src, part_dst) ||
            SDL_SoftStretchLinear(source->surface, &part_src, backdrop_surface_, &part_dst) != 0)
            return false;
        backdrop_key_ = key;
    }
    out = backdrop_.View();
    return true;
}

bool SpriteCopies::Stretched(const SDL_Rect& src, int w, int h) {
    const std::int64_t area = static_cast<std::int64_t>(w) * h;
    return area >= kStretchedPixels && area >= kStretchedArea * src.w * src.h;
}

bool SpriteCopies::Stretch(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool flip_x, bool flip_y,
                           SDL_Color color, bool blend, const SurfaceBlitter& out) {
    const Source* source = Find(texture);
    if (!shortcuts_ || !source || !Fits(*source, src) || dst.w <= 0 || dst.h <= 0 || !Stretched(src, dst.w, dst.h))
        return false;
    SDL_Rect shown{};
    if (!SDL_IntersectRect(&dst, &out.clip(), &shown)) return true;
    if (row_.size() < static_cast<std::size_t>(shown.w)) row_.resize(static_cast<std::size_t>(out.bounds().w));
    if (row_.size() < static_cast<std::size_t>(shown.w)) return false;
    // Fill's samples, taken only for the pixels that show; the rows that sample one source row
    // are drawn from one row of samples.
    const int inc_x = (src.w << 16) / dst.w, inc_y = (src.h << 16) / dst.h;
    const int i0 = shown.x - dst.x;
    const Modulator tint(Pack(color));
    const PixelView row{row_.data(), shown.w, shown.w, 1};
    const SDL_Rect from{0, 0, shown.w, 1};
    int sampled = -1;
    std::uint32_t all = 0, any = 0;  // the row's texels and-ed and or-ed: its alphas tell
    for (int j = shown.y - dst.y; j < shown.y - dst.y + shown.h; ++j) {
        int sy = Sample(inc_y, j);
        if (flip_y) sy = src.h - 1 - sy;
        if (sy != sampled) {
            sampled = sy;
            const std::uint32_t* texels = source->pixels + static_cast<std::ptrdiff_t>(src.y + sy) * source->width + src.x;
            for (int i = 0; i < shown.w; ++i) {
                const int sx = Sample(inc_x, i0 + i);
                row_[static_cast<std::size_t>(i)] = texels[flip_x ? src.w - 1 - sx : sx];
            }
            tint.Row(row_.data(), shown.w);
            all = 0xFF000000u;
            any = 0;
            for (int i = 0; i < shown.w; ++i) {
                all &= row_[static_cast<std::size_t>(i)];
                any |= row_[static_cast<std::size_t>(i)];
            }
        }
        const SDL_Rect to{shown.x, dst.y + j, shown.w, 1};
        // Blending an opaque texel replaces, a clear one leaves: the same pixels either way.
        if (!blend || (all & 0xFF000000u) == 0xFF000000u) out.Copy(row, from, to);
        else if ((any & 0xFF000000u) != 0) out.Blend(row, from, to);
    }
    return true;
}

bool SpriteCopies::Rotated(SDL_Texture* texture, const SDL_Vertex v[4], PixelView& out, SDL_Rect& out_src,
                           SDL_Rect& out_dst, SDL_Rect* core) {
    const Source* source = Find(texture);
    if (!source) return false;
    const float ax = v[0].position.x, ay = v[0].position.y;
    const float e1x = v[1].position.x - ax, e1y = v[1].position.y - ay;
    const float e2x = v[3].position.x - ax, e2y = v[3].position.y - ay;
    if (std::abs(e1x * e2y - e1y * e2x) < 1e-3f) return false;
    float min_x = ax, max_x = ax, min_y = ay, max_y = ay;
    for (int k = 1; k < 4; ++k) {
        min_x = std::min(min_x, v[k].position.x);
        max_x = std::max(max_x, v[k].position.x);
        min_y = std::min(min_y, v[k].position.y);
        max_y = std::max(max_y, v[k].position.y);
    }
    const int x0 = static_cast<int>(std::floor(min_x)), y0 = static_cast<int>(std::floor(min_y));
    const int w = static_cast<int>(std::ceil(max_x)) - x0, h = static_cast<int>(std::ceil(max_y)) - y0;
    if (w <= 0 || h <= 0) return false;
    // A shooter holding its aim, or only moved by whole pixels, has the same shape as before:
    // its copy is reused.
    Turned key{texture, Pack(v[0].color), {}, w, h, {}, {}, {}};
    for (int k = 0, i = 0; k < 4; k += k == 1 ? 2 : 1) {
        key.shape[i++] = v[k].position.x - static_cast<float>(x0);
        key.shape[i++] = v[k].position.y - static_cast<float>(y0);
        key.shape[i++] = v[k].tex_coord.x;
        key.shape[i++] = v[k].tex_coord.y;
    }
    const Turned* found = nullptr;
    for (int i = 0; i < turned_count_ && !found; ++i) {
        const Turned& e = turned_[static_cast<std::size_t>(i)];
        if (e.texture == key.texture && e.color == key.color && e.w == w && e.h == h &&
            std::memcmp(e.shape, key.shape, sizeof key.shape) == 0)
            found = &e;
    }
    if (!found) found = LayRotated(*source, v, key, x0, y0);
    if (!found) return false;
    out = scratch_.View();
    out_src = {found->at.x + found->trim.x, found->at.y + found->trim.y, found->trim.w, found->trim.h};
    out_dst = {x0 + found->region.x, y0 + found->region.y, found->at.w, found->at.h};
    if (core) *core = CoreAt(out_dst, found->core);
    Narrow(out_dst, found->trim);
    return true;
}

const SpriteCopies::Turned* SpriteCopies::LayRotated(const Source& source, const SDL_Vertex v[4], const Turned& key,
                                                     int x0, int y0) {
    float min_u = 1, max_u = 0, min_v = 1, max_v = 0;
    for (int k = 0; k < 4; ++k) {
        min_u = std::min(min_u, v[k].tex_coord.x);
        max_u = std::max(max_u, v[k].tex_coord.x);
        min_v = std::min(min_v, v[k].tex_coord.y);
        max_v = std::max(max_v, v[k].tex_coord.y);
    }
    const float ax = v[0].position.x, ay = v[0].position.y;
    const float e1x = v[1].position.x - ax, e1y = v[1].position.y - ay;
    const float e2x = v[3].position.x - ax, e2y = v[3].position.y - ay;
    const float det = e1x * e2y - e1y * e2x;
    // The sprite's own texels: a sample never strays into its neighbour on the page.
    const float tw = static_cast<float>(source.width), th = static_cast<float>(source.height);
    const int u_lo = std::clamp(static_cast<int>(std::lround(min_u * tw)), 0, source.width - 1);
    const int u_hi = std::clamp(static_cast<int>(std::lround(max_u * tw)) - 1, u_lo, source.width - 1);
    const int v_lo = std::clamp(static_cast<int>(std::lround(min_v * th)), 0, source.height - 1);
    const int v_hi = std::clamp(static_cast<int>(std::lround(max_v * th)) - 1, v_lo, source.height - 1);
    // (s, t) across the quad from a towards b and towards d; texture coordinates follow them.
    const float du_s = (v[1].tex_coord.x - v[0].tex_coord.x) * tw, du_t = (v[3].tex_coord.x - v[0].tex_coord.x) * tw;
    const float dv_s = (v[1].tex_coord.y - v[0].tex_coord.y) * th, dv_t = (v[3].tex_coord.y - v[0].tex_coord.y) * th;
    const Span part = VisiblePart(source, {u_lo, v_lo, u_hi - u_lo + 1, v_hi - v_lo + 1}, v[0].tex_coord.x * tw,
                                  v[0].tex_coord.y * th, du_s, du_t, dv_s, dv_t);
    // The region laid out: the bounds of that part, within the quad's.
    float px0 = 1e9f, py0 = 1e9f, px1 = -1e9f, py1 = -1e9f;
    for (const float fs : {part.s0, part.s1})
        for (const float ft : {part.t0, part.t1}) {
            px0 = std::min(px0, ax + fs * e1x + ft * e2x);
            px1 = std::max(px1, ax + fs * e1x + ft * e2x);
            py0 = std::min(py0, ay + fs * e1y + ft * e2y);
            py1 = std::max(py1, ay + fs * e1y + ft * e2y);
        }
    const int rx0 = std::clamp(static_cast<int>(std::floor(px0)), x0, x0 + key.w);
    const int ry0 = std::clamp(static_cast<int>(std::floor(py0)), y0, y0 + key.h);
    const int rw = std::clamp(static_cast<int>(std::ceil(px1)), rx0, x0 + key.w) - rx0;
    const int rh = std::clamp(static_cast<int>(std::ceil(py1)), ry0, y0 + key.h) - ry0;
    SDL_Rect at{};
    MakeBuffers();
    // Full: the turned copies start again (those of a shooter turning are seen once each).
    if (turned_count_ >= kTurnedSlots || !scratch_shelves_.Place(std::max(rw, 1), std::max(rh, 1), at)) {
        DrawPending();
        turned_count_ = 0;
        scratch_shelves_.Clear();
        if (!scratch_shelves_.Place(std::max(rw, 1), std::max(rh, 1), at)) return nullptr;
    }
    std::uint32_t* pixels = scratch_.At(at);
    const int stride = scratch_.width;
    const float ds_dx = e2y / det, dt_dx = -e1y / det;
    const float du_dx = ds_dx * du_s + dt_dx * du_t, dv_dx = ds_dx * dv_s + dt_dx * dv_t;
    const Modulator tint(key.color);
    for (int j = 0; j < rh; ++j) {
        std::uint32_t* to = pixels + static_cast<std::ptrdiff_t>(j) * stride;
        const float qx = static_cast<float>(rx0) + 0.5f - ax, qy = static_cast<float>(ry0 + j) + 0.5f - ay;
        const float s = (qx * e2y - qy * e2x) / det, t = (e1x * qy - e1y * qx) / det;
        // The pixels of the row whose middles fall inside the part: s0 <= s < s1, t0 <= t < t1.
        int lo = 0, hi = rw;
        RowSpanIn(s, ds_dx, part.s0, part.s1, lo, hi);
        RowSpanIn(t, dt_dx, part.t0, part.t1, lo, hi);
        if (hi <= lo) {
            std::memset(to, 0, static_cast<std::size_t>(rw) * 4);
            continue;
        }
        std::memset(to, 0, static_cast<std::size_t>(lo) * 4);
        std::memset(to + hi, 0, static_cast<std::size_t>(rw - hi) * 4);
        float u = v[0].tex_coord.x * tw + s * du_s + t * du_t + static_cast<float>(lo) * du_dx;
        float vv = v[0].tex_coord.y * th + s * dv_s + t * dv_t + static_cast<float>(lo) * dv_dx;
        for (int i = lo; i < hi; ++i, u += du_dx, vv += dv_dx) {
            const int tx = std::clamp(static_cast<int>(u), u_lo, u_hi);
            const int ty = std::clamp(static_cast<int>(vv), v_lo, v_hi);
            to[i] = source.pixels[static_cast<std::ptrdiff_t>(ty) * source.width + tx];
        }
        tint.Row(to + lo, hi - lo);
    }
    Turned& e = turned_[static_cast<std::size_t>(turned_count_++)];
    e = key;
    e.at = at;
    e.region = {rx0 - x0, ry0 - y0};
    e.trim = AlphaBounds(pixels, stride, rw, rh);
    e.core = OpaqueCore(pixels, stride, rw, rh);
    return &e;
}

SpriteCopies::Span SpriteCopies::VisiblePart(const Source& source, const SDL_Rect& texels, float ua, float va,
                                             float du_s, float du_t, float dv_s, float dv_t) {
    Span whole;
    // Only a sprite laid along (s, t), as the game's are (turned, not sheared in the page).
    if (du_t != 0.0f || dv_s != 0.0f || du_s == 0.0f || dv_t == 0.0f) return whole;
    const Entry& e = TrimOf(source, texels);
    if (e.trim.w <= 0 || e.trim.h <= 0) return {0, 0, 0, 0};
    // Where u (v) crosses the first and past the last texel not clear, with half a texel to
    // spare for rounding: outside, every sample is clear, as it would have been.
    auto span = [](float from, float d, float first, float past, float& a, float& b) {
        float p = (first - 0.5f - from) / d, q = (past + 0.5f - from) / d;
        if (p > q) std::swap(p, q);
        a = std::max(0.0f, p);
        b = std::min(1.0f, q);
    };
    Span part;
    span(ua, du_s, static_cast<float>(texels.x + e.trim.x), static_cast<float>(texels.x + e.trim.x + e.trim.w), part.s0,
         part.s1);
    span(va, dv_t, static_cast<float>(texels.y + e.trim.y), static_cast<float>(texels.y + e.trim.y + e.trim.h), part.t0,
         part.t1);
    return part;
}

}  // namespace platform
