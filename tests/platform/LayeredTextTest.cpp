#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SdlRenderer.h"

using namespace Platform;

namespace {

using Layers = std::vector<Renderer::TextLayer>;

struct Look {
    std::string text;
    float size;
    float x, y;
    TextPivot pivot;
    Color top;
    Layers layers;
};

// Eight copies around (x, y) at `gap` pixels, in `c`.
Layers Ring(float x, float y, float gap, Color c) {
    const float d = 0.75f * gap;
    return {{x - gap, y, c}, {x + gap, y, c}, {x, y - gap, c}, {x, y + gap, c},
            {x - d, y + d, c}, {x + d, y + d, c}, {x + d, y - d, c}, {x - d, y - d, c}};
}

class LayeredTextTest : public ::testing::Test {
protected:
    // The blender rounds each of the nine draws down; one composed picture rounds once.
    static constexpr float Rounding = 6;
    static constexpr int W = 240, H = 120;
    SdlRenderer r{W, H, false};

    // A frame over a two-colour background, so blending over something other than black shows.
    std::vector<Color> Frame(const Look& l, bool cached) {
        r.BeginFrame();
        r.FillRect({0, 0, W, H}, {0.9f, 0.8f, 0.3f, 1});
        r.FillRect({0, 0, W / 2.0f, H}, {0.2f, 0.5f, 0.7f, 1});
        if (cached) r.DrawLayeredText(l.text, l.size, l.x, l.y, l.pivot, l.top, l.layers.data(), l.layers.size());
        else r.Renderer::DrawLayeredText(l.text, l.size, l.x, l.y, l.pivot, l.top, l.layers.data(), l.layers.size());
        r.EndFrame();
        std::vector<Color> px;
        px.reserve(W * H);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) px.push_back(r.ReadPixel(static_cast<float>(x), static_cast<float>(y)));
        return px;
    }
    // Channel differences in 1/255 steps.
    static float PixelDiff(Color a, Color b) {
        return 255 * std::max({std::fabs(a.r - b.r), std::fabs(a.g - b.g), std::fabs(a.b - b.b)});
    }
    static float MaxDiff(const std::vector<Color>& a, const std::vector<Color>& b) {
        float d = 0;
        for (size_t i = 0; i < a.size(); ++i) d = std::max(d, PixelDiff(a[i], b[i]));
        return d;
    }
    static int Changed(const std::vector<Color>& a, const std::vector<Color>& b) {
        int n = 0;
        for (size_t i = 0; i < a.size(); ++i) n += PixelDiff(a[i], b[i]) > 8;
        return n;
    }
};

TEST_F(LayeredTextTest, TheCachedPictureLooksLikeTheCopiesDrawnOneByOne) {
    const Color navy{0.08f, 0.24f, 0.42f, 1}, white = Color::White();
    // Each look differs from the one before in one thing, so a picture kept for an older look
    // would show here; the repeated first look is drawn from the cache.
    const Look looks[] = {
        {"ヴェロキン", 40, 120, 60, TextPivot::Center, white, Ring(120, 60, 2.5f, navy)},
        {"ヴェロキン", 40, 120, 60, TextPivot::Center, white, Ring(120, 60, 2.5f, navy)},
        {"ヴェロキ", 40, 120, 60, TextPivot::Center, white, Ring(120, 60, 2.5f, navy)},
        {"ヴェロキ", 40, 120, 60, TextPivot::Center, white, Ring(120, 60, 2.5f, {0.9f, 0.1f, 0.1f, 1})},
        {"ヴェロキ", 40, 120, 60, TextPivot::Center, {1, 1, 0.4f, 0.7f}, Ring(120, 60, 2.5f, {0.9f, 0.1f, 0.1f, 1})},
        {"ヴェロキ", 40, 120, 60, TextPivot::Center, {1, 1, 0.4f, 0.7f}, Ring(120, 60, 4.0f, {0.9f, 0.1f, 0.1f, 1})},
        {"ヴェロキ", 28, 120, 60, TextPivot::Center, {1, 1, 0.4f, 0.7f}, Ring(120, 60, 4.0f, {0.9f, 0.1f, 0.1f, 1})},
        {"No.7", 18, 40.4f, 30.6f, TextPivot::TopLeft, white, Ring(40.4f, 30.6f, 1.2f, {0, 0, 0, 0.5f})},
        {"No.7", 18, 200, 100, TextPivot::BottomRight, {0, 0, 0, 0}, Ring(200, 100, 1, navy)},  // outline only
    };
    std::vector<Color> previous;
    for (size_t i = 0; i < std::size(looks); ++i) {
        const auto plain = Frame(looks[i], false);
        const auto cached = Frame(looks[i], true);
        EXPECT_LE(MaxDiff(plain, cached), Rounding) << "look " << i;
        if (i > 0 && i != 1) {
            EXPECT_GT(Changed(previous, plain), 0) << "look " << i << " changes nothing";
        }
        previous = plain;
    }
}

TEST_F(LayeredTextTest, TheCacheStaysBoundedAndKeepsDrawingNewTexts) {
    const Color navy{0.08f, 0.24f, 0.42f, 1};
    r.BeginFrame();
    for (int i = 0; i < 600; ++i) {
        const Layers ring = Ring(60, 60, 1.5f, navy);
        r.DrawLayeredText("No." + std::to_string(i), 16, 60, 60, TextPivot::Center, Color::White(), ring.data(), ring.size());
    }
    r.EndFrame();
    EXPECT_LE(r.LayeredTextCacheSize(), 256u);
    EXPECT_GT(r.LayeredTextCacheSize(), 0u);
    // An evicted look is composed again and still matches.
    const Look first{"No.0", 16, 60, 60, TextPivot::Center, Color::White(), Ring(60, 60, 1.5f, navy)};
    EXPECT_LE(MaxDiff(Frame(first, false), Frame(first, true)), Rounding);
}

} // namespace
