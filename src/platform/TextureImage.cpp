// Texture decoding (PNG, JPEG through SDL_image) and PNG encoding (libpng).
#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

#include "platform/Render.h"

namespace Platform {

const char* FilterModeName(FilterMode f) {
    switch (f) {
    case FilterMode::Point: return "Point";
    case FilterMode::Bilinear: return "Bilinear";
    case FilterMode::Trilinear: return "Trilinear";
    }
    return "Bilinear";
}

const char* WrapModeName(TextureWrapMode w) { return w == TextureWrapMode::Clamp ? "Clamp" : "Repeat"; }

namespace {
constexpr std::uint32_t kMaxSide = 8192;

// Reads n bytes as a big-endian number: 0x01 0x00 gives 256. The caller makes sure they lie inside
// the string.
std::uint32_t Be(const std::string& b, size_t at, int n) {
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = (v << 8) | static_cast<unsigned char>(b[at + static_cast<size_t>(i)]);
    return v;
}

// Checks the size in the header, so a hostile header cannot ask for gigabytes.
bool SizeWithinLimits(const std::string& b, bool png) {
    // A PNG's header holds the width at byte 16 and the height at byte 20, so 24 bytes are needed
    // to read both.
    if (png) return b.size() >= 24 && Be(b, 16, 4) <= kMaxSide && Be(b, 20, 4) <= kMaxSide;
    // A JPEG has no fixed place for its size, so the segments are walked from just after the
    // two-byte start marker. The loop condition keeps reads up to i + 8 inside the string.
    size_t i = 2;
    while (i + 9 < b.size()) {
        if (static_cast<unsigned char>(b[i]) != 0xFF) return false;
        const unsigned m = static_cast<unsigned char>(b[i + 1]);
        // Extra 0xFF bytes may pad the space before a marker, so step over one and look again.
        if (m == 0xFF) {
            ++i;
            continue;
        }
        const std::uint32_t len = Be(b, i + 2, 2);
        // Markers 0xC0 to 0xCF start a frame and carry the size, except these three, which have
        // other uses in the same range.
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        // After the marker, the length and the precision byte come the height, then the width.
        if (sof) return Be(b, i + 5, 2) <= kMaxSide && Be(b, i + 7, 2) <= kMaxSide;
        // The length counts its own two bytes but not the marker: a segment at 2 with length 16
        // leads to 20.
        i += 2 + len;
    }
    // Without a frame header the size is unknown, so the image is refused before decoding.
    return false;
}
} // namespace

void Texture::SetErrorImage() {
    // A red question mark on white, as the decoder leaves for bytes that are no image.
    static const char* rows[8] = {"..RRRR..", ".RR..RR.", ".RR..RR.", "....RR..",
                                  "...RR...", "........", "...RR...", "...RR..."};
    width_ = height_ = 8;
    format = TextureFormat::RGB24;
    pixels_.assign(64, 0xFFFFFFFFu);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if (rows[y][x] == 'R') pixels_[static_cast<size_t>(y) * 8 + x] = 0xFFFF0000u;
    version_ = NextVersion();
}

// Picks the decoder from the leading bytes alone. On failure the earlier pixels are gone: the
// error image replaces them and the result is false, so a caller that ignores the result still has
// something to draw.
bool Texture::LoadImage(const std::string& bytes) {
    static const unsigned char png[8] = {0x89, 'P', 'N', 'G', 0x0d, 0x0a, 0x1a, 0x0a};
    const bool isPng = bytes.size() >= 8 && std::memcmp(bytes.data(), png, 8) == 0;
    const bool isJpeg = bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == 0xFF &&
                        static_cast<unsigned char>(bytes[1]) == 0xD8 && static_cast<unsigned char>(bytes[2]) == 0xFF;
    SDL_Surface* s = nullptr;
    if ((isPng || isJpeg) && SizeWithinLimits(bytes, isPng)) {
        // The stream reads straight from `bytes` without a copy. The image loaders leave it open,
        // so it is closed here on success and failure alike.
        SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
        if (rw) s = isPng ? IMG_LoadPNG_RW(rw) : IMG_LoadJPG_RW(rw);
        if (rw) SDL_RWclose(rw);
    }
    if (!s) {
        SetErrorImage();
        return false;
    }
    // Read before the surface is freed. A palette surface has no alpha mask, so it counts as
    // having alpha even when each of its colours is opaque.
    const bool alpha = s->format->Amask != 0 || s->format->palette != nullptr;
    // Gives one 32-bit value per pixel with alpha in the top byte, the layout that pixels_ uses.
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (!c) {
        SetErrorImage();
        return false;
    }
    width_ = c->w;
    height_ = c->h;
    pixels_.resize(static_cast<size_t>(width_) * height_);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&pixels_[static_cast<size_t>(y) * width_], static_cast<const Uint8*>(c->pixels) + y * c->pitch,
                    static_cast<size_t>(width_) * 4);
    SDL_FreeSurface(c);
    // A picture without alpha keeps none; the texture's own format otherwise stays.
    if (!alpha) format = TextureFormat::RGB24;
    else if (format == TextureFormat::RGB24) format = TextureFormat::RGBA32;
    version_ = NextVersion();
    return true;
}

std::string Texture::EncodeToPNG() const {
    std::string out;
    if (width_ <= 0 || height_ <= 0) return out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this setjmp. The branch then frees its structures
    // and returns an empty string instead of half a PNG.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            // The pointer is `out`, given to png_set_write_fn above, so the PNG grows in memory as
            // libpng writes.
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    // The fastest zlib level that still compresses, at the price of larger output.
    png_set_compression_level(png, 1);
    const bool alpha = HasAlpha();
    png_set_IHDR(png, info, static_cast<png_uint_32>(width_), static_cast<png_uint_32>(height_), 8,
                 alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const int ch = alpha ? 4 : 3;
    std::vector<png_byte> row(static_cast<size_t>(width_) * ch);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const std::uint32_t p = pixels_[static_cast<size_t>(y) * width_ + x];
            png_byte* o = &row[static_cast<size_t>(x) * ch];
            // PNG wants bytes in the order red, green, blue, alpha: 0x80FF4020 becomes FF, 40, 20
            // and then 80. Without alpha the top byte is dropped.
            o[0] = static_cast<png_byte>(p >> 16);
            o[1] = static_cast<png_byte>(p >> 8);
            o[2] = static_cast<png_byte>(p);
            if (alpha) o[3] = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace Platform
