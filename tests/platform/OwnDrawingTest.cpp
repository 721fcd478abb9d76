// The renderer's own kernels (fills, 1:1 and scaled copies, texts, the shade, the kept stretches of
// scaled sprites) against SDL drawing the same frames: the same pixels within the blender's round-off,
// over several frames so the kept pictures are drawn too, and never a pixel outside a clip.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "platform/SdlRenderer.h"

using namespace Platform;

namespace {

constexpr int W = 320, H = 240;
// SDL's blender rounds each blend down by up to 3 steps of 255; ours rounds to the nearest.
constexpr int Tolerance = 4;

// A page with a picture at (20, 30), 96 x 72: a see-through border, soft alpha, opaque specks; the
// rest of the page magenta, which must never bleed into a copy of the picture.
Texture Page() {
    Texture t(160, 140);
    auto& px = t.MutablePixels();
    std::fill(px.begin(), px.end(), 0xFFFF00FFu);
    for (int y = 0; y < 72; ++y)
        for (int x = 0; x < 96; ++x) {
            const float d = std::hypot(static_cast<float>(x - 48), static_cast<float>(y - 36));
            std::uint32_t a = d > 34 ? 0 : static_cast<std::uint32_t>(std::min(255.0f, (34 - d) * 18));
            std::uint32_t rgb = (static_cast<std::uint32_t>(x * 2 + 40) << 16) | (static_cast<std::uint32_t>(y * 3) << 8) | 0x60u;
            if (x % 11 == 3 && y % 7 == 2) a = 255;
            px[static_cast<std::size_t>(y + 30) * 160 + static_cast<std::size_t>(x + 20)] = a ? (a << 24) | rgb : 0;
        }
    t.Touch();
    return t;
}
const Rect Art{20, 30, 96, 72};

// An opaque picture (every pixel at full alpha), 64 x 48.
Texture Plate() {
    Texture t(64, 48);
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            t.SetPixel(x, y, {static_cast<float>(x) / 63, static_cast<float>(y) / 47, static_cast<float>((x + y) % 9) / 8, 1});
    return t;
}

// A dimming veil: one opaque colour throughout.
Texture Veil() {
    Texture t(45, 80);
    t.Fill({0.11f, 0.16f, 0.23f, 1});
    return t;
}

void Background(Renderer& r) {
    for (int band = 0; band < 8; ++band)
        r.FillRect({0, static_cast<float>(band * H / 8), static_cast<float>(W), static_cast<float>(H / 8)},
                   {0.15f + 0.1f * static_cast<float>(band), 0.55f, 0.85f - 0.09f * static_cast<float>(band), 1});
}

std::vector<std::uint32_t> Pixels(SdlRenderer& r) {
    Texture out(1, 1);
    EXPECT_TRUE(r.CopyPixels(out));
    return out.Pixels();
}

int ChannelDiff(std::uint32_t a, std::uint32_t b) {
    int worst = 0;
    for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 255) - static_cast<int>((b >> shift) & 255)));
    return worst;
}

struct Case {
    const char* what;
    std::function<void(Renderer&)> draw;
    std::optional<Rect> clip;  // our frame draws under it; SDL's reference is drawn whole
};

class OwnDrawing : public ::testing::Test {
protected:
    void SetUp() override { Log::SetEcho(false); }
    Texture page = Page();
    Texture plate = Plate();
    Texture veil = Veil();

    // Three frames of each case: inside the clip SDL's picture within round-off, outside it the
    // background untouched; and the case must draw something.
    void Expect(const Case& c) {
        SdlRenderer ours(W, H, false), sdl(W, H, false), bare(W, H, false);
        sdl.SetOwnDrawing(false);
        bare.BeginFrame();
        Background(bare);
        bare.EndFrame();
        const auto ground = Pixels(bare);
        for (int frame = 0; frame < 3; ++frame) {
            ours.BeginFrame();
            Background(ours);
            if (c.clip) ours.SetClipRect(&*c.clip);
            c.draw(ours);
            ours.SetClipRect(nullptr);
            ours.EndFrame();
            sdl.BeginFrame();
            Background(sdl);
            c.draw(sdl);
            sdl.EndFrame();
            const auto a = Pixels(ours), b = Pixels(sdl);
            int worst = 0, shown = 0, outside = 0, wx = -1, wy = -1;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const std::size_t k = static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x);
                    const float fx = static_cast<float>(x), fy = static_cast<float>(y);
                    const bool in = !c.clip || (fx >= std::floor(c.clip->x) && fy >= std::floor(c.clip->y) &&
                                                fx < std::floor(c.clip->x) + std::ceil(c.clip->width) &&
                                                fy < std::floor(c.clip->y) + std::ceil(c.clip->height));
                    if (!in) {
                        outside += a[k] != ground[k];
                        continue;
                    }
                    if (const int d = ChannelDiff(a[k], b[k]); d > worst) worst = d, wx = x, wy = y;
                    shown += ChannelDiff(a[k], ground[k]) > 8;
                }
            EXPECT_LE(worst, Tolerance) << c.what << ", frame " << frame << ": worst at " << wx << "," << wy;
            EXPECT_EQ(outside, 0) << c.what << ", frame " << frame << ": drawn outside the clip";
            EXPECT_GT(shown, 40) << c.what << ", frame " << frame << ": nothing shows";
        }
    }
};

