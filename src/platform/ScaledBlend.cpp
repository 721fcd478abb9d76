/*
 * Software drawing on 32-bit pixels with alpha in the top byte: smooth scaled copies, tinted or
 * mirrored copies, flat fills and darkening. Scaled work goes through ScalePass, which builds a
 * sample table for each axis, mixes two source rows into a column buffer, then mixes neighbouring
 * columns and blends or stores the result. The copy, fill and shade clip to the canvas first and
 * then go row by row. SIMD blocks take the bulk of a row and scalar loops the rest with the same
 * integer rounding, so a change to one formula must be made in its twins too.
 */
#include "platform/ScaledBlend.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "platform/Workers.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace Platform {

namespace {

// Seven bits keep the largest weighted sum, 255 * 128 = 32640, inside a 16-bit lane.
constexpr int kFracBits = 7;  // the scaler's weights are in 1/128
constexpr int kFracOne = 1 << kFracBits;
// Pictures of at least this many pixels are drawn by the workers too.
constexpr long long kSideBySidePixels = 1 << 16;

// For each destination pixel along one axis: the two source samples and the second one's weight.
// Pixel centres map onto pixel centres in 16.16 fixed point; past either end the edge pixel is
// used alone.
struct Axis {
    // Neither i0 nor i1 ever decreases along the axis; ScalePass relies on that for its binary
    // searches.
    std::vector<int> i0, i1, frac;
    void Build(int srcN, int dstN) {
        i0.resize(static_cast<std::size_t>(dstN));
        i1.resize(static_cast<std::size_t>(dstN));
        frac.resize(static_cast<std::size_t>(dstN));
        // dstN must be above 0, as it divides. The first sample lies at step / 2 - 0.5. For srcN =
        // 2 and dstN = 4, step is 32768 and sum runs -16384, 16384, 49152, 81920: pixel 0 alone,
        // pixels 0 and 1 with weight 32, the same two with weight 96, then pixel 1 alone.
        const long long step = (static_cast<long long>(srcN) << 16) / dstN;
        long long sum = ((step * 0x8000 + 0x8000) >> 16) - 0x8000;
        for (int i = 0; i < dstN; ++i, sum += step) {
            const auto k = static_cast<std::size_t>(i);
            if (sum < 0) {
                i0[k] = i1[k] = 0;
                frac[k] = 0;
            } else if (const int index = static_cast<int>(sum >> 16); index > srcN - 2) {
                // A source one pixel wide lands here for every sum that is not negative, so index
                // + 1 never points past the end.
                i0[k] = i1[k] = srcN - 1;
                frac[k] = 0;
            } else {
                i0[k] = index;
                i1[k] = index + 1;
                // Dropping 9 of the 16 fraction bits leaves a weight of 0..127; a full 128 would
                // be the next index with weight 0.
                frac[k] = static_cast<int>((sum >> (16 - kFracBits)) & (kFracOne - 1));
            }
        }
    }
};

// (c0 * (1 - f) + c1 * f) per channel, each rounded down.
inline std::uint32_t Lerp(std::uint32_t c0, std::uint32_t c1, std::uint32_t f) {
    if ((c0 | c1) == 0) return 0;
    const std::uint32_t g = kFracOne - f;
    // Two channels share a word, 16 bits each, and no sum is large enough to carry into its
    // neighbour. With c0 = 100, c1 = 200 and f = 32 a channel gives (9600 + 6400) >> 7 = 125.
    const std::uint32_t rb = (((c0 & 0x00FF00FFu) * g + (c1 & 0x00FF00FFu) * f) >> kFracBits) & 0x00FF00FFu;
    const std::uint32_t ag = ((((c0 >> 8) & 0x00FF00FFu) * g + ((c1 >> 8) & 0x00FF00FFu) * f) >> kFracBits) & 0x00FF00FFu;
    return rb | (ag << 8);
}

// The "over" rule, each channel (alpha too, against 255) (s * a + d * (255 - a)) / 255 rounded to
// nearest: two 16-bit lanes of a word at a time, t / 255 taken as (t + t / 256) / 256 after + 128.
inline std::uint32_t Blend(std::uint32_t s, std::uint32_t d) {
    // The source colour is not premultiplied. Red 0x80FF0000 over blue 0xFF0000FF has a = 128 and
    // gives 0xFF80007F: red comes to 128, blue to 127, and alpha stays 255.
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t na = 255 - a;
    const std::uint32_t s2 = s | 0xFF000000u;  // the alpha lane is weighed by 255
    auto lanes = [a, na](std::uint32_t sl, std::uint32_t dl) {
        // A lane reaches at most 255 * 255 + 128 = 65153 and the correction adds no more than 254,
        // so nothing spills into the lane above.
        const std::uint32_t t = sl * a + dl * na + 0x00800080u;
        return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
    };
    return lanes(s2 & 0x00FF00FFu, d & 0x00FF00FFu) | (lanes((s2 >> 8) & 0x00FF00FFu, (d >> 8) & 0x00FF00FFu) << 8);
}

#if defined(__SSE2__)
// Lerp for four pixels at once, 16-bit lanes: (c0 * (128 - f) + c1 * f) >> 7.
inline __m128i Lerp4(__m128i c0, __m128i c1, __m128i fLo, __m128i fHi) {
    // fLo weighs pixels 0 and 1, fHi pixels 2 and 3, each weight repeated in a pixel's four lanes.
    // Results stay within 255, so the final pack never saturates.
    const __m128i z = _mm_setzero_si128(), one = _mm_set1_epi16(kFracOne);
    const __m128i lo = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(c0, z), _mm_sub_epi16(one, fLo)),
                                                    _mm_mullo_epi16(_mm_unpacklo_epi8(c1, z), fLo)), kFracBits);
    const __m128i hi = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(c0, z), _mm_sub_epi16(one, fHi)),
                                                    _mm_mullo_epi16(_mm_unpackhi_epi8(c1, z), fHi)), kFracBits);
    return _mm_packus_epi16(lo, hi);
}

