/*
 * Prepares and draws rows of 32-bit pixels in three independent passes: multiply colour by alpha,
 * cut a row into stretches that show, and blend one row over another. Blending relies on the first
 * pass having been done, because its sums fit a byte only while no colour exceeds its alpha. With
 * SSE2 the blend handles groups of four, and a scalar loop finishes the row with the same
 * rounding.
 */
#include "platform/sdl/pixel_blend.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace eggfall {

namespace {

// x / 255 rounded, for x up to 255 * 255.
inline std::uint32_t div255(std::uint32_t x) {
    x += 128;
    // The largest input, 65025, becomes 65153 after the 128; adding its high byte, 254, gives
    // 65407, and the shift yields 255.
    return (x + (x >> 8)) >> 8;
}

inline std::uint32_t scale_pixel(std::uint32_t p, std::uint32_t k) {
    return div255((p >> 24) * k) << 24 | div255(((p >> 16) & 0xFF) * k) << 16 |
           div255(((p >> 8) & 0xFF) * k) << 8 | div255((p & 0xFF) * k);
}

inline std::uint32_t blend_pixel(std::uint32_t d, std::uint32_t s) {
    const std::uint32_t keep = 255 - (s >> 24);
    // One plain 32-bit add serves all channels: the kept part is at most 255 - alpha and a
    // premultiplied colour at most alpha. A brighter colour would carry into the next channel.
    return s + (div255((d >> 24) * keep) << 24 | div255(((d >> 16) & 0xFF) * keep) << 16 |
                div255(((d >> 8) & 0xFF) * keep) << 8 | div255((d & 0xFF) * keep));
}

#if defined(__SSE2__)
// Each 16-bit lane x / 255 rounded.
inline __m128i div255_epi16(__m128i x) {
    x = _mm_add_epi16(x, _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// Two pixels widened to 16 bits a channel, times a factor a channel.
inline __m128i times(__m128i px16, __m128i k16) { return div255_epi16(_mm_mullo_epi16(px16, k16)); }

// A factor per pixel (0..255 in the low byte of each 32-bit lane) spread over its channels.
inline void spread(__m128i k32, __m128i& lo, __m128i& hi) {
    // A factor of 200 turns 0x000000C8 into 0x00C800C8; the unpacks then double it across its
    // pixel's four 16-bit lanes.
    const __m128i k = _mm_or_si128(k32, _mm_slli_epi32(k32, 16));
    lo = _mm_unpacklo_epi32(k, k);
    hi = _mm_unpackhi_epi32(k, k);
}
#endif

}  // namespace

// With 20 clear, 5 half-clear, 30 opaque and 3 half-clear pixels, this appends [20,25) blended,
// [25,55) solid and [55,58) blended.
void find_runs(const std::uint32_t* row, int n, std::vector<PixelRun>& out) {
    constexpr int kShortest = 16;
    const auto alpha = [&](int x) { return row[x] >> 24; };
    int x = 0;
    while (x < n) {
        while (x < n && alpha(x) == 0) ++x;
        if (x == n) return;
        // A showing span: it ends at a clear gap long enough to skip.
        int end = x;
        // Only a showing pixel moves end, so trailing clear pixels stay out; a gap of 15 is
        // bridged, one of 16 splits.
        for (int gap = 0, i = x; i < n; ++i) {
            if (alpha(i) != 0) {
                end = i + 1;
                gap = 0;
            } else if (++gap >= kShortest) {
                break;
            }
        }
        // Within it, long solid stretches are copied; the rest is blended.
        int start = x;
        for (int i = x; i < end;) {
            if (alpha(i) != 255) {
                ++i;
                continue;
            }
            int j = i;
            while (j < end && alpha(j) == 255) ++j;
            if (j - i >= kShortest) {
                if (i > start)
                    out.push_back(
                        {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(i), false});
                out.push_back({static_cast<std::uint16_t>(i), static_cast<std::uint16_t>(j), true});
                start = j;
            }
            // After a short solid stretch start stays put, so those pixels join the next blended
            // run.
            i = j;
        }
        if (end > start)
            out.push_back(
                {static_cast<std::uint16_t>(start), static_cast<std::uint16_t>(end), false});
        x = end;
    }
}

void premultiply(std::uint32_t* pixels, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t a = p >> 24;
        if (a == 255) continue;
        // scale_pixel also scales alpha (128 would become 64), so the original alpha is put back.
        // A second pass over the same pixels would darken them again.
        pixels[i] = a << 24 | (scale_pixel(p, a) & 0x00FFFFFF);
    }
}

void blend_row(std::uint32_t* dst, const std::uint32_t* src, int n, std::uint8_t alpha_mod) {
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i solid = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i fade = _mm_set1_epi16(alpha_mod);
    for (; i + 4 <= n; i += 4) {
        __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
        // Fading scales alpha along with colour, which keeps the pixels premultiplied; the tests
        // below see the faded alpha.
        if (alpha_mod != 255) {
            const __m128i lo = times(_mm_unpacklo_epi8(s, zero), fade);
            const __m128i hi = times(_mm_unpackhi_epi8(s, zero), fade);
            s = _mm_packus_epi16(lo, hi);
        }
        const __m128i alpha = _mm_and_si128(s, solid);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xFFFF) continue;
        auto* out = reinterpret_cast<__m128i*>(dst + i);
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, solid)) == 0xFFFF) {
            _mm_storeu_si128(out, s);
            continue;
        }
        const __m128i keep = _mm_sub_epi32(_mm_set1_epi32(255), _mm_srli_epi32(s, 24));
        __m128i klo, khi;
        spread(keep, klo, khi);
        const __m128i d = _mm_loadu_si128(out);
        const __m128i lo = times(_mm_unpacklo_epi8(d, zero), klo);
        const __m128i hi = times(_mm_unpackhi_epi8(d, zero), khi);
        _mm_storeu_si128(out, _mm_adds_epu8(s, _mm_packus_epi16(lo, hi)));
    }
#endif
    // Takes the last zero to three pixels, or the whole row without SSE2.
    for (; i < n; ++i) {
        std::uint32_t s = src[i];
        if (alpha_mod != 255) s = scale_pixel(s, alpha_mod);
        const std::uint32_t a = s >> 24;
        if (a == 0) continue;
        dst[i] = a == 255 ? s : blend_pixel(dst[i], s);
    }
}

}  // namespace eggfall
