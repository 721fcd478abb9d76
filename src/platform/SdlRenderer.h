#pragma once
// The one drawing path of both backends: SDL's software renderer into a surface.
// Headless keeps the surface; the window backend presents it in a window.
#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "platform/Render.h"

namespace Platform {

class SdlRenderer : public Renderer {
public:
    // A target of width x height pixels: the screen. With `window`, frames are shown in a desktop
    // window of that size, and the target follows the window's size.
    // How a window shows its frames: Auto takes a GPU renderer where one exists, else the window's
    // framebuffer without GL; headless targets never present.
    enum class PresentPath { Auto, Software, Accelerated };
    SdlRenderer(int width, int height, bool window, const std::string& title = "Velloquin",
                PresentPath present = PresentPath::Auto);
    ~SdlRenderer() override;

    bool Ok() const;
    int Width() const override;
    int Height() const override;
    void BeginFrame() override;
    void EndFrame() override;
    void FillRect(const Rect& r, Color c) override;
    void ShadeRect(const Rect& r, float alpha) override;
    void FillQuad(const Rect& r, float degrees, Color c) override;
    void FillEllipse(const Rect& r, Color c) override;
    void DrawTexture(const Texture& t, const Rect& r, Color tint) override;
    void DrawTextureMapped(const Texture& t, const Rect& src, const Vector2 corners[3], Color tint, float fill,
                           bool clockwise) override;
    void DrawTextureRadial(const Texture& t, const Rect& src, const Rect& dst, Color tint, float fill, bool flipX,
                           bool flipY, float degrees) override;
    void DrawTextureRegion(const Texture& t, const Rect& src, const Rect& dst, Color tint, bool flipX, bool flipY,
                           float degrees, bool opaque = false) override;
    Vector2 DrawText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c) override;
    Vector2 MeasureText(const std::string& utf8, float size) override;
    // Composed once into one picture per look, and kept for the next frames (a bounded cache).
    Vector2 DrawLayeredText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c,
                            const TextLayer* layers, std::size_t count) override;
    std::size_t LayeredTextCacheSize() const;
    // Copies, fills, texts and the shade drawn by our own kernels straight into the target (on by
    // default); off leaves them all to SDL, the picture ours are compared with.
    void SetOwnDrawing(bool on);
    // Whether a text input is being edited, and its field's screen rectangle as last told (the
    // window's input method places its candidate window there).
    bool TextInputOn() const;
    std::optional<Rect> TextInputArea() const;
    void SetClipRect(const Rect* r) override;
    // Our kernels leave the whole pixels inside the hole as they are.
    void SetHole(const Rect* r) override;
    bool SavePng(const std::string& path) override;
    // The last frame's pixels into `out` (resized to the target); false without a pixel surface.
    bool CopyPixels(Texture& out);
    Color ReadPixel(float x, float y) override;

    // Window events: returns false when the window was closed. Pointer events go to the engine.
    bool PumpEvents(class Engine& engine, bool& focusLost, bool& focusGained);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace Platform