// Blend for two pixels in 16-bit lanes (B, G, R, A each).
inline __m128i Blend2(__m128i s, __m128i d) {
    // 0xFF picks lane 3, the alpha, for all four lanes of each pixel.
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
    // Or-ing 255 into the alpha lane makes its source product a * 255, the same as in Blend, while
    // the colour lanes use a. For byte values, xor with 255 is 255 - a.
    const __m128i ff = _mm_set1_epi16(255), alphaLanes = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
    const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s, _mm_or_si128(a, alphaLanes)),
                                                  _mm_mullo_epi16(d, _mm_xor_si128(a, ff))), _mm_set1_epi16(128));
    const __m128i r = _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    // These masks stand in for Blend's early returns: alpha 0 keeps d, alpha 255 takes s
    // unchanged.
    const __m128i none = _mm_cmpeq_epi16(a, _mm_setzero_si128()), full = _mm_cmpeq_epi16(a, ff);
    const __m128i mixed = _mm_or_si128(_mm_and_si128(none, d), _mm_andnot_si128(none, r));
    return _mm_or_si128(_mm_and_si128(full, s), _mm_andnot_si128(full, mixed));
}

// Widens the four pixels as two pairs for Blend2 and packs them back in the same order.
inline __m128i Blend4(__m128i s, __m128i d) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(Blend2(_mm_unpacklo_epi8(s, z), _mm_unpacklo_epi8(d, z)),
                            Blend2(_mm_unpackhi_epi8(s, z), _mm_unpackhi_epi8(d, z)));
}
#endif

#if defined(__x86_64__) && defined(__GNUC__)
// Tells ScalePass that BlendDoubledAvx2 exists in this build.
#define VQ_DOUBLED_AVX2 1
// Compiles just the marked functions for AVX2, whatever the build's baseline, so they may run only
// after the processor check in ScalePass.
#define VQ_AVX2 __attribute__((target("avx2")))
// Lerp4 and Blend4 with 256-bit lanes (the same weights and rounding).
VQ_AVX2 inline __m256i Lerp8(__m256i c0, __m256i c1, short f) {
    // One weight serves all eight pixels. The unpacks and the pack both work within each 128-bit
    // half, so their reorderings cancel out and pixel order is kept.
    const __m256i z = _mm256_setzero_si256();
    const __m256i fv = _mm256_set1_epi16(f), gv = _mm256_sub_epi16(_mm256_set1_epi16(kFracOne), fv);
    const __m256i lo = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(c0, z), gv),
                                                          _mm256_mullo_epi16(_mm256_unpacklo_epi8(c1, z), fv)), kFracBits);
    const __m256i hi = _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(c0, z), gv),
                                                          _mm256_mullo_epi16(_mm256_unpackhi_epi8(c1, z), fv)), kFracBits);
    return _mm256_packus_epi16(lo, hi);
}

