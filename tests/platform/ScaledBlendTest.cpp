#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/Log.h"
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
