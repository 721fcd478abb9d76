/*
 * Draws the scene's widgets into an offscreen renderer and stores the result as a PNG under a name
 * not yet taken. WriteNewPng swaps the engine's renderer for its own target, draws one frame, puts
 * the old renderer back and copies the pixels out. EncodeQuick turns them into PNG bytes, which go
 * to a hidden file in the destination folder. PlaceNew then gives that file its final name. The
 * target and the picture are function statics, kept from one call to the next.
 */
#include "platform/SceneCapture.h"

#include <cerrno>
#include <memory>

#include <png.h>
#include <unistd.h>

#include "platform/Engine.h"
#include "platform/FileStream.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SdlRenderer.h"
#include "platform/Widgets.h"

namespace Platform {
namespace {

// An 8-bit RGBA PNG at zlib level 1 with one row filter: libpng's default tries all five filters
// on every row, which costs more than the deflate for a picture barely smaller.
std::string EncodeQuick(const Texture& t) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return out;
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to this setjmp with a non-zero value, so a failure
    // in the calls below ends here, and the caller sees it as an empty string.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return {};
    }
    // One byte per pixel is a quarter of the raw RGBA size, a starting guess that saves regrowth;
    // append still grows the string past it.
    out.reserve(static_cast<size_t>(t.Width()) * static_cast<size_t>(t.Height()));
    png_set_write_fn(
        png, &out,
        [](png_structp p, png_bytep data, png_size_t n) {
            static_cast<std::string*>(png_get_io_ptr(p))->append(reinterpret_cast<const char*>(data), n);
        },
        nullptr);
    png_set_compression_level(png, 1);
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_IHDR(png, info, static_cast<png_uint_32>(t.Width()), static_cast<png_uint_32>(t.Height()), 8,
                 PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    std::vector<png_byte> row(static_cast<size_t>(t.Width()) * 4);
    const auto& px = t.Pixels();
    for (int y = 0; y < t.Height(); ++y) {
        const std::uint32_t* in = &px[static_cast<size_t>(y) * static_cast<size_t>(t.Width())];
        for (int x = 0; x < t.Width(); ++x) {
            const std::uint32_t p = in[x];  // 0xAARRGGBB
            png_byte* o = &row[static_cast<size_t>(x) * 4];
            // PNG wants the bytes in R, G, B, A order whatever the machine's byte order, hence
            // shifts and not a memcpy: 0x80FF4020 becomes FF 40 20 80.
            o[0] = static_cast<png_byte>(p >> 16);
            o[1] = static_cast<png_byte>(p >> 8);
            o[2] = static_cast<png_byte>(p);
            o[3] = static_cast<png_byte>(p >> 24);
        }
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

} // namespace

std::string SceneCapture::PlaceNew(const std::string& temp, const std::string& folder, const std::string& baseName,
                                   const std::string& ext) {
    // The names tried for "shot" and ".png" are shot.png, shot-2.png and so on up to shot-999.png.
    for (int n = 1; n < 1000; ++n) {
        const std::string name = baseName + (n == 1 ? "" : "-" + std::to_string(n)) + ext;
        const std::string path = FileSystem::Join(folder, name);
        // link() fails with EEXIST when the name is taken, so testing and claiming a name are one
        // atomic step. A check followed by a rename could replace a picture made in between.
        if (::link(temp.c_str(), path.c_str()) == 0) {
            ::unlink(temp.c_str());
            return path;
        }
        // Any other error would meet the next name too, so the search stops and the temporary file
        // is removed.
        if (errno != EEXIST) break;
    }
    ::unlink(temp.c_str());
    return "";
}

std::string SceneCapture::WriteNewPng(Engine& engine, int width, int height, const std::string& folder,
                                      const std::string& baseName, const std::string& ext) {
    if (!FileSystem::CreateDirectories(folder)) {
        Log::Warning("capture: the picture folder cannot be made");
        return "";
    }
    // One offscreen target per size, kept: making one costs more than the frame.
    static std::unique_ptr<SdlRenderer> target;
    if (!target || target->Width() != width || target->Height() != height)
        target = std::make_unique<SdlRenderer>(width, height, false);
    Renderer* screen = engine.GetRenderer();
    // Code that asks the engine for its renderer while the widgets draw must find the target, not
    // the screen. EndFrame comes before CopyPixels below because it makes SDL carry out the
    // drawing it has queued.
    engine.SetRenderer(target.get());
    target->BeginFrame();
    RenderWidgets(engine, *target);
    target->EndFrame();
    engine.SetRenderer(screen);
    // The file lies in the destination folder because a hard link cannot cross file systems. The
    // process id keeps two processes that capture the same name apart.
    const std::string temp = FileSystem::Join(folder, "." + baseName + ext + ".part-" + std::to_string(::getpid()));
    static Texture picture(1, 1);
    // Written whole under a hidden name, then linked in: a killed capture leaves no partial picture.
    auto write = [&] {
        const std::string png = EncodeQuick(picture);
        if (png.empty()) return false;
        auto file = FileStream::Open(temp, FileStream::Mode::Create);
        if (!file || !file->Write(png)) return false;
        file->Close();
        return true;
    };
    if (!target->CopyPixels(picture) || !write()) {
        ::unlink(temp.c_str());
        Log::Warning("capture: the picture cannot be written");
        return "";
    }
    const std::string path = PlaceNew(temp, folder, baseName, ext);
    if (path.empty()) Log::Warning("capture: the picture cannot be placed in its folder");
    return path;
}

} // namespace Platform