TEST_F(OwnDrawing, FillsMatchSdlsPlacementAndBlend) {
    const Case cases[] = {
        {"opaque, fractional edges", [](Renderer& r) { r.FillRect({10.7f, 20.2f, 100.6f, 50.9f}, {0.9f, 0.2f, 0.1f, 1}); }},
        {"half transparent", [](Renderer& r) { r.FillRect({30.5f, 40.5f, 200.3f, 120.7f}, {0.1f, 0.9f, 0.3f, 0.45f}); }},
        {"thinner than a pixel", [](Renderer& r) {
             for (int i = 0; i < 20; ++i) r.FillRect({5.0f + 7.3f * static_cast<float>(i), 10, 0.4f, 80.6f}, {0, 0, 0, 0.8f});
         }},
        {"partly off the target", [](Renderer& r) {
             r.FillRect({-30.2f, -12.7f, 90, 60}, {1, 1, 1, 0.7f});
             r.FillRect({W - 50.5f, H - 30.5f, 200, 200}, {0.2f, 0.1f, 0.6f, 0.3f});
         }},
        {"under a clip", [](Renderer& r) { r.FillRect({0, 0, W, H}, {0.3f, 0.2f, 0.1f, 0.6f}); }, Rect{40.5f, 30.2f, 150.3f, 90.6f}},
        {"the modal shade", [](Renderer& r) { r.ShadeRect({0, 0, W, H}, 0.55f); }},
    };
    for (const Case& c : cases) Expect(c);
}

TEST_F(OwnDrawing, OneToOneCopiesMatchSdlTintedFadedAndMirrored) {
    const Texture& t = page;
    const Texture& p = plate;
    const Color white = Color::White();
    const Case cases[] = {
        {"plain, fractional position", [&](Renderer& r) { r.DrawTextureRegion(t, Art, {12.7f, 9.4f, 96.3f, 72.8f}, white, false, false, 0); }},
        {"tinted and faded", [&](Renderer& r) {
             r.DrawTextureRegion(t, Art, {40, 30, 96, 72}, {0.4f, 0.9f, 0.6f, 0.7f}, false, false, 0);
         }},
        {"mirrored each way", [&](Renderer& r) {
             r.DrawTextureRegion(t, Art, {0, 0, 96, 72}, white, true, false, 0);
             r.DrawTextureRegion(t, Art, {110, 0, 96, 72}, white, false, true, 0);
             r.DrawTextureRegion(t, Art, {220, 0, 96, 72}, white, true, true, 0);
             r.DrawTextureRegion(t, Art, {5, 100, 96, 72}, {1, 0.5f, 0.5f, 0.5f}, true, false, 0);
         }},
        {"partly off the target", [&](Renderer& r) {
             r.DrawTextureRegion(t, Art, {-40.5f, -20.2f, 96, 72}, white, false, false, 0);
             r.DrawTextureRegion(t, Art, {W - 30.0f, H - 40.0f, 96, 72}, white, true, false, 0);
         }},
        {"under a clip", [&](Renderer& r) { r.DrawTextureRegion(t, Art, {60, 50, 96, 72}, white, true, false, 0); },
         Rect{90.4f, 60.6f, 40.2f, 30.5f}},
        {"an opaque picture, whole and faded (a dimming veil)", [&](Renderer& r) {
             r.DrawTextureRegion(p, {0, 0, 64, 48}, {20, 150, 64, 48}, white, false, false, 0, true);
             r.DrawTextureRegion(p, {0, 0, 64, 48}, {100, 150, 64, 48}, {1, 1, 1, 0.6f}, false, false, 0, true);
             r.DrawTextureRegion(p, {0, 0, 64, 48}, {180, 150, 64, 48}, {0.5f, 0.5f, 1, 1}, true, false, 0, true);
         }},
        {"a whole texture", [&](Renderer& r) { r.DrawTexture(p, {200.5f, 20.5f, 64, 48}, {1, 1, 1, 0.8f}); }},
    };
    for (const Case& c : cases) Expect(c);
}

