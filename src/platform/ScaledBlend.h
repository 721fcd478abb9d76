#pragma once
// The software canvas's pixel kernels: copies, fills and the shade blended straight onto a 32-bit
// ARGB canvas on the CPU, and the smooth scaled copy in one pass or stretched ahead of time.
#include <cstdint>

namespace Platform {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// A canvas of ARGB pixels, `pitch` pixels a row; drawing stays inside `clip` (on the canvas).
struct PixelCanvas {
    std::uint32_t* pixels = nullptr;
    int pitch = 0;
    PixelRect clip;
};

// Stretches `src` (srcW x srcH straight-alpha ARGB pixels, `srcPitch` pixels a row) smoothly over
// `to` on `dst` (`dstPitch` pixels a row) and blends it there by its alpha. Samples and weights are
// those of SDL's linear scaler followed by its alpha blend, so the picture matches that two-step path
// within round-off; fully transparent source pixels cost next to nothing. `to` must lie on the canvas.
void BlendScaledSmooth(const std::uint32_t* src, int srcPitch, int srcW, int srcH, std::uint32_t* dst, int dstPitch,
                       PixelRect to);

// The same stretch alone into `out` (outW x outH, packed): blended later with BlendCopy, it gives
// exactly what BlendScaledSmooth draws.
void ScaleSmooth(const std::uint32_t* src, int srcPitch, int srcW, int srcH, std::uint32_t* out, int outW, int outH);

// Blends w x h source pixels with their top left at (x, y), inside the canvas's clip, by their alpha,
// each first multiplied channel by channel by `mod` (0xAARRGGBB; 0xFFFFFFFF leaves them as they are).
// `opaque`: no source pixel is transparent, so an unmodulated copy is a plain store. Mirroring reads
// the source from its far side.
void BlendCopy(const std::uint32_t* src, int srcPitch, int w, int h, const PixelCanvas& c, int x, int y,
               std::uint32_t mod, bool flipX, bool flipY, bool opaque);

// `argb` multiplied channel by channel by `mod`, each product rounded: what BlendCopy blends.
std::uint32_t Modulated(std::uint32_t argb, std::uint32_t mod);

// A rectangle of one colour (0xAARRGGBB): stored when opaque, else blended by its alpha.
void FillBlend(const PixelCanvas& c, PixelRect r, std::uint32_t argb);

// Each colour channel inside `r` times keep / 256 (0..256); the alpha channel stays.
void ShadePixels(const PixelCanvas& c, PixelRect r, std::uint32_t keep);

} // namespace Platform
