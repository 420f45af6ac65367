// Copying and blending rows of pixels.
#include "platform/surface_blitter.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace platform {
namespace {

std::uint32_t BlendPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    std::uint32_t out = 0;
    for (int k = 0; k < 32; k += 8) {
        const std::uint32_t sc = (s >> k) & 0xFFu, dc = (d >> k) & 0xFFu;
        const std::uint32_t m = k == 24 ? 255u : a;
        out |= (((sc * m) >> 8) + ((dc * (255u - a)) >> 8)) << k;
    }
    return out;
}

#if defined(__SSE2__)
// Two pixels widened to 16-bit lanes blended: (s * m >> 8) + (d * (255 - a) >> 8), where m is
// the pixel's alpha for its colours and 255 for its alpha; `a` holds each pixel's alpha in all
// four of its lanes.
__m128i BlendWide(__m128i s, __m128i d, __m128i a) {
    const __m128i alpha_lanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i m = _mm_or_si128(a, alpha_lanes);
    const __m128i inv = _mm_xor_si128(a, _mm_set1_epi16(255));
    return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s, m), 8), _mm_srli_epi16(_mm_mullo_epi16(d, inv), 8));
}

// Four pixels: the clear keep the output, the opaque replace it, the rest blend.
__m128i Blend4(__m128i s, __m128i d) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = _mm_srli_epi32(s, 24);
    // Each pixel's alpha into all four 16-bit lanes of that pixel.
    const __m128i a32 = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
    const __m128i a_lo = _mm_unpacklo_epi32(a32, a32), a_hi = _mm_unpackhi_epi32(a32, a32);
    const __m128i lo = BlendWide(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), a_lo);
    const __m128i hi = BlendWide(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), a_hi);
    const __m128i mixed = _mm_packus_epi16(lo, hi);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i opaque = _mm_cmpeq_epi32(alpha, _mm_set1_epi32(255));
    const __m128i keep_or_mix = _mm_or_si128(_mm_and_si128(clear, d), _mm_andnot_si128(clear, mixed));
    return _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, keep_or_mix));
}

#if defined(__x86_64__) && defined(__GNUC__)
#define NIGHTWALL_AVX2 1
// The same, eight pixels at a time, on processors that have AVX2.
__attribute__((target("avx2"))) __m256i BlendWide8(__m256i s, __m256i d, __m256i a) {
    const __m256i alpha_lanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i m = _mm256_or_si256(a, alpha_lanes);
    const __m256i inv = _mm256_xor_si256(a, _mm256_set1_epi16(255));
    return _mm256_add_epi16(_mm256_srli_epi16(_mm256_mullo_epi16(s, m), 8),
                            _mm256_srli_epi16(_mm256_mullo_epi16(d, inv), 8));
}

// Eight pixels of `in` over `d`: the clear keep the output, the opaque replace it, the rest blend.
__attribute__((target("avx2"))) __m256i Blend8(__m256i s, __m256i d) {
    const __m256i zero = _mm256_setzero_si256(), opaque_alpha = _mm256_set1_epi32(255);
    const __m256i alpha = _mm256_srli_epi32(s, 24);
    const __m256i a32 = _mm256_or_si256(alpha, _mm256_slli_epi32(alpha, 16));
    const __m256i a_lo = _mm256_unpacklo_epi32(a32, a32), a_hi = _mm256_unpackhi_epi32(a32, a32);
    const __m256i lo = BlendWide8(_mm256_unpacklo_epi8(s, zero), _mm256_unpacklo_epi8(d, zero), a_lo);
    const __m256i hi = BlendWide8(_mm256_unpackhi_epi8(s, zero), _mm256_unpackhi_epi8(d, zero), a_hi);
    const __m256i mixed = _mm256_packus_epi16(lo, hi);
    const __m256i clear = _mm256_cmpeq_epi32(alpha, zero);
    const __m256i opaque = _mm256_cmpeq_epi32(alpha, opaque_alpha);
    const __m256i keep_or_mix = _mm256_blendv_epi8(mixed, d, clear);
    return _mm256_blendv_epi8(keep_or_mix, s, opaque);
}