VQ_AVX2 inline __m256i Blend4x2(__m256i s, __m256i d) {
    // Each 128-bit half holds two widened pixels and the shuffles stay within a half, so this is
    // Blend2 done twice side by side.
    const __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    const __m256i ff = _mm256_set1_epi16(255), z = _mm256_setzero_si256();
    const __m256i alphaLanes = _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0);
    const __m256i t = _mm256_add_epi16(_mm256_add_epi16(_mm256_mullo_epi16(s, _mm256_or_si256(a, alphaLanes)),
                                                        _mm256_mullo_epi16(d, _mm256_xor_si256(a, ff))),
                                       _mm256_set1_epi16(128));
    const __m256i r = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    const __m256i none = _mm256_cmpeq_epi16(a, z), full = _mm256_cmpeq_epi16(a, ff);
    const __m256i mixed = _mm256_or_si256(_mm256_and_si256(none, d), _mm256_andnot_si256(none, r));
    return _mm256_or_si256(_mm256_and_si256(full, s), _mm256_andnot_si256(full, mixed));
}

VQ_AVX2 inline __m256i Blend8(__m256i s, __m256i d) {
    const __m256i z = _mm256_setzero_si256();
    return _mm256_packus_epi16(Blend4x2(_mm256_unpacklo_epi8(s, z), _mm256_unpacklo_epi8(d, z)),
                               Blend4x2(_mm256_unpackhi_epi8(s, z), _mm256_unpackhi_epi8(d, z)));
}

// The doubled copy's step sixteen pixels at a time where the processor has 256-bit integer lanes.
// Starts at an odd `x`; returns where it stopped.
VQ_AVX2 int BlendDoubledAvx2(const std::uint32_t* c, std::uint32_t* out, int x, int dx1, int srcW) {
    // A step reads columns j to j + 8, hence the bound on srcW. From x = 1, columns 0..8 give
    // destination pixels 1..16; steps of 16 keep x odd for the SSE2 loop that carries on from the
    // returned value.
    for (; x + 16 <= dx1 && (x - 1) / 2 + 8 < srcW; x += 16) {
        const int j = (x - 1) / 2;
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + j));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(c + j + 1));
        const __m256i ab = _mm256_or_si256(a, b);
        // Mixing clear columns gives clear pixels, so these sixteen destinations stay as they are.
        if (_mm256_testz_si256(ab, ab)) continue;
        const __m256i near = Lerp8(a, b, kFracOne / 4), far = Lerp8(a, b, kFracOne * 3 / 4);
        // Pixel pairs (near, far) in order: the in-lane interleave, then the lanes put in order.
        const __m256i lo = _mm256_unpacklo_epi32(near, far), hi = _mm256_unpackhi_epi32(near, far);
        __m256i* o = reinterpret_cast<__m256i*>(out + x);
        // 0x20 joins the low halves, which are pixels 0..7 of the step, and 0x31 the high halves,
        // pixels 8..15.
        _mm256_storeu_si256(o, Blend8(_mm256_permute2x128_si256(lo, hi, 0x20), _mm256_loadu_si256(o)));
        _mm256_storeu_si256(o + 1, Blend8(_mm256_permute2x128_si256(lo, hi, 0x31), _mm256_loadu_si256(o + 1)));
    }
    return x;
}
#endif

