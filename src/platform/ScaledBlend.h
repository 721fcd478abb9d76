#pragma once
// A smooth scaled copy blended onto a 32-bit ARGB canvas, done on the CPU in one pass.
#include <cstdint>

namespace Platform {

struct PixelRect {
    int x = 0, y = 0, w = 0, h = 0;
};

// Stretches `src` (srcW x srcH straight-alpha ARGB pixels, `srcPitch` pixels a row) smoothly over
// `to` on `dst` (`dstPitch` pixels a row) and blends it there by its alpha. Samples and weights are
// those of SDL's linear scaler followed by its alpha blend, so the picture matches that two-step path
// within round-off; fully transparent source pixels cost next to nothing. `to` must lie on the canvas.
void BlendScaledSmooth(const std::uint32_t* src, int srcPitch, int srcW, int srcH, std::uint32_t* dst, int dstPitch,
                       PixelRect to);

} // namespace Platform