// The whole row: the last few pixels (fewer than eight) through masked loads and stores, which
// read nothing and write nothing past the row (a masked-off texel reads as clear).
__attribute__((target("avx2"))) void BlendRowAvx2(const std::uint32_t* in, std::uint32_t* out, int n) {
    const __m256i full = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 8 <= n; i += 8) {
        const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(in + i));
        // Runs of clear and of opaque texels (margins, middles) skip the arithmetic.
        if (_mm256_testz_si256(s, full)) continue;
        auto* o = reinterpret_cast<__m256i*>(out + i);
        if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(_mm256_and_si256(s, full), full)) == -1) {
            _mm256_storeu_si256(o, s);
            continue;
        }
        _mm256_storeu_si256(o, Blend8(s, _mm256_loadu_si256(o)));
    }
    if (i == n) return;
    const __m256i mask = _mm256_cmpgt_epi32(_mm256_set1_epi32(n - i), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    const __m256i s = _mm256_maskload_epi32(reinterpret_cast<const int*>(in + i), mask);
    if (_mm256_testz_si256(s, full)) return;
    int* o = reinterpret_cast<int*>(out + i);
    _mm256_maskstore_epi32(o, mask, Blend8(s, _mm256_maskload_epi32(o, mask)));
}

bool HasAvx2() {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2");
}
#endif
#endif

}  // namespace

SurfaceBlitter::SurfaceBlitter(SDL_Surface* surface, const SDL_Rect* clip) {
    if (!surface || !surface->pixels || surface->format->BytesPerPixel != 4) return;
    pixels_ = static_cast<std::uint32_t*>(surface->pixels);
    stride_ = surface->pitch / 4;
    bounds_ = {0, 0, surface->w, surface->h};
    clip_ = bounds_;
    if (clip && !SDL_IntersectRect(&bounds_, clip, &clip_)) clip_ = {0, 0, 0, 0};
}

bool SurfaceBlitter::Clip(const PixelView& from, SDL_Rect& src, SDL_Rect& dst) const {
    if (!pixels_ || !from.pixels) return false;
    // The source rectangle stays within the source, the destination within the clip.
    const int x0 = std::max({dst.x, clip_.x, dst.x - src.x}), y0 = std::max({dst.y, clip_.y, dst.y - src.y});
    const int x1 = std::min({dst.x + dst.w, clip_.x + clip_.w, dst.x - src.x + from.width});
    const int y1 = std::min({dst.y + dst.h, clip_.y + clip_.h, dst.y - src.y + from.height});
    if (x1 <= x0 || y1 <= y0) return false;
    src = {src.x + x0 - dst.x, src.y + y0 - dst.y, x1 - x0, y1 - y0};
    dst = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void SurfaceBlitter::Copy(const PixelView& from, const SDL_Rect& src_rect, const SDL_Rect& dst_rect) const {
    SDL_Rect src{src_rect.x, src_rect.y, dst_rect.w, dst_rect.h}, dst = dst_rect;
    if (!Clip(from, src, dst)) return;
    for (int j = 0; j < dst.h; ++j)
        std::memcpy(pixels_ + static_cast<std::ptrdiff_t>(dst.y + j) * stride_ + dst.x,
                    from.pixels + static_cast<std::ptrdiff_t>(src.y + j) * from.stride + src.x,
                    static_cast<std::size_t>(dst.w) * 4);
}

void SurfaceBlitter::Blend(const PixelView& from, const SDL_Rect& src_rect, const SDL_Rect& dst_rect) const {
    SDL_Rect src{src_rect.x, src_rect.y, dst_rect.w, dst_rect.h}, dst = dst_rect;
    if (!Clip(from, src, dst)) return;
    for (int j = 0; j < dst.h; ++j)
        BlendRow(from.pixels + static_cast<std::ptrdiff_t>(src.y + j) * from.stride + src.x,
                 pixels_ + static_cast<std::ptrdiff_t>(dst.y + j) * stride_ + dst.x, dst.w);
}

void SurfaceBlitter::BlendRow(const std::uint32_t* in, std::uint32_t* out, int n, bool widest) {
    int i = 0;
#if defined(NIGHTWALL_AVX2)
    static const bool avx2 = HasAvx2();
    if (avx2 && widest) {
        BlendRowAvx2(in, out, n);
        return;
    }
#else
    (void)widest;
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= n; i += 4) {
        const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        const __m128i a = _mm_and_si128(s, full);
        // Runs of clear and of opaque texels (margins, middles) skip the arithmetic.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;
        auto* o = reinterpret_cast<__m128i*>(out + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, full)) == 0xFFFF) {
            _mm_storeu_si128(o, s);
            continue;
        }
        _mm_storeu_si128(o, Blend4(s, _mm_loadu_si128(o)));
    }
#endif
    for (; i < n; ++i) out[i] = BlendPixel(in[i], out[i]);
}

}  // namespace platform
