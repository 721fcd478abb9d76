/*
 * Draws frames on the CPU into one ARGB surface and shows it in a window, or keeps it for reading
 * back when there is none. BeginFrame only marks a clear as due; the first visible drawing carries
 * it out through Clear, and EndFrame does so if nothing was drawn. Copies, fills and texts go to
 * the pixel kernels when Own allows it, and rotated copies and shapes go to SDL's software
 * renderer on the same surface. Caches of glyphs, composed texts, stretched copies and SDL
 * textures live in Impl until DropCaches. PumpEvents passes input on and replaces the target when
 * the window changes size.
 */
#include "platform/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <list>
#include <map>
#include <optional>
#include <vector>
#include <unordered_map>

#include "platform/Keys.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/ScaledBlend.h"
#include "platform/TextInput.h"

namespace Platform {

// `ren` draws into `surface`, and the cached SDL textures belong to `ren`, so they must go in the
// order textures, renderer, surface. `win` is null for an offscreen renderer. Both drawing paths
// share the surface, so state such as the clip has to be given to each of them.
struct SdlRenderer::Impl {
    int width = 0, height = 0;
    bool window = false;
    SDL_Window* win = nullptr;
    SDL_Surface* surface = nullptr;
    SDL_Renderer* ren = nullptr;
    // One open font per pixel size, kept until the renderer ends. Fonts do not depend on the
    // target, so a resize leaves them open.
    std::map<int, TTF_Font*> fonts;
    bool fontFailed = false;

    // The glyphs are white so that a tint can turn them into any colour: one entry serves a text
    // at a given size in every colour.
    struct TextEntry {
        SDL_Texture* tex = nullptr;       // for SDL's drawing, made on its first use
        std::vector<std::uint32_t> glyphs;  // w x h, white with the glyphs' coverage as alpha
        int w = 0, h = 0;
        // The entry's place in the recency list. Splicing a std::list keeps its iterators valid,
        // so marking an entry as just used takes constant time and needs no search.
        std::list<std::string>::iterator lru;
    };
    std::unordered_map<std::string, TextEntry> texts;
    std::list<std::string> lru;

    // Layered (outlined) texts, each composed once into one picture: keyed by everything that
    // changes its pixels (size, colours, layer offsets, text), so a changed text never finds an
    // old picture; the least recently drawn go first.
    struct LayeredEntry {
        SDL_Texture* tex = nullptr;
        std::vector<std::uint32_t> pixels;
        int ox = 0, oy = 0, w = 0, h = 0;  // the picture's corner relative to the top text's
        std::list<std::string>::iterator lru;
    };
    static constexpr std::size_t kLayeredCap = 256;
    std::unordered_map<std::string, LayeredEntry> layered;
    std::list<std::string> layeredLru;
    std::string layeredKey;  // reused, so a drawn frame builds its keys without allocating

    struct TexEntry {
        SDL_Texture* tex = nullptr;
        unsigned long long version = 0;
        int w = 0, h = 0;
    };
    // Keyed by the texture's address. Version and size decide whether the uploaded copy still
    // matches, and entries stay until DropCaches.
    std::unordered_map<const Texture*, TexEntry> textures;
    // Smooth scaled copies stretched ahead of time, per texture region and drawn size: a sprite
    // drawn at the same size frame after frame is stretched once and then blended 1:1. A copy is
    // stretched and kept the second time it is seen, so a size that changes every frame (a growing
    // fish) costs no more than before. Least recently drawn go first, within a pixel budget.
    struct ScaledKey {
        const Texture* t;
        int x, y, w, h, toW, toH;
        bool operator==(const ScaledKey&) const = default;
    };
    struct ScaledKeyHash {
        // Mixes in every field that the equality compares. A field added to the key belongs in
        // this list too, or keys differing only in it all share one hash.
        std::size_t operator()(const ScaledKey& k) const {
            std::size_t h = std::hash<const void*>{}(k.t);
            for (int v : {k.x, k.y, k.w, k.h, k.toW, k.toH}) h = h * 1000003u ^ static_cast<std::size_t>(v);
            return h;
        }
    };
    struct ScaledEntry {
        unsigned long long version = 0;
        std::vector<std::uint32_t> pixels;  // empty until seen again
        std::list<ScaledKey>::iterator lru;
    };
    static constexpr std::size_t kScaledPixelCap = std::size_t{4} << 20;  // 16 MB
    // Entries seen only once hold no pixels and so weigh nothing in the pixel budget; this second
    // limit bounds their number.
    static constexpr std::size_t kScaledEntryCap = 2048;
    std::unordered_map<ScaledKey, ScaledEntry, ScaledKeyHash> scaled;
    std::list<ScaledKey> scaledLru;
    // The sum of pixels.size() over all entries of `scaled`. Each place that fills, empties or
    // erases an entry must adjust it, since TrimScaled relies on it.
    std::size_t scaledPixels = 0;
    std::vector<std::uint32_t> scratch;  // a first sight's stretch, when it cannot blend in one pass
    // Per opaque region drawn: whether it is all one colour (a dimming veil), found once per
    // texture version; such a copy, at any size, is a fill of that colour.
    struct SolidEntry {
        unsigned long long version = 0;
        // Empty when the region holds more than one colour; that answer is remembered as well, so
        // a mixed region is not scanned on every draw.
        std::optional<std::uint32_t> color;
    };
    std::unordered_map<ScaledKey, SolidEntry, ScaledKeyHash> solids;
    // Text sizes as measured, so a label fitted every frame does not ask the font engine again.
    static constexpr std::size_t kMeasureCap = 1024;
    std::unordered_map<std::string, Vector2> measures;
    std::string measureKey;
    // The window's GPU renderer, when presenting through one; else the window's framebuffer.
    SDL_Renderer* present = nullptr;
    // Belongs to `present` and not to `ren`, so replacing the target does not destroy it; EndFrame
    // makes a new one when the size no longer fits.
    SDL_Texture* presentTex = nullptr;
    // The frame's clear waits for its first drawing: when that is an opaque copy or fill, only what
    // lies outside it (the bars) is cleared.
    bool clearPending = false;
    // The text input hooks point at the newest renderer; its end unhooks them.
    static inline Impl* hookOwner = nullptr;
    bool textInputOn = false;
    std::optional<Rect> textArea;
    // Copies, fills, texts and the shade are drawn by our kernels straight into the surface; SDL
    // keeps rotated copies and shapes. Off, SDL draws everything: the picture ours are held to.
    bool ownDrawing = true;
    std::optional<SDL_Rect> clip;  // as last set
    std::optional<PixelRect> hole;  // whole pixels later drawing paints opaquely

    // Runs `draw` on the canvas once, or, when the hole cuts its clip, once per part of the clip
    // around the hole (up to four).
    template <class Draw>
    void AroundHole(const PixelCanvas& c, Draw&& draw) {
        const PixelRect& k = c.clip;
        // Edges that merely touch do not count as a cut, and the usual case without a hole costs a
        // single call.
        if (!hole || hole->x >= k.x + k.w || hole->y >= k.y + k.h || hole->x + hole->w <= k.x || hole->y + hole->h <= k.y) {
            draw(c);
            return;
        }
        // The parts are full-width strips above and below and short ones left and right. A clip of
        // 100 x 100 at (0, 0) with a 40 x 10 hole at (20, 30) gives 100 x 30 on top, 100 x 60 from
        // y 40, 20 x 10 at the left and 40 x 10 from x 60. They do not overlap, as a pixel in two
        // parts would be blended twice.
        const int hx0 = std::max(hole->x, k.x), hy0 = std::max(hole->y, k.y);
        const int hx1 = std::min(hole->x + hole->w, k.x + k.w), hy1 = std::min(hole->y + hole->h, k.y + k.h);
        const PixelRect parts[4] = {{k.x, k.y, k.w, hy0 - k.y},
                                    {k.x, hy1, k.w, k.y + k.h - hy1},
                                    {k.x, hy0, hx0 - k.x, hy1 - hy0},
                                    {hx1, hy0, k.x + k.w - hx1, hy1 - hy0}};
        for (const PixelRect& p : parts) {
            // A hole that reaches the clip's edge leaves an empty strip on that side.
            if (p.w <= 0 || p.h <= 0) continue;
            PixelCanvas part = c;
            part.clip = p;
            draw(part);
        }
    }
    bool HoleMeets(const SDL_Rect& to) const {
        return hole && hole->x < to.x + to.w && hole->y < to.y + to.h && hole->x + hole->w > to.x && hole->y + hole->h > to.y;
    }

