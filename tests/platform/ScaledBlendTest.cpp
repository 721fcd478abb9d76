#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <vector>

#include "platform/Log.h"
#include "platform/ScaledBlend.h"
#include "platform/SdlRenderer.h"

using namespace Platform;

namespace {

constexpr int W = 540, H = 960;

// Rings of light and shade with see-through gaps, like the water's picture: straight alpha, every
// transparent pixel zero, some opaque pixels too.
Texture Rings(int w, int h) {
    Texture t(w, h);
    auto& px = t.MutablePixels();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float d = std::hypot(static_cast<float>(x - w / 3), static_cast<float>(y - h / 2));
            const float v = std::sin(d * 0.45f) * std::exp(-d / static_cast<float>(w));
            std::uint32_t p = 0;
            if (v > 0.1f) p = (static_cast<std::uint32_t>(std::min(255.0f, v * 300)) << 24) | 0xFFFFFFu;
            else if (v < -0.1f) p = (static_cast<std::uint32_t>(-v * 140) << 24) | 0x0B2A4Au;
            if (x % 37 == 5 && y % 29 == 3) p = 0xFFC03010u;  // opaque specks
            px[static_cast<std::size_t>(y) * w + x] = p;
        }
    t.Touch();
    return t;
}

struct Copy {
    Rect src, dst;
};

// One frame: a background of coloured bands (not black, so the blend shows) and the copies.
void Frame(SdlRenderer& r, const Texture& t, const std::vector<Copy>& copies) {
    r.BeginFrame();
    for (int band = 0; band < 12; ++band)
        r.FillRect({0, static_cast<float>(band * H / 12), static_cast<float>(W), static_cast<float>(H / 12)},
                   {0.1f + 0.07f * static_cast<float>(band), 0.5f, 0.9f - 0.06f * static_cast<float>(band), 1});
    for (const Copy& c : copies) r.DrawTextureRegion(t, c.src, c.dst, Color::White(), false, false, 0);
    r.EndFrame();
}

} // namespace

// The one-pass smooth scaled blend against SDL's stretch-then-blend: the same picture within the
// blender's round-off, at twice the size (the water's case), at odd scales, shrunk, and from a part
// of the texture (its edges clamp inside the part).
TEST(ScaledBlend, MatchesSdlsScaledBlendWithinRoundOff) {
    Log::SetEcho(false);
    const Texture t = Rings(270, 480);
    const std::vector<std::vector<Copy>> cases = {
        {{{0, 0, 270, 480}, {0, 0, 540, 960}}},
        {{{31, 57, 120, 90}, {13.6f, 7.2f, 317.5f, 211.9f}}, {{200, 300, 70, 180}, {300, 500, 97, 455}}},
        {{{0, 0, 270, 480}, {100, 200, 181, 333}}},
        {{{135, 0, 1, 480}, {50, 0, 7, 960}}, {{0, 240, 270, 1}, {0, 700, 540, 5}}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SdlRenderer ours(W, H, false), sdl(W, H, false);
        sdl.SetOwnDrawing(false);
        Frame(ours, t, cases[i]);
        Frame(sdl, t, cases[i]);
        SdlRenderer bare(W, H, false);
        Frame(bare, t, {});
        int worst = 0, changed = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const Color a = ours.ReadPixel(static_cast<float>(x), static_cast<float>(y));
                const Color b = sdl.ReadPixel(static_cast<float>(x), static_cast<float>(y));
                const Color g = bare.ReadPixel(static_cast<float>(x), static_cast<float>(y));
                for (float d : {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a})
                    worst = std::max(worst, static_cast<int>(std::lround(std::fabs(d) * 255)));
                if (std::fabs(b.r - g.r) + std::fabs(b.g - g.g) + std::fabs(b.b - g.b) > 0.05f) ++changed;
            }
        // SDL's blender divides by 256 and so rounds each blend down by up to 3 steps; ours rounds
        // to the nearest.
        EXPECT_LE(worst, 4) << "case " << i;
        EXPECT_GT(changed, 200) << "case " << i << ": the copies show";
    }
}

// Twice the size across and down, the water's case, runs its own wide steps: every pixel against
// the rule written out (each output pixel a quarter or three quarters between two source pixels,
// the edge pixels alone; vertical first, channels rounded down; then the blend by alpha, each
// channel (s * a + d * (255 - a)) / 255 rounded to nearest, the alpha lane weighed by 255). Exact.
TEST(ScaledBlend, DoubledCopyFollowsTheRuleExactly) {
    auto lerp = [](std::uint32_t c0, std::uint32_t c1, std::uint32_t f) {
        std::uint32_t p = 0;
        for (int sh = 0; sh < 32; sh += 8)
            p |= ((((c0 >> sh) & 0xFF) * (128 - f) + ((c1 >> sh) & 0xFF) * f) >> 7) << sh;
        return p;
    };
    auto blend = [](std::uint32_t s, std::uint32_t d) {
        const std::uint32_t a = s >> 24;
        if (a == 0) return d;
        if (a == 255) return s;
        std::uint32_t p = 0;
        for (int sh = 0; sh < 32; sh += 8) {
            const std::uint32_t sc = sh == 24 ? 255 : (s >> sh) & 0xFF;
            const std::uint32_t v = sc * a + ((d >> sh) & 0xFF) * (255 - a) + 128;
            p |= ((v + (v >> 8)) >> 8) << sh;
        }
        return p;
    };
    // Output pixel i of a doubled axis of n: its two source pixels and the second one's weight.
    auto sample = [](int i, int n) {
        if (i == 0 || i >= 2 * n - 1) return std::tuple{i == 0 ? 0 : n - 1, i == 0 ? 0 : n - 1, 0u};
        const int k = (i - 1) / 2;
        return std::tuple{k, k + 1, i % 2 ? 32u : 96u};
    };
    for (const int sw : {270, 37, 8}) {
        const int sh = 23, cw = 2 * sw + 9, ch = 2 * sh + 5;
        const Texture t = Rings(sw, sh);
        const std::vector<std::uint32_t>& src = t.Pixels();
        std::vector<std::uint32_t> canvas(static_cast<std::size_t>(cw) * ch);
        for (std::size_t i = 0; i < canvas.size(); ++i) canvas[i] = 0xFF000000u | static_cast<std::uint32_t>(i * 2654435761u);
        std::vector<std::uint32_t> want = canvas;
        const PixelRect to{5, 3, 2 * sw, 2 * sh};
        BlendScaledSmooth(src.data(), sw, sw, sh, canvas.data(), cw, to);
        for (int y = 0; y < to.h; ++y)
            for (int x = 0; x < to.w; ++x) {
                const auto [r0, r1, fy] = sample(y, sh);
                const auto [c0, c1, fx] = sample(x, sw);
                auto at = [&](int cx, int cy) { return src[static_cast<std::size_t>(cy) * sw + cx]; };
                const std::uint32_t p = lerp(lerp(at(c0, r0), at(c0, r1), fy), lerp(at(c1, r0), at(c1, r1), fy), fx);
                std::uint32_t& d = want[static_cast<std::size_t>(to.y + y) * cw + to.x + x];
                d = blend(p, d);
            }
        int differ = 0;
        for (std::size_t i = 0; i < canvas.size(); ++i) differ += canvas[i] != want[i];
        EXPECT_EQ(differ, 0) << "width " << sw;
    }
}