// Scaled copies: the first frame blends in one pass, the second keeps the stretched picture, the
// third blends the kept one; all three must look like SDL's stretch-then-blend.
TEST_F(OwnDrawing, ScaledCopiesMatchSdlFromTheFirstFrameOn) {
    const Texture& t = page;
    const Color white = Color::White();
    const Case cases[] = {
        {"grown and shrunk", [&](Renderer& r) {
             r.DrawTextureRegion(t, Art, {10.6f, 8.3f, 150.7f, 110.2f}, white, false, false, 0);
             r.DrawTextureRegion(t, Art, {170, 120, 61.5f, 45.9f}, white, false, false, 0);
         }},
        {"tinted and faded", [&](Renderer& r) {
             r.DrawTextureRegion(t, Art, {30, 20, 133, 101}, {1, 0.6f, 0.3f, 0.75f}, false, false, 0);
         }},
        {"partly off the target", [&](Renderer& r) { r.DrawTextureRegion(t, Art, {W - 70.0f, -25.0f, 130, 98}, white, false, false, 0); }},
        {"mirrored", [&](Renderer& r) {
             r.DrawTextureRegion(t, Art, {30, 20, 133, 101}, white, true, false, 0);
             r.DrawTextureRegion(t, Art, {170, 110, 120, 90}, {0.6f, 1, 1, 0.8f}, false, true, 0);
         }},
        {"the same picture at several sizes", [&](Renderer& r) {
             for (int i = 0; i < 4; ++i) {
                 const float k = 0.6f + 0.23f * static_cast<float>(i);
                 r.DrawTextureRegion(t, Art, {i % 2 ? 160.0f : 10.0f, i < 2 ? 10.0f : 110.0f, 96 * k, 72 * k}, white, false,
                                     false, 0);
             }
         }},
    };
    for (const Case& c : cases) Expect(c);
}

// Under a clip our scaled copy is the whole stretched picture cut by the clip (SDL would stretch the
// visible part alone, a fraction of a pixel apart): held to SDL's unclipped picture inside the clip.
TEST_F(OwnDrawing, AScaledCopyUnderAClipIsTheWholeStretchedPictureCut) {
    Expect({"clipped", [&](Renderer& r) { r.DrawTextureRegion(page, Art, {40, 30, 150, 112}, Color::White(), true, false, 0); },
            Rect{70.5f, 50.5f, 60, 50}});
}

// A one-colour opaque picture is drawn as a fill of its colour, at any size, until it changes.
TEST_F(OwnDrawing, AOneColourPictureIsAFillOfItsColourUntilItChanges) {
    const Case cases[] = {
        {"1:1, faded", [&](Renderer& r) { r.DrawTextureRegion(veil, {0, 0, 45, 80}, {20.5f, 10.5f, 45, 80}, {1, 1, 1, 0.6f}, false, false, 0, true); }},
        {"stretched over the target, faded", [&](Renderer& r) {
             r.DrawTextureRegion(veil, {0, 0, 45, 80}, {0, 0, W, H}, {1, 1, 1, 0.6f}, false, false, 0, true);
         }},
        {"tinted and clipped", [&](Renderer& r) {
             r.DrawTextureRegion(veil, {0, 0, 45, 80}, {10, 10, 300, 200}, {1, 0.5f, 0.8f, 0.9f}, true, false, 0, true);
         },
         Rect{50, 40, 100, 90}},
    };
    for (const Case& c : cases) Expect(c);
    // A pattern painted into it: the picture, not the old colour.
    SdlRenderer r(W, H, false);
    auto frame = [&] {
        r.BeginFrame();
        r.DrawTextureRegion(veil, {0, 0, 45, 80}, {0, 0, 45, 80}, Color::White(), false, false, 0, true);
        r.EndFrame();
    };
    frame();
    for (int y = 0; y < 80; ++y) veil.SetPixel(30, y, {1, 1, 0, 1});
    frame();
    EXPECT_NEAR(r.ReadPixel(30, 40).g, 1.0f, 0.01f);
    EXPECT_NEAR(r.ReadPixel(29, 40).g, 0.16f, 0.01f);
}