    // The kernels write 32-bit ARGB words straight into the surface's memory, which needs this
    // very format and a surface that can be used without locking.
    bool Own() const {
        return ownDrawing && surface && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_ARGB8888;
    }
    // The surface with the clip as SDL applies it (inside the target). Anything SDL has queued
    // lands first, so the order of drawing holds.
    PixelCanvas Canvas() {
        SDL_RenderFlush(ren);
        // SDL counts the pitch in bytes, the kernels in pixels, hence the division by 4.
        PixelCanvas c{static_cast<std::uint32_t*>(surface->pixels), surface->pitch / 4, {0, 0, surface->w, surface->h}};
        if (clip) {
            const int x0 = std::max(0, clip->x), y0 = std::max(0, clip->y);
            const int x1 = std::min(surface->w, clip->x + clip->w), y1 = std::min(surface->h, clip->y + clip->h);
            // A clip wholly outside the surface ends up with a size of zero instead of a negative
            // one.
            c.clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
        }
        return c;
    }
    static std::uint32_t Argb(SDL_Color c) {
        return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    }

    void TrimScaled() {
        // The most recent entry stays even when it alone exceeds a limit, because Prescaled hands
        // out its pixels right after trimming.
        while ((scaledPixels > kScaledPixelCap || scaled.size() > kScaledEntryCap) && scaledLru.size() > 1) {
            auto old = scaled.find(scaledLru.back());
            scaledPixels -= old->second.pixels.size();
            scaled.erase(old);
            scaledLru.pop_back();
        }
    }
    // The kept stretch of `sr` at toW x toH, or null the first time (or after the texture changed).
    const std::uint32_t* Prescaled(const Texture& t, const SDL_Rect& sr, int toW, int toH) {
        const std::size_t size = static_cast<std::size_t>(toW) * static_cast<std::size_t>(toH);
        // The limit is 1,048,576 pixels: a copy at 1280 x 720 (921,600) can be kept, one at 1920 x
        // 1080 (2,073,600) cannot and is stretched on each draw.
        if (size > kScaledPixelCap / 4) return nullptr;  // a picture that big is not worth keeping
        const ScaledKey key{&t, sr.x, sr.y, sr.w, sr.h, toW, toH};
        auto it = scaled.find(key);
        if (it == scaled.end()) {
            scaledLru.push_front(key);
            // An entry without pixels only records that this size was seen. The key enters the
            // list first, because the entry stores its iterator.
            scaled.emplace(key, ScaledEntry{t.Version(), {}, scaledLru.begin()});
            TrimScaled();
            return nullptr;
        }
        ScaledEntry& e = it->second;
        scaledLru.splice(scaledLru.begin(), scaledLru, e.lru);
        // A changed texture counts as a first sight again, so one that changes before every draw
        // is not stretched into the cache each time.
        if (e.version != t.Version()) {
            scaledPixels -= e.pixels.size();
            e.pixels = {};
            e.version = t.Version();
            return nullptr;
        }
        // The second sight with an unchanged version does the stretch, and later ones return it
        // directly. The entry was moved to the front above, so the trim cannot remove it.
        if (e.pixels.empty()) {
            e.pixels.resize(size);
            ScaleSmooth(TexturePixels(t, sr), t.Width(), sr.w, sr.h, e.pixels.data(), toW, toH);
            scaledPixels += size;
            TrimScaled();
        }
        return e.pixels.data();
    }
    const std::optional<std::uint32_t>& SolidColor(const Texture& t, const SDL_Rect& sr) {
        // The whole table is dropped at once, as the entries carry no recency. The returned
        // reference lasts until then, and callers use it before asking again.
        if (solids.size() >= 4096) solids.clear();  // regions of textures long freed
        // The drawn size is left at 0, since whether a region is one colour does not depend on it;
        // all sizes of a region share one entry.
        SolidEntry& e = solids[{&t, sr.x, sr.y, sr.w, sr.h, 0, 0}];
        if (e.version == t.Version()) return e.color;
        e.version = t.Version();
        e.color.reset();
        const std::uint32_t* px = TexturePixels(t, sr);
        const std::uint32_t first = px[0];
        for (int y = 0; y < sr.h; ++y) {
            const std::uint32_t* row = px + static_cast<std::ptrdiff_t>(y) * t.Width();
            // The first differing row settles it, so only a region that is in fact one colour, or
            // nearly so, is read to its end.
            if (std::any_of(row, row + sr.w, [first](std::uint32_t p) { return p != first; })) return e.color;
        }
        e.color = first;
        return e.color;
    }
    static const std::uint32_t* TexturePixels(const Texture& t, const SDL_Rect& sr) {
        return t.Pixels().data() + static_cast<std::size_t>(sr.y) * static_cast<std::size_t>(t.Width()) +
               static_cast<std::size_t>(sr.x);
    }

    // An unrotated copy by our kernels, with SDL's whole-pixel placement (each of x, y, width and
    // height cut to an integer): 1:1, or smooth scaled as SDL stretches and then blends; tinted,
    // faded and mirrored. False leaves the copy to SDL.
    bool OwnCopy(const Texture& t, const SDL_Rect& sr, const SDL_FRect& fr, SDL_Color tint, bool flipX, bool flipY,
                 bool opaque) {
        if (!Own()) return false;
        // The kernels receive a bare pointer and a pitch and cannot tell where the texture ends,
        // so a region reaching outside it is left to SDL.
        if (sr.w <= 0 || sr.h <= 0 || sr.x < 0 || sr.y < 0 || sr.x + sr.w > t.Width() || sr.y + sr.h > t.Height()) return false;
        const SDL_Rect to{static_cast<int>(fr.x), static_cast<int>(fr.y), static_cast<int>(fr.w), static_cast<int>(fr.h)};
        if (to.w <= 0 || to.h <= 0) return false;
        const bool scaledCopy = to.w != sr.w || to.h != sr.h;
        // The kernels stretch only smoothly. A point-filtered texture is theirs at 1:1 alone,
        // where no filter takes part.
        if (scaledCopy && t.filterMode == FilterMode::Point) return false;
        const PixelCanvas c = Canvas();
        if (to.x >= c.clip.x + c.clip.w || to.y >= c.clip.y + c.clip.h || to.x + to.w <= c.clip.x || to.y + to.h <= c.clip.y)
            return true;  // nothing of it shows
        const std::uint32_t mod = Argb(tint);
        if (opaque) {
            if (const auto& solid = SolidColor(t, sr)) {
                // The tint applies to the colour once instead of to each pixel: opaque black
                // 0xFF000000 under a half-transparent white tint 0x80FFFFFF becomes 0x80000000, a
                // dimming fill that FillBlend blends.
                const std::uint32_t color = Modulated(*solid, mod);
                AroundHole(c, [&](const PixelCanvas& part) { FillBlend(part, {to.x, to.y, to.w, to.h}, color); });
                return true;
            }
        }
        const std::uint32_t* px = TexturePixels(t, sr);
        int pitch = t.Width();
        if (scaledCopy) {
            // Both the kept copy and the scratch buffer are packed, so their rows are as long as
            // the drawn width, not the texture's.
            pitch = to.w;
            if (const std::uint32_t* kept = Prescaled(t, sr, to.w, to.h)) {
                px = kept;
            } else if (mod == 0xFFFFFFFFu && !flipX && !flipY && !HoleMeets(to) && to.x >= c.clip.x && to.y >= c.clip.y &&
                       to.x + to.w <= c.clip.x + c.clip.w && to.y + to.h <= c.clip.y + c.clip.h) {
                // This kernel takes no tint, mirroring or clip, so it is used only when the whole
                // copy lies inside the clip, clear of the hole, and needs none of those. It saves
                // the detour through a buffer.
                BlendScaledSmooth(px, t.Width(), sr.w, sr.h, c.pixels, c.pitch, {to.x, to.y, to.w, to.h});
                return true;
            } else {
                // The buffer keeps its memory between draws. Its content is valid only for the
                // copy just below.
                scratch.resize(static_cast<std::size_t>(to.w) * static_cast<std::size_t>(to.h));
                ScaleSmooth(px, t.Width(), sr.w, sr.h, scratch.data(), to.w, to.h);
                px = scratch.data();
            }
        }
        AroundHole(c, [&](const PixelCanvas& part) { BlendCopy(px, pitch, to.w, to.h, part, to.x, to.y, mod, flipX, flipY, opaque); });
        return true;
    }
    void Clear(const SDL_FRect* covered = nullptr) {
        if (!clearPending || !ren) return;
        // Dropped before the work so that one frame is cleared once, however many drawing calls
        // follow.
        clearPending = false;
        SDL_SetRenderDrawColor(ren, 0, 0, 0, 255);
        // The current blend mode is restored at the end, but the draw colour stays black; a caller
        // that needs its own colour must set it after Clear.
        SDL_BlendMode was;
        SDL_GetRenderDrawBlendMode(ren, &was);
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_NONE);
        if (!covered) {
            SDL_RenderClear(ren);
        } else {
            // Whole pixels inside the cover; everything else is cleared.
            const int x0 = std::clamp(static_cast<int>(std::ceil(covered->x)), 0, width);
            const int y0 = std::clamp(static_cast<int>(std::ceil(covered->y)), 0, height);
            const int x1 = std::clamp(static_cast<int>(std::floor(covered->x + covered->w)), x0, width);
            const int y1 = std::clamp(static_cast<int>(std::floor(covered->y + covered->h)), y0, height);
            const SDL_Rect bars[4] = {{0, 0, width, y0}, {0, y1, width, height - y1}, {0, y0, x0, y1 - y0},
                                      {x1, y0, width - x1, y1 - y0}};
            for (const SDL_Rect& b : bars)
                if (b.w > 0 && b.h > 0) SDL_RenderFillRect(ren, &b);
        }
        SDL_SetRenderDrawBlendMode(ren, was);
    }