// The scaled copy's pass: kStore writes the stretched pixels (onto zeros) instead of blending them.
template <bool kStore>
void ScalePass(const std::uint32_t* src, int srcPitch, int srcW, int srcH, std::uint32_t* dst, int dstPitch, PixelRect to) {
    // Pitches count pixels, not bytes. `to` is not clipped here, so it must lie inside the
    // destination. Empty sizes leave before Build would divide by them.
    if (!src || !dst || srcW <= 0 || srcH <= 0 || to.w <= 0 || to.h <= 0) return;
    // The tables here and below are static: their memory is reused from call to call, and the row
    // lambda reads the same ones on whichever thread it runs. Two calls of the same instantiation
    // must therefore not overlap in time.
    static Axis ax, ay;
    ax.Build(srcW, to.w);
    ay.Build(srcH, to.h);
    // The horizontal weights once more, four lanes a pixel, for the four-pixel steps.
    static std::vector<short> weights;
    // Four shorts for each destination pixel, so the weight of pixel 3 fills entries 12..15.
    weights.resize(static_cast<std::size_t>(to.w) * 4);
    for (std::size_t i = 0; i < weights.size(); ++i) weights[i] = static_cast<short>(ax.frac[i / 4]);
    // Twice the size across: the weights repeat every two pixels.
    const bool twice = to.w == 2 * srcW && srcW >= 2 && ax.frac[1] == kFracOne / 4 && ax.frac[2] == kFracOne * 3 / 4 &&
                       ax.i0[1] == 0 && ax.i0[2] == 0;
    // Each source row's span of pixels that show anything; rows without one cost nothing.
    static std::vector<int> lo, hi;
    lo.assign(static_cast<std::size_t>(srcH), srcW);
    hi.assign(static_cast<std::size_t>(srcH), 0);
    for (int y = 0; y < srcH; ++y) {
        const std::uint32_t* row = src + static_cast<std::ptrdiff_t>(y) * srcPitch;
        // Shrinks [a, b) from both ends, in fours and then singly. A row of zeros ends with a = b
        // = srcW, so two such rows give an empty span and are skipped below.
        int a = 0, b = srcW;
        while (a + 4 <= b && (row[a] | row[a + 1] | row[a + 2] | row[a + 3]) == 0) a += 4;
        while (a < b && row[a] == 0) ++a;
        while (b - 4 >= a && (row[b - 1] | row[b - 2] | row[b - 3] | row[b - 4]) == 0) b -= 4;
        while (b > a && row[b - 1] == 0) --b;
        lo[static_cast<std::size_t>(y)] = a;
        hi[static_cast<std::size_t>(y)] = b;
    }
    // Rows are drawn side by side on big pictures (each worker with its own column buffer).
    auto rows = [&](int yFrom, int yTo) {
        thread_local std::vector<std::uint32_t> column;  // the vertical step of the current row, per source column
        // Zeroed afresh for each batch of rows, as the buffer outlives the call and the width may
        // have changed.
        column.assign(static_cast<std::size_t>(srcW), 0);
        for (int y = yFrom; y < yTo; ++y) {
            const auto ky = static_cast<std::size_t>(y);
            const int r0 = ay.i0[ky], r1 = ay.i1[ky];
            // The spans of both rows are joined, because a pixel set in either one shows in the
            // mix.
            const int from = std::min(lo[static_cast<std::size_t>(r0)], lo[static_cast<std::size_t>(r1)]);
            const int until = std::max(hi[static_cast<std::size_t>(r0)], hi[static_cast<std::size_t>(r1)]);
            if (from >= until) continue;
            const std::uint32_t* s0 = src + static_cast<std::ptrdiff_t>(r0) * srcPitch;
            const std::uint32_t* s1 = src + static_cast<std::ptrdiff_t>(r1) * srcPitch;
            const auto fy = static_cast<std::uint32_t>(ay.frac[ky]);
            // Vertical first, as the scaler does; one column either side stays zero from the last row's
            // clean-up, so the horizontal step reads only zeros outside the span.
            int x = from;
#if defined(__SSE2__)
            const __m128i fyv = _mm_set1_epi16(static_cast<short>(fy));
            for (; x + 4 <= until; x += 4) {
                const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s0 + x));
                const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s1 + x));
                // Clear in both rows: the column already holds zeros there.
                if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), _mm_setzero_si128())) == 0xFFFF) continue;
                _mm_storeu_si128(reinterpret_cast<__m128i*>(column.data() + x), Lerp4(a, b, fyv, fyv));
            }