// A kept stretch belongs to one version of its texture: a changed picture is stretched again.
TEST_F(OwnDrawing, AChangedTextureIsStretchedAgain) {
    SdlRenderer ours(W, H, false), sdl(W, H, false);
    sdl.SetOwnDrawing(false);
    const Rect to{50, 40, 150, 112};
    auto frame = [&](SdlRenderer& r) {
        r.BeginFrame();
        Background(r);
        r.DrawTextureRegion(page, Art, to, Color::White(), false, false, 0);
        r.EndFrame();
        return Pixels(r);
    };
    for (int i = 0; i < 3; ++i) frame(ours);
    // A clear hole through the middle of the picture, then the picture whole again.
    for (int y = 20; y < 50; ++y)
        for (int x = 30; x < 70; ++x) page.SetPixel(20 + x, 30 + y, Color::Clear());
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 3; ++i) {
            const auto a = frame(ours), b = frame(sdl);
            int worst = 0;
            for (std::size_t k = 0; k < a.size(); ++k) worst = std::max(worst, ChannelDiff(a[k], b[k]));
            EXPECT_LE(worst, Tolerance) << "round " << round << ", frame " << i;
        }
        page = Page();
    }
}

TEST_F(OwnDrawing, TextsMatchSdlInEveryColour) {
    const Case cases[] = {
        {"solid and faded colours", [](Renderer& r) {
             r.DrawText("Velloquin 0123", 24, 10.4f, 10.6f, TextPivot::TopLeft, {0.1f, 0.2f, 0.5f, 1});
             r.DrawText("ヴェロキン", 30, W / 2.0f, H / 2.0f, TextPivot::Center, {1, 0.9f, 0.2f, 0.6f});
             r.DrawText("x9", 12, W - 4.0f, H - 4.0f, TextPivot::BottomRight, Color::White());
         }},
        {"under a clip", [](Renderer& r) { r.DrawText("Clipped text", 40, 20, 100, TextPivot::Left, {0, 0, 0, 0.9f}); },
         Rect{60.5f, 80, 100, 40}},
    };
    for (const Case& c : cases) Expect(c);
}

// Inside a hole our kernels leave the pixels as they are; outside it every draw is the one made
// without the hole.
TEST_F(OwnDrawing, AHoleIsLeftAsItIsAndEverythingAroundItDrawn) {
    const Rect hole{100.5f, 60.2f, 120.6f, 100.7f};
    const int hx0 = 101, hy0 = 61, hx1 = 221, hy1 = 160;  // its whole pixels
    const std::function<void(Renderer&)> draws[] = {
        [](Renderer& r) { r.FillRect({0, 0, W, H}, {0.3f, 0.2f, 0.1f, 0.6f}); },
        [](Renderer& r) { r.FillRect({90, 50, 150, 130}, {0.9f, 0.9f, 0.1f, 1}); },
        [&](Renderer& r) { r.DrawTextureRegion(page, Art, {80, 40, 180, 140}, {1, 1, 1, 0.8f}, true, false, 0); },
        [&](Renderer& r) { r.DrawTextureRegion(page, Art, {150, 100, 96, 72}, Color::White(), false, false, 0); },
        [&](Renderer& r) { r.DrawTextureRegion(veil, {0, 0, 45, 80}, {0, 0, W, H}, {1, 1, 1, 0.5f}, false, false, 0, true); },
        [](Renderer& r) { r.DrawText("Velloquin 0123", 40, 160, 110, TextPivot::Center, {0.1f, 0.1f, 0.6f, 1}); },
        [](Renderer& r) { r.ShadeRect({0, 0, W, H}, 0.5f); },
    };
    for (std::size_t i = 0; i < std::size(draws); ++i) {
        SdlRenderer cut(W, H, false), whole(W, H, false);
        for (int frame = 0; frame < 2; ++frame) {
            for (SdlRenderer* r : {&cut, &whole}) {
                r->BeginFrame();
                Background(*r);
                if (r == &cut) r->SetHole(&hole);
                draws[i](*r);
                r->SetHole(nullptr);
                r->EndFrame();
            }
            const auto a = Pixels(cut), b = Pixels(whole);
            SdlRenderer bare(W, H, false);
            bare.BeginFrame();
            Background(bare);
            bare.EndFrame();
            const auto ground = Pixels(bare);
            int inside = 0, outside = 0, drawnInside = 0;
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const std::size_t k = static_cast<std::size_t>(y) * W + static_cast<std::size_t>(x);
                    if (x >= hx0 && x < hx1 && y >= hy0 && y < hy1) {
                        inside += a[k] != ground[k];
                        drawnInside += b[k] != ground[k];
                    } else {
                        outside += a[k] != b[k];
                    }
                }
            EXPECT_EQ(inside, 0) << "draw " << i << ", frame " << frame << ": drawn inside the hole";
            EXPECT_EQ(outside, 0) << "draw " << i << ", frame " << frame << ": differs around the hole";
            EXPECT_GT(drawnInside, 0) << "draw " << i << ": the draw does not reach the hole";
        }
    }
}

} // namespace