    static SDL_FRect Map(const Rect& r) { return {r.x, r.y, r.width, r.height}; }
    static SDL_FPoint MapPoint(float x, float y) { return {x, y}; }
    static SDL_Color ToSdl(Color c) {
        // The added half rounds to the nearest byte: 0.5 becomes 128. Values outside 0..1 are
        // clamped first, as the cast would wrap them.
        auto ch = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        return {ch(c.r), ch(c.g), ch(c.b), ch(c.a)};
    }

    // Must run while the renderer that made the textures still exists. Measured text sizes and
    // fonts stay, since they do not depend on the target.
    void DropCaches() {
        for (auto& [k, e] : texts)
            if (e.tex) SDL_DestroyTexture(e.tex);
        for (auto& [k, e] : textures) SDL_DestroyTexture(e.tex);
        for (auto& [k, e] : layered)
            if (e.tex) SDL_DestroyTexture(e.tex);
        layered.clear();
        layeredLru.clear();
        scaled.clear();
        solids.clear();
        scaledLru.clear();
        scaledPixels = 0;
        texts.clear();
        lru.clear();
        textures.clear();
    }

    // The drawing target: a surface of the screen's size with SDL's software renderer on it.
    bool MakeTarget(int w, int h) {
        DropCaches();
        // Clip and hole were given for the old target's size, and the new SDL renderer starts
        // without a clip, so both are forgotten.
        clip.reset();
        hole.reset();
        if (ren) SDL_DestroyRenderer(ren);
        if (surface) SDL_FreeSurface(surface);
        ren = nullptr;
        // SDL needs at least one pixel each way, while a window may report a size of 0.
        width = std::max(1, w);
        height = std::max(1, h);
        surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!surface) {
            Log::Error(std::string("render: no surface: ") + SDL_GetError());
            return false;
        }
        // If this or the surface fails, `ren` stays null, the drawing methods return early and
        // Ok() reports false.
        ren = SDL_CreateSoftwareRenderer(surface);
        if (!ren) {
            Log::Error(std::string("render: no renderer: ") + SDL_GetError());
            return false;
        }
        // Blending is the resting state of the renderer; a method that switches it off must put it
        // back.
        SDL_SetRenderDrawBlendMode(ren, SDL_BLENDMODE_BLEND);
        return true;
    }

    // The backend's copy of a texture, uploaded again when it changed.
    SDL_Texture* Upload(const Texture& t) {
        auto& e = textures[&t];
        // The lookup above makes an empty entry for a new texture, which lands here as well. If
        // creating fails, the null texture makes the next call try again.
        if (!e.tex || e.version != t.Version() || e.w != t.Width() || e.h != t.Height()) {
            if (e.tex) SDL_DestroyTexture(e.tex);
            e.tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.Width(), t.Height());
            if (!e.tex) return nullptr;
            SDL_UpdateTexture(e.tex, nullptr, t.Pixels().data(), t.Width() * 4);
            SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.tex, t.filterMode == FilterMode::Point ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
            e.version = t.Version();
            e.w = t.Width();
            e.h = t.Height();
        }
        return e.tex;
    }

    // A GPU renderer where one exists (not a software OpenGL), else the framebuffer without GL.
    void ChoosePresent(PresentPath path) {
        if (path != PresentPath::Software) {
            present = SDL_CreateRenderer(win, -1, SDL_RENDERER_ACCELERATED);
            SDL_RendererInfo info{};
            bool gpu = present && SDL_GetRendererInfo(present, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED);
            // Only the automatic choice looks at the driver. A caller that asked for acceleration
            // outright keeps whatever renderer SDL made.
            if (gpu && path == PresentPath::Auto) {
                // A GL driver that rasterises on the CPU costs more than the plain framebuffer.
                using GetString = const unsigned char* (*)(unsigned);
                auto gs = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
                const char* name = gs ? reinterpret_cast<const char*>(gs(0x1F01)) : nullptr;  // GL_RENDERER
                // These names mark OpenGL drivers that run on the CPU. Without glGetString, as
                // with another graphics interface, the renderer is kept.
                if (name && (std::strstr(name, "llvmpipe") || std::strstr(name, "softpipe") || std::strstr(name, "Software")))
                    gpu = false;
            }
            if (!gpu && present) {
                SDL_DestroyRenderer(present);
                present = nullptr;
            }
            if (present) Log::Message(std::string("render: presenting through ") + info.name);
            else if (path == PresentPath::Accelerated) Log::Warning("render: no accelerated renderer; using the framebuffer");
        }
        if (!present) {
            // Set before the window's surface is first asked for, since SDL reads the hint when it
            // creates the framebuffer; otherwise SDL might push the framebuffer through a GPU
            // texture.
            SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
            Log::Message("render: presenting through the window framebuffer");
        }
    }

    TTF_Font* Font(int px) {
        px = std::clamp(px, 4, 400);
        auto it = fonts.find(px);
        if (it != fonts.end()) return it->second;
        // Checked after the lookup, so sizes already open keep working. One failure stops further
        // attempts and keeps the log to a single message.
        if (fontFailed) return nullptr;
        TTF_Font* f = TTF_OpenFont(VQ_FONT_FILE, px);
        if (!f) {
            fontFailed = true;
            Log::Error(std::string("render: cannot open font ") + VQ_FONT_FILE + ": " + TTF_GetError());
            return nullptr;
        }
        fonts[px] = f;
        return f;
    }

    TextEntry* Text(const std::string& s, int px) {
        // The separator keeps size and text apart: without it, size 12 with the text "34" and size
        // 123 with the text "4" would share the key "1234".
        std::string key = std::to_string(px) + '\x1f' + s;
        auto it = texts.find(key);
        if (it != texts.end()) {
            lru.splice(lru.begin(), lru, it->second.lru);
            return &it->second;
        }
        TTF_Font* f = Font(px);
        if (!f) return nullptr;
        SDL_Surface* raw = TTF_RenderUTF8_Blended(f, s.c_str(), SDL_Color{255, 255, 255, 255});
        SDL_Surface* surf = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!surf) return nullptr;
        TextEntry e;
        e.w = surf->w;
        e.h = surf->h;
        e.glyphs.resize(static_cast<std::size_t>(e.w) * static_cast<std::size_t>(e.h));
        // Copied row by row, because SDL may pad the rows of a surface while the glyph buffer is
        // packed.
        for (int y = 0; y < e.h; ++y)
            std::memcpy(e.glyphs.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(e.w),
                        static_cast<const Uint8*>(surf->pixels) + y * surf->pitch, static_cast<std::size_t>(e.w) * 4);
        SDL_FreeSurface(surf);
        lru.push_front(key);
        e.lru = lru.begin();
        auto& slot = texts[key] = e;
        // The new entry is at the front of the list and eviction takes from the back, so `slot`
        // stays valid: erasing from an unordered_map leaves references to other elements alone.
        // The key is erased from the map before the list, which owns the string it is found by.
        while (texts.size() > 512) {
            auto& old = texts[lru.back()];
            if (old.tex) SDL_DestroyTexture(old.tex);
            texts.erase(lru.back());
            lru.pop_back();
        }
        return &slot;
    }
    // SDL's copy of a picture kept as pixels, made when SDL first draws it.
    SDL_Texture* PictureTexture(SDL_Texture*& tex, const std::vector<std::uint32_t>& pixels, int w, int h) {
        // `tex` is the cache entry's own field, so the texture made here is kept for later draws
        // and destroyed with the entry.
        if (!tex && w > 0 && h > 0) {
            tex = SDL_CreateTexture(ren, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
            if (!tex) return nullptr;
            SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        }
        return tex;
    }
};

