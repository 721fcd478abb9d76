/*
 * Parses SVG bytes with librsvg, reads the document's size in pixels and, when the scale is above
 * 0, draws it through cairo and copies the result into a Texture. A scale of 0 or less gives the
 * native size alone, with the pixels left empty. The handle, surface and context are plain C
 * objects, so every return has to release by hand what exists by then.
 */
#include "platform/SvgRaster.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <cmath>

namespace Platform {

std::optional<SvgImage> RasterizeSvg(const std::string& bytes, float scale, std::string* error) {
    GError* err = nullptr;
    RsvgHandle* h = rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &err);
    if (!h) {
        if (error) *error = err ? err->message : "not an SVG document";
        if (err) g_error_free(err);
        return std::nullopt;
    }
    gdouble w = 0, hgt = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(h, &w, &hgt) || w <= 0 || hgt <= 0) {
        if (error) *error = "the document has no width and height";
        g_object_unref(h);
        return std::nullopt;
    }
    SvgImage out;
    out.nativeSize = {static_cast<float>(w), static_cast<float>(hgt)};
    if (scale > 0) {
        // Rounds to the nearest pixel but never below one, so a width of 3 at scale 0.1 (0.3)
        // still gives 1.
        const int pw = std::max(1, static_cast<int>(std::lround(w * scale)));
        const int ph = std::max(1, static_cast<int>(std::lround(hgt * scale)));
        cairo_surface_t* surf = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pw, ph);
        cairo_t* cr = cairo_create(surf);
        // The document is fitted to the rounded pixel size, so it fills the whole surface.
        RsvgRectangle vp{0, 0, static_cast<double>(pw), static_cast<double>(ph)};
        const bool ok = rsvg_handle_render_document(h, cr, &vp, &err);
        cairo_destroy(cr);
        // Cairo must finish pending drawing before its pixel memory is read directly.
        cairo_surface_flush(surf);
        if (!ok) {
            if (error) *error = err ? err->message : "cannot render";
            if (err) g_error_free(err);
            cairo_surface_destroy(surf);
            g_object_unref(h);
            return std::nullopt;
        }
        Texture t(pw, ph);
        const unsigned char* data = cairo_image_surface_get_data(surf);
        const int stride = cairo_image_surface_get_stride(surf);
        auto& px = t.MutablePixels();
        for (int y = 0; y < ph; ++y) {
            // Rows are found by the stride, which cairo may make wider than pw * 4 bytes.
            const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<size_t>(y) * stride);
            for (int x = 0; x < pw; ++x) {
                // Cairo keeps premultiplied alpha; the renderer blends straight alpha.
                std::uint32_t p = row[x];
                std::uint32_t a = p >> 24;
                if (a != 0 && a != 255) {
                    // Divides the alpha back out, rounding to nearest: c = 64 at a = 128 gives
                    // (16320 + 64) / 128 = 128. Alpha 0 would divide by zero and 255 changes
                    // nothing, so both skip this.
                    auto un = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
                    p = (a << 24) | (un((p >> 16) & 255) << 16) | (un((p >> 8) & 255) << 8) | un(p & 255);
                }
                px[static_cast<size_t>(y) * pw + x] = p;
            }
        }
        t.Touch();
        out.pixels = std::move(t);
        cairo_surface_destroy(surf);
    }
    g_object_unref(h);
    return out;
}

} // namespace Platform
