/*
 * Runs the program once per window size, has it save a screenshot, and samples single pixels to
 * find where the black bars lie. The expected bar size is worked out here from the 9:16 shape,
 * independently of the program. Each bar is probed at its middle, and the picture at its centre
 * and just inside one edge.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include "support/EngineFixture.h"

namespace {
struct Pixel {
    int r = 0, g = 0, b = 0;
    // Allows a trace of colour: (2, 2, 1) adds up to 5 and is black, (2, 2, 2) is not.
    bool Black() const { return r + g + b < 6; }
};

Pixel At(SDL_Surface* s, int x, int y) {
    // Converting to RGBA32 puts the bytes in r, g, b, a order on any platform, whatever format the
    // PNG loaded as. The caller must keep x and y inside the surface.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    auto* p = static_cast<Uint8*>(c->pixels) + y * c->pitch + x * 4;
    Pixel px{p[0], p[1], p[2]};
    SDL_FreeSurface(c);
    return px;
}
} // namespace

// The title at three screen shapes: the design stays 9:16 and the rest is black.
TEST(Letterbox, ScreenshotsShowBarsWhereTheyBelong) {
    struct Case {
        const char* window;
        int w, h;
        bool sideBars;  // else bars above and below
    };
    const std::vector<Case> cases{{"768x1024", 768, 1024, true}, {"480x1040", 480, 1040, false}, {"960x540", 960, 540, true}};
    const std::string dir = vqtest::MakeTempDir("letterbox");
    for (const auto& c : cases) {
        const std::string png = dir + "/" + c.window + ".png";
        // The run lasts slightly longer than the screenshot time of 1 s, so the picture is taken
        // before the end.
        const std::string cmd = std::string(VQ_BINARY_DIR) + "/app/velloquin --headless --data-dir " + dir +
                                " --window " + c.window + " --seconds 1.1 --screenshot " + png + "@1 > /dev/null 2>&1";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << c.window;
        SDL_Surface* s = IMG_Load(png.c_str());
        ASSERT_NE(s, nullptr) << c.window;
        EXPECT_EQ(s->w, c.w);
        EXPECT_EQ(s->h, c.h);
        // The design's own width (or height) at 9:16, centred.
        const float w = static_cast<float>(c.w), h = static_cast<float>(c.h);
        // For 768x1024 the width is 1024 * 9 / 16 = 576, so x0 = (768 - 576) / 2 = 96 and the bars
        // are probed at x = 48 and 719.
        const float vw = c.sideBars ? h * 9.0f / 16.0f : w;
        const float vh = c.sideBars ? h : w * 16.0f / 9.0f;
        const int x0 = static_cast<int>((w - vw) / 2), y0 = static_cast<int>((h - vh) / 2);
        EXPECT_FALSE(At(s, c.w / 2, c.h / 2).Black()) << c.window;
        if (c.sideBars) {
            EXPECT_TRUE(At(s, x0 / 2, c.h / 2).Black()) << c.window;
            EXPECT_TRUE(At(s, c.w - 1 - x0 / 2, c.h / 2).Black()) << c.window;
            // Three pixels inside the edge leaves room for rounding, as with 960x540, where the
            // edge falls at 328.125.
            EXPECT_FALSE(At(s, x0 + 3, c.h / 2).Black()) << c.window;
        } else {
            EXPECT_TRUE(At(s, c.w / 2, y0 / 2).Black()) << c.window;
            EXPECT_TRUE(At(s, c.w / 2, c.h - 1 - y0 / 2).Black()) << c.window;
            EXPECT_FALSE(At(s, c.w / 2, y0 + 3).Black()) << c.window;
        }
        SDL_FreeSurface(s);
    }
    std::filesystem::remove_all(dir);
}