// Without a window the video subsystem is not started and only the surface is made. A failure to
// open the window returns before the target exists, so Ok() is false and the text input hooks stay
// as they were.
SdlRenderer::SdlRenderer(int width, int height, bool window, const std::string& title, PresentPath present)
    : impl_(std::make_unique<Impl>()) {
    auto& m = *impl_;
    m.width = width;
    m.height = height;
    m.window = window;
    if (window) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            Log::Error(std::string("render: no video: ") + SDL_GetError());
            return;
        }
        m.win = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                                 SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
        if (!m.win) {
            Log::Error(std::string("render: cannot open a window: ") + SDL_GetError());
            return;
        }
        m.ChoosePresent(present);
        // Text input (and the input method's window) only while a text input is being edited.
        SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");  // the input method's own candidate window
        SDL_StopTextInput();
    }
    // The text input's state and field, recorded (headless, for tests) and, in a window, handed
    // to SDL so the input method's candidate window opens at the field.
    Impl* self = impl_.get();
    Impl::hookOwner = self;
    TextInput::SetTextInputHook([self](bool on) {
        self->textInputOn = on;
        if (!self->win) return;
        on ? SDL_StartTextInput() : SDL_StopTextInput();
    });
    TextInput::SetTextAreaHook([self](const Rect& r) {
        self->textArea = r;
        if (!self->win) return;
        // The corner is rounded down and the size up, as SDL takes whole pixels for the field's
        // area.
        SDL_Rect area{static_cast<int>(std::floor(r.x)), static_cast<int>(std::floor(r.y)),
                      static_cast<int>(std::ceil(r.width)), static_cast<int>(std::ceil(r.height))};
        SDL_SetTextInputRect(&area);
    });
    // The font engine is shared by the whole process, so a second renderer finds it already
    // running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) Log::Error(std::string("render: font engine: ") + TTF_GetError());
    int w = width, h = height;
    // The window manager may grant another size than requested, and the target must match the
    // window for EndFrame's 1:1 copy.
    if (m.win) SDL_GetWindowSize(m.win, &w, &h);
    m.MakeTarget(w, h);
}

// What belongs to a renderer goes before it, and both renderers go before the window. Fonts are
// closed here because DropCaches leaves them open.
SdlRenderer::~SdlRenderer() {
    auto& m = *impl_;
    m.DropCaches();
    if (m.presentTex) SDL_DestroyTexture(m.presentTex);
    if (m.present) SDL_DestroyRenderer(m.present);
    for (auto& [px, f] : m.fonts) TTF_CloseFont(f);
    if (m.ren) SDL_DestroyRenderer(m.ren);
    if (m.surface) SDL_FreeSurface(m.surface);
    // A newer renderer may have taken the hooks over; unhooking them then would cut off text input
    // for the one still in use.
    if (Impl::hookOwner == &m) {
        Impl::hookOwner = nullptr;
        TextInput::SetTextInputHook(nullptr);
        TextInput::SetTextAreaHook(nullptr);
    }
    if (m.win) SDL_DestroyWindow(m.win);
}

int SdlRenderer::Width() const { return impl_->width; }
int SdlRenderer::Height() const { return impl_->height; }

bool SdlRenderer::Ok() const { return impl_->ren != nullptr && (!impl_->window || impl_->win); }

// Last frame's pixels stay on the surface until the first visible drawing, which may cover most of
// them and spare the work of clearing them.
void SdlRenderer::BeginFrame() {
    auto& m = *impl_;
    if (!m.ren) return;
    m.clearPending = true;
}

void SdlRenderer::EndFrame() {
    auto& m = *impl_;
    if (!m.ren) return;
    // A frame in which nothing was drawn would otherwise show the previous picture.
    m.Clear();
    // On the software renderer this carries out the queued drawing, so the surface is complete
    // before its pixels are uploaded or blitted below.
    SDL_RenderPresent(m.ren);
    if (m.win && m.present) {
        // A GPU renderer: one upload of the frame and one copy.
        SDL_Texture*& st = m.presentTex;
        int tw = 0, th = 0;
        if (st) SDL_QueryTexture(st, nullptr, nullptr, &tw, &th);
        // The texture is made on the first frame and again after the target has changed size.
        if (!st || tw != m.width || th != m.height) {
            if (st) SDL_DestroyTexture(st);
            st = SDL_CreateTexture(m.present, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, m.width, m.height);
        }
        if (st) {
            SDL_UpdateTexture(st, nullptr, m.surface->pixels, m.surface->pitch);
            SDL_RenderCopy(m.present, st, nullptr, nullptr);
            SDL_RenderPresent(m.present);
        }
        return;
    }
    // The window's surface is fetched anew each frame, because a resize makes the former one
    // invalid.
    if (m.win) {
        // The target is the window's size: a 1:1 copy (the camera letterboxes, not this).
        SDL_Surface* ws = SDL_GetWindowSurface(m.win);
        if (ws) {
            SDL_BlitSurface(m.surface, nullptr, ws, nullptr);
            SDL_UpdateWindowSurface(m.win);
        }
    }
}