#endif
            for (; x < until; ++x) column[static_cast<std::size_t>(x)] = Lerp(s0[x], s1[x], fy);
            // The destination pixels whose samples reach the span.
            const int dx0 = static_cast<int>(std::lower_bound(ax.i1.begin(), ax.i1.end(), from) - ax.i1.begin());
            const int dx1 = static_cast<int>(std::lower_bound(ax.i0.begin(), ax.i0.end(), until) - ax.i0.begin());
            std::uint32_t* out = dst + static_cast<std::ptrdiff_t>(to.y + y) * dstPitch + to.x;
            const std::uint32_t* c = column.data();
            auto one = [&](int at) {
                const auto kx = static_cast<std::size_t>(at);
                const std::uint32_t p = Lerp(c[ax.i0[kx]], c[ax.i1[kx]], static_cast<std::uint32_t>(ax.frac[kx]));
                // A result with alpha 0 writes nothing, so a storing pass needs its target zeroed
                // beforehand, as ScaleSmooth does.
                if (p >> 24) out[at] = kStore ? p : Blend(p, out[at]);
            };
            x = dx0;
#if defined(__SSE2__)
            if (twice) {
                // Pixels 2j + 1 and 2j + 2 both lie between source columns j and j + 1, a quarter and
                // three quarters along: eight pixels from two plain loads.
                for (; x < dx1 && x % 2 == 0; ++x) one(x);
#if defined(VQ_DOUBLED_AVX2)
                // The wide step only blends, so a storing pass goes straight to the SSE2 loop.
                if constexpr (!kStore) {
                    static const bool avx2 = __builtin_cpu_supports("avx2");
                    if (avx2) x = BlendDoubledAvx2(c, out, x, dx1, srcW);
                }
#endif
                const __m128i quarter = _mm_set1_epi16(kFracOne / 4), threeQuarters = _mm_set1_epi16(kFracOne * 3 / 4);
                // This step loads columns j to j + 4, and the last must lie inside the buffer;
                // pixels near the right edge that fail the test go to the scalar loop.
                for (; x + 8 <= dx1 && (x - 1) / 2 + 4 < srcW; x += 8) {
                    const int j = (x - 1) / 2;
                    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + j));
                    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c + j + 1));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(a, b), _mm_setzero_si128())) == 0xFFFF) continue;
                    const __m128i near = Lerp4(a, b, quarter, quarter), far = Lerp4(a, b, threeQuarters, threeQuarters);
                    __m128i* o = reinterpret_cast<__m128i*>(out + x);
                    if (kStore) {
                        // Interleaving yields near 0, far 0, near 1, far 1, then pairs 2 and 3:
                        // destination pixels 2j + 1 to 2j + 8 in order.
                        _mm_storeu_si128(o, _mm_unpacklo_epi32(near, far));
                        _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(near, far));
                    } else {
                        _mm_storeu_si128(o, Blend4(_mm_unpacklo_epi32(near, far), _mm_loadu_si128(o)));
                        _mm_storeu_si128(o + 1, Blend4(_mm_unpackhi_epi32(near, far), _mm_loadu_si128(o + 1)));
                    }
                }
            } else {
                const int* i0 = ax.i0.data();
                const int* i1 = ax.i1.data();
                const short* wf = weights.data();
                for (; x + 4 <= dx1; x += 4) {
                    // At other scales the samples are not evenly spaced, so they are gathered one
                    // by one. The intrinsic takes the highest lane first, which puts pixel x in
                    // lane 0.
                    const __m128i c0 = _mm_set_epi32(static_cast<int>(c[i0[x + 3]]), static_cast<int>(c[i0[x + 2]]),
                                                     static_cast<int>(c[i0[x + 1]]), static_cast<int>(c[i0[x]]));
                    const __m128i c1 = _mm_set_epi32(static_cast<int>(c[i1[x + 3]]), static_cast<int>(c[i1[x + 2]]),
                                                     static_cast<int>(c[i1[x + 1]]), static_cast<int>(c[i1[x]]));
                    if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_or_si128(c0, c1), _mm_setzero_si128())) == 0xFFFF) continue;
                    // The first load holds the weights of pixels x and x + 1; eight shorts further
                    // on are those of x + 2 and x + 3.
                    const __m128i p = Lerp4(c0, c1, _mm_loadu_si128(reinterpret_cast<const __m128i*>(wf + 4 * x)),
                                            _mm_loadu_si128(reinterpret_cast<const __m128i*>(wf + 4 * x + 8)));
                    __m128i* o = reinterpret_cast<__m128i*>(out + x);
                    _mm_storeu_si128(o, kStore ? p : Blend4(p, _mm_loadu_si128(o)));
                }
            }
