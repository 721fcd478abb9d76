// A 1:1 copy of a mostly opaque picture stores its opaque middle plainly and blends only the
// edges: the picture must match one blended copy, wherever the pieces meet.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/SdlRenderer.h"

using namespace Platform;

namespace {

constexpr int W = 120, H = 90;
constexpr int TW = 64, TH = 48;

// A plate: clear corners, a half-transparent rim, an opaque middle with a pattern that shows any
// piece drawn out of place; below it in the same texture, another picture that must not bleed in.
Texture Plate() {
    Texture t(TW, TH + 8);
    for (int y = 0; y < TH + 8; ++y)
        for (int x = 0; x < TW; ++x) {
            float a = 1;
            const int edge = std::min({x, y, TW - 1 - x, TH - 1 - y});
            if (edge < 4) a = 0.25f + 0.15f * static_cast<float>(edge);
            if ((x < 5 || x > TW - 6) && (y < 5 || y > TH - 6)) a = 0;
            Color c{static_cast<float>(x % 7) / 6, static_cast<float>(y % 5) / 4, static_cast<float>((x + y) % 3) / 2, a};
            if (y >= TH) c = {1, 0, 1, 1};
            t.SetPixel(x, y, c);
        }
    return t;
}

Color Background(int x) { return x < W / 2 ? Color{0.2f, 0.5f, 0.7f, 1} : Color{0.9f, 0.8f, 0.3f, 1}; }

struct Draw {
    const char* what;
    Rect dst;
    Color tint;
    std::optional<Rect> clip;
};

class PlateCopy : public ::testing::Test {
protected:
    SdlRenderer r{W, H, false};
    Texture tex = Plate();

    void Frame(const Draw& d) {
        r.BeginFrame();
        r.FillRect({0, 0, W / 2.0f, H}, Background(0));
        r.FillRect({W / 2.0f, 0, W / 2.0f, H}, Background(W - 1));
        if (d.clip) r.SetClipRect(&*d.clip);
        r.DrawTextureRegion(tex, {0, 0, TW, TH}, d.dst, d.tint, false, false, 0);
        r.SetClipRect(nullptr);
        r.EndFrame();
    }
    // The largest channel difference (in 1/255 steps) from the plate blended over the background.
    float MaxDiff(const Draw& d, int& worstX, int& worstY) {
        const int ox = static_cast<int>(std::lround(d.dst.x)), oy = static_cast<int>(std::lround(d.dst.y));
        float worst = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Color want = Background(x);
                const int tx = x - ox, ty = y - oy;
                const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                const bool clipped = d.clip && (fx < d.clip->x || fy < d.clip->y || fx >= d.clip->x + d.clip->width ||
                                                fy >= d.clip->y + d.clip->height);
                if (!clipped && tx >= 0 && ty >= 0 && tx < TW && ty < TH) {
                    const Color s = tex.GetPixel(tx, ty);
                    auto over = [&](float sc, float tint, float bc) { return sc * tint * s.a + bc * (1 - s.a); };
                    want = {over(s.r, d.tint.r, want.r), over(s.g, d.tint.g, want.g), over(s.b, d.tint.b, want.b), 1};
                }
                const Color got = r.ReadPixel(static_cast<float>(x), static_cast<float>(y));
                const float diff = 255 * std::max({std::fabs(got.r - want.r), std::fabs(got.g - want.g), std::fabs(got.b - want.b)});
                if (diff > worst) worst = diff, worstX = x, worstY = y;
            }
        return worst;
    }
    void ExpectBlendedCopy(const Draw& d) {
        Frame(d);
        int x = -1, y = -1;
        const float diff = MaxDiff(d, x, y);
        EXPECT_LE(diff, 3.0f) << d.what << ": worst at " << x << "," << y;
    }
};

TEST_F(PlateCopy, LooksLikeOneBlendedCopy) {
    const Color white = Color::White();
    const Draw draws[] = {
        {"inside the target", {10, 12, TW, TH}, white, std::nullopt},
        {"across both background colours", {W / 2.0f - 30, 30, TW, TH}, white, std::nullopt},
        {"partly off the top left", {-20, -7, TW, TH}, white, std::nullopt},
        {"partly off the bottom right", {W - 40, H - 20, TW, TH}, white, std::nullopt},
        {"clipped through the middle", {20, 20, TW, TH}, white, Rect{30, 25, 30, 20}},
        {"tinted", {30, 10, TW, TH}, {0.5f, 0.8f, 1, 1}, std::nullopt},
        // The camera's float mapping: a hair off the picture's size and position.
        {"a hair off its size", {12.000004f, 29.999998f, TW - 0.00002f, TH - 0.000015f}, white, std::nullopt},
    };
    for (const Draw& d : draws) ExpectBlendedCopy(d);
}

TEST_F(PlateCopy, AChangedPictureIsSplitAgain) {
    const Draw d{"after a hole was cut", {10, 12, TW, TH}, Color::White(), std::nullopt};
    Frame(d);
    // A clear hole in what was the opaque middle: the background must show through it.
    for (int y = 20; y < 28; ++y)
        for (int x = 28; x < 36; ++x) tex.SetPixel(x, y, Color::Clear());
    tex.Touch();
    ExpectBlendedCopy(d);
    EXPECT_NEAR(r.ReadPixel(10 + 31, 12 + 23).b, Background(41).b, 2.0f / 255);
    // And filled again: a middle opaque once more is drawn whole.
    tex = Plate();
    ExpectBlendedCopy(d);
}

} // namespace