void SdlRenderer::FillRect(const Rect& r, Color c) {
    auto& m = *impl_;
    // Leaves before the clear, so an invisible fill does not use up the chance of a cheaper clear
    // under a later opaque drawing.
    if (!m.ren || c.a <= 0) return;
    SDL_Color s = Impl::ToSdl(c);
    SDL_SetRenderDrawColor(m.ren, s.r, s.g, s.b, s.a);
    // An opaque fill is a plain store: no blending.
    SDL_FRect fr = m.Map(r);
    // The rounded byte decides, not the float: an alpha of 0.999 becomes 255 and counts as opaque,
    // so the area under it need not be cleared.
    m.Clear(s.a == 255 ? &fr : nullptr);
    if (m.Own()) {
        // Whole pixels as SDL places a fill: each edge cut to an integer, at least one pixel.
        const PixelRect to{static_cast<int>(fr.x), static_cast<int>(fr.y), std::max(static_cast<int>(fr.w), 1),
                           std::max(static_cast<int>(fr.h), 1)};
        const std::uint32_t color = Impl::Argb(s);
        m.AroundHole(m.Canvas(), [&](const PixelCanvas& part) { FillBlend(part, to, color); });
        return;
    }
    // Set once more because Clear may have changed the draw colour to black.
    SDL_SetRenderDrawColor(m.ren, s.r, s.g, s.b, s.a);
    SDL_SetRenderDrawBlendMode(m.ren, s.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderFillRectF(m.ren, &fr);
    SDL_SetRenderDrawBlendMode(m.ren, SDL_BLENDMODE_BLEND);
}

// Turns the rectangle about its own centre and draws it as two triangles. Positive degrees turn it
// counter-clockwise on the screen. Geometry goes through SDL, so the hole does not apply to it.
void SdlRenderer::FillQuad(const Rect& r, float degrees, Color c) {
    auto& m = *impl_;
    m.Clear();
    if (!m.ren || c.a <= 0) return;
    SDL_Color s = Impl::ToSdl(c);
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    float rad = -degrees * 3.14159265f / 180.0f;  // screen y points down
    float cs = std::cos(rad), sn = std::sin(rad);
    SDL_Vertex v[4];
    // The corners as offsets from the centre, clockwise from the top left; the index list below
    // splits the quad along the diagonal from corner 0 to corner 2.
    float hx[4] = {-r.width / 2, r.width / 2, r.width / 2, -r.width / 2};
    float hy[4] = {-r.height / 2, -r.height / 2, r.height / 2, r.height / 2};
    for (int i = 0; i < 4; ++i) {
        v[i].position = m.MapPoint(cx + hx[i] * cs - hy[i] * sn, cy + hx[i] * sn + hy[i] * cs);
        v[i].color = s;
        v[i].tex_coord = {0, 0};
    }
    int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(m.ren, nullptr, v, 4, idx, 6);
}

// Approximates the ellipse by a fan of 40 triangles around the centre, with the colour on the
// vertices.
void SdlRenderer::FillEllipse(const Rect& r, Color c) {
    auto& m = *impl_;
    m.Clear();
    if (!m.ren || c.a <= 0) return;
    SDL_Color s = Impl::ToSdl(c);
    const int n = 40;
    std::vector<SDL_Vertex> v(n + 1);
    std::vector<int> idx;
    float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
    v[0] = {m.MapPoint(cx, cy), s, {0, 0}};
    for (int i = 0; i < n; ++i) {
        float a = 2 * 3.14159265f * static_cast<float>(i) / n;
        v[i + 1] = {m.MapPoint(cx + std::cos(a) * r.width / 2, cy + std::sin(a) * r.height / 2), s, {0, 0}};
        // Vertex 0 is the centre and the rim is 1 to 40. The remainder closes the ring: for i = 39
        // the triangle is 0, 40, 1.
        idx.insert(idx.end(), {0, i + 1, (i + 1) % n + 1});
    }
    SDL_RenderGeometry(m.ren, nullptr, v.data(), n + 1, idx.data(), static_cast<int>(idx.size()));
}

void SdlRenderer::DrawTexture(const Texture& t, const Rect& r, Color tint) {
    auto& m = *impl_;
    // The texture may have transparent pixels, so the whole target is cleared and nothing is
    // spared under it.
    m.Clear();
    if (!m.ren || tint.a <= 0) return;
    const SDL_Rect all{0, 0, t.Width(), t.Height()};
    if (m.OwnCopy(t, all, m.Map(r), Impl::ToSdl(tint), false, false, false)) return;
    SDL_Texture* tex = m.Upload(t);
    if (!tex) return;
    SDL_Color s = Impl::ToSdl(tint);
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    SDL_FRect fr = m.Map(r);
    SDL_RenderCopyF(m.ren, tex, nullptr, &fr);
}

void SdlRenderer::DrawTextureRegion(const Texture& t, const Rect& src, const Rect& dst, Color tint, bool flipX,
                                    bool flipY, float degrees, bool opaque) {
    auto& m = *impl_;
    if (!m.ren || tint.a <= 0) return;
    SDL_Color s = Impl::ToSdl(tint);
    // The source region is cut to whole texels; only the destination keeps its fractions, for the
    // snapping below.
    SDL_Rect sr{static_cast<int>(src.x), static_cast<int>(src.y), static_cast<int>(src.width), static_cast<int>(src.height)};
    SDL_FRect fr = Impl::Map(dst);
    // The camera's float mapping leaves a 1:1 copy a hair off its size (203.99998 rows), which the
    // software renderer truncates into a scaled blit a row short: snap such round-off.
    auto snap = [](float& v, float to) {
        if (std::fabs(v - to) < 0.01f) v = to;
    };
    snap(fr.w, static_cast<float>(sr.w));
    snap(fr.h, static_cast<float>(sr.h));
    // The position is snapped for the same reason: 99.995 would be cut to 99 and shift the copy by
    // a pixel, while 99.5 is a real fraction and stays.
    snap(fr.x, std::round(fr.x));
    snap(fr.y, std::round(fr.y));
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool rotated = std::fabs(degrees) >= 0.01f;
    // Only such a copy replaces every pixel it covers, so only then may Clear leave the area
    // beneath it alone.
    const bool plainCopy = flip == 0 && !rotated && opaque && s.a == 255;
    m.Clear(plainCopy ? &fr : nullptr);
    // The kernels cannot rotate, so a turned copy goes straight to SDL, as does anything OwnCopy
    // declines.
    if (!rotated && m.OwnCopy(t, sr, fr, s, flipX, flipY, opaque)) return;
    SDL_Texture* tex = m.Upload(t);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(tex, s.a);
    if (flip == 0 && !rotated) {
        // An opaque picture at full alpha is a plain copy.
        const bool plain = opaque && s.a == 255;
        // The texture is shared by later draws that may need blending, so the mode is switched
        // only around this one copy.
        if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_NONE);
        SDL_RenderCopyF(m.ren, tex, &sr, &fr);
        if (plain) SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        return;
    }
    // SDL turns clockwise for positive angles and this class the other way, hence the minus. The
    // null centre means the middle of the destination.
    SDL_RenderCopyExF(m.ren, tex, &sr, &fr, -degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
}

// Shows the part of a picture that a clockwise sweep from the top has passed, as a textured
// triangle fan. A full sweep is an ordinary region copy and takes that faster path.
void SdlRenderer::DrawTextureRadial(const Texture& t, const Rect& src, const Rect& dst, Color tint, float fill,
                                    bool flipX, bool flipY, float degrees) {
    auto& m = *impl_;
    m.Clear();
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (!m.ren || tint.a <= 0 || fill <= 0 || t.Width() <= 0 || t.Height() <= 0) return;
    if (fill >= 1) {
        DrawTextureRegion(t, src, dst, tint, flipX, flipY, degrees);
        return;
    }
    SDL_Texture* tex = m.Upload(t);
    if (!tex) return;
    // The tint travels on the vertices here. An earlier copy may have left its own tint on the
    // shared texture, which would be multiplied in as well.
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_Color s = Impl::ToSdl(tint);
    // A fan over the unit square (-1..1, y down): the centre, the top middle, every corner the sweep
    // passes, and where the sweep ends on the border.
    constexpr float kTau = 6.28318531f;
    const float end = kTau * fill;
    std::vector<Vector2> pts{{0, 0}, {0, -1}};
    for (int k = 0; k < 4; ++k) {
        // The corners lie at 45, 135, 225 and 315 degrees from the top. A quarter fill ends at 90,
        // so only the top right corner (1, -1) is added before the end point.
        const float a = kTau * (0.125f + 0.25f * static_cast<float>(k));
        if (a >= end) break;
        pts.push_back({k == 0 || k == 1 ? 1.0f : -1.0f, k == 1 || k == 2 ? 1.0f : -1.0f});
    }
    const float dx = std::sin(end), dy = -std::cos(end);
    // Dividing by the larger component pushes the end point out to the square's border: at 30
    // degrees (0.5, -0.866) becomes about (0.577, -1).
    const float reach = std::max(std::fabs(dx), std::fabs(dy));
    pts.push_back({dx / reach, dy / reach});

    const float cx = dst.x + dst.width / 2, cy = dst.y + dst.height / 2;
    const float rad = -degrees * 3.14159265f / 180.0f;  // screen y points down
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (const Vector2& p : pts) {
        // The texture follows the unit square; mirroring flips where it lands on screen.
        const float hx = (flipX ? -p.x : p.x) * dst.width / 2, hy = (flipY ? -p.y : p.y) * dst.height / 2;
        SDL_Vertex vx;
        vx.position = m.MapPoint(cx + hx * cs - hy * sn, cy + hx * sn + hy * cs);
        vx.color = s;
        // Maps -1..1 to the region and then to 0..1 of the texture: with a region at x 64, 32
        // wide, in a texture 256 wide, p.x = 1 gives 96 / 256 = 0.375. Mirroring changes only the
        // position, so the sweep is mirrored along with the picture.
        vx.tex_coord = {(src.x + (p.x + 1) / 2 * src.width) / tw, (src.y + (p.y + 1) / 2 * src.height) / th};
        v.push_back(vx);
    }
    std::vector<int> idx;
    // Each triangle joins the centre with two neighbouring border points. Unlike the ellipse the
    // fan stays open, because the sweep is not a full turn.
    for (size_t i = 1; i + 1 < v.size(); ++i) idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    SDL_RenderGeometry(m.ren, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

// Draws a region onto a parallelogram given by where its top left, top right and bottom left
// corners land; the fourth corner follows from these. `fill` below 1 shows only the part a sweep
// from the top has passed.
void SdlRenderer::DrawTextureMapped(const Texture& t, const Rect& src, const Vector2 corners[3], Color tint,
                                    float fill, bool clockwise) {
    auto& m = *impl_;
    m.Clear();
    fill = std::clamp(fill, 0.0f, 1.0f);
    if (!m.ren || tint.a <= 0 || fill <= 0 || t.Width() <= 0 || t.Height() <= 0) return;
    SDL_Texture* tex = m.Upload(t);
    if (!tex) return;
    SDL_SetTextureColorMod(tex, 255, 255, 255);
    SDL_SetTextureAlphaMod(tex, 255);
    const SDL_Color s = Impl::ToSdl(tint);
    // Points of the unit square (-1..1, y down) as the texture shows it: the whole square, or a
    // fan from the centre through the top middle, every corner the sweep passes and its end.
    std::vector<Vector2> pts;
    std::vector<int> idx;
    if (fill >= 1) {
        pts = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
        idx = {0, 1, 2, 0, 2, 3};
    } else {
        constexpr float kTau = 6.28318531f;
        const float end = kTau * fill;
        pts = {{0, 0}, {0, -1}};
        for (int k = 0; k < 4; ++k) {
            const float a = kTau * (0.125f + 0.25f * static_cast<float>(k));
            if (a >= end) break;
            pts.push_back({k == 0 || k == 1 ? 1.0f : -1.0f, k == 1 || k == 2 ? 1.0f : -1.0f});
        }
        const float dx = std::sin(end), dy = -std::cos(end);
        const float reach = std::max(std::fabs(dx), std::fabs(dy));
        pts.push_back({dx / reach, dy / reach});
        // The points are mirrored before both position and texture coordinate are taken from them,
        // so the sweep runs the other way while the picture itself is not mirrored.
        if (!clockwise)
            for (Vector2& p : pts) p.x = -p.x;
        for (size_t i = 1; i + 1 < pts.size(); ++i)
            idx.insert(idx.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    // Texture square -> screen: the centre plus half of each edge per unit.
    const Vector2 ux{(corners[1].x - corners[0].x) / 2, (corners[1].y - corners[0].y) / 2};
    const Vector2 uy{(corners[2].x - corners[0].x) / 2, (corners[2].y - corners[0].y) / 2};
    // With corners (0, 0), (40, 0) and (0, 20) the half edges are (20, 0) and (0, 10) and the
    // centre is (20, 10); the point (1, 1) then lands on (40, 20).
    const Vector2 c{corners[0].x + ux.x + uy.x, corners[0].y + ux.y + uy.y};
    const float tw = static_cast<float>(t.Width()), th = static_cast<float>(t.Height());
    std::vector<SDL_Vertex> v;
    v.reserve(pts.size());
    for (const Vector2& p : pts) {
        SDL_Vertex vx;
        vx.position = m.MapPoint(c.x + p.x * ux.x + p.y * uy.x, c.y + p.x * ux.y + p.y * uy.y);
        vx.color = s;
        vx.tex_coord = {(src.x + (p.x + 1) / 2 * src.width) / tw, (src.y + (p.y + 1) / 2 * src.height) / th};
        v.push_back(vx);
    }
    SDL_RenderGeometry(m.ren, tex, v.data(), static_cast<int>(v.size()), idx.data(), static_cast<int>(idx.size()));
}

Vector2 SdlRenderer::MeasureText(const std::string& utf8, float size) {
    auto& m = *impl_;
    if (utf8.empty()) return {0, 0};
    int px = static_cast<int>(std::lround(size));
    std::string& key = m.measureKey;
    // The size goes in as a fixed number of raw bytes, so no separator is needed before the text.
    // The string is reused to avoid an allocation for each lookup.
    key.assign(reinterpret_cast<const char*>(&px), sizeof px);
    key += utf8;
    if (auto it = m.measures.find(key); it != m.measures.end()) return it->second;
    TTF_Font* f = m.Font(std::max(px, 4));
    int w = 0, h = 0;
    // Without a usable font the width is estimated at 0.6 of the size per byte: 10 bytes at size
    // 20 give 120 x 20. The estimate is not cached.
    if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return {size * 0.6f * static_cast<float>(utf8.size()), size};
    // Emptied as a whole when full, which is simpler than tracking recency; labels still in use
    // are measured once more.
    if (m.measures.size() >= Impl::kMeasureCap) m.measures.clear();
    return m.measures[key] = {static_cast<float>(w), static_cast<float>(h)};
}

namespace {
// The share of a text's width and height left of and above its pivot point.
void PivotShares(TextPivot pivot, float& fx, float& fy) {
    // Starting from the top left, each pivot sets only the shares that differ from 0.
    fx = fy = 0;
    switch (pivot) {
    case TextPivot::TopLeft: break;
    case TextPivot::Top: fx = 0.5f; break;
    case TextPivot::TopRight: fx = 1; break;
    case TextPivot::Left: fy = 0.5f; break;
    case TextPivot::Center: fx = 0.5f; fy = 0.5f; break;
    case TextPivot::Right: fx = 1; fy = 0.5f; break;
    case TextPivot::BottomLeft: fy = 1; break;
    case TextPivot::Bottom: fx = 0.5f; fy = 1; break;
    case TextPivot::BottomRight: fx = 1; fy = 1; break;
    }
}

// Appends the raw bytes of a value. It suits types without pointers or padding, such as the int
// and SDL_Color used here, since padding bytes could make equal values give different keys.
template <class T>
void AppendBytes(std::string& key, const T& v) {
    key.append(reinterpret_cast<const char*>(&v), sizeof v);
}
} // namespace

Vector2 SdlRenderer::DrawText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c) {
    auto& m = *impl_;
    m.Clear();
    if (!m.ren || utf8.empty()) return {0, 0};
    int px = std::max(4, static_cast<int>(std::lround(size)));
    auto* e = m.Text(utf8, px);
    if (!e) return {0, 0};
    float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    float fx = 0, fy = 0;
    PivotShares(pivot, fx, fy);
    // A fully transparent text draws nothing but still returns its size, so callers can lay out
    // around it.
    if (c.a > 0) {
        const SDL_Color s = Impl::ToSdl(c);
        // The corner is rounded to whole pixels so that glyphs are copied 1:1 and stay sharp: a
        // 100 x 20 text centred on (50, 50) starts at (0, 40).
        const int tx = static_cast<int>(std::round(x - w * fx)), ty = static_cast<int>(std::round(y - h * fy));
        if (m.Own()) {
            // The glyphs are white with coverage as alpha, so multiplying by the colour gives the
            // text's colour and scales the coverage by its alpha.
            const std::uint32_t mod = Impl::Argb(s);
            m.AroundHole(m.Canvas(), [&](const PixelCanvas& part) {
                BlendCopy(e->glyphs.data(), e->w, e->w, e->h, part, tx, ty, mod, false, false, false);
            });
        } else if (SDL_Texture* tex = m.PictureTexture(e->tex, e->glyphs, e->w, e->h)) {
            SDL_SetTextureColorMod(tex, s.r, s.g, s.b);
            SDL_SetTextureAlphaMod(tex, s.a);
            const SDL_Rect dst{tx, ty, e->w, e->h};
            SDL_RenderCopy(m.ren, tex, nullptr, &dst);
        }
    }
    return {w, h};
}

// Draws a text over coloured, shifted copies of itself. The layers are composed once into a single
// picture kept in `layered`, and later frames only blend that picture. The size returned is that
// of the top text alone, without the reach of its layers.
Vector2 SdlRenderer::DrawLayeredText(const std::string& utf8, float size, float x, float y, TextPivot pivot, Color c,
                                     const TextLayer* layers, std::size_t count) {
    auto& m = *impl_;
    if (count == 0) return DrawText(utf8, size, x, y, pivot, c);
    m.Clear();
    if (!m.ren || utf8.empty()) return {0, 0};
    const int px = std::max(4, static_cast<int>(std::lround(size)));
    auto* e = m.Text(utf8, px);
    if (!e) return {0, 0};
    const float w = static_cast<float>(e->w), h = static_cast<float>(e->h);
    float fx = 0, fy = 0;
    PivotShares(pivot, fx, fy);
    // Where each copy lands, in whole pixels as DrawText places it, relative to the top text.
    const int tx = static_cast<int>(std::round(x - w * fx)), ty = static_cast<int>(std::round(y - h * fy));
    std::string& key = m.layeredKey;
    key.clear();
    AppendBytes(key, px);
    const SDL_Color top = Impl::ToSdl(c);
    AppendBytes(key, top);
    // The range starts at 0 because the top text itself sits at offset 0 and must fit into the
    // picture.
    int minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const SDL_Color lc = Impl::ToSdl(layers[i].color);
        // A transparent layer widens neither the picture nor the key. The blend step skips it by
        // the same test and must go on doing so, or it could write outside the picture.
        if (lc.a == 0) continue;
        // Offsets are taken relative to the top text's rounded corner, so a label that moves
        // together with its layers by whole pixels finds the same picture.
        const int dx = static_cast<int>(std::round(layers[i].x - w * fx)) - tx;
        const int dy = static_cast<int>(std::round(layers[i].y - h * fy)) - ty;
        minX = std::min(minX, dx), maxX = std::max(maxX, dx);
        minY = std::min(minY, dy), maxY = std::max(maxY, dy);
        AppendBytes(key, dx);
        AppendBytes(key, dy);
        AppendBytes(key, lc);
    }
    key.push_back('\x1f');
    key += utf8;

    Impl::LayeredEntry* pic = nullptr;
    if (auto it = m.layered.find(key); it != m.layered.end()) {
        m.layeredLru.splice(m.layeredLru.begin(), m.layeredLru, it->second.lru);
        pic = &it->second;
    } else {
        TTF_Font* f = m.Font(px);
        SDL_Surface* raw = f ? TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* glyphs = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (raw) SDL_FreeSurface(raw);
        if (!glyphs) return {w, h};
        const int gw = glyphs->w, gh = glyphs->h;
        // Layers shifted by 2 pixels to each side give minX = -2 and maxX = 2, so a 50 pixel wide
        // text needs a picture 54 wide, drawn 2 pixels left of the text.
        const int pw = gw + maxX - minX, ph = gh + maxY - minY;
        // The copies blended in order over a clear picture, premultiplied; the top text last.
        std::vector<float> acc(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4, 0.0f);
        auto blend = [&](int dx, int dy, SDL_Color col) {
            if (col.a == 0) return;
            const float cr = col.r / 255.0f, cg = col.g / 255.0f, cb = col.b / 255.0f, ca = col.a / 255.0f;
            for (int gy = 0; gy < gh; ++gy) {
                const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(glyphs->pixels) + gy * glyphs->pitch);
                float* out = &acc[(static_cast<std::size_t>(gy + dy - minY) * static_cast<std::size_t>(pw) +
                                   static_cast<std::size_t>(dx - minX)) * 4];
                for (int gx = 0; gx < gw; ++gx, out += 4) {
                    // Coverage times the layer's alpha: a half covered pixel in a half transparent
                    // colour counts as a quarter.
                    const float sa = static_cast<float>(row[gx] >> 24) / 255.0f * ca;
                    if (sa <= 0) continue;
                    const float keep = 1 - sa;
                    // Premultiplied colours make stacking a plain sum: two layers of alpha 0.5
                    // reach 0.5 and then 0.5 + 0.5 * 0.5 = 0.75.
                    out[0] = cr * sa + out[0] * keep;
                    out[1] = cg * sa + out[1] * keep;
                    out[2] = cb * sa + out[2] * keep;
                    out[3] = sa + out[3] * keep;
                }
            }
        };
        for (std::size_t i = 0; i < count; ++i) {
            const SDL_Color lc = Impl::ToSdl(layers[i].color);
            blend(static_cast<int>(std::round(layers[i].x - w * fx)) - tx, static_cast<int>(std::round(layers[i].y - h * fy)) - ty, lc);
        }
        blend(0, 0, top);
        SDL_FreeSurface(glyphs);
        std::vector<Uint32> pixels(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph), 0);
        auto byte = [](float v) { return static_cast<Uint32>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // The kernels expect colours not multiplied by alpha, so the division undoes it.
            // Pixels with no alpha stay 0, which also avoids dividing by zero.
            const float a = acc[i * 4 + 3];
            if (a <= 0) continue;
            pixels[i] = (byte(a) << 24) | (byte(acc[i * 4] / a) << 16) | (byte(acc[i * 4 + 1] / a) << 8) | byte(acc[i * 4 + 2] / a);
        }
        m.layeredLru.push_front(key);
        Impl::LayeredEntry entry{nullptr, std::move(pixels), minX, minY, pw, ph, m.layeredLru.begin()};
        // The new picture is first in the recency list and eviction starts at the last, so this
        // pointer survives the loop below.
        pic = &(m.layered[key] = std::move(entry));
        while (m.layered.size() > Impl::kLayeredCap) {
            auto old = m.layered.find(m.layeredLru.back());
            if (old->second.tex) SDL_DestroyTexture(old->second.tex);
            m.layered.erase(old);
            m.layeredLru.pop_back();
        }
    }
    if (m.Own()) {
        m.AroundHole(m.Canvas(), [&](const PixelCanvas& part) {
            // The colours are already in the picture, so it is blended with a neutral tint.
            BlendCopy(pic->pixels.data(), pic->w, pic->w, pic->h, part, tx + pic->ox, ty + pic->oy, 0xFFFFFFFFu, false, false,
                      false);
        });
    } else if (SDL_Texture* tex = m.PictureTexture(pic->tex, pic->pixels, pic->w, pic->h)) {
        const SDL_Rect dst{tx + pic->ox, ty + pic->oy, pic->w, pic->h};
        SDL_RenderCopy(m.ren, tex, nullptr, &dst);
    }
    return {w, h};
}

std::size_t SdlRenderer::LayeredTextCacheSize() const { return impl_->layered.size(); }
void SdlRenderer::SetOwnDrawing(bool on) { impl_->ownDrawing = on; }
bool SdlRenderer::TextInputOn() const { return impl_->textInputOn; }
std::optional<Rect> SdlRenderer::TextInputArea() const { return impl_->textArea; }

bool SdlRenderer::SavePng(const std::string& path) {
    auto& m = *impl_;
    // Carries out a clear still pending, so a picture asked for before any drawing is black and
    // not the previous frame.
    m.Clear();
    if (!m.surface) return false;
    return IMG_SavePNG(m.surface, path.c_str()) == 0;
}

void SdlRenderer::ShadeRect(const Rect& r, float alpha) {
    auto& m = *impl_;
    // When the kernels cannot be used, blending black at the same alpha darkens the colours alike.
    // FillRect also handles an alpha of 0 or less by drawing nothing.
    if (!m.Own() || alpha <= 0) {
        FillRect(r, {0, 0, 0, alpha});
        return;
    }
    m.Clear();
    const SDL_FRect f = m.Map(r);
    const int x0 = std::max(0, static_cast<int>(f.x)), y0 = std::max(0, static_cast<int>(f.y));
    const int x1 = std::min(m.surface->w, static_cast<int>(f.x + f.w)), y1 = std::min(m.surface->h, static_cast<int>(f.y + f.h));
    // Each colour channel times (1 - alpha); the alpha channel stays. The whole target: a modal
    // shade is not held by a clip.
    PixelCanvas c = m.Canvas();
    c.clip = {0, 0, m.surface->w, m.surface->h};
    // The factor counts in 256ths: an alpha of 0.6 keeps 102 / 256 of each colour, and 1 gives
    // black. Limiting alpha to 1 keeps the result from turning negative before it becomes
    // unsigned.
    const auto keep = static_cast<std::uint32_t>(std::lround(256 * (1 - std::min(alpha, 1.0f))));
    m.AroundHole(c, [&](const PixelCanvas& part) { ShadePixels(part, {x0, y0, x1 - x0, y1 - y0}, keep); });
}

bool SdlRenderer::CopyPixels(Texture& out) {
    auto& m = *impl_;
    m.Clear();
    if (!m.surface || m.surface->format->format != SDL_PIXELFORMAT_ARGB8888) return false;
    // The caller's texture is replaced only when its size differs, so a picture reused at one size
    // keeps its memory.
    if (out.Width() != m.surface->w || out.Height() != m.surface->h) out = Texture(m.surface->w, m.surface->h);
    auto& px = out.MutablePixels();
    const auto w = static_cast<size_t>(m.surface->w);
    // The surface's rows may be padded while the texture's are packed, hence one copy per row.
    for (int y = 0; y < m.surface->h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * w, static_cast<Uint8*>(m.surface->pixels) + y * m.surface->pitch,
                    w * 4);
    out.Touch();
    return true;
}

Color SdlRenderer::ReadPixel(float x, float y) {
    auto& m = *impl_;
    if (!m.surface) return Color::Clear();
    int px = static_cast<int>(x), py = static_cast<int>(y);
    // A point outside the surface yields Color::Clear() instead of reading foreign memory.
    if (px < 0 || py < 0 || px >= m.surface->w || py >= m.surface->h) return Color::Clear();
    auto* row = static_cast<Uint8*>(m.surface->pixels) + py * m.surface->pitch;
    Uint32 p = reinterpret_cast<Uint32*>(row)[px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(p, m.surface->format, &r, &g, &b, &a);
    return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

// Names an area that a later opaque drawing will cover, so the kernels can skip it until then. The
// caller must lift the hole before that drawing, since AroundHole would cut it out as well.
void SdlRenderer::SetHole(const Rect* r) {
    auto& m = *impl_;
    if (!r) {
        m.hole.reset();
        return;
    }
    // The whole pixels inside it.
    const int x0 = static_cast<int>(std::ceil(r->x)), y0 = static_cast<int>(std::ceil(r->y));
    const int x1 = static_cast<int>(std::floor(r->x + r->width)), y1 = static_cast<int>(std::floor(r->y + r->height));
    if (x1 > x0 && y1 > y0) m.hole = PixelRect{x0, y0, x1 - x0, y1 - y0};
    else m.hole.reset();
}

void SdlRenderer::SetClipRect(const Rect* r) {
    auto& m = *impl_;
    // The clear must come before the new clip, which would also hold back the bars that Clear
    // fills through SDL.
    m.Clear();
    if (!m.ren) return;
    if (!r) {
        m.clip.reset();
        SDL_RenderSetClipRect(m.ren, nullptr);
        return;
    }
    SDL_FRect f = m.Map(*r);
    // The corner goes down and the size up to whole pixels: x 10.5 with width 20.2 becomes 10 with
    // width 21.
    SDL_Rect c{static_cast<int>(std::floor(f.x)), static_cast<int>(std::floor(f.y)), static_cast<int>(std::ceil(f.w)),
               static_cast<int>(std::ceil(f.h))};
    // Kept for the kernels, which do not see SDL's clip; both must be set alike, or the two
    // drawing paths would cut at different edges.
    m.clip = c;
    SDL_RenderSetClipRect(m.ren, &c);
}

// Empties SDL's event queue into the engine, the text input and the keys. It returns false on a
// quit request, leaving the remaining events unread. Both focus flags can be set in one call when
// the window was hidden and shown again since the last one.
bool SdlRenderer::PumpEvents(Engine& engine, bool& focusLost, bool& focusGained) {
    auto& m = *impl_;
    focusLost = focusGained = false;
    SDL_Event ev;
    // Pointer positions are passed on as shares of the window, so they do not depend on its pixel
    // size: x 640 in a window 1280 wide gives 0.5.
    auto norm = [&](int wx, int wy, float& nx, float& ny) {
        int ww = m.width, wh = m.height;
        if (m.win) SDL_GetWindowSize(m.win, &ww, &wh);
        nx = static_cast<float>(wx) / static_cast<float>(std::max(1, ww));
        ny = static_cast<float>(wy) / static_cast<float>(std::max(1, wh));
    };
    while (SDL_PollEvent(&ev)) {
        float nx = 0, ny = 0;
        switch (ev.type) {
        case SDL_QUIT: return false;
        case SDL_MOUSEBUTTONDOWN:
            focusGained = true;  // a click in the window ends a pause for an opened link
            norm(ev.button.x, ev.button.y, nx, ny);
            engine.InjectPointer({PointerEvent::Kind::Press, nx, ny});
            break;
        case SDL_MOUSEBUTTONUP:
            norm(ev.button.x, ev.button.y, nx, ny);
            engine.InjectPointer({PointerEvent::Kind::Release, nx, ny});
            break;
        case SDL_MOUSEMOTION:
            // Motion counts only while the left button is held, so plain hovering sends no pointer
            // moves.
            if (ev.motion.state & SDL_BUTTON_LMASK) {
                norm(ev.motion.x, ev.motion.y, nx, ny);
                engine.InjectPointer({PointerEvent::Kind::Move, nx, ny});
            }
            break;
        case SDL_TEXTINPUT: TextInput::OnTextTyped(ev.text.text); break;
        case SDL_TEXTEDITING: TextInput::OnComposition(ev.edit.text); break;
        case SDL_KEYDOWN:
            if (ev.key.keysym.sym == SDLK_BACKSPACE) TextInput::OnKey(TextInput::Key::Backspace);
            else if (ev.key.keysym.sym == SDLK_RETURN || ev.key.keysym.sym == SDLK_KP_ENTER)
                TextInput::OnKey(TextInput::Key::Return);
            else if (ev.key.keysym.sym == SDLK_ESCAPE) {
                TextInput::OnKey(TextInput::Key::Escape);
                // Holding the key repeats it for the text input, but the back action must happen
                // once per press.
                if (!ev.key.repeat) Keys::Press(KeyCode::Escape);  // the device's back key
            }
            else if (ev.key.keysym.sym == SDLK_v && (ev.key.keysym.mod & KMOD_CTRL) && SDL_HasClipboardText()) {
                char* clip = SDL_GetClipboardText();
                if (clip) TextInput::OnPaste(clip);
                // SDL hands over a copy of the clipboard text that the caller has to free.
                SDL_free(clip);
            }
            break;
        case SDL_WINDOWEVENT:
            // The application pauses when its window is minimised or hidden, not on a focus loss.
            if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED || ev.window.event == SDL_WINDOWEVENT_HIDDEN)
                focusLost = true;
            if (ev.window.event == SDL_WINDOWEVENT_RESTORED || ev.window.event == SDL_WINDOWEVENT_SHOWN ||
                ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                focusGained = true;
            if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                int w = ev.window.data1, h = ev.window.data2;
                // The same size can be reported again, and rebuilding the target would throw away
                // all cached pictures for nothing.
                if (w != m.width || h != m.height) m.MakeTarget(w, h);
            }
            break;
        default: break;
        }
    }
    return true;
}

} // namespace Platform