#endif
            for (; x < dx1; ++x) one(x);
            // Restores the all-zero buffer the next row counts on. Leftovers would bleed into the
            // edges of a narrower span, where the horizontal step reads one column beyond it.
            std::fill(column.begin() + from, column.begin() + until, 0u);
        }
    };
    // From 65536 pixels up the rows are split: 512 x 256 with 4 threads passes max(16, 256 / 8) =
    // 32 as the third argument, while a smaller picture passes its whole height.
    const bool big = static_cast<long long>(to.w) * to.h >= kSideBySidePixels;
    Workers::For(0, to.h, big ? std::max(16, to.h / (2 * Workers::Threads())) : to.h, rows);
}

// round(x * m / 255) for x, m in 0..255.
inline std::uint32_t Mul255(std::uint32_t x, std::uint32_t m) {
    // The same division as in Blend: 128 * 128 + 128 = 16512, plus 64, shifted by 8 gives 64,
    // where 16384 / 255 is about 64.25.
    const std::uint32_t t = x * m + 128;
    return (t + (t >> 8)) >> 8;
}

// Alpha is scaled along with the colour, so a tint can fade a picture: source alpha 128 under tint
// alpha 128 becomes 64.
inline std::uint32_t Modulate(std::uint32_t s, std::uint32_t mod) {
    return (Mul255(s >> 24, mod >> 24) << 24) | (Mul255((s >> 16) & 255, (mod >> 16) & 255) << 16) |
           (Mul255((s >> 8) & 255, (mod >> 8) & 255) << 8) | Mul255(s & 255, mod & 255);
}

#if defined(__SSE2__)
// Modulate for two pixels in 16-bit lanes.
inline __m128i Modulate2(__m128i s, __m128i m) {
    // A product is at most 65025, so the sum with its rounding terms still fits an unsigned 16-bit
    // lane.
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(s, m), _mm_set1_epi16(128));
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// `m` is the tint already widened and held twice, once for each pixel of a pair.
inline __m128i Modulate4(__m128i s, __m128i m) {
    const __m128i z = _mm_setzero_si128();
    return _mm_packus_epi16(Modulate2(_mm_unpacklo_epi8(s, z), m), Modulate2(_mm_unpackhi_epi8(s, z), m));
}

// Four source pixels from `s` onward, or, reading backwards, s[0], s[-1], s[-2], s[-3].
template <bool kBack>
inline __m128i Load4(const std::uint32_t* s, int i) {
    // The load starts at s[-i - 3], the lowest address of the four, and 0x1B reverses the lanes so
    // that s[-i] comes first.
    if (kBack) return _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s - i - 3)), 0x1B);
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
}
#endif

