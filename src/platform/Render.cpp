/*
 * Stores textures as packed 32-bit pixels in memory and reduces a few drawing requests to simpler
 * renderer calls. SetPixel, Fill and Blit take a new version number when they write, so a holder
 * of an older number can tell that the pixels may have changed.
 */
#include "platform/Render.h"

#include <algorithm>

#include "platform/Engine.h"

namespace Platform {

// Negative sizes become 0 and give an empty texture; new pixels are opaque white. Widening before
// the multiplication keeps large sizes from overflowing int.
Texture::Texture(int width, int height, TextureFormat fmt)
    : format(fmt), width_(std::max(0, width)), height_(std::max(0, height)),
      pixels_(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0xFFFFFFFFu) {}

// One counter serves all textures, so writes to different textures get different numbers, from 1
// up.
unsigned long long Texture::NextVersion() {
    static unsigned long long next = 0;
    return ++next;
}

void Renderer::DrawTextureMapped(const Texture& t, const Rect& src, const Vector2 corners[3], Color tint, float fill,
                                 bool clockwise) {
    // The fourth corner completes the parallelogram: (0,0), (10,0) and (0,5) give (10,5). What
    // gets drawn is the upright box around all four, so a rotation of the corners is not kept.
    const Vector2 d{corners[1].x + corners[2].x - corners[0].x, corners[1].y + corners[2].y - corners[0].y};
    const float x0 = std::min({corners[0].x, corners[1].x, corners[2].x, d.x});
    const float x1 = std::max({corners[0].x, corners[1].x, corners[2].x, d.x});
    const float y0 = std::min({corners[0].y, corners[1].y, corners[2].y, d.y});
    const float y1 = std::max({corners[0].y, corners[1].y, corners[2].y, d.y});
    const Rect box{x0, y0, x1 - x0, y1 - y0};
    if (fill >= 1) DrawTextureRegion(t, src, box, tint, false, false, 0);
    else DrawTextureRadial(t, src, box, tint, fill, !clockwise, false, 0);
}

static std::uint32_t Pack(Color c) {
    auto ch = [](float v) { return static_cast<std::uint32_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (ch(c.a) << 24) | (ch(c.r) << 16) | (ch(c.g) << 8) | ch(c.b);
}

void Texture::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * width_ + x] = Pack(c);
    version_ = NextVersion();
}

Color Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    std::uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
    auto channel = [p](int shift) { return static_cast<float>((p >> shift) & 255) / 255.0f; };
    return {channel(16), channel(8), channel(0), channel(24)};
}

void Texture::Fill(Color c) {
    std::fill(pixels_.begin(), pixels_.end(), Pack(c));
    version_ = NextVersion();
}

// Overwrites pixels, alpha included, without blending, and skips what falls outside: at x = -2 the
// first two source columns are dropped.
void Texture::Blit(const Texture& src, int x, int y) {
    for (int sy = 0; sy < src.height_; ++sy) {
        const int ty = y + sy;
        if (ty < 0 || ty >= height_) continue;
        for (int sx = 0; sx < src.width_; ++sx) {
            const int tx = x + sx;
            if (tx < 0 || tx >= width_) continue;
            pixels_[static_cast<size_t>(ty) * width_ + tx] = src.pixels_[static_cast<size_t>(sy) * src.width_ + sx];
        }
    }
    version_ = NextVersion();
}

Vector2 Renderer::DrawLayeredText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c,
                                  const TextLayer* layers, std::size_t count) {
    // Layers go first so that the main text lies on top; their positions are used as they are, not
    // as offsets from x and y.
    for (std::size_t i = 0; i < count; ++i) DrawText(utf8, size, layers[i].x, layers[i].y, pivot, layers[i].color);
    return DrawText(utf8, size, x, y, pivot, c);
}

float DrawContext::ScreenWidth() const { return static_cast<float>(r_.Width()); }
float DrawContext::ScreenHeight() const { return static_cast<float>(r_.Height()); }

} // namespace Platform
