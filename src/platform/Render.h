#pragma once
// Drawing: a small canvas interface in screen pixels, with virtual-pixel helpers.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace Platform {

enum class TextureFormat { RGBA32, ARGB32, RGB24 };
enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };
const char* FilterModeName(FilterMode f);
const char* WrapModeName(TextureWrapMode w);

// An RGBA image: made by code (overlays, generated art) or decoded from PNG or JPEG bytes.
class Texture {
public:
    Texture(int width, int height, TextureFormat format = TextureFormat::RGBA32);
    virtual ~Texture() = default;
    Texture(const Texture&) = default;
    Texture(Texture&&) = default;
    Texture& operator=(const Texture&) = default;
    Texture& operator=(Texture&&) = default;

    std::string name;
    TextureFormat format = TextureFormat::RGBA32;
    // Point draws nearest pixels; the others smooth scaled copies.
    FilterMode filterMode = FilterMode::Bilinear;
    TextureWrapMode wrapMode = TextureWrapMode::Repeat;
    int anisoLevel = 1;
    float mipMapBias = 0;
    bool HasAlpha() const { return format != TextureFormat::RGB24; }

    // Replaces size and content with the decoded PNG or JPEG. Bytes that are neither leave the
    // 8 x 8 error image (opaque, no alpha channel) and return false.
    bool LoadImage(const std::string& bytes);
    // PNG bytes (zlib level 1): RGB without alpha for a texture without alpha, else RGBA.
    std::string EncodeToPNG() const;
    void SetErrorImage();
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetPixel(int x, int y, Color c);
    Color GetPixel(int x, int y) const;
    void Fill(Color c);
    const std::vector<std::uint32_t>& Pixels() const { return pixels_; }  // 0xAARRGGBB
    // Direct writes; call Touch() afterwards so backends upload again.
    std::vector<std::uint32_t>& MutablePixels() { return pixels_; }
    void Touch() { version_ = NextVersion(); }
    // Copies `src` into this texture with its top left at (x, y).
    void Blit(const Texture& src, int x, int y);
    // Changes on every change, and no two textures share one, so a backend that caches by
    // address never mistakes a new texture for a freed one.
    unsigned long long Version() const { return version_; }

private:
    int width_, height_;
    std::vector<std::uint32_t> pixels_;
    static unsigned long long NextVersion();
    unsigned long long version_ = NextVersion();
};

enum class TextPivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };

// Everything the game draws goes through this; coordinates are screen pixels of the target
// (origin top left). Widgets map the scene space onto them through the camera.
class Renderer {
public:
    virtual ~Renderer() = default;
    // The target's size in pixels (the screen).
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    virtual void BeginFrame() = 0;
    virtual void EndFrame() = 0;
    virtual void FillRect(const Rect& r, Color c) = 0;
    // Darkens what is drawn under `r` toward black by `alpha` (a modal shade); a blended fill
    // unless the backend has a faster way.
    virtual void ShadeRect(const Rect& r, float alpha) { FillRect(r, {0, 0, 0, alpha}); }
    // A quad rotated around its centre by `degrees` (counter-clockwise).
    virtual void FillQuad(const Rect& r, float degrees, Color c) = 0;
    virtual void FillEllipse(const Rect& r, Color c) = 0;
    virtual void DrawTexture(const Texture& t, const Rect& r, Color tint) = 0;
    // A part of a texture (`src` in texture pixels), mirrored as asked. Copies at the source's own
    // size, untinted and unrotated, take the plain copy path.
    // `opaque`: the source region has no transparent pixel, so an untinted copy needs no blending.
    virtual void DrawTextureRegion(const Texture& t, const Rect& src, const Rect& dst, Color tint, bool flipX,
                                   bool flipY, float degrees, bool opaque = false) = 0;
    // The part of `src` swept clockwise from the top by `fill` (0..1) of a full turn around the centre
    // of `dst`; mirroring mirrors the sweep too.
    virtual void DrawTextureRadial(const Texture& t, const Rect& src, const Rect& dst, Color tint, float fill,
                                   bool flipX, bool flipY, float degrees) = 0;
    // A part of a texture mapped onto any parallelogram of the screen (a picture turned about x or
    // y, seen straight on): `corners` are where the source's top left, top right and bottom left
    // land. `fill` < 1 draws only the part swept from the top by that share of a full turn,
    // clockwise or counter-clockwise as the texture shows it. The plain form draws the bounding
    // rectangle.
    virtual void DrawTextureMapped(const Texture& t, const Rect& src, const Vector2 corners[3], Color tint, float fill,
                                   bool clockwise);
    // UTF-8 text, `size` in screen pixels; returns the drawn size.
    virtual Vector2 DrawText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c) = 0;
    virtual Vector2 MeasureText(const std::string& utf8, float size) = 0;
    // One copy of a text drawn under it, at its own point (screen pixels) in its own colour.
    struct TextLayer {
        float x = 0, y = 0;
        Color color;
    };
    // The text at each layer in order, then at (x, y) in `c` on top: an outlined text. The plain
    // form is one DrawText per layer; a backend may keep the whole as one cached picture.
    virtual Vector2 DrawLayeredText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c,
                                    const TextLayer* layers, std::size_t count);
    // Limits drawing to a rectangle (virtual pixels) until cleared with null.
    virtual void SetClipRect(const Rect* /*r*/) {}
    // A rectangle (screen pixels) that later drawing paints opaquely: what is drawn until this is
    // cleared with null may leave it out.
    virtual void SetHole(const Rect* /*r*/) {}
    virtual bool SavePng(const std::string& path) = 0;
    // Reads a pixel of the last frame at screen coordinates (tests).
    virtual Color ReadPixel(float x, float y) = 0;
};

// What the immediate-mode draw pass of a behaviour gets.
class DrawContext {
public:
    explicit DrawContext(Renderer& r) : r_(r) {}
    Renderer& renderer() { return r_; }
    float ScreenWidth() const;
    float ScreenHeight() const;
    void DrawTexture(const Rect& r, const Texture& t, Color tint) { r_.DrawTexture(t, r, tint); }

private:
    Renderer& r_;
};

} // namespace Platform