// One row of a copy: n pixels, the source read forwards or backwards from `s`.
template <bool kBack>
void CopyRow(const std::uint32_t* s, std::uint32_t* d, int n, std::uint32_t mod, bool plain, bool opaque) {
    // An opaque source is not enough for a straight copy: a tint may lower its alpha, so tinted
    // pixels still go through blending.
    if (plain && opaque) {
        if (!kBack) std::copy(s, s + n, d);
        else
            for (int i = 0; i < n; ++i) d[i] = s[-i];
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128(), alpha = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    const __m128i m = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(mod)), z);
    auto four = [&](__m128i v, __m128i* o) {
        const __m128i a = _mm_and_si128(v, alpha);
        // Four clear pixels leave the target alone, four opaque ones replace it without reading
        // it, and a mixture goes through Blend4.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, z)) == 0xFFFF) return;
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) _mm_storeu_si128(o, v);
        else _mm_storeu_si128(o, Blend4(v, _mm_loadu_si128(o)));
    };
    // Sixteen at a time first: a picture's wide opaque or clear stretches pass with one test.
    for (; i + 16 <= n; i += 16) {
        __m128i v[4];
        for (int j = 0; j < 4; ++j) {
            v[j] = Load4<kBack>(s, i + 4 * j);
            if (!plain) v[j] = Modulate4(v[j], m);
        }
        __m128i* o = reinterpret_cast<__m128i*>(d + i);
        // And-ing the groups keeps alpha at 255 only if all sixteen pixels have it; the or-ing
        // further down leaves alpha 0 only if all sixteen are clear. The tests come after the
        // tint, so they see the final alpha.
        const __m128i all = _mm_and_si128(_mm_and_si128(v[0], v[1]), _mm_and_si128(v[2], v[3]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(all, alpha), alpha)) == 0xFFFF) {
            for (int j = 0; j < 4; ++j) _mm_storeu_si128(o + j, v[j]);
            continue;
        }
        const __m128i any = _mm_or_si128(_mm_or_si128(v[0], v[1]), _mm_or_si128(v[2], v[3]));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(any, alpha), z)) == 0xFFFF) continue;
        for (int j = 0; j < 4; ++j) four(v[j], o + j);
    }
    for (; i + 4 <= n; i += 4) {
        __m128i v = Load4<kBack>(s, i);
        if (!plain) v = Modulate4(v, m);
        four(v, reinterpret_cast<__m128i*>(d + i));
    }
#endif
    // With SSE2 at most three pixels are left here; without it this loop does the whole row.
    for (; i < n; ++i) {
        std::uint32_t p = kBack ? s[-i] : s[i];
        if (!plain) p = Modulate(p, mod);
        d[i] = Blend(p, d[i]);
    }
}

// `r` inside the canvas's clip.
PixelRect Clipped(const PixelCanvas& c, PixelRect r) {
    // Only the clip limits the rectangle, so the clip itself must lie within the pixel buffer.
    // Without an overlap the width or height comes out as 0, never negative, and the callers test
    // for that.
    const int x0 = std::max(r.x, c.clip.x), y0 = std::max(r.y, c.clip.y);
    const int x1 = std::min(r.x + r.w, c.clip.x + c.clip.w), y1 = std::min(r.y + r.h, c.clip.y + c.clip.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

} // namespace

void BlendScaledSmooth(const std::uint32_t* src, int srcPitch, int srcW, int srcH, std::uint32_t* dst, int dstPitch,
                       PixelRect to) {
    ScalePass<false>(src, srcPitch, srcW, srcH, dst, dstPitch, to);
}

void ScaleSmooth(const std::uint32_t* src, int srcPitch, int srcW, int srcH, std::uint32_t* out, int outW, int outH) {
    if (!out || outW <= 0 || outH <= 0) return;
    // The pass skips clear rows and pixels, so the buffer has to start at zero. It also means that
    // a null or empty source leaves a fully clear picture. Rows are packed, with outW as the
    // pitch.
    std::fill(out, out + static_cast<std::ptrdiff_t>(outW) * outH, 0u);
    ScalePass<true>(src, srcPitch, srcW, srcH, out, outW, {0, 0, outW, outH});
}

void BlendCopy(const std::uint32_t* src, int srcPitch, int w, int h, const PixelCanvas& c, int x, int y,
               std::uint32_t mod, bool flipX, bool flipY, bool opaque) {
    if (!src || !c.pixels || w <= 0 || h <= 0) return;
    const PixelRect r = Clipped(c, {x, y, w, h});
    if (r.w <= 0 || r.h <= 0) return;
    const bool plain = mod == 0xFFFFFFFFu;
    for (int dy = r.y; dy < r.y + r.h; ++dy) {
        // Rows count from the unclipped y, so mirroring turns the whole picture and not just its
        // visible part.
        const int sy = flipY ? h - 1 - (dy - y) : dy - y;
        const std::uint32_t* row = src + static_cast<std::ptrdiff_t>(sy) * srcPitch;
        std::uint32_t* out = c.pixels + static_cast<std::ptrdiff_t>(dy) * c.pitch + r.x;
        // Starts at the source pixel shown at r.x and reads leftwards. With w = 10, x = -3 and a
        // clip from 0, that is column 9 - 3 = 6.
        if (flipX) CopyRow<true>(row + (w - 1 - (r.x - x)), out, r.w, mod, plain, opaque);
        else CopyRow<false>(row + (r.x - x), out, r.w, mod, plain, opaque);
    }
}

// Tints a single colour with the rounding BlendCopy uses for its pixels.
std::uint32_t Modulated(std::uint32_t argb, std::uint32_t mod) { return Modulate(argb, mod); }

void FillBlend(const PixelCanvas& c, PixelRect rect, std::uint32_t argb) {
    const PixelRect r = Clipped(c, rect);
    const std::uint32_t a = argb >> 24;
    if (r.w <= 0 || r.h <= 0 || !c.pixels || a == 0) return;
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* d = c.pixels + static_cast<std::ptrdiff_t>(y) * c.pitch + r.x;
        // An opaque colour replaces the row outright, with no need to read the target.
        if (a == 255) {
            std::fill(d, d + r.w, argb);
            continue;
        }
        int i = 0;
#if defined(__SSE2__)
        // Blend with the colour fixed: its share once, then each pixel's remaining share.
        const __m128i z = _mm_setzero_si128();
        // Setting the top byte to 255 makes the alpha lane's share 255 * a, as in Blend.
        const __m128i s16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb | 0xFF000000u)), z);
        // The rounding 128 is folded into the fixed share, leaving one multiplication per lane for
        // each pixel. The two parts together stay within 65153, so the 16-bit lanes hold them.
        const __m128i share = _mm_add_epi16(_mm_mullo_epi16(s16, _mm_set1_epi16(static_cast<short>(a))), _mm_set1_epi16(128));
        const __m128i na = _mm_set1_epi16(static_cast<short>(255 - a));
        auto two = [&](__m128i v16) {
            const __m128i t = _mm_add_epi16(share, _mm_mullo_epi16(v16, na));
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        for (; i + 4 <= r.w; i += 4) {
            __m128i* o = reinterpret_cast<__m128i*>(d + i);
            const __m128i v = _mm_loadu_si128(o);
            _mm_storeu_si128(o, _mm_packus_epi16(two(_mm_unpacklo_epi8(v, z)), two(_mm_unpackhi_epi8(v, z))));
        }
#endif
        for (; i < r.w; ++i) d[i] = Blend(argb, d[i]);
    }
}

void ShadePixels(const PixelCanvas& c, PixelRect rect, std::uint32_t keep) {
    const PixelRect r = Clipped(c, rect);
    if (r.w <= 0 || r.h <= 0 || !c.pixels) return;
    // `keep` counts in 1/256: 128 turns 200 into 100, 0 gives black and 256 changes nothing. The
    // cap stops larger values from overflowing the lanes.
    keep = std::min(keep, 256u);
    for (int y = r.y; y < r.y + r.h; ++y) {
        std::uint32_t* d = c.pixels + static_cast<std::ptrdiff_t>(y) * c.pitch + r.x;
        int i = 0;
#if defined(__SSE2__)
        const __m128i z = _mm_setzero_si128();
        // Lanes 3 and 7 hold alpha; multiplying by 256 and shifting back by 8 leaves it unchanged,
        // and 255 * 256 = 65280 still fits a lane.
        const __m128i k = _mm_set_epi16(256, static_cast<short>(keep), static_cast<short>(keep), static_cast<short>(keep), 256,
                                        static_cast<short>(keep), static_cast<short>(keep), static_cast<short>(keep));
        for (; i + 4 <= r.w; i += 4) {
            __m128i* o = reinterpret_cast<__m128i*>(d + i);
            const __m128i v = _mm_loadu_si128(o);
            const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(v, z), k), 8);
            const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(v, z), k), 8);
            _mm_storeu_si128(o, _mm_packus_epi16(lo, hi));
        }
#endif
        for (; i < r.w; ++i) {
            const std::uint32_t p = d[i];
            // Rounds down like the packed lanes; the masks clear the fraction bits that the shift
            // leaves below each channel.
            const std::uint32_t rb = (((p & 0x00ff00ffu) * keep) >> 8) & 0x00ff00ffu;
            const std::uint32_t g = (((p & 0x0000ff00u) * keep) >> 8) & 0x0000ff00u;
            d[i] = (p & 0xff000000u) | rb | g;
        }
    }
}

} // namespace Platform
